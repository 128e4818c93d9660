#include "platform/fptrap.h"

int main() { return 0; }
