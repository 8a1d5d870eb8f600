#pragma once
// The message runtime in one include: parsing, equality and hash, merge, the
// ordered-map view, both text forms, access by tag and tag path, the
// descriptor index, hidden fields, case names and field documentation.

#include "gen/message/case_names.h"
#include "gen/message/descriptor_index.h"
#include "gen/message/equality.h"
#include "gen/message/field_documentation.h"
#include "gen/message/field_value.h"
#include "gen/message/hidden_fields.h"
#include "gen/message/json_named.h"
#include "gen/message/json_numbered.h"
#include "gen/message/json_value.h"
#include "gen/message/map_field.h"
#include "gen/message/merge.h"
#include "gen/message/ordered_map.h"
#include "gen/message/result.h"
#include "gen/message/tag_access.h"
#include "gen/message_parse.h"
