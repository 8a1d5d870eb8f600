#include "code_generation/update_project/versions_160_to_172.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;
using testing::pageFixture;

const std::string kBound = R"(variable { base_variable { local_state { } } description: "bound" })";
const std::string kOther = R"(variable { base_variable { local_state { } } description: "other" })";
const std::string kInvalid = R"(variable { description: "invalid" })";
const std::string kLinked = R"(theme_widget_info { widget_hash: 1 })";
const std::string kVariable = R"(variable { base_variable { local_state { } } })";

std::string text(const std::string& value) { return R"({ text_value { input_value: ")" + value + R"(" } })"; }

struct Case {
  const char* name;
  int from;
  std::string input;
  std::string expected;
};

TEST(Versions160To172, EachStepGivesItsEndState) {
  const std::string icon = R"(icon_data_value { input_value { name: "home" } } size_value { input_value: 24 })";
  const Case cases[] = {
      // 160: options of text fields, radio buttons and choice chips
      {"text field options are copied in order", 159,
       pageFixture(R"(children { key: "f" type: TextField props { text_field { legacy_options )" + text("A") +
                   " legacy_options " + text("B") + " } } }"),
       pageFixture(R"(children { key: "f" type: TextField props { text_field { options { texts )" + text("A") +
                   " texts " + text("B") + " } } } }")},
      {"a bare text field keeps its options unset", 159, pageFixture(R"(children { key: "f" type: TextField })"),
       pageFixture(R"(children { key: "f" type: TextField props { text_field { } } })")},
      {"a bound radio button gets an options value holding only the variable", 159,
       pageFixture(R"(children { key: "r" type: RadioButton props { legacy_overrides { tag_path: [43, 17] )" + kBound +
                   " } } }"),
       pageFixture(R"(children { key: "r" type: RadioButton props { radio_button { options { )" + kBound +
                   " } } } }")},
      {"an invalid chips override is dropped and sets nothing", 159,
       pageFixture(R"(children { key: "c" type: ChoiceChips props { legacy_overrides { tag_path: [55, 2] )" + kInvalid +
                   " } } }"),
       pageFixture(R"(children { key: "c" type: ChoiceChips props { choice_chips { } } })")},
      {"chips take the options variable and initially selected texts with their variable", 159,
       pageFixture(R"(children { key: "c" type: ChoiceChips props {
          choice_chips { legacy_initially_selected )" + text("A") + R"( }
          legacy_overrides { tag_path: [55, 8] )" + kOther + R"( }
          legacy_overrides { tag_path: [55, 2] )" + kBound + " } } }"),
       pageFixture(R"(children { key: "c" type: ChoiceChips props { choice_chips {
          options_variable { base_variable { local_state { } } description: "bound" }
          initially_selected { texts )" + text("A") + " " + kOther + " } } } }")},
      // 168: a variable bound to an icon
      {"a bound icon carries the variable with a snapshot of itself", 167,
       pageFixture(R"(children { key: "i" type: Icon props { icon { )" + icon + R"( variable { description: "old" } }
          legacy_overrides { tag_path: [7] )" + kBound + " } } }"),
       pageFixture(R"(children { key: "i" type: Icon props { icon { )" + icon +
                   R"( variable { base_variable { local_state { } } description: "bound"
          ui_builder_value { icon { )" + icon + " } } } } } }")},
      {"an invalid icon override is dropped and the icon kept", 167,
       pageFixture(R"(children { key: "i" type: Icon props { icon { )" + icon + R"( }
          legacy_overrides { tag_path: [7] )" + kInvalid + " } } }"),
       pageFixture(R"(children { key: "i" type: Icon props { icon { )" + icon + " } } }")},
      // 169: scroll-primary flag
      {"primary is set where absent; an explicit false stays", 168,
       pageFixture(R"(children { key: "a" type: Column } children { key: "b" type: Column props { column { primary: false } } }
          children { key: "l" type: ListView props { list_view { } } } children { key: "r" type: Row })"),
       pageFixture(R"(children { key: "a" type: Column props { column { primary: true } } }
          children { key: "b" type: Column props { column { primary: false } } }
          children { key: "l" type: ListView props { list_view { primary: true } } } children { key: "r" type: Row })")},
      // 170: drop-down theme overrides
      {"a linked drop-down gets its variable overrides once and in order", 169,
       pageFixture(R"(children { key: "d" type: DropDown )" + kLinked + R"( props {
          drop_down { options_labels { values { translatable_text { text_value { )" + kVariable + R"( } } } )" +
                   kVariable + R"( }
                      options_values { values { translatable_text { text_value { )" + kVariable + R"( } } } } }
          theme_overrides { tag_path: [37, 40, 2] } } })"),
       pageFixture(R"(children { key: "d" type: DropDown )" + kLinked + R"( props {
          drop_down { options_labels { values { translatable_text { text_value { )" + kVariable + R"( } } } )" +
                   kVariable + R"( }
                      options_values { values { translatable_text { text_value { )" + kVariable + R"( } } } } }
          theme_overrides { tag_path: [37, 40, 2] } theme_overrides { tag_path: [37, 41, 1] }
          theme_overrides { tag_path: [37, 40, 1] } } })")},
      {"an unlinked drop-down gets none", 169,
       pageFixture(R"(children { key: "d" type: DropDown props { drop_down { options_labels { )" + kVariable +
                   " } } } }"),
       pageFixture(R"(children { key: "d" type: DropDown props { drop_down { options_labels { )" + kVariable +
                   " } } } }")},
      // 172: theme overrides for variable-bound typed values
      {"typed values with variables, direct and nested, in field order", 171,
       pageFixture(R"(children { key: "c" type: Container )" + kLinked + R"( props { container {
          box_decoration { color_value { )" + kVariable + R"( } border_width_value { input_value: 2 } }
          elevation_value { )" + kVariable + " } } } }"),
       pageFixture(R"(children { key: "c" type: Container )" + kLinked + R"( props { container {
          box_decoration { color_value { )" + kVariable + R"( } border_width_value { input_value: 2 } }
          elevation_value { )" + kVariable + R"( } }
          theme_overrides { tag_path: [1, 2, 13] } theme_overrides { tag_path: [1, 12] } } })")},
      {"a linked text's string value is reported though its type is not migrated", 171,
       pageFixture(R"(children { key: "t" type: Text )" + kLinked + R"( props { text { text_value { )" + kVariable +
                   " } } } }"),
       pageFixture(R"(children { key: "t" type: Text )" + kLinked + R"( props { text { text_value { )" + kVariable +
                   " } } theme_overrides { tag_path: [2, 26] } } }")},
      {"an unmigrated widget message and an unlinked node get none", 171,
       pageFixture(R"(children { key: "chat" type: ChatPage )" + kLinked +
                   R"( props { chat_page { current_user_box_decoration { color_value { )" + kVariable + R"( } } } } }
          children { key: "t" type: Text props { text { text_value { )" + kVariable + " } } } }"),
       pageFixture(R"(children { key: "chat" type: ChatPage )" + kLinked +
                   R"( props { chat_page { current_user_box_decoration { color_value { )" + kVariable + R"( } } } } }
          children { key: "t" type: Text props { text { text_value { )" + kVariable + " } } } }")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, c.from, c.from + 1);
    auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
