#include "adaptive/DISPATCH.h"
