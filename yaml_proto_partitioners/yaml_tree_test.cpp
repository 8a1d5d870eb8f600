#include "yaml_proto_partitioners/yaml_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

TEST(YamlTree, HostileInputIsAPromptError) {
  struct Case {
    std::string text;
    std::string error;
    int line;
  };
  const std::vector<Case> cases = {
      // libfyaml's directive scanner never returns on these.
      {"%\xf5", "A line starting with '%' must be a YAML directive", 0},
      {"a: 1\n%x\xff", "A line starting with '%' must be a YAML directive", 1},
      {"%FOO \xff\n--- a\n", "A line starting with '%' must be a YAML directive", 0},
      {"%\n--- a\n", "A line starting with '%' must be a YAML directive", 0},
      {std::string(1'000'000, '[') + std::string(1'000'000, ']'), "Nesting deeper than 1000 levels", 0},
  };
  for (const Case& c : cases) {
    const YamlParseResult parsed = parseYamlTree(c.text);
    ASSERT_TRUE(parsed.error) << c.text.substr(0, 20);
    EXPECT_FALSE(parsed.root);
    EXPECT_EQ(parsed.error->message, c.error);
    EXPECT_EQ(parsed.error->line, c.line);
  }
}

TEST(YamlTree, WellFormedDirectivesAndDeepButAllowedNestingStillParse) {
  for (const std::string text : {"%YAML 1.2\n---\na: 1\n", "%TAG !e! tag:example.com,2000:\n---\na: 1\n",
                                 "a: \"50%\"\nb: '%x'\n"}) {
    const YamlParseResult parsed = parseYamlTree(text);
    EXPECT_FALSE(parsed.error) << text << parsed.error->message;
    ASSERT_TRUE(parsed.root);
    EXPECT_EQ(parsed.root->keys.front().text, "a");
  }
  const std::string nested = std::string(kMaxYamlNesting, '[') + std::string(kMaxYamlNesting, ']');
  const YamlParseResult parsed = parseYamlTree(nested);
  EXPECT_FALSE(parsed.error);
  EXPECT_TRUE(parsed.root);
}

TEST(YamlTree, DestroyingAVeryDeepTreeDoesNotRecurse) {
  YamlNode root;
  YamlNode* tip = &root;
  for (int i = 0; i < 1'000'000; ++i) {
    tip->kind = YamlNode::Kind::Sequence;
    tip = &tip->values.emplace_back();
  }
  YamlNode copy = std::move(root);
  EXPECT_EQ(copy.values.size(), 1u);
}

}  // namespace
}  // namespace vt
