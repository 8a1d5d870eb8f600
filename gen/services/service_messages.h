#pragma once
// The generated classes of the service schemas (requests and responses, update
// deltas, outlines, code elements, debug data). Include this header, never the
// generated ones.

#include "gen/schema.h"

#pragma push_macro("INFINITY")
#pragma push_macro("DEBUG")
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#pragma push_macro("DEFAULT")
#pragma push_macro("JSON")
#undef INFINITY
#undef DEBUG
#undef TRUE
#undef FALSE
#undef DEFAULT
#undef JSON

#include "cloud_functions.pb.h"
#include "code_elements.pb.h"
#include "common_services.pb.h"
#include "debug_data.pb.h"
#include "firestore.pb.h"
#include "merge.pb.h"
#include "project_update.pb.h"

#pragma pop_macro("JSON")
#pragma pop_macro("DEFAULT")
#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")
#pragma pop_macro("DEBUG")
#pragma pop_macro("INFINITY")
