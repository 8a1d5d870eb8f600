#pragma once
// Fixed facts about base data types: conversions, generated-source names, text
// and media types.

#include <map>
#include <set>
#include <string>

#include "gen/schema.h"

namespace vt {

using DataTypeSet = std::set<vantrel::VtBaseDataType>;

// The types a single value of a type may be used as, itself included.
const std::map<vantrel::VtBaseDataType, DataTypeSet>& dataTypeConversions();
// The further types a list of a type may be used as.
const std::map<vantrel::VtBaseDataType, DataTypeSet>& listDataTypeConversions();
DataTypeSet getListDataTypeConversions(vantrel::VtBaseDataType type);
// Names in the generated source; types named by the project are absent.
const std::map<vantrel::VtBaseDataType, std::string>& kFieldTypeMap();
const DataTypeSet& kStringTypes();
bool isMediaType(vantrel::VtBaseDataType type);

}  // namespace vt
