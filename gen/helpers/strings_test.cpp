#include <gtest/gtest.h>

#include "gen/helpers/case_conversion.h"
#include "gen/helpers/collections.h"
#include "gen/helpers/numbers.h"
#include "gen/helpers/strings.h"
#include "gen/schema.h"

namespace vt {
namespace {

TEST(CaseConversion, Table) {
  const struct {
    const char* text;
    const char* camel;
    const char* pascal;
    const char* snake;
    const char* constant;
  } cases[] = {
      {"Home Page", "homePage", "HomePage", "home_page", "HOME_PAGE"},
      {"HomePage", "homePage", "HomePage", "home_page", "HOME_PAGE"},
      {"sign up", "signUp", "SignUp", "sign_up", "SIGN_UP"},
      {"SIGN UP", "signUp", "SignUp", "sign_up", "SIGN_UP"},  // all upper: no split before capitals
      {"userID", "userID", "UserID", "user_i_d", "USER_I_D"},
      {"my-app.v2/x\\y", "myAppV2XY", "MyAppV2XY", "my_app_v2_x_y", "MY_APP_V2_X_Y"},
      {"  two__gaps  ", "twoGaps", "TwoGaps", "two_gaps", "TWO_GAPS"},
      {"", "", "", "", ""},
      {"item2Count", "item2Count", "Item2Count", "item2_count", "ITEM2_COUNT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(toPascalCase(c.text), c.pascal);
    EXPECT_EQ(toSnakeCase(c.text), c.snake);
    EXPECT_EQ(toConstantCase(c.text), c.constant);
  }
  EXPECT_EQ(toCamelCase("userID"), "userID");
  EXPECT_EQ(toCamelCase("My Cool App"), "myCoolApp");
  EXPECT_EQ(toCamelCase("sign up"), "signUp");
  EXPECT_EQ(toCamelCase("SIGN UP"), "signUp");
  EXPECT_EQ(cleanIdentifierCharacters("12ab-c_9é"), "abc_9");
  EXPECT_EQ(cleanIdentifierCharacters("123"), "");
}

TEST(Strings, Helpers) {
  EXPECT_EQ(nullIfEmpty("   "), std::nullopt);
  EXPECT_EQ(nullIfEmpty(" a "), " a ");
  EXPECT_EQ(withoutEmpties({std::string("a"), std::nullopt, std::string(""), std::string(" ")}),
            (std::vector<std::string>{"a", " "}));
  EXPECT_EQ(maybePlural("item", true), "items");
  EXPECT_EQ(maybePlural("item", false), "item");
  EXPECT_EQ(withFirstLetterUpperCase("hELLO"), "HELLO");
  EXPECT_EQ(capitalize("hELLO"), "Hello");
  EXPECT_EQ(capitalize(""), "");
  EXPECT_EQ(vtTitleCase("app_state__x"), "App State  X");
  EXPECT_EQ(escapeForCodegenComment("a */ b*/"), "a  b");
  EXPECT_EQ(removeTrailingSubstring("ab", "xab"), "ab");
  EXPECT_EQ(removeTrailingSubstring("ab", ""), "ab");
  EXPECT_EQ(removeTrailingSubstring("abc", "bc"), "a");
  EXPECT_EQ(removeTrailingComma("a, b,"), "a, b");
  EXPECT_EQ(stringVtValue("x").input_value().serialized_value(), "x");
}

TEST(Numbers, ShortStringTable) {
  const struct {
    double value;
    bool canRemove;
    const char* text;
  } cases[] = {
      {2.0, true, "2"},     {2.0, false, "2.0"},   {2.5, true, "2.5"},  {2.25, true, "2.25"},
      {2.125, true, "2.125"}, {0.0004, true, "0"}, {3.0, false, "3.0"}, {0.0625, true, "0.063"},
      {-1.5, true, "-1.5"}, {1234.0005, true, "1234.001"},
  };
  for (const auto& c : cases) EXPECT_EQ(toShortString(c.value, c.canRemove), c.text) << c.value;
}

TEST(Numbers, LanguageDoubleText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3.0, "3.0"},   {0.0, "0.0"},       {-0.0, "-0.0"},  {0.1, "0.1"},           {1e21, "1e+21"},
      {1e20, "100000000000000000000.0"},  {1e-7, "1e-7"},  {0.000001, "0.000001"}, {1.5e300, "1.5e+300"},
      {1.0 / 0.0, "Infinity"},            {-1.0 / 0.0, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(doubleToString(c.value), c.text);
  EXPECT_EQ(doubleToStringAsFixed(0.0625, 3), "0.063");
  EXPECT_EQ(doubleToStringAsFixed(2.0, 1), "2.0");
}

TEST(Collections, TieRules) {
  const std::vector<std::pair<int, char>> keyed = {{3, 'a'}, {5, 'b'}, {5, 'c'}};
  EXPECT_EQ(maxBy(keyed, [](auto& p) { return p.first; })->second, 'c');
  const std::vector<std::pair<int, char>> low = {{1, 'a'}, {1, 'b'}, {2, 'c'}};
  EXPECT_EQ(minBy(low, [](auto& p) { return p.first; })->second, 'b');
  EXPECT_EQ(maxBy(std::vector<int>{}, [](int v) { return v; }), std::nullopt);

  const std::vector<std::pair<char, int>> pairs = {{'a', 1}, {'b', 2}, {'a', 3}};
  const auto firstWins = mapMap(pairs, [](auto& p) { return p; });
  ASSERT_EQ(firstWins.size(), 2u);
  EXPECT_EQ(firstWins[0], std::make_pair('a', 1));
  const auto lastWins = mapEntries(OrderedPairs<char, int>(pairs.begin(), pairs.end()),
                                   [](char k, int v) { return std::make_pair(k, v); });
  EXPECT_EQ(lastWins[0], std::make_pair('a', 3));

  const auto groups = groupBy(std::vector<int>{1, 2, 3, 4}, [](int v) { return v % 2; });
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, 1);
  EXPECT_EQ(groups[0].second, (std::vector<int>{1, 3}));

  const std::vector<int> three = {1, 2, 3};
  EXPECT_EQ(takeFromEnd(three, 5), three);
  EXPECT_EQ(takeFromEnd(three, 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(skipIndex(three, 7), three);
  EXPECT_EQ(skipIndexes(three, {0, 2}), (std::vector<int>{2}));
  EXPECT_EQ(getOrNull(three, -1), std::nullopt);
  EXPECT_EQ(getOrNull(three, 2), 3);
  EXPECT_EQ(invert(OrderedPairs<char, int>{{'a', 1}, {'b', 1}})[0].second, (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(asRange(3), (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_TRUE(asRange(0).empty());
}

}  // namespace
}  // namespace vt
