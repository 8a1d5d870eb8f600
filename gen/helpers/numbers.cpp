#include "gen/helpers/numbers.h"

#include <double-conversion/double-conversion.h>

#include <cmath>
#include <stdexcept>

namespace vt {
namespace {

const double_conversion::DoubleToStringConverter& shortestConverter() {
  using C = double_conversion::DoubleToStringConverter;
  static const C converter(C::EMIT_POSITIVE_EXPONENT_SIGN | C::EMIT_TRAILING_DECIMAL_POINT |
                               C::EMIT_TRAILING_ZERO_AFTER_POINT,
                           "Infinity", "NaN", 'e', -6, 21, 6, 0);
  return converter;
}

}  // namespace

std::string doubleToString(double value) {
  char buffer[64];
  double_conversion::StringBuilder builder(buffer, sizeof buffer);
  shortestConverter().ToShortest(value, &builder);
  return builder.Finalize();
}

std::string doubleToStringAsFixed(double value, int digits) {
  // Beyond 1e21 the language writes the shortest form, as ToFixed cannot.
  if (!std::isfinite(value) || std::fabs(value) >= 1e21) return doubleToString(value);
  char buffer[256];
  double_conversion::StringBuilder builder(buffer, sizeof buffer);
  shortestConverter().ToFixed(value, digits, &builder);
  return builder.Finalize();
}

std::string toShortString(double value, bool canRemoveDecimalPoint) {
  std::string text = doubleToStringAsFixed(value, 3);
  auto endsWith = [&text](std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (endsWith(".000") && canRemoveDecimalPoint) {
    text.resize(text.size() - 4);
  } else if (endsWith("00")) {
    text.resize(text.size() - 2);
  } else if (endsWith("0")) {
    text.resize(text.size() - 1);
  }
  return text;
}

std::vector<std::int64_t> asRange(std::int64_t n) {
  if (n < 0) throw std::out_of_range("asRange of a negative count");
  std::vector<std::int64_t> out;
  for (std::int64_t i = 0; i < n; ++i) out.push_back(i);
  return out;
}

}  // namespace vt
