#include "code_generation/update_project/versions_78_to_84.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "code_generation/update_project/test_support.h"
#include "gen/helpers/random_key.h"

namespace vt::update_project {
namespace {

using testing::expectStepResult;
using testing::migrateText;

std::string page(const std::string& inner, const std::string& key = "p") {
  return "widget_classes { key: \"" + key + "\" value { name: \"" + key + "\" node { key: \"" + key +
         "\" type: Scaffold " + inner + " } } } ";
}

struct CountingServices : testing::StepServices {
  int refreshes = 0;
  void updateAndReturnTranslations(vantrel::VtProject&) override { ++refreshes; }
};

// The refreshes the driver itself makes around the steps.
int driverRefreshes(const std::string& input) {
  CountingServices services;
  migrateText(input, 78, 78, &services);
  return services.refreshes;
}

constexpr const char* kThemeWithKey =
    R"(theme { theme_widgets { widget { key: "tw" type: Text props { text { translation_identifier { key: "shared" } } } } } } )";

TEST(Version78, TextsSharingThemeKeysGetSeededKeys) {
  const std::string input = std::string(kThemeWithKey) +
      page(R"(children { key: "n" type: ListTile props { list_tile {
                 title { translation_identifier { key: "shared" name: "old" uri: "u" } }
                 subtitle { translation_identifier { key: "shared" } } } } }
              children { key: "m" type: Text props { text { translation_identifier { key: "own" } } } })");
  CountingServices services;
  auto first = migrateText(input, 77, 78, &services);
  auto second = migrateText(input, 77, 78, nullptr, 99);
  EXPECT_EQ(services.refreshes, driverRefreshes(input) + 1);
  const auto& root = first.widget_classes(0).value().node();
  const auto& tile = root.children(0).props().list_tile();
  vantrel::VtIdentifier title;
  title.set_key(generateSeededKey("n_0"));
  EXPECT_TRUE(messagesEqual(tile.title().translation_identifier(), title)) << tile.DebugString();
  EXPECT_EQ(tile.subtitle().translation_identifier().key(), generateSeededKey("n_1"));
  EXPECT_NE(generateSeededKey("n_0"), generateSeededKey("n_1"));
  EXPECT_EQ(root.children(1).props().text().translation_identifier().key(), "own");
  EXPECT_EQ(first.theme().theme_widgets(0).widget().props().text().translation_identifier().key(), "shared");
  EXPECT_TRUE(messagesEqual(first, second)) << "keys depend only on node key and position";
}

TEST(Version78, WithoutThemeKeysNothingHappens) {
  const std::string input = "theme { theme_widgets { widget { key: \"tw\" type: Text props { text { } } } } } " +
                            page(R"(children { key: "m" type: Text props { text { translation_identifier { key: "k" } } } })");
  CountingServices services;
  auto project = migrateText(input, 77, 78, &services);
  EXPECT_EQ(services.refreshes, driverRefreshes(input));
  expectStepResult(78, input, input);
}

struct Case {
  const char* name;
  int version;
  std::string input;
  std::string expected;
};

