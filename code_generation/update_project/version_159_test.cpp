#include "code_generation/update_project/version_159.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;
using testing::pageFixture;

// Valid overrides carry a base variable; the invalid one has neither a base
// variable nor a function call.
const std::string kBound = R"(variable { base_variable { local_state { } } description: "bound" })";
const std::string kInitial = R"(variable { base_variable { local_state { } } description: "initial" })";
const std::string kInvalid = R"(variable { description: "invalid" })";

std::string text(const std::string& value) { return R"({ text_value { input_value: ")" + value + R"(" } })"; }

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(Version159, OptionsBecomeOptionsValues) {
  const Case cases[] = {
      {"three labels without an override become three text values",
       pageFixture(R"(children { key: "d" type: DropDown props { drop_down {
          legacy_options_labels )" + text("A") + " legacy_options_labels " + text("B") +
                   " legacy_options_labels " + text("C") + " } } }"),
       pageFixture(R"(children { key: "d" type: DropDown props { drop_down { initial_option_key_value { }
          options_labels { values { translatable_text )" + text("A") + " } values { translatable_text " + text("B") +
                   " } values { translatable_text " + text("C") + " } } } } }")},
      {"bound labels, an initial value with its variable and values; an invalid override is dropped unread",
       pageFixture(R"(children { key: "d" type: DropDown props {
          drop_down { legacy_initial_option_key_value { serialized_value: "x" }
                      legacy_options_values { serialized_value: "1" } legacy_options_values { serialized_value: "2" } }
          legacy_overrides { tag_path: [37, 15] )" + kBound + R"( }
          legacy_overrides { tag_path: [37, 20] )" + kInitial + R"( }
          legacy_overrides { tag_path: [37, 17] )" + kInvalid + " } } }"),
       pageFixture(R"(children { key: "d" type: DropDown props { drop_down {
          initial_option_key_value { values { serialized_value: "x" } )" + kInitial + R"( }
          options_labels { )" + kBound + R"( }
          options_values { values { serialized_value: "1" } values { serialized_value: "2" } } } } })")},
      {"a bare drop-down gets an empty initial value only; other nodes are untouched",
       pageFixture(R"(children { key: "d" type: DropDown } children { key: "t" type: Text props { text )" + text("x") + " } }"),
       pageFixture(R"(children { key: "d" type: DropDown props { drop_down { initial_option_key_value { } } } }
          children { key: "t" type: Text props { text )" + text("x") + " } }")},
      {"checkbox options are copied; initially selected holds the bound variable",
       pageFixture(R"(children { key: "c" type: CheckboxGroup props {
          checkbox_group { legacy_options )" + text("A") + " legacy_options " + text("B") + R"( }
          legacy_overrides { tag_path: [67, 2] )" + kBound + " } } }"),
       pageFixture(R"(children { key: "c" type: CheckboxGroup props { checkbox_group {
          options { texts )" + text("A") + " texts " + text("B") + R"( } initially_selected { )" + kBound +
                   " } } } }")},
      {"a bare checkbox group gets empty options and initially selected values",
       pageFixture(R"(children { key: "c" type: CheckboxGroup })"),
       pageFixture(R"(children { key: "c" type: CheckboxGroup props { checkbox_group { options { } initially_selected { } } } })")},
      {"theme-widget and template nodes are not visited",
       R"(theme { theme_widgets { widget { key: "tw" type: DropDown props { drop_down { legacy_options_labels )" +
           text("A") + R"( } } } } }
          templates { nodes { node { key: "tn" type: CheckboxGroup props { checkbox_group { legacy_options )" +
           text("B") + " } } } } }",
       R"(theme { theme_widgets { widget { key: "tw" type: DropDown props { drop_down { legacy_options_labels )" +
           text("A") + R"( } } } } }
          templates { nodes { node { key: "tn" type: CheckboxGroup props { checkbox_group { legacy_options )" +
           text("B") + " } } } } }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, 158, 159);
    auto expected = migrateText(c.expected, 159, 159);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
