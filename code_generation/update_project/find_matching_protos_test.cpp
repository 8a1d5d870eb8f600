#include "code_generation/update_project/find_matching_protos.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "gen/schema.h"

namespace vt::update_project {
namespace {

vantrel::VtProject parseProject(const std::string& text) {
  vantrel::VtProject project;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &project));
  return project;
}

// A page "page" holding "box" (coloured "a"), a component "comp" coloured "b",
// and a coloured theme outside any node.
const char* kProject = R"pb(
  theme { color_scheme { primary { palette_color_name: "theme" } } }
  widget_classes {
    key: "page"
    value {
      node {
        key: "page"
        type: Scaffold
        children {
          key: "box"
          type: Container
          props { container { box_decoration { color_value { input_value { palette_color_name: "a" } } } } }
        }
      }
    }
  }
  widget_classes {
    key: "comp"
    value {
      node {
        key: "comp"
        type: Container
        props { container { box_decoration { color_value { input_value { palette_color_name: "b" } } } } }
      }
    }
  }
)pb";

bool isColor(const google::protobuf::Message& m) { return m.GetDescriptor() == vantrel::VtColor::descriptor(); }
bool isNode(const google::protobuf::Message& m) { return m.GetDescriptor() == vantrel::VtNode::descriptor(); }

std::vector<std::pair<std::string, std::string>> describe(const std::vector<MatchingProto>& hits) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& hit : hits) {
    std::string what = hit.proto->GetDescriptor()->name();
    if (isColor(*hit.proto)) what += ":" + static_cast<const vantrel::VtColor*>(hit.proto)->palette_color_name();
    if (isNode(*hit.proto)) what += ":" + static_cast<const vantrel::VtNode*>(hit.proto)->key();
    out.emplace_back(what, hit.nodeKey.value_or("-"));
  }
  return out;
}

TEST(FindMatchingProtos, PreOrderHitsWithTheirNodeKeys) {
  const auto project = parseProject(kProject);
  // Two matchers accepting the same colour still give one hit.
  const std::map<std::string, MessageTest> matchers{{"color", isColor}, {"anyColor", isColor}, {"node", isNode}};
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"VtColor:theme", "outer"}, {"VtNode:page", "page"}, {"VtNode:box", "box"},
      {"VtColor:a", "box"},       {"VtNode:comp", "comp"}, {"VtColor:b", "comp"}};
  const auto hits = findMatchingProtos(project, matchers, "outer");
  EXPECT_EQ(describe(hits), expected);
  // Hits are the tree's own messages.
  EXPECT_EQ(hits[1].proto, &project.widget_classes(0).value().node());
  EXPECT_FALSE(findMatchingProtos(project, {{"color", isColor}})[0].nodeKey.has_value());
}

TEST(FindMatchingProtos, StopConditionKeepsTheHitButSkipsItsInside) {
  const auto project = parseProject(kProject);
  auto isPage = [](const google::protobuf::Message& m) {
    return isNode(m) && static_cast<const vantrel::VtNode&>(m).type() == vantrel::Scaffold;
  };
  const auto hits = findMatchingProtos(project, {{"color", isColor}, {"node", isNode}}, std::nullopt, isPage);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"VtColor:theme", "-"}, {"VtNode:page", "page"}, {"VtNode:comp", "comp"}, {"VtColor:b", "comp"}};
  EXPECT_EQ(describe(hits), expected);
}

}  // namespace
}  // namespace vt::update_project
