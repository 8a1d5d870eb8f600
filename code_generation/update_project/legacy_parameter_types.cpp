#include "code_generation/update_project/legacy_parameter_types.h"

#include "gen/helpers/parameters.h"
#include "gen/schema.h"

namespace vt::update_project {

vantrel::VtBaseDataType storedParameterType(const vantrel::VtParameter& parameter) {
  return parameter.has_data_type() ? parameterType(parameter) : parameter.legacy_type();
}

vantrel::VtWidgetPropertyType storedWidgetPropertyType(const vantrel::VtParameter& parameter) {
  return parameter.has_data_type() ? widgetPropertyType(parameter) : parameter.legacy_widget_property_type();
}

bool storedIsList(const vantrel::VtParameter& parameter) {
  return parameter.has_data_type() ? isList(parameter) : parameter.legacy_is_list();
}

bool storedIsNumber(const vantrel::VtParameter& parameter) {
  if (parameter.has_data_type()) return isNumber(parameter);
  return parameter.legacy_type() == vantrel::Integer || parameter.legacy_type() == vantrel::Double;
}

}  // namespace vt::update_project
