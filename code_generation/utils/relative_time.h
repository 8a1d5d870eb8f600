#pragma once
// Relative times ("3 minutes ago", "in 2 days"): the locale tables the generated
// app registers, and the editor's own formatter for previews.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// Locales with relative-time messages, and those that also have a short set.
const std::vector<std::string>& timeagoLocales();
const std::vector<std::string>& timeagoShortLocales();
// The name of a locale's message set: "de" -> "De", "pt" -> "PtBr".
std::string timeagoMessageSetName(const std::string& locale);
// The generated expression of a locale's messages, e.g. "timeago.PtBrShortMessages()".
std::optional<std::string> getTimeagoFormatLocale(const std::string& locale, bool abbreviated = false);

// One locale's texts for the buckets of elapsed time.
class RelativeTimeMessages {
 public:
  enum class Bucket { lessThanOneMinute, aboutAMinute, minutes, aboutAnHour, hours, aDay, days, aboutAMonth, months,
                      aboutAYear, years };
  virtual ~RelativeTimeMessages() = default;
  // The phrase for an elapsed time, with its "ago" or "from now" wording.
  virtual std::string phrase(Bucket bucket, std::int64_t amount, bool future) const = 0;
};

// The English texts, full and short.
std::shared_ptr<const RelativeTimeMessages> englishMessages(bool abbreviated);
// Texts from ICU's relative-time data for a locale.
std::shared_ptr<const RelativeTimeMessages> icuMessages(const std::string& locale, bool abbreviated);

class RelativeTimeFormatter {
 public:
  void setLocaleMessages(const std::string& locale, std::shared_ptr<const RelativeTimeMessages> messages);
  bool hasLocale(const std::string& locale) const { return messages_.count(locale) > 0; }
  // Formats `time` relative to `now` (both milliseconds since the epoch); a locale
  // without messages falls back to English.
  std::string format(std::int64_t time, std::int64_t now, const std::string& locale, bool allowFromNow) const;

 private:
  std::map<std::string, std::shared_ptr<const RelativeTimeMessages>> messages_;
};

// Registers the locale's messages (short ones when abbreviated and there are some).
void setTimeagoFormatLocale(RelativeTimeFormatter& formatter, const std::optional<std::string>& locale,
                            bool abbreviated);
// Which message set registering the locale would use: "full", "short" or none.
std::optional<std::string> timeagoMessageKind(const std::optional<std::string>& locale, bool abbreviated);

// "relative" formats relative to now; any other text is a date pattern.
struct DateTimeFormatResult {
  std::string text;
  std::string error;
};
DateTimeFormatResult dateTimeFormat(const std::string& pattern, std::int64_t time, std::int64_t now,
                                    RelativeTimeFormatter& formatter, bool abbreviated = false,
                                    const std::optional<std::string>& locale = std::nullopt,
                                    const std::string& timeZone = "");

}  // namespace vt
