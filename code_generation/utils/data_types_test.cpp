#include "code_generation/utils/data_types.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

bool converts(vantrel::VtBaseDataType from, vantrel::VtBaseDataType to) {
  auto it = dataTypeConversions().find(from);
  return it != dataTypeConversions().end() && it->second.count(to) > 0;
}

TEST(DataTypes, ConversionsBetweenTypes) {
  EXPECT_TRUE(converts(vantrel::Integer, vantrel::Double));
  EXPECT_TRUE(converts(vantrel::Integer, vantrel::String));
  EXPECT_FALSE(converts(vantrel::Double, vantrel::Integer));
  EXPECT_FALSE(converts(vantrel::AudioPath, vantrel::MediaPath));
  EXPECT_TRUE(converts(vantrel::ImagePath, vantrel::MediaPath));
  EXPECT_TRUE(converts(vantrel::VideoPath, vantrel::MediaPath));
  EXPECT_EQ(dataTypeConversions().size(), 31u);
  EXPECT_FALSE(converts(vantrel::DATA_TYPE_UNDEFINED, vantrel::DATA_TYPE_UNDEFINED));
  EXPECT_EQ(getListDataTypeConversions(vantrel::Enum), DataTypeSet{vantrel::String});
  EXPECT_TRUE(getListDataTypeConversions(vantrel::Integer).empty());
}

TEST(DataTypes, NamesTextAndMedia) {
  EXPECT_EQ(kFieldTypeMap().size(), 23u);
  EXPECT_EQ(kFieldTypeMap().at(vantrel::JSON), "dynamic");
  EXPECT_EQ(kFieldTypeMap().at(vantrel::TimestampRange), "DateTimeRange");
  EXPECT_EQ(kFieldTypeMap().count(vantrel::DataStruct), 0u);
  EXPECT_FALSE(isMediaType(vantrel::MediaPath));
  EXPECT_TRUE(kStringTypes().count(vantrel::MediaPath));
  EXPECT_TRUE(isMediaType(vantrel::AudioPath));
}

}  // namespace
}  // namespace vt
