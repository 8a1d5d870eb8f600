#pragma once
// Typed front of parameters and data types: base type, list and future
// wrappers, nullability, sub-type identifiers; lookups over data structs,
// enums, collections and app-state fields. Only `dataType` is read and written.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

namespace vantrel {
enum VtBaseDataType : int;
enum VtWidgetPropertyType : int;
class VtAppStateField;
class VtCollection;
class VtDataStruct;
class VtDataTypeV2;
class VtEnumDefinition;
class VtEnumElement;
class VtIdentifier;
class VtParameter;
}  // namespace vantrel

namespace vt {

class KeyRandomSource;

// Data types.
vantrel::VtBaseDataType baseType(const vantrel::VtDataTypeV2& dataType);
void setBaseType(vantrel::VtDataTypeV2& dataType, vantrel::VtBaseDataType type);
void setIsList(vantrel::VtDataTypeV2& dataType, bool isList);
void setIsFuture(vantrel::VtDataTypeV2& dataType, bool isFuture);
vantrel::VtParameter toParam(vantrel::VtBaseDataType type);
vantrel::VtParameter withNullability(vantrel::VtBaseDataType type, bool nullable);

// Type queries on a parameter.
vantrel::VtBaseDataType parameterType(const vantrel::VtParameter& parameter);
bool hasType(const vantrel::VtParameter& parameter);
bool isList(const vantrel::VtParameter& parameter);
bool isFuture(const vantrel::VtParameter& parameter);
bool nonNullable(const vantrel::VtParameter& parameter);
bool nullable(const vantrel::VtParameter& parameter);
const google::protobuf::RepeatedPtrField<vantrel::VtParameter>& nestedParams(const vantrel::VtParameter& parameter);
bool isString(const vantrel::VtParameter& parameter);
bool isNumber(const vantrel::VtParameter& parameter);
bool isBoolean(const vantrel::VtParameter& parameter);
bool isAction(const vantrel::VtParameter& parameter);
bool isWidgetBuilder(const vantrel::VtParameter& parameter);
bool isGenerator(const vantrel::VtParameter& parameter);
// The key when not empty, else the name.
const std::string& primaryKey(const vantrel::VtIdentifier& identifier);
const std::string& primaryKey(const vantrel::VtParameter& parameter);
vantrel::VtWidgetPropertyType widgetPropertyType(const vantrel::VtParameter& parameter);

// Type setters; each creates `dataType` when absent.
void setParameterType(vantrel::VtParameter& parameter, vantrel::VtBaseDataType type);
void setIsList(vantrel::VtParameter& parameter, bool isList);
void setIsFuture(vantrel::VtParameter& parameter, bool isFuture);
void setNonNullable(vantrel::VtParameter& parameter, bool nonNullable);
void setNullable(vantrel::VtParameter& parameter, bool nullable);
void setWidgetPropertyType(vantrel::VtParameter& parameter, vantrel::VtWidgetPropertyType type);
void clearWidgetPropertyType(vantrel::VtParameter& parameter);
void clearIsList(vantrel::VtParameter& parameter);

// Sub-type identifiers: read (empty when absent), write (replaces any other
// sub-type), presence, ensure (creates and returns for editing), clear.
#define VT_SUBTYPE_IDENTIFIER_ACCESSORS(name, Name)                                               \
  const vantrel::VtIdentifier& name##Identifier(const vantrel::VtParameter& parameter);          \
  void set##Name##Identifier(vantrel::VtParameter& parameter, const vantrel::VtIdentifier& id);  \
  bool has##Name##Identifier(const vantrel::VtParameter& parameter);                             \
  vantrel::VtIdentifier& ensure##Name##Identifier(vantrel::VtParameter& parameter);              \
  void clear##Name##Identifier(vantrel::VtParameter& parameter);
VT_SUBTYPE_IDENTIFIER_ACCESSORS(collection, Collection)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(dataStruct, DataStruct)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(enum, Enum)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(table, Table)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(sqliteQuery, SqliteQuery)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(customInterface, CustomInterface)
#undef VT_SUBTYPE_IDENTIFIER_ACCESSORS

// A deep copy with `nullable` set.
vantrel::VtParameter withNullability(const vantrel::VtParameter& parameter, bool nullable);
// Gives a keyless parameter a 6-character key.
void maybeAddKey(vantrel::VtParameter& parameter, KeyRandomSource& random);
// Seeded: the same seed text gives the same key.
void maybeAddKey(vantrel::VtParameter& parameter, std::string_view seedText);

// Data structs, enums, collections, app state. Maps are in order; the first of equal keys wins.
std::vector<std::pair<std::string, const vantrel::VtParameter*>> fieldsNameMap(const vantrel::VtDataStruct& dataStruct);
std::vector<std::pair<std::string, const vantrel::VtParameter*>> fieldsKeyMap(const vantrel::VtDataStruct& dataStruct);
// By key, else by name.
const vantrel::VtParameter* field(const vantrel::VtDataStruct& dataStruct, const vantrel::VtIdentifier& identifier);
vantrel::VtParameter toDestinationParam(const vantrel::VtDataStruct& dataStruct);
std::vector<std::pair<std::string, const vantrel::VtEnumElement*>> elementsNameMap(const vantrel::VtEnumDefinition& e);
std::vector<std::pair<std::string, const vantrel::VtEnumElement*>> elementsKeyMap(const vantrel::VtEnumDefinition& e);
const vantrel::VtEnumElement* getElementByKey(const vantrel::VtEnumDefinition& definition, std::string_view key);
const vantrel::VtEnumElement* getElement(const vantrel::VtEnumDefinition& definition,
                                         const vantrel::VtIdentifier& identifier);
const std::string& collectionName(const vantrel::VtCollection& collection);
bool isSubcollection(const vantrel::VtCollection& collection);
// "user profile" -> "userProfileRecord".
std::string recordVariableName(const vantrel::VtIdentifier& identifier);
const std::string& appStateFieldName(const vantrel::VtAppStateField& field);

}  // namespace vt
