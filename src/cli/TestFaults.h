#pragma once

namespace nuvex::cli {

// For the tests of whole runs only. NUVEX_TEST_IOFAULT="K,ERRNO[,REPORT]" makes the K-th writing
// system call of the run report the error number ERRNO instead of running, as a full disk or a
// broken drive would (K = 0: none fails); REPORT names a file that receives the number of such
// calls at the end of the run. It can do no harm: every writer leaves its file as it was when a
// write fails, and says so.
void armTestFaultsFromEnvironment();
// Writes the count into REPORT, when one was named.
void reportTestFaultCount();

} // namespace nuvex::cli
