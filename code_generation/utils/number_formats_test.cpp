#include "code_generation/utils/number_formats.h"

#include <gtest/gtest.h>

#include "code_generation/utils/relative_time.h"

namespace vt {
namespace {

vantrel::VtNumberFormat formatOf(vantrel::VtNumberFormat::FormatType type) {
  vantrel::VtNumberFormat format;
  format.set_format_type(type);
  return format;
}

TEST(NumberFormats, SamplesByFormat) {
  EXPECT_EQ(formatNumberProto(vantrel::VtNumberFormat()), "1234.56");
  EXPECT_EQ(formatNumberProto(vantrel::VtNumberFormat(), true), "1234");

  vantrel::VtNumberFormat decimal = formatOf(vantrel::VtNumberFormat::DECIMAL);
  decimal.set_decimal_type(vantrel::VtNumberFormat::PERIOD_DECIMAL);
  EXPECT_EQ(formatNumberProto(decimal), "1,234.56");
  decimal.set_is_currency(true);
  decimal.set_currency_symbol("");
  EXPECT_EQ(formatNumberProto(decimal), "$1,234.56");

  vantrel::VtNumberFormat comma = formatOf(vantrel::VtNumberFormat::DECIMAL);
  comma.set_decimal_type(vantrel::VtNumberFormat::COMMA_DECIMAL);
  comma.set_is_currency(true);
  comma.set_currency_symbol("€");
  const std::string euro = formatNumberProto(comma);
  EXPECT_EQ(euro.rfind("€", 0), 0u);
  EXPECT_NE(euro.find("234"), std::string::npos);

  vantrel::VtNumberFormat scientific = formatOf(vantrel::VtNumberFormat::SCIENTIFIC);
  scientific.set_lower_scientific(true);
  EXPECT_NE(formatNumberProto(scientific).find('e'), std::string::npos);
  scientific.set_lower_scientific(false);
  EXPECT_NE(formatNumberProto(scientific).find('E'), std::string::npos);

  EXPECT_EQ(formatNumberProto(formatOf(vantrel::VtNumberFormat::PERCENT)), "123,456%");
  EXPECT_EQ(formatNumberProto(formatOf(vantrel::VtNumberFormat::COMPACT)), "1.23K");
  EXPECT_EQ(formatNumberProto(formatOf(vantrel::VtNumberFormat::COMPACT_LONG)), "1.23 thousand");
}

TEST(NumberFormats, CustomPatternsAndLocales) {
  vantrel::VtNumberFormat custom = formatOf(vantrel::VtNumberFormat::CUSTOM);
  custom.set_custom_format("#,##0.0");
  custom.set_custom_locale("de_DE");
  EXPECT_EQ(formatNumberProto(custom), "1.234,6");
  custom.set_custom_locale("xx");
  EXPECT_EQ(formatNumberProto(custom), "Invalid Locale");
}

TEST(NumberFormats, DatePatternsAndRelativeTimes) {
  RelativeTimeFormatter formatter;
  const std::int64_t now = 1700000000000;
  EXPECT_EQ(dateTimeFormat("yyyy-MM-dd HH:mm", now, now, formatter, false, std::nullopt, "UTC").text,
            "2023-11-14 22:13");
  EXPECT_EQ(dateTimeFormat("relative", now - 3 * 60000, now, formatter, false, "en").text, "3 minutes ago");
  EXPECT_EQ(dateTimeFormat("relative", now + 2 * 86400000LL + 1000, now, formatter, true, "en").text, "2 d");
  EXPECT_EQ(dateTimeFormat("relative", now - 20000, now, formatter, false, "en").text, "a moment ago");
  // No short set for Japanese: the full one is registered.
  EXPECT_EQ(timeagoMessageKind("ja", true), std::optional<std::string>("full"));
  EXPECT_EQ(timeagoMessageKind("de", true), std::optional<std::string>("short"));
  dateTimeFormat("relative", now - 3 * 60000, now, formatter, true, "ja");
  EXPECT_TRUE(formatter.hasLocale("ja"));
  EXPECT_FALSE(formatter.format(now - 3 * 60000, now, "ja", true).empty());
}

TEST(NumberFormats, RelativeTimeLocaleTables) {
  EXPECT_EQ(timeagoLocales().size(), 40u);
  EXPECT_EQ(timeagoShortLocales().size(), 30u);
  EXPECT_EQ(getTimeagoFormatLocale("pt"), std::optional<std::string>("timeago.PtBrMessages()"));
  EXPECT_EQ(getTimeagoFormatLocale("pt", true), std::optional<std::string>("timeago.PtBrShortMessages()"));
  EXPECT_EQ(getTimeagoFormatLocale("de"), std::optional<std::string>("timeago.DeMessages()"));
  EXPECT_EQ(getTimeagoFormatLocale("zh_Hans"), std::optional<std::string>("timeago.ZhCnMessages()"));
  EXPECT_EQ(getTimeagoFormatLocale("ja", true), std::nullopt);
  EXPECT_EQ(getTimeagoFormatLocale("xx"), std::nullopt);
}

}  // namespace
}  // namespace vt
