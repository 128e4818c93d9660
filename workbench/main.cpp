/*
 * Passes TRIVELMORAN and the command line to RUNPROGRAM, whose result becomes the exit status.
 */
#include "workbench/MAINBODY.h"

int main(int argc, char** argv) { return WORKBENCH::RUNPROGRAM(WORKBENCH::TRIVELMORAN, argc, argv); }
