#include "gen/helpers/parameters.h"

#include "gen/helpers/case_conversion.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt {

using vantrel::VtBaseDataType;
using vantrel::VtDataTypeV2;
using vantrel::VtParameter;

VtBaseDataType baseType(const VtDataTypeV2& dataType) {
  switch (dataType.collection_variant_case()) {
    case VtDataTypeV2::kScalarType:
      return dataType.scalar_type();
    case VtDataTypeV2::kListType:
      return baseType(dataType.list_type());
    case VtDataTypeV2::kFutureType:
      return baseType(dataType.future_type());
    default:
      return vantrel::DATA_TYPE_UNDEFINED;
  }
}

void setBaseType(VtDataTypeV2& dataType, VtBaseDataType type) {
  if (dataType.has_list_type()) {
    setBaseType(*dataType.mutable_list_type(), type);
  } else if (dataType.has_future_type()) {
    setBaseType(*dataType.mutable_future_type(), type);
  } else {
    dataType.set_scalar_type(type);
  }
}

void setIsList(VtDataTypeV2& dataType, bool list) {
  if (list && !dataType.has_list_type()) {
    VtDataTypeV2 element;
    if (dataType.has_scalar_type()) element.set_scalar_type(dataType.scalar_type());
    *dataType.mutable_list_type() = std::move(element);
  } else if (!list && dataType.has_list_type()) {
    const VtBaseDataType scalar = dataType.list_type().scalar_type();
    dataType.set_scalar_type(scalar);
  }
}

void setIsFuture(VtDataTypeV2& dataType, bool future) {
  if (future && !dataType.has_future_type()) {
    VtDataTypeV2 value;
    if (dataType.has_list_type()) {
      *value.mutable_list_type() = dataType.list_type();
    } else if (dataType.has_scalar_type()) {
      value.set_scalar_type(dataType.scalar_type());
    }
    *dataType.mutable_future_type() = std::move(value);
  } else if (!future && dataType.has_future_type()) {
    VtDataTypeV2 value = dataType.future_type();
    if (value.has_list_type()) {
      VtDataTypeV2 element = value.list_type();
      *dataType.mutable_list_type() = std::move(element);
    } else if (value.has_scalar_type()) {
      dataType.set_scalar_type(value.scalar_type());
    }
  }
}

VtParameter toParam(VtBaseDataType type) {
  VtParameter parameter;
  parameter.mutable_data_type()->set_scalar_type(type);
  return parameter;
}

VtParameter withNullability(VtBaseDataType type, bool isNullable) {
  VtParameter parameter = toParam(type);
  setNullable(parameter, isNullable);
  return parameter;
}

VtBaseDataType parameterType(const VtParameter& p) { return baseType(p.data_type()); }
bool hasType(const VtParameter& p) { return parameterType(p) != vantrel::DATA_TYPE_UNDEFINED; }
bool isList(const VtParameter& p) { return p.data_type().has_list_type(); }
bool isFuture(const VtParameter& p) { return p.data_type().has_future_type(); }
bool nonNullable(const VtParameter& p) { return p.data_type().non_nullable(); }
bool nullable(const VtParameter& p) { return !nonNullable(p); }
const google::protobuf::RepeatedPtrField<VtParameter>& nestedParams(const VtParameter& p) {
  return p.data_type().nested_params();
}

namespace {
bool scalarIs(const VtParameter& p, std::initializer_list<VtBaseDataType> types) {
  if (!p.data_type().has_scalar_type()) return false;
  for (auto type : types) {
    if (p.data_type().scalar_type() == type) return true;
  }
  return false;
}
}  // namespace

bool isString(const VtParameter& p) { return scalarIs(p, {vantrel::String}); }
bool isNumber(const VtParameter& p) { return scalarIs(p, {vantrel::Integer, vantrel::Double}); }
bool isBoolean(const VtParameter& p) { return scalarIs(p, {vantrel::Boolean}); }
bool isAction(const VtParameter& p) { return scalarIs(p, {vantrel::Action}); }
bool isWidgetBuilder(const VtParameter& p) { return scalarIs(p, {vantrel::WidgetBuilder}); }
bool isGenerator(const VtParameter& p) { return p.identifier().name() == "generator-variable"; }

const std::string& primaryKey(const vantrel::VtIdentifier& identifier) {
  return identifier.key().empty() ? identifier.name() : identifier.key();
}
const std::string& primaryKey(const VtParameter& p) { return primaryKey(p.identifier()); }

vantrel::VtWidgetPropertyType widgetPropertyType(const VtParameter& p) {
  return p.data_type().sub_type().widget_property_type();
}

void setParameterType(VtParameter& p, VtBaseDataType type) { setBaseType(*p.mutable_data_type(), type); }
void setIsList(VtParameter& p, bool list) { setIsList(*p.mutable_data_type(), list); }
void setIsFuture(VtParameter& p, bool future) { setIsFuture(*p.mutable_data_type(), future); }
void setNonNullable(VtParameter& p, bool value) { p.mutable_data_type()->set_non_nullable(value); }
void setNullable(VtParameter& p, bool value) { setNonNullable(p, !value); }

void setWidgetPropertyType(VtParameter& p, vantrel::VtWidgetPropertyType type) {
  p.mutable_data_type()->mutable_sub_type()->set_widget_property_type(type);
}

void clearWidgetPropertyType(VtParameter& p) {
  if (p.data_type().sub_type().has_widget_property_type()) p.mutable_data_type()->clear_sub_type();
}

void clearIsList(VtParameter& p) {
  if (isList(p)) setIsList(*p.mutable_data_type(), false);
}

