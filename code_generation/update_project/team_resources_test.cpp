#include "code_generation/update_project/team_resources.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/utils/project_info.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

template <typename T>
T parse(const std::string& text) {
  T message;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
  return message;
}

VantrelProjectInfo library(vantrel::VantrelProject::TeamResourceType type, const std::string& id,
                           const std::string& tree = "") {
  VantrelProjectInfo info;
  info.project.set_team_resource_type(type);
  info.id = id;
  if (!tree.empty()) info.projectProto = std::make_shared<vantrel::VtProject>(parse<vantrel::VtProject>(tree));
  return info;
}

std::vector<std::string> paletteNames(const vantrel::VtTheme& theme) {
  std::vector<std::string> names;
  for (const auto& color : theme.color_scheme().custom_palette_colors())
    names.push_back(color.palette_color_name() + "=" + std::to_string(color.value()));
  return names;
}

const vantrel::VtWidgetClass& widgetClass(const vantrel::VtProject& project, const std::string& key) {
  const auto* entry = mapFind(project.widget_classes(), key);
  EXPECT_NE(entry, nullptr) << key;
  return entry ? entry->value() : vantrel::VtWidgetClass::default_instance();
}

TEST(TeamResources, AbsentLibraryListChangesNothing) {
  auto project = parse<vantrel::VtProject>(R"pb(
    legacy_design_system { team_project_id: "ds" }
    custom_code { custom_functions { identifier { name: "f" key: "k" } team_resource_info { team_project_id: "cc" } } }
    backend { api_config { endpoints { identifier { key: "e" } team_resource_info { team_project_id: "api" } } } }
  )pb");
  const auto before = project;
  EXPECT_EQ(&updateTeamResources(project, nullptr, nullptr, nullptr), &project);
  EXPECT_TRUE(messagesEqual(project, before));
  EXPECT_EQ(getDesignSystemProject(project, nullptr), nullptr);
  EXPECT_FALSE(getTeamCustomCode(nullptr).has_value());
  EXPECT_EQ(getTeamApiProject(nullptr), nullptr);
}

// The project uses "brand" on a page, no longer uses "unused", and shares "shared"
// with the design system. "card" and "gone" are marked copies, "own" its own.
const char* kDesignSystemUser = R"pb(
  legacy_design_system { team_project_id: "ds" }
  theme {
    color_scheme {
      custom_palette_colors { palette_color_name: "brand" value: 1 }
      custom_palette_colors { palette_color_name: "unused" value: 2 }
      custom_palette_colors { palette_color_name: "shared" value: 3 }
    }
  }
  page_keys: "home"
  widget_classes {
    key: "home"
    value {
      name: "Home"
      node {
        key: "home"
        type: Scaffold
        children {
          key: "box"
          type: Container
          props { container { box_decoration { color_value { input_value { palette_color_name: "brand" } } } } }
        }
      }
    }
  }
  widget_classes {
    key: "card"
    value {
      name: "Card"
      team_resource_info { team_project_id: "ds" last_update_time { seconds: 5 } }
      node { key: "card" type: Container }
    }
  }
  widget_classes { key: "own" value { name: "Own" node { key: "own" type: Container } } }
  widget_classes {
    key: "gone"
    value {
      name: "Gone"
      team_resource_info { team_project_id: "ds" }
      node { key: "gone" type: Container }
    }
  }
  custom_code { custom_functions { identifier { name: "local" key: "f0" } } }
)pb";

const char* kDesignSystem = R"pb(
  theme {
    color_scheme {
      custom_palette_colors { palette_color_name: "shared" value: 30 }
      custom_palette_colors { palette_color_name: "lib" value: 4 }
    }
  }
  widget_classes {
    key: "card"
    value { name: "Card" node { key: "card" type: Container children { key: "added" type: Text } } }
  }
  widget_classes {
    key: "card2"
    value { name: "CardCopy" node { key: "card" type: Row } }
  }
  widget_classes { key: "own" value { name: "LibOwn" node { key: "own" type: Row } } }
  custom_code {
    custom_functions {
      identifier { name: "teamFn" key: "f1" }
      team_resource_info { team_project_id: "cc" }
      code: "team"
    }
    custom_functions { identifier { name: "plain" key: "f2" } }
    custom_functions {
      identifier { name: "localCopy" key: "f0" }
      team_resource_info { team_project_id: "cc" }
    }
  }
)pb";

