#pragma once
// Map fields are declared as repeated entry messages named after the field
// ("<Field>Entry" with `key` = 1 and `value` = 2) to keep insertion order.
// The message runtime owns the test.

#include "gen/message/map_field.h"
