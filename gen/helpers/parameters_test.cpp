#include "gen/helpers/parameters.h"

#include <gtest/gtest.h>

#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt {
namespace {

using vantrel::VtParameter;

VtParameter listOf(vantrel::VtBaseDataType type) {
  VtParameter p;
  p.mutable_data_type()->mutable_list_type()->set_scalar_type(type);
  return p;
}

TEST(Parameters, TypeQueries) {
  VtParameter none;
  EXPECT_EQ(parameterType(none), vantrel::DATA_TYPE_UNDEFINED);
  EXPECT_FALSE(isList(none));
  EXPECT_TRUE(nullable(none));
  EXPECT_FALSE(hasType(none));

  const VtParameter ints = listOf(vantrel::Integer);
  EXPECT_EQ(parameterType(ints), vantrel::Integer);
  EXPECT_FALSE(isNumber(ints));  // scalar tests look at the scalar only

  VtParameter futureList;
  futureList.mutable_data_type()->mutable_future_type()->mutable_list_type()->set_scalar_type(vantrel::String);
  EXPECT_EQ(parameterType(futureList), vantrel::String);
  EXPECT_TRUE(isFuture(futureList));
  EXPECT_FALSE(isList(futureList));
}

TEST(Parameters, TypeSetters) {
  VtParameter ints = listOf(vantrel::Integer);
  setParameterType(ints, vantrel::Double);
  EXPECT_EQ(ints.data_type().list_type().scalar_type(), vantrel::Double);
  VtParameter empty;
  setParameterType(empty, vantrel::Double);
  EXPECT_EQ(empty.data_type().scalar_type(), vantrel::Double);

  VtParameter text = toParam(vantrel::String);
  setEnumIdentifier(text, vantrel::VtIdentifier());
  setIsList(text, true);
  EXPECT_EQ(text.data_type().list_type().scalar_type(), vantrel::String);
  EXPECT_TRUE(hasEnumIdentifier(text));  // the sub-type stays on the outer type
  setIsList(text, false);
  EXPECT_EQ(text.data_type().scalar_type(), vantrel::String);

  VtParameter strings = listOf(vantrel::String);
  setIsFuture(strings, true);
  EXPECT_EQ(strings.data_type().future_type().list_type().scalar_type(), vantrel::String);
  setIsFuture(strings, false);
  EXPECT_EQ(strings.data_type().list_type().scalar_type(), vantrel::String);

  VtParameter futureInt;
  futureInt.mutable_data_type()->mutable_future_type()->set_scalar_type(vantrel::Integer);
  setIsList(futureInt, true);
  EXPECT_TRUE(futureInt.data_type().has_list_type());
  EXPECT_EQ(parameterType(futureInt), vantrel::DATA_TYPE_UNDEFINED);  // the value type is lost
}

TEST(Parameters, SubTypeIdentifiers) {
  VtParameter p;
  vantrel::VtIdentifier id;
  id.set_name("S");
  setDataStructIdentifier(p, id);
  setEnumIdentifier(p, id);
  EXPECT_FALSE(hasDataStructIdentifier(p));
  clearDataStructIdentifier(p);
  EXPECT_TRUE(hasEnumIdentifier(p));
  clearEnumIdentifier(p);
  EXPECT_FALSE(p.data_type().has_sub_type());

  setCollectionIdentifier(p, id);
  clearWidgetPropertyType(p);
  EXPECT_TRUE(hasCollectionIdentifier(p));
  ensureTableIdentifier(p).set_key("t");
  EXPECT_EQ(tableIdentifier(p).key(), "t");
}

TEST(Parameters, KeysAndLookups) {
  VtParameter a;
  VtParameter b;
  maybeAddKey(a, "seed");
  maybeAddKey(b, "seed");
  EXPECT_EQ(a.identifier().key().size(), 6u);
  EXPECT_EQ(a.identifier().key(), b.identifier().key());
  const std::string key = a.identifier().key();
  KeyRandomSource random(1);
  maybeAddKey(a, random);
  EXPECT_EQ(a.identifier().key(), key);

  vantrel::VtDataStruct s;
  auto* keyless = s.add_fields();
  keyless->mutable_identifier()->set_name("first");
  auto* named = s.add_fields();
  named->mutable_identifier()->set_name("city");
  named->mutable_identifier()->set_key("k1");
  vantrel::VtIdentifier byName;
  byName.set_name("city");
  byName.set_key("nomatch");
  EXPECT_EQ(field(s, byName), named);
  byName.clear_key();  // an empty key matches the keyless field first
  EXPECT_EQ(field(s, byName), keyless);
  EXPECT_EQ(fieldsNameMap(s).size(), 2u);

  vantrel::VtCollection collection;
  collection.mutable_parent_collection_identifier();
  EXPECT_FALSE(isSubcollection(collection));

  const struct {
    const char* name;
    const char* record;
  } cases[] = {{"user profile", "userProfileRecord"}, {"2fa codes", "faCodesRecord"}, {"", "Record"},
               {"Über-items", "berItemsRecord"}};
  for (const auto& c : cases) {
    vantrel::VtIdentifier id;
    id.set_name(c.name);
    EXPECT_EQ(recordVariableName(id), c.record) << c.name;
  }
}

}  // namespace
}  // namespace vt