TEST(Versions79To84, EachStepGivesItsEndState) {
  auto container = [](const std::string& decoration) {
    return page("children { key: \"c\" type: Container props { container { " + decoration + " } } }");
  };
  auto floating = [](const std::string& type, const std::string& item) {
    return "nav_bar { nav_bar_type: " + type + " } page_keys: \"p\" " +
           page("props { scaffold { nav_bar_item { " + item + " } } }");
  };
  auto permission = [](const std::string& android) {
    return "app_settings { permissions_settings { user_defined_permissions { names { ios_name: \"NSCam\" android_name: \"" +
           android + "\" } } } }";
  };
  auto action = [](const std::string& body) { return page("trigger_actions { root_action { action { " + body + " } } }"); };
  const std::string fullPicker = R"(date_picker { use_default_theme: true use_cupertino_style: false
      header_date_style { theme_style: HEADLINE_LARGE legacy_font_weight: w600 legacy_font_size: 32 }
      header_background_color { theme_color: PRIMARY } header_foreground_color { theme_color: INFO }
      picker_background_color { theme_color: SECONDARY_BACKGROUND } picker_foreground_color { theme_color: PRIMARY_TEXT }
      selected_date_time_background_color { theme_color: PRIMARY } selected_date_time_foreground_color { theme_color: INFO }
      action_button_foreground_color { theme_color: PRIMARY_TEXT } icon_size: 24
      cupertino_background_color { theme_color: SECONDARY_BACKGROUND }
      cupertino_text_style { theme_style: HEADLINE_MEDIUM variable_color { input_value { color { theme_color: PRIMARY_TEXT } } } } })";
  const Case cases[] = {
      {"an unset image type becomes network", 79, container("box_decoration { image { } }"),
       container("box_decoration { image { type: VT_IMAGE_TYPE_NETWORK } }")},
      {"an asset image stays", 79, container("box_decoration { image { type: VT_IMAGE_TYPE_ASSET } }"),
       container("box_decoration { image { type: VT_IMAGE_TYPE_ASSET } }")},
      {"no background image, none added", 79, container("box_decoration { }"), container("box_decoration { }")},
      {"the inactive icon takes the active icon's size", 80,
       floating("FLOATING_NAV_BAR", "show: true nav_icon { legacy_size: 10 } nav_active_icon { legacy_size: 30 }"),
       floating("FLOATING_NAV_BAR", "show: true nav_icon { legacy_size: 30 } nav_active_icon { legacy_size: 30 }")},
      {"no active size clears the inactive one", 80,
       floating("FLOATING_NAV_BAR", "show: true nav_icon { legacy_size: 10 } nav_active_icon { }"),
       floating("FLOATING_NAV_BAR", "show: true nav_icon { } nav_active_icon { }")},
      {"a hidden item is not touched", 80, floating("FLOATING_NAV_BAR", "show: false nav_icon { legacy_size: 10 }"),
       floating("FLOATING_NAV_BAR", "show: false nav_icon { legacy_size: 10 }")},
      {"the Google bar is not touched", 80, floating("GOOGLE_NAV_BAR", "show: true nav_icon { legacy_size: 10 }"),
       floating("GOOGLE_NAV_BAR", "show: true nav_icon { legacy_size: 10 }")},
      {"a bare Android name gains the prefix", 81, permission("CAMERA"), permission("android.permission.CAMERA")},
      {"a prefixed name stays", 81, permission("android.permission.x.Y"), permission("android.permission.x.Y")},
      {"an empty name stays empty", 81, permission(""), permission("")},
      {"a custom dialog's flag moves onto the action", 82,
       action("non_blocking: false alert_dialog { custom_dialog { legacy_non_blocking: true } }"),
       action("non_blocking: true alert_dialog { custom_dialog { } }")},
      {"a custom dialog without the flag leaves the action's", 82,
       action("non_blocking: true alert_dialog { custom_dialog { } }"),
       action("non_blocking: true alert_dialog { custom_dialog { } }")},
      {"an informational dialog is not touched", 82, action("non_blocking: true alert_dialog { informational_dialog { } }"),
       action("non_blocking: true alert_dialog { informational_dialog { } }")},
      {"bottom sheets and widget animations move theirs", 82,
       page(R"(trigger_actions { root_action { action { bottom_sheet { legacy_non_blocking: false } }
               follow_up_action { action { animation { widget_animation { legacy_non_blocking: true } } } } } })"),
       page(R"(trigger_actions { root_action { action { non_blocking: false bottom_sheet { } }
               follow_up_action { action { non_blocking: true animation { widget_animation { } } } } } })")},
      {"a date picker without theme fields gets all thirteen", 84, action("date_picker { }"), action(fullPicker)},
      {"present fields stay, icon size 0 included", 84,
       action("date_picker { icon_size: 0 use_default_theme: false header_background_color { theme_color: ERROR } }"),
       action([&] {
         std::string out = fullPicker;
         out.replace(out.find("icon_size: 24"), 13, "icon_size: 0");
         out.replace(out.find("use_default_theme: true"), 23, "use_default_theme: false");
         out.replace(out.find("header_background_color { theme_color: PRIMARY }"), 49,
                     "header_background_color { theme_color: ERROR }");
         return out;
       }())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectStepResult(c.version, c.input, c.expected);
  }
}

std::string requestClass(const std::string& key, const std::string& managers, const std::string& nodeRef) {
  std::string out = "widget_classes { key: \"" + key + "\" value { name: \"" + key + "\" class_model { " + managers +
                    " } node { key: \"" + key + "\" type: Scaffold children { key: \"" + key + "_list\" type: ListView";
  if (!nodeRef.empty()) {
    out += " database_request { request_manager_settings { manager_identifier { key: \"" + nodeRef + "\" } } }";
  }
  return out + " } children { key: \"" + key + "_plain\" type: Text } } } } ";
}

std::string manager(const std::string& key) {
  return key.empty() ? "database_request_managers { }" : "database_request_managers { identifier { key: \"" + key + "\" } }";
}

const std::string& managerKey(const vantrel::VtProject& project, int classIndex, int managerIndex) {
  return project.widget_classes(classIndex).value().class_model().database_request_managers(managerIndex).identifier().key();
}

const vantrel::VtNode& listNode(const vantrel::VtProject& project, int classIndex) {
  return project.widget_classes(classIndex).value().node().children(0);
}

TEST(Version83, LaterClassSharingAManagerKeyGetsNewKeys) {
  const std::string input = requestClass("a", manager("m1"), "m1") + requestClass("b", "", "") +
                            requestClass("c", manager("m1") + manager("m2"), "m1");
  auto project = migrateText(input, 82, 83);
  EXPECT_EQ(managerKey(project, 0, 0), "m1");
  EXPECT_EQ(listNode(project, 0).database_request().request_manager_settings().manager_identifier().key(), "m1");
  const std::string fresh = managerKey(project, 2, 0);
  EXPECT_EQ(fresh.size(), 8u);
  EXPECT_NE(fresh, "m1");
  EXPECT_NE(managerKey(project, 2, 1), "m2");
  EXPECT_EQ(listNode(project, 2).database_request().request_manager_settings().manager_identifier().key(), fresh);
  EXPECT_FALSE(project.widget_classes(2).value().node().children(1).has_database_request());
}

TEST(Version83, KeylessManagersCollideOnTheEmptyKey) {
  const std::string input = requestClass("a", manager(""), "") + requestClass("b", manager(""), "");
  auto project = migrateText(input, 82, 83);
  EXPECT_FALSE(project.widget_classes(0).value().class_model().database_request_managers(0).has_identifier());
  EXPECT_EQ(managerKey(project, 1, 0).size(), 8u);
  // Nodes that name no manager gain no request.
  EXPECT_FALSE(listNode(project, 1).has_database_request());
}

TEST(Version83, DistinctKeysStay) {
  const std::string input = requestClass("a", manager("m1"), "m1") + requestClass("b", manager("m2"), "m2");
  expectStepResult(83, input, input);
}

}  // namespace
}  // namespace vt::update_project
