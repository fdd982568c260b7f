/*
 * Hands the command line to runNuvex and returns its exit status as the process's.
 */
#include "gui/app/Startup.h"

int main(int argc, char** argv)
{
    return nuvex::gui::runNuvex(argc, argv);
}
