/*
 * Hands each libFuzzer input, unchanged, to the import CSV target and returns its result.
 */
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return nuvex::fuzz::fuzzImportCsv(data, size);
}
