#include "gen/message/field_documentation.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <utility>
#include <vector>

namespace vt {

namespace {

using Table = std::map<std::string, std::map<int, std::string>>;

const Table& table() {
  static const Table* t = new Table{
      {"VtWidgetClass",
       {{2, "The user-defined description of the widget. This is turned into Dart doc comments in the project's "
            "generated code."},
        {12, "Set if the widget is imported from a design system."}}},
      {"VtAnimatedOpacity",
       {{1, "Whether to animate the change in opacity of the widget."},
        {2, "Easing curve for the opacity animation."},
        {4, "Duration of the opacity animation (ms)."}}},
      {"VtHero",
       {{1, "Whether to use hero animation for this widget."},
        {3, "Identifier for the hero animation. If the tag of this hero matches the tag of a hero on a page that "
            "we're navigating to or from, then a hero animation will be triggered."}}},
      {"VtSpacer",
       {{2, "The flex value of the spacer, which dictates how much space it takes up relative to the other widgets "
            "in the Row/Column/Flex."}}},
      {"VtListSpacing",
       {{2, "If true, the spacing value will also be applied to the start and end of the list."},
        {5, "The amount of spacing between each child in the list."},
        {6, "The amount of spacing at the start of the list. Used if applyStartEndSpace is false."},
        {7, "The amount of spacing at the end of the list. Used if applyStartEndSpace is false."}}},
      {"VtRow",
       {{2, "The positioning of the children along the main axis (horizontal for rows)."},
        {3, "The positioning of the children along the cross axis (vertical for rows)."},
        {4, "If true, the row will be scrollable."},
        {5, "The object responsible for defining the spacing between the children."},
        {6, "If true, main axis size will be its minimum size."}}},
      {"VtColumn",
       {{2, "The positioning of the children along the main axis (vertical for columns)."},
        {3, "The positioning of the children along the cross axis (horizontal for columns)."},
        {4, "If true, the column will be scrollable."},
        {5, "If true, the column will be scrollable even if wrapped in another scrollable widget."},
        {6, "The object responsible for defining the spacing between the children."},
        {7, "If true, main axis size will be its minimum size."}}},
      {"VtFlex",
       {{2, "If true, this flex will be a row, otherwise it will be a column."},
        {3, "The object responsible for defining the spacing between the children."}}},
  };
  return *t;
}

}  // namespace

const std::set<std::string>& protoDocumentationTypes() {
  static const std::set<std::string>* types = [] {
    auto* s = new std::set<std::string>;
    for (const auto& [name, entries] : table()) s->insert(name);
    return s;
  }();
  return *types;
}

std::map<int, std::string> getFieldNumberToDocumentation(const google::protobuf::Message& message) {
  const google::protobuf::Descriptor* d = message.GetDescriptor();
  auto it = table().find(d->name());
  if (it == table().end()) return {};
  std::map<int, std::string> out;
  for (const auto& [tag, sentence] : it->second) {
    std::string text = sentence;
    const google::protobuf::FieldDescriptor* f = d->FindFieldByNumber(tag);
    if (f != nullptr && f->enum_type() != nullptr) {
      text += "\n\nPossible values:\n";
      const auto* e = f->enum_type();
      for (int i = 1; i < e->value_count(); ++i) {
        if (i > 1) text += "\n";
        text += "* " + e->value(i)->name();
      }
      text += ".";
    }
    out.emplace(tag, std::move(text));
  }
  return out;
}

}  // namespace vt
