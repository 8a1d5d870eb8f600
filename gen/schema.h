#pragma once
// The generated schema classes. Include this header, never the generated ones:
// enum values named like common macros (INFINITY, DEBUG, TRUE, FALSE, NULL) are
// shielded here.

#include <cmath>
#include <cstddef>

#pragma push_macro("INFINITY")
#pragma push_macro("DEBUG")
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#undef INFINITY
#undef DEBUG
#undef TRUE
#undef FALSE

#include "common.pb.h"
#include "vantrel.pb.h"

#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")
#pragma pop_macro("DEBUG")
#pragma pop_macro("INFINITY")
