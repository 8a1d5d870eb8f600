#pragma once
// Default values: the stored text of a state field's default turned into an
// expression of the generated app, a type's fallback initial value, and the
// tables of types that take literal values.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "gen/schema.h"

namespace vt {

class ProjectInfo;

// Code, or the reason none can be given for a type that takes no default.
struct DefaultValueCode {
  std::string code;
  std::string error;  // "Unsupported variable type: <type>"
  bool ok() const { return error.empty(); }
};

DefaultValueCode getDefaultValue(const ProjectInfo& index, const vantrel::VtAppStateField& field);
DefaultValueCode serializedDefaultValueToCode(const ProjectInfo& index, const vantrel::VtAppStateField& field);
DefaultValueCode singleSerializedDefaultValueToCode(const std::string& text, const ProjectInfo& index,
                                                    const vantrel::VtParameter& parameter);
// The editor's stored form of a struct in the form the generated struct reads;
// empty when the text is no JSON object.
std::optional<std::string> cleanSerializedDataStruct(const std::string& json, const vantrel::VtIdentifier& structId,
                                                     const ProjectInfo& index);
std::string getVtParameterDefaultValue(const ProjectInfo& index, const vantrel::VtParameter& parameter);

bool canSpecifyValues(vantrel::VtBaseDataType type, bool allowDateTime = false, bool allowEnum = false);
bool canHaveDefaultValue(const vantrel::VtParameter& parameter, bool allowDateTime = false, bool allowEnum = false,
                         bool allowList = false);
const std::set<vantrel::VtBaseDataType>& canSpecifyValueTypes();
const std::map<vantrel::VtBaseDataType, std::string>& kTypeDefaultMap();
const std::map<vantrel::VtBaseDataType, std::string>& specifyValueDefaults();

// A parameter's scalar type and whether it is a list.
vantrel::VtBaseDataType parameterBaseType(const vantrel::VtParameter& parameter);
bool parameterIsList(const vantrel::VtParameter& parameter);
// Text for a single-quoted literal of the generated app.
std::string escapeString(const std::string& text);
// A number text as a decimal literal: "3" as "3.0", "2." as "2.0".
std::string formattedDoubleValue(const std::string& text);

}  // namespace vt
