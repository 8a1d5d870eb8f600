#include "gen/helpers/hashes.h"

#include <gtest/gtest.h>

#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt {
namespace {

TEST(Hashes, Sha1Forms) {
  EXPECT_EQ(sha1Hash("abc"), 295216198);
  EXPECT_EQ(getStringHash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(getStringHash(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_GE(sha1Hash(""), 0);
  EXPECT_LT(sha1Hash("a long text that still folds into 29 bits"), 1 << 29);
}

TEST(Hashes, DeterministicHashDependsOnContentOnly) {
  vantrel::VtNode a;
  a.set_key("k");
  a.set_name("Ä名😀");
  vantrel::VtNode b;
  b.set_name("Ä名😀");
  b.set_key("k");  // set in another order
  EXPECT_EQ(deterministicHash(a), deterministicHash(b));
  EXPECT_LT(deterministicHash(a), 1 << 30);
  b.set_key("l");
  EXPECT_NE(deterministicHash(a), deterministicHash(b));
  // Pinned values, by UTF-16 code units (the emoji counts as two).
  EXPECT_EQ(deterministicStringHash("abc"), 756227931);
  EXPECT_EQ(deterministicStringHash("Ä名😀"), 366371640);
  vantrel::VtNode keyOnly;
  keyOnly.set_key("k");
  EXPECT_EQ(deterministicHash(keyOnly), 702692216);  // text dump: key: "k"\n
  // The empty text folds to 0, which is reported as 1.
  EXPECT_EQ(deterministicStringHash(""), 1);
}

TEST(RandomKeys, SeededKeysAreStable) {
  const std::string key = generateSeededKey("node-translation-2-15");
  EXPECT_EQ(key.size(), 8u);
  EXPECT_EQ(key, generateSeededKey("node-translation-2-15"));
  EXPECT_NE(key, generateSeededKey("node-translation-2-16"));
  for (char c : generateSeededKey("x", 64)) EXPECT_NE(kKeyAlphabet.find(c), std::string_view::npos);
}

}  // namespace
}  // namespace vt
