#pragma once
// Parameter types as older projects store them: in the legacy type fields
// until a parameter has a data type.

namespace vantrel {
enum VtBaseDataType : int;
enum VtWidgetPropertyType : int;
class VtParameter;
}  // namespace vantrel

namespace vt::update_project {

// The base type of the data type, or the legacy type while there is no data type.
vantrel::VtBaseDataType storedParameterType(const vantrel::VtParameter& parameter);
// The widget property type of the data type, or the legacy one while there is no data type.
vantrel::VtWidgetPropertyType storedWidgetPropertyType(const vantrel::VtParameter& parameter);
// Whether the data type is a list, or the legacy list flag while there is no data type.
bool storedIsList(const vantrel::VtParameter& parameter);
// Whether the data type, or the legacy type while there is none, is Integer or Double.
bool storedIsNumber(const vantrel::VtParameter& parameter);

}  // namespace vt::update_project
