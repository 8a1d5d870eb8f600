#pragma once
// The outline of a widget tree: node keys and the named slots children sit
// in, without properties. A child in a slot goes into the outline field whose
// JSON name equals the slot name; every other child goes into `children`.

namespace vantrel {
class VtNode;
class VtWidgetClass;
}  // namespace vantrel
namespace merge {
class VtNodeOutline;
class VtWidgetClassOutline;
}  // namespace merge

namespace vt {

merge::VtNodeOutline nodeOutline(const vantrel::VtNode& node);
merge::VtWidgetClassOutline widgetClassOutline(const vantrel::VtWidgetClass& widgetClass);

// A node with the outline's key whose children are those of `children`
// followed by those of the other set fields in declaration order, each field's
// children registered in `childPropertyMap` under the field's JSON name.
vantrel::VtNode nodeFromOutline(const merge::VtNodeOutline& outline);

}  // namespace vt
