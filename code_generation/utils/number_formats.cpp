#include "code_generation/utils/number_formats.h"

#include <unicode/compactdecimalformat.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace vt {
namespace {

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// ICU falls back to its root data for any name; the formats accept only locales it has data for.
bool isKnownLocale(const icu::Locale& locale) {
  if (locale.isBogus() || std::string(locale.getLanguage()).empty()) return false;
  int32_t count = 0;
  const icu::Locale* available = icu::NumberFormat::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (std::string(available[i].getLanguage()) == locale.getLanguage()) return true;
  return false;
}

std::string plainText(double number, bool isInteger) {
  if (isInteger) return std::to_string(static_cast<long long>(number));
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

using FormatPtr = std::unique_ptr<icu::NumberFormat>;

FormatPtr patternFormat(const std::string& pattern, const icu::Locale& locale, UErrorCode& status) {
  auto symbols = new icu::DecimalFormatSymbols(locale, status);
  return FormatPtr(new icu::DecimalFormat(icu::UnicodeString::fromUTF8(pattern), symbols, status));
}

FormatPtr createFormat(const NumberFormatRequest& request, UErrorCode& status) {
  const icu::Locale defaultLocale(request.defaultLocale.c_str());
  switch (*request.formatType) {
    case FormatType::decimal:
      if (!request.decimalType) return nullptr;
      switch (*request.decimalType) {
        case DecimalType::automatic:
          return FormatPtr(icu::NumberFormat::createInstance(defaultLocale, UNUM_DECIMAL, status));
        case DecimalType::periodDecimal:
        case DecimalType::commaDecimal: {
          const icu::Locale locale(*request.decimalType == DecimalType::periodDecimal ? "en_US" : "es_PA");
          if (request.currencySymbol) return patternFormat("#,##0.00", locale, status);
          return FormatPtr(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
        }
      }
      return nullptr;
    case FormatType::percent:
      return FormatPtr(icu::NumberFormat::createInstance(defaultLocale, UNUM_PERCENT, status));
    case FormatType::scientific:
      return FormatPtr(icu::NumberFormat::createInstance(defaultLocale, UNUM_SCIENTIFIC, status));
    case FormatType::compact:
    case FormatType::compactLong: {
      auto format = FormatPtr(icu::CompactDecimalFormat::createInstance(
          defaultLocale, request.formatType == FormatType::compact ? UNUM_SHORT : UNUM_LONG, status));
      if (format) format->setMaximumFractionDigits(2);
      return format;
    }
    case FormatType::custom: {
      const icu::Locale locale(request.customLocale.empty() ? request.defaultLocale.c_str()
                                                            : request.customLocale.c_str());
      if (!isKnownLocale(locale)) {
        status = U_ILLEGAL_ARGUMENT_ERROR;
        return nullptr;
      }
      return patternFormat(request.customPattern, locale, status);
    }
  }
  return nullptr;
}

}  // namespace

std::optional<FormatType> formatTypeOf(vantrel::VtNumberFormat::FormatType type) {
  switch (type) {
    case vantrel::VtNumberFormat::DECIMAL: return FormatType::decimal;
    case vantrel::VtNumberFormat::PERCENT: return FormatType::percent;
    case vantrel::VtNumberFormat::SCIENTIFIC: return FormatType::scientific;
    case vantrel::VtNumberFormat::COMPACT: return FormatType::compact;
    case vantrel::VtNumberFormat::COMPACT_LONG: return FormatType::compactLong;
    case vantrel::VtNumberFormat::CUSTOM: return FormatType::custom;
    default: return std::nullopt;
  }
}

std::optional<DecimalType> decimalTypeOf(vantrel::VtNumberFormat::DecimalType type) {
  switch (type) {
    case vantrel::VtNumberFormat::AUTOMATIC: return DecimalType::automatic;
    case vantrel::VtNumberFormat::PERIOD_DECIMAL: return DecimalType::periodDecimal;
    case vantrel::VtNumberFormat::COMMA_DECIMAL: return DecimalType::commaDecimal;
    default: return std::nullopt;
  }
}

FormatResult formatNumber(const NumberFormatRequest& request) {
  std::string text;
  if (request.formatType) {
    UErrorCode status = U_ZERO_ERROR;
    FormatPtr format = createFormat(request, status);
    if (U_FAILURE(status)) return {"", std::string("number format: ") + u_errorName(status)};
    if (format) {
      icu::UnicodeString out;
      format->format(request.number, out);
      text = toUtf8(out);
      if (request.formatType == FormatType::scientific && request.lowerCase)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    }
  }
  if (text.empty()) return {plainText(request.number, request.isInteger), ""};
  if (!request.currencySymbol) return {text, ""};
  std::string symbol = *request.currencySymbol;
  if (symbol.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    FormatPtr currency(icu::NumberFormat::createInstance(icu::Locale(request.defaultLocale.c_str()), UNUM_CURRENCY, status));
    if (U_FAILURE(status) || !currency) return {"", std::string("currency format: ") + u_errorName(status)};
    currency->setMaximumFractionDigits(0);
    currency->setMinimumFractionDigits(0);
    icu::UnicodeString out;
    currency->format(123.0, out);
    out.findAndReplace("123", "");
    // Blanks, the no-break ones among them.
    for (const char16_t blank : {u' ', u'\u00a0', u'\u202f'}) out.findAndReplace(icu::UnicodeString(blank), "");
    symbol = toUtf8(out);
  }
  return {symbol + text, ""};
}

std::string formatNumberProto(const vantrel::VtNumberFormat& format, bool isInteger,
                              const std::string& defaultLocale) {
  NumberFormatRequest request;
  request.number = isInteger ? 1234 : 1234.56;
  request.isInteger = isInteger;
  request.formatType = formatTypeOf(format.format_type());
  request.decimalType = decimalTypeOf(format.decimal_type());
  request.lowerCase = format.lower_scientific();
  request.customPattern = format.custom_format();
  request.customLocale = format.custom_locale();
  if (format.is_currency()) request.currencySymbol = format.currency_symbol();
  request.defaultLocale = defaultLocale;
  FormatResult result = formatNumber(request);
  if (!result.ok()) return format.custom_locale().empty() ? "" : "Invalid Locale";
  return result.text;
}

FormatResult formatDatePattern(const std::string& pattern, std::int64_t millisSinceEpoch,
                               const std::string& defaultLocale, const std::string& timeZone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu::Locale(defaultLocale.c_str()), status);
  if (U_FAILURE(status)) return {"", std::string("date pattern: ") + u_errorName(status)};
  if (!timeZone.empty()) format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
  icu::UnicodeString out;
  format.format(static_cast<UDate>(millisSinceEpoch), out);
  return {toUtf8(out), ""};
}

}  // namespace vt
