#include "backend/field_path.h"

#include <gtest/gtest.h>

#include "backend/document_path.h"

namespace vt {
namespace {

TEST(FieldPath, ParsesDottedAndQuotedSegments) {
  struct Case {
    std::string text;
    std::vector<std::string> segments;
  };
  for (const Case& c : std::vector<Case>{{"a", {"a"}},
                                         {"a.b.c", {"a", "b", "c"}},
                                         {"`x.y`.z", {"x.y", "z"}},
                                         {"other_members.u1.user", {"other_members", "u1", "user"}},
                                         {"`a\\`b`", {"a`b"}}}) {
    auto p = FieldPath::parse(c.text);
    ASSERT_TRUE(p.ok()) << c.text;
    EXPECT_EQ(p->segments(), c.segments) << c.text;
  }
}

TEST(FieldPath, RefusesMalformedPaths) {
  for (const std::string bad : {"", ".", "a.", ".a", "a..b", "`a", "a`b`", "`a`b"}) {
    auto p = FieldPath::parse(bad);
    ASSERT_FALSE(p.ok()) << bad;
    EXPECT_EQ(p.error().code, ErrorCode::InvalidArgument);
    EXPECT_NE(p.error().message.find("Invalid field path"), std::string::npos);
  }
}

TEST(DocumentPathTest, ChecksSegmentsAndKinds) {
  EXPECT_TRUE(DocumentPath::parseDocument("users/u1").ok());
  EXPECT_TRUE(DocumentPath::parseCollection("projects/p/comments").ok());
  EXPECT_EQ(DocumentPath::parseDocument("users/u1")->parentPath(), "users");
  for (const std::string bad : {"", "users", "users//x", "/users/x", "users/x/", "users/..", "users/__x__",
                                "users/a/b"}) {
    EXPECT_FALSE(DocumentPath::parseDocument(bad).ok()) << bad;
  }
  EXPECT_FALSE(DocumentPath::parseCollection("users/u1").ok());
  EXPECT_FALSE(DocumentPath::parseDocument(std::string("users/\xff")).ok());
}

}  // namespace
}  // namespace vt
