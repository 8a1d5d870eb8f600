#pragma once
// Number and date formats as the generated app shows them, for the editor's
// previews. Locale patterns come from ICU.

#include <cstdint>
#include <optional>
#include <string>

#include "gen/schema.h"

namespace vt {

enum class FormatType { decimal, percent, scientific, compact, compactLong, custom };
enum class DecimalType { automatic, periodDecimal, commaDecimal };

std::optional<FormatType> formatTypeOf(vantrel::VtNumberFormat::FormatType type);
std::optional<DecimalType> decimalTypeOf(vantrel::VtNumberFormat::DecimalType type);

// The locale the editor formats in when none is given.
inline constexpr const char* kDefaultFormatLocale = "en_US";

struct NumberFormatRequest {
  double number = 0;
  bool isInteger = false;
  std::optional<std::string> currencySymbol;
  std::optional<DecimalType> decimalType;
  std::string customPattern;
  std::optional<FormatType> formatType;
  std::string customLocale;
  bool lowerCase = false;
  std::string defaultLocale = kDefaultFormatLocale;
};

// The formatted text, or the reason formatting failed (an unknown locale, a bad pattern).
struct FormatResult {
  std::string text;
  std::string error;
  bool ok() const { return error.empty(); }
};

FormatResult formatNumber(const NumberFormatRequest& request);
// The sample 1234 (integers) or 1234.56 formatted as the message says; "Invalid
// Locale" or "" when it cannot be.
std::string formatNumberProto(const vantrel::VtNumberFormat& format, bool isInteger = false,
                              const std::string& defaultLocale = kDefaultFormatLocale);

// A date pattern applied to a time (milliseconds since the epoch) in the default
// locale and the given time zone (the system's when empty).
FormatResult formatDatePattern(const std::string& pattern, std::int64_t millisSinceEpoch,
                               const std::string& defaultLocale = kDefaultFormatLocale,
                               const std::string& timeZone = "");

}  // namespace vt
