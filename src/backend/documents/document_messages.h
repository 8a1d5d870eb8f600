#pragma once
// The generated classes of the backend documents and the realtime records.
// Include this header, never the generated ones.

#include "gen/services/service_messages.h"

#pragma push_macro("INFINITY")
#pragma push_macro("DEBUG")
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#undef INFINITY
#undef DEBUG
#undef TRUE
#undef FALSE

#include "realtime_database.pb.h"

#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")
#pragma pop_macro("DEBUG")
#pragma pop_macro("INFINITY")
