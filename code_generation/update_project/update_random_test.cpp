#include "code_generation/update_project/update_random.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/node_keys.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Seeded keys are stored in projects; these vectors freeze them on every machine.
TEST(UpdateRandomTest, SeededKeysAreFrozen) {
  UpdateRandom random(42);
  EXPECT_EQ(generateRandomAlphaNumericString(random), "btsa9gb7");
  EXPECT_EQ(generateRandomAlphaNumericString(random), "bc09otic");
  EXPECT_EQ(generateRandomAlphaNumericString(random, 3), "fjp");
  UpdateRandom other(0);
  EXPECT_EQ(generateRandomAlphaNumericString(other), "hatq65fi");
}

TEST(UpdateRandomTest, NodeKeyIsTypeNameAndEightKeyCharacters) {
  UpdateRandom random(1);
  vantrel::VtNode node;
  node.set_type(vantrel::Container);
  for (int i = 0; i < 50; ++i) {
    const std::string key = generateNodeKey(node, random);
    ASSERT_EQ(key.rfind("Container_", 0), 0u) << key;
    ASSERT_EQ(key.size(), std::string("Container_").size() + 8);
    for (char c : key.substr(10)) EXPECT_NE(kKeyAlphabet.find(c), std::string_view::npos) << key;
  }
  EXPECT_TRUE(node.key().empty());
}

}  // namespace
}  // namespace vt::update_project