#define VT_SUBTYPE_IDENTIFIER_ACCESSORS(name, Name, field)                                   \
  const vantrel::VtIdentifier& name##Identifier(const VtParameter& p) {                \
    return p.data_type().sub_type().field();                                           \
  }                                                                                    \
  void set##Name##Identifier(VtParameter& p, const vantrel::VtIdentifier& id) {        \
    *p.mutable_data_type()->mutable_sub_type()->mutable_##field() = id;                \
  }                                                                                    \
  bool has##Name##Identifier(const VtParameter& p) {                                   \
    return p.data_type().sub_type().has_##field();                                     \
  }                                                                                    \
  vantrel::VtIdentifier& ensure##Name##Identifier(VtParameter& p) {                    \
    return *p.mutable_data_type()->mutable_sub_type()->mutable_##field();              \
  }                                                                                    \
  void clear##Name##Identifier(VtParameter& p) {                                       \
    if (has##Name##Identifier(p)) p.mutable_data_type()->clear_sub_type();             \
  }
VT_SUBTYPE_IDENTIFIER_ACCESSORS(collection, Collection, collection_identifier)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(dataStruct, DataStruct, data_struct_identifier)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(enum, Enum, enum_identifier)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(table, Table, table_identifier)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(sqliteQuery, SqliteQuery, sqlite_query_identifier)
VT_SUBTYPE_IDENTIFIER_ACCESSORS(customInterface, CustomInterface, custom_interface_identifier)
#undef VT_SUBTYPE_IDENTIFIER_ACCESSORS

VtParameter withNullability(const VtParameter& parameter, bool isNullable) {
  VtParameter copy = parameter;
  setNullable(copy, isNullable);
  return copy;
}

void maybeAddKey(VtParameter& parameter, KeyRandomSource& random) {
  if (!parameter.identifier().key().empty()) return;
  parameter.mutable_identifier()->set_key(generateRandomAlphaNumericString(random, 6));
}

void maybeAddKey(VtParameter& parameter, std::string_view seedText) {
  KeyRandomSource random = KeyRandomSource::fromSeedText(seedText);
  maybeAddKey(parameter, random);
}

namespace {

template <typename Items, typename Key>
auto firstWinsMap(const Items& items, Key key) {
  std::vector<std::pair<std::string, const typename Items::value_type*>> out;
  for (const auto& item : items) {
    const std::string& k = key(item);
    bool seen = false;
    for (const auto& entry : out) seen = seen || entry.first == k;
    if (!seen) out.emplace_back(k, &item);
  }
  return out;
}

template <typename Items>
auto byKeyThenName(const Items& items, const vantrel::VtIdentifier& identifier) {
  const typename Items::value_type* found = nullptr;
  for (const auto& item : items) {
    if (item.identifier().key() == identifier.key()) return &item;
  }
  for (const auto& item : items) {
    if (item.identifier().name() == identifier.name()) return &item;
  }
  return found;
}

}  // namespace

std::vector<std::pair<std::string, const VtParameter*>> fieldsNameMap(const vantrel::VtDataStruct& s) {
  return firstWinsMap(s.fields(), [](const VtParameter& p) -> const std::string& { return p.identifier().name(); });
}
std::vector<std::pair<std::string, const VtParameter*>> fieldsKeyMap(const vantrel::VtDataStruct& s) {
  return firstWinsMap(s.fields(), [](const VtParameter& p) -> const std::string& { return p.identifier().key(); });
}
const VtParameter* field(const vantrel::VtDataStruct& s, const vantrel::VtIdentifier& identifier) {
  return byKeyThenName(s.fields(), identifier);
}

VtParameter toDestinationParam(const vantrel::VtDataStruct& dataStruct) {
  VtParameter parameter = toParam(vantrel::DataStruct);
  *parameter.mutable_data_type()->mutable_sub_type()->mutable_data_struct_identifier() = dataStruct.identifier();
  return parameter;
}

std::vector<std::pair<std::string, const vantrel::VtEnumElement*>> elementsNameMap(const vantrel::VtEnumDefinition& e) {
  return firstWinsMap(e.elements(),
                      [](const vantrel::VtEnumElement& el) -> const std::string& { return el.identifier().name(); });
}
std::vector<std::pair<std::string, const vantrel::VtEnumElement*>> elementsKeyMap(const vantrel::VtEnumDefinition& e) {
  return firstWinsMap(e.elements(),
                      [](const vantrel::VtEnumElement& el) -> const std::string& { return el.identifier().key(); });
}
const vantrel::VtEnumElement* getElementByKey(const vantrel::VtEnumDefinition& definition, std::string_view key) {
  for (const auto& element : definition.elements()) {
    if (element.identifier().key() == key) return &element;
  }
  return nullptr;
}
const vantrel::VtEnumElement* getElement(const vantrel::VtEnumDefinition& definition,
                                         const vantrel::VtIdentifier& identifier) {
  return byKeyThenName(definition.elements(), identifier);
}

const std::string& collectionName(const vantrel::VtCollection& c) { return c.identifier().name(); }
bool isSubcollection(const vantrel::VtCollection& c) {
  return c.has_parent_collection_identifier() && !c.parent_collection_identifier().name().empty();
}

std::string recordVariableName(const vantrel::VtIdentifier& identifier) {
  return cleanIdentifierCharacters(toCamelCase(identifier.name()) + "Record");
}

const std::string& appStateFieldName(const vantrel::VtAppStateField& f) { return f.parameter().identifier().name(); }

}  // namespace vt
