/*
 * Runs the shared program body with ZELK's settings; its result becomes the exit status.
 */
#include "realtime/REALTIME.h"
#include "workbench/MAINBODY.h"

int main(int argc, char** argv) { return WORKBENCH::RUNPROGRAM(REALTIME::ZELK, argc, argv); }
