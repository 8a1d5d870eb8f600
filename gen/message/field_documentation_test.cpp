#include "gen/message/field_documentation.h"

#include <gtest/gtest.h>

#include "gen/schema.h"

namespace {

TEST(FieldDocumentation, EnumFieldsListTheirValues) {
  const auto docs = vt::getFieldNumberToDocumentation(vantrel::VtRow());
  ASSERT_EQ(docs.count(2), 1u);
  const std::string& text = docs.at(2);
  EXPECT_EQ(text.rfind("The positioning of the children along the main axis (horizontal for rows).\n\nPossible values:\n* ", 0),
            0u)
      << text;
  EXPECT_EQ(text.find("_undefined"), std::string::npos) << text;  // the first value is left out
  EXPECT_EQ(text.back(), '.');
  EXPECT_EQ(docs.at(4), "If true, the row will be scrollable.");

  EXPECT_TRUE(vt::getFieldNumberToDocumentation(vantrel::VtDim()).empty());
  EXPECT_EQ(vt::protoDocumentationTypes().count("VtHero"), 1u);
}

}  // namespace
