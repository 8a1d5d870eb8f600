#include "code_generation/utils/relative_time.h"

#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

#include "gen/helpers/case_conversion.h"
#include "code_generation/utils/number_formats.h"

namespace vt {
namespace {

using Bucket = RelativeTimeMessages::Bucket;

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string withAmount(std::string text, std::int64_t amount) {
  const auto at = text.find("{n}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(amount));
  return text;
}

// Texts with "{n}" for the amount, and the words around them.
struct MessageTable {
  std::string prefixAgo, prefixFromNow, suffixAgo, suffixFromNow;
  std::map<Bucket, std::string> texts;
  std::string wordSeparator = " ";
};

class TableMessages : public RelativeTimeMessages {
 public:
  explicit TableMessages(MessageTable table) : table_(std::move(table)) {}
  std::string phrase(Bucket bucket, std::int64_t amount, bool future) const override {
    std::string out;
    for (const std::string& part : {future ? table_.prefixFromNow : table_.prefixAgo,
                                    withAmount(table_.texts.at(bucket), amount),
                                    future ? table_.suffixFromNow : table_.suffixAgo}) {
      if (part.empty()) continue;
      if (!out.empty()) out += table_.wordSeparator;
      out += part;
    }
    return out;
  }

 private:
  MessageTable table_;
};

const MessageTable kEnglish{"", "", "ago", "from now",
                            {{Bucket::lessThanOneMinute, "a moment"},
                             {Bucket::aboutAMinute, "a minute"},
                             {Bucket::minutes, "{n} minutes"},
                             {Bucket::aboutAnHour, "about an hour"},
                             {Bucket::hours, "{n} hours"},
                             {Bucket::aDay, "a day"},
                             {Bucket::days, "{n} days"},
                             {Bucket::aboutAMonth, "about a month"},
                             {Bucket::months, "{n} months"},
                             {Bucket::aboutAYear, "about a year"},
                             {Bucket::years, "{n} years"}}};

const MessageTable kEnglishShort{"", "", "", "",
                                 {{Bucket::lessThanOneMinute, "now"},
                                  {Bucket::aboutAMinute, "1 min"},
                                  {Bucket::minutes, "{n} min"},
                                  {Bucket::aboutAnHour, "~1 h"},
                                  {Bucket::hours, "{n} h"},
                                  {Bucket::aDay, "~1 d"},
                                  {Bucket::days, "{n} d"},
                                  {Bucket::aboutAMonth, "~1 mo"},
                                  {Bucket::months, "{n} mo"},
                                  {Bucket::aboutAYear, "~1 yr"},
                                  {Bucket::years, "{n} yr"}}};

class IcuMessages : public RelativeTimeMessages {
 public:
  IcuMessages(const std::string& locale, bool abbreviated) : locale_(locale.c_str()), abbreviated_(abbreviated) {}
  std::string phrase(Bucket bucket, std::int64_t amount, bool future) const override {
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(locale_, nullptr, abbreviated_ ? UDAT_STYLE_SHORT : UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return "";
    icu::UnicodeString out;
    if (bucket == Bucket::lessThanOneMinute) {
      formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, out, status);
    } else {
      auto [unit, count] = unitOf(bucket, amount);
      formatter.format(static_cast<double>(count), future ? UDAT_DIRECTION_NEXT : UDAT_DIRECTION_LAST, unit, out,
                       status);
    }
    std::string text;
    out.toUTF8String(text);
    return U_FAILURE(status) ? "" : text;
  }

 private:
  static std::pair<UDateRelativeUnit, std::int64_t> unitOf(Bucket bucket, std::int64_t amount) {
    switch (bucket) {
      case Bucket::aboutAMinute: return {UDAT_RELATIVE_MINUTES, 1};
      case Bucket::minutes: return {UDAT_RELATIVE_MINUTES, amount};
      case Bucket::aboutAnHour: return {UDAT_RELATIVE_HOURS, 1};
      case Bucket::hours: return {UDAT_RELATIVE_HOURS, amount};
      case Bucket::aDay: return {UDAT_RELATIVE_DAYS, 1};
      case Bucket::days: return {UDAT_RELATIVE_DAYS, amount};
      case Bucket::aboutAMonth: return {UDAT_RELATIVE_MONTHS, 1};
      case Bucket::months: return {UDAT_RELATIVE_MONTHS, amount};
      case Bucket::aboutAYear: return {UDAT_RELATIVE_YEARS, 1};
      default: return {UDAT_RELATIVE_YEARS, amount};
    }
  }
  icu::Locale locale_;
  bool abbreviated_;
};

// The bucket and amount of an elapsed time in milliseconds.
std::pair<Bucket, std::int64_t> bucketOf(std::int64_t elapsed) {
  const std::int64_t seconds = elapsed / 1000;
  const std::int64_t minutes = seconds / 60;
  const std::int64_t hours = minutes / 60;
  const std::int64_t days = hours / 24;
  const std::int64_t months = days / 30;
  const std::int64_t years = days / 365;
  if (seconds < 45) return {Bucket::lessThanOneMinute, seconds};
  if (seconds < 90) return {Bucket::aboutAMinute, minutes};
  if (minutes < 45) return {Bucket::minutes, minutes};
  if (minutes < 90) return {Bucket::aboutAnHour, minutes};
  if (hours < 24) return {Bucket::hours, hours};
  if (hours < 48) return {Bucket::aDay, hours};
  if (days < 30) return {Bucket::days, days};
  if (days < 60) return {Bucket::aboutAMonth, days};
  if (days < 365) return {Bucket::months, months};
  if (years < 2) return {Bucket::aboutAYear, months};
  return {Bucket::years, years};
}

}  // namespace

const std::vector<std::string>& timeagoLocales() {
  static const std::vector<std::string> locales{
      "ar", "az", "ca", "cs", "da", "de", "dv", "en", "es", "et", "fa", "fi", "fr", "gr",
      "he", "hi", "hu", "id", "it", "ja", "km", "ko", "ku", "mn", "ms", "no", "pl", "pt",
      "ro", "ru", "rw", "sv", "ta", "th", "tr", "uk", "ur", "vi", "zh_Hans", "zh_Hant"};
  return locales;
}

const std::vector<std::string>& timeagoShortLocales() {
  static const std::vector<std::string> locales = [] {
    const std::vector<std::string> withoutShort{"fa", "id", "ja", "ko", "pl", "ta", "tr", "ur", "zh_Hans", "zh_Hant"};
    std::vector<std::string> out;
    for (const auto& locale : timeagoLocales())
      if (!contains(withoutShort, locale)) out.push_back(locale);
    return out;
  }();
  return locales;
}

std::string timeagoMessageSetName(const std::string& locale) {
  static const std::map<std::string, std::string> exceptions{
      {"ms", "MsMy"}, {"no", "NnNo"}, {"pt", "PtBr"}, {"zh_Hans", "ZhCn"}, {"zh_Hant", "Zh"}};
  auto it = exceptions.find(locale);
  return it != exceptions.end() ? it->second : toPascalCase(locale);
}

std::optional<std::string> getTimeagoFormatLocale(const std::string& locale, bool abbreviated) {
  if (!contains(timeagoLocales(), locale)) return std::nullopt;
  if (abbreviated && !contains(timeagoShortLocales(), locale)) return std::nullopt;
  return "timeago." + timeagoMessageSetName(locale) + (abbreviated ? "Short" : "") + "Messages()";
}

std::shared_ptr<const RelativeTimeMessages> englishMessages(bool abbreviated) {
  return std::make_shared<TableMessages>(abbreviated ? kEnglishShort : kEnglish);
}

std::shared_ptr<const RelativeTimeMessages> icuMessages(const std::string& locale, bool abbreviated) {
  return std::make_shared<IcuMessages>(locale, abbreviated);
}

void RelativeTimeFormatter::setLocaleMessages(const std::string& locale,
                                              std::shared_ptr<const RelativeTimeMessages> messages) {
  messages_[locale] = std::move(messages);
}

std::string RelativeTimeFormatter::format(std::int64_t time, std::int64_t now, const std::string& locale,
                                          bool allowFromNow) const {
  std::int64_t elapsed = now - time;
  const bool future = allowFromNow && elapsed < 0;
  if (future) elapsed = -elapsed;
  if (elapsed < 0) elapsed = 0;
  auto [bucket, amount] = bucketOf(elapsed);
  auto it = messages_.find(locale);
  static const auto fallback = englishMessages(false);
  const RelativeTimeMessages& messages = it != messages_.end() ? *it->second : *fallback;
  return messages.phrase(bucket, amount, future);
}

std::optional<std::string> timeagoMessageKind(const std::optional<std::string>& locale, bool abbreviated) {
  if (!locale || !contains(timeagoLocales(), *locale)) return std::nullopt;
  return abbreviated && contains(timeagoShortLocales(), *locale) ? "short" : "full";
}

void setTimeagoFormatLocale(RelativeTimeFormatter& formatter, const std::optional<std::string>& locale,
                            bool abbreviated) {
  const auto kind = timeagoMessageKind(locale, abbreviated);
  if (!kind) return;
  const bool shortSet = *kind == "short";
  formatter.setLocaleMessages(*locale, *locale == "en" ? englishMessages(shortSet) : icuMessages(*locale, shortSet));
}

DateTimeFormatResult dateTimeFormat(const std::string& pattern, std::int64_t time, std::int64_t now,
                                    RelativeTimeFormatter& formatter, bool abbreviated,
                                    const std::optional<std::string>& locale, const std::string& timeZone) {
  if (pattern == "relative") {
    setTimeagoFormatLocale(formatter, locale, abbreviated);
    return {formatter.format(time, now, locale.value_or("en"), true), ""};
  }
  FormatResult result = formatDatePattern(pattern, time, kDefaultFormatLocale, timeZone);
  return {result.text, result.error};
}

}  // namespace vt