TEST(TeamResources, DesignSystemRefreshesThemeComponentsAndAddsTeamCode) {
  auto project = parse<vantrel::VtProject>(kDesignSystemUser);
  auto designSystem = parse<vantrel::VtProject>(kDesignSystem);
  auto synced = project;
  syncWidgetClassNames(synced);
  const auto own = widgetClass(synced, "own");
  const auto gone = widgetClass(synced, "gone");

  updateDesignSystem(project, &designSystem);

  // The design system's colours win; "brand" is still used, "unused" is dropped.
  const std::vector<std::string> palette = {"shared=30", "lib=4", "brand=1"};
  EXPECT_EQ(paletteNames(project.theme()), palette);
  EXPECT_EQ(paletteNames(designSystem.theme()), palette);

  // The marked copy takes the first library component of its key, marked with the design system only.
  const auto& card = widgetClass(project, "card");
  ASSERT_EQ(card.node().children_size(), 1);
  EXPECT_EQ(card.node().children(0).key(), "added");
  EXPECT_EQ(card.team_resource_info().team_project_id(), "ds");
  EXPECT_FALSE(card.team_resource_info().has_last_update_time());
  // The project's own component and a copy the library lost stay as they were.
  EXPECT_TRUE(messagesEqual(widgetClass(project, "own"), own));
  EXPECT_TRUE(messagesEqual(widgetClass(project, "gone"), gone));

  // Marked team functions the project lacks are added; present keys and unmarked ones are not.
  std::vector<std::string> functions;
  for (const auto& f : project.custom_code().custom_functions()) functions.push_back(f.identifier().name());
  EXPECT_EQ(functions, (std::vector<std::string>{"local", "teamFn"}));
}

TEST(TeamResources, DesignSystemWithoutProjectCustomCodeAddsNone) {
  auto project = parse<vantrel::VtProject>(kDesignSystemUser);
  project.clear_custom_code();
  auto designSystem = parse<vantrel::VtProject>(kDesignSystem);
  updateDesignSystem(project, &designSystem);
  EXPECT_FALSE(project.has_custom_code());

  const auto before = project;
  updateDesignSystem(project, nullptr);
  EXPECT_TRUE(messagesEqual(project, before));
}

TEST(TeamResources, CustomColoursKeptOnlyWhenUsedOutsideThePalette) {
  struct Case {
    const char* name;
    const char* project;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"used on a page", kDesignSystemUser, {"brand=1"}},
      {"used only by the palette itself",
       R"pb(theme { color_scheme {
              custom_palette_colors { palette_color_name: "brand" value: 1 }
              primary { palette_color_name: "brand" }
            } })pb",
       {}},
      {"used elsewhere in the theme",
       R"pb(theme {
              color_scheme { custom_palette_colors { palette_color_name: "brand" value: 1 } }
              loading_indicator_style { color { palette_color_name: "brand" } }
            })pb",
       {"brand=1"}},
  };
  const auto theme = parse<vantrel::VtProject>(kDesignSystem).theme();
  for (const auto& c : cases) {
    const auto project = parse<vantrel::VtProject>(c.project);
    std::vector<std::string> kept;
    for (const auto& color : findCustomColorsToKeep(project, theme))
      kept.push_back(color.palette_color_name() + "=" + std::to_string(color.value()));
    EXPECT_EQ(kept, c.kept) << c.name;
  }
}

TEST(TeamResources, DesignSystemProjectIsTheNamedLibraryMigrated) {
  testing::SeededEnvironment seeded;
  TeamLibraries libraries;
  libraries.push_back(library(vantrel::VantrelProject::DESIGN_SYSTEM, "other", "update_project_version: 188"));
  libraries.push_back(library(vantrel::VantrelProject::CUSTOM_CODE, "ds", "update_project_version: 188"));
  libraries.push_back(library(vantrel::VantrelProject::DESIGN_SYSTEM, "ds"));
  int loads = 0;
  libraries.back().loader = [&loads] {
    ++loads;
    auto tree = std::make_shared<vantrel::VtProject>();
    tree->set_update_project_version(188);
    return tree;
  };
  const auto project = parse<vantrel::VtProject>(R"pb(legacy_design_system { team_project_id: "ds" })pb");

  auto* designSystem = getDesignSystemProject(project, &libraries, &seeded.environment);
  ASSERT_NE(designSystem, nullptr);
  EXPECT_EQ(designSystem, libraries.back().projectProto.get());
  EXPECT_EQ(designSystem->update_project_version(), 189);
  EXPECT_EQ(getDesignSystemProject(project, &libraries, &seeded.environment), designSystem);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(libraries[0].projectProto->update_project_version(), 188);

  // Named library without a tree, or no library of that id.
  libraries.back().projectProto.reset();
  libraries.back().loader = nullptr;
  EXPECT_EQ(getDesignSystemProject(project, &libraries, &seeded.environment), nullptr);
  const auto unnamed = parse<vantrel::VtProject>(R"pb(legacy_design_system { team_project_id: "nope" })pb");
  EXPECT_EQ(getDesignSystemProject(unnamed, &libraries, &seeded.environment), nullptr);
}

TEST(TeamResources, TeamCustomCodeReplacesLinkedItemsAndDetachesLostOnes) {
  TeamLibraries libraries;
  libraries.push_back(library(vantrel::VantrelProject::CUSTOM_CODE, "cc", R"pb(
    custom_code {
      custom_functions { identifier { name: "linked" key: "k1" } code: "new" }
      custom_functions { identifier { name: "teamOwn" key: "k3" } code: "team" }
      custom_widgets { identifier { name: "W" key: "w1" } code: "new widget" }
      custom_actions { identifier { name: "A" key: "a1" } code: "new action" }
    }
  )pb"));
  libraries.push_back(library(vantrel::VantrelProject::DESIGN_SYSTEM, "ds", R"pb(
    custom_code { custom_functions { identifier { name: "lost" key: "k2" } code: "design system" } }
  )pb"));
  libraries.push_back(library(vantrel::VantrelProject::CUSTOM_CODE, "unloaded"));

  const auto teamCode = getTeamCustomCode(&libraries);
  ASSERT_TRUE(teamCode.has_value());
  ASSERT_EQ(teamCode->custom_functions_size(), 2);
  for (const auto& f : teamCode->custom_functions())
    EXPECT_TRUE(messagesEqual(f.team_resource_info(), parse<vantrel::VtTeamResourceInfo>("team_project_id: 'cc'")));

  auto project = parse<vantrel::VtProject>(R"pb(
    custom_code {
      custom_functions {
        identifier { name: "linked" key: "k1" }
        code: "old"
        description: "stale"
        team_resource_info { team_project_id: "elsewhere" name: "mine" last_update_time { seconds: 9 } }
      }
      custom_functions {
        identifier { name: "lost" key: "k2" }
        code: "kept"
        team_resource_info { team_project_id: "cc" }
      }
      custom_functions { identifier { name: "mine" key: "k3" } code: "ours" }
      custom_widgets { identifier { name: "W" key: "w1" } code: "old" team_resource_info { team_project_id: "cc" } }
      custom_actions { identifier { name: "A" key: "a1" } code: "old" team_resource_info { team_project_id: "cc" } }
    }
  )pb");
  updateTeamResources(project, &libraries, nullptr, nullptr);

  const auto& code = project.custom_code();
  ASSERT_EQ(code.custom_functions_size(), 3);
  const auto& linked = code.custom_functions(0);
  EXPECT_EQ(linked.code(), "new");
  EXPECT_FALSE(linked.has_description());
  EXPECT_EQ(linked.team_resource_info().team_project_id(), "elsewhere");
  EXPECT_EQ(linked.team_resource_info().name(), "mine");
  EXPECT_EQ(linked.team_resource_info().last_update_time().seconds(), 9);
  EXPECT_EQ(code.custom_functions(1).code(), "kept");
  EXPECT_FALSE(code.custom_functions(1).has_team_resource_info());
  EXPECT_EQ(code.custom_functions(2).code(), "ours");
  EXPECT_EQ(code.custom_widgets(0).code(), "new widget");
  EXPECT_EQ(code.custom_actions(0).code(), "new action");
}

TEST(TeamResources, ApiLibraryRefreshesLinkedGroupsAndEndpoints) {
  TeamLibraries libraries;
  libraries.push_back(library(vantrel::VantrelProject::CUSTOM_CODE, "cc", "name: 'x'"));
  libraries.push_back(library(vantrel::VantrelProject::API, "api", R"pb(
    backend {
      api_config {
        api_groups { identifier { name: "G1" key: "g1" } base_url: "new" }
        api_groups { identifier { name: "G1 again" key: "g1" } base_url: "second" }
        endpoints { identifier { name: "E1" key: "e1" } url: "new" }
      }
    }
  )pb"));
  libraries.push_back(library(vantrel::VantrelProject::API, "api2", "name: 'y'"));

  auto project = parse<vantrel::VtProject>(R"pb(
    backend {
      api_config {
        api_groups {
          identifier { name: "G1" key: "g1" }
          base_url: "old"
          team_resource_info { team_project_id: "api" name: "old" last_update_time { seconds: 3 } }
        }
        api_groups { identifier { key: "g2" } base_url: "lost" team_resource_info { team_project_id: "api" } }
        api_groups { identifier { key: "g1" } base_url: "other" team_resource_info { team_project_id: "api2" } }
        endpoints { identifier { key: "e1" } url: "old" team_resource_info { team_project_id: "api" } }
        endpoints { identifier { key: "e2" } url: "lost" team_resource_info { team_project_id: "api" } }
        endpoints { identifier { key: "e1" } url: "mine" }
      }
    }
  )pb");
  std::vector<std::string> events;
  updateTeamResources(project, &libraries, nullptr, nullptr, [&](const std::string& name) { events.push_back(name); });

  const auto& config = project.backend().api_config();
  EXPECT_EQ(config.api_groups(0).base_url(), "new");
  EXPECT_TRUE(messagesEqual(config.api_groups(0).team_resource_info(),
                            parse<vantrel::VtTeamResourceInfo>("team_project_id: 'api' name: 'g1'")));
  EXPECT_EQ(config.api_groups(1).base_url(), "lost");
  EXPECT_FALSE(config.api_groups(1).has_team_resource_info());
  EXPECT_EQ(config.api_groups(2).base_url(), "other");
  EXPECT_EQ(config.api_groups(2).team_resource_info().team_project_id(), "api2");
  EXPECT_EQ(config.endpoints(0).url(), "new");
  EXPECT_EQ(config.endpoints(0).team_resource_info().name(), "e1");
  EXPECT_EQ(config.endpoints(1).url(), "lost");
  EXPECT_FALSE(config.endpoints(1).has_team_resource_info());
  EXPECT_EQ(config.endpoints(2).url(), "mine");
  EXPECT_FALSE(config.endpoints(2).has_team_resource_info());
  const std::vector<std::string> expected = {"update-team-api-group", "update-team-api-missing-group",
                                             "update-team-api-endpoint", "update-team-api-missing-endpoint"};
  EXPECT_EQ(events, expected);
}

TEST(TeamResources, ApiLibraryWithoutTreeDetachesNothing) {
  TeamLibraries libraries;
  libraries.push_back(library(vantrel::VantrelProject::API, "api"));
  auto project = parse<vantrel::VtProject>(R"pb(
    backend { api_config { endpoints { identifier { key: "e1" } team_resource_info { team_project_id: "api" } } } }
  )pb");
  const auto before = project;
  updateTeamApiLibrary(project, &libraries);
  EXPECT_TRUE(messagesEqual(project, before));
}

TEST(TeamResources, ApiCallsRepointedToTeamEndpointsByName) {
  auto call = [](const std::string& key, const std::string& name, const std::string& endpointKey) {
    return "children { key: '" + key + "' database_request { api_call { endpoint_identifier { name: '" + name +
           "' key: '" + endpointKey + "' } } } }";
  };
  auto project = std::make_shared<vantrel::VtProject>(parse<vantrel::VtProject>(R"pb(
    backend {
      api_config {
        api_groups {
          identifier { name: "Team" key: "tg" }
          team_resource_info { team_project_id: "api" }
          endpoints { identifier { name: "getUser" key: "newKey" } group_identifier { key: "tg" } }
        }
        api_groups { identifier { name: "Mine" key: "mg" } }
        endpoints { identifier { name: "local" key: "lk" } }
        endpoints {
          identifier { name: "loose" key: "lo" }
          team_resource_info { team_project_id: "api" }
        }
        endpoints {
          identifier { name: "grouped" key: "gr" }
          group_identifier { key: "mg" }
          team_resource_info { team_project_id: "api" }
        }
      }
    }
    page_keys: "home"
    widget_classes { key: "home" value { node { key: "home" type: Scaffold )pb" +
                                                                                   call("c1", "getUser", "oldKey") +
                                                                                   call("c2", "getUser", "lk") +
                                                                                   call("c3", "local", "zz") +
                                                                                   call("c4", "loose", "gone") +
                                                                                   call("c5", "grouped", "x") +
                                                                                   "} } }"));
  ProjectInfo info(project);
  updateTeamApiCallsKeys(info);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"c1", "newKey"},  // unknown key, team endpoint name
      {"c2", "lk"},      // known key wins over a matching name
      {"c3", "zz"},      // the name is no team endpoint
      {"c4", "lo"},      // a team endpoint without a group
      {"c5", "x"},       // its own mark loses to its group's lack of one
  };
  const auto& page = project->widget_classes(0).value().node();
  ASSERT_EQ(page.children_size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(page.children(i).key(), expected[i].first);
    EXPECT_EQ(page.children(i).database_request().api_call().endpoint_identifier().key(), expected[i].second)
        << expected[i].first;
  }
}

}  // namespace
}  // namespace vt::update_project
