#pragma once
// Numbers as the generated app's language writes them.

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// Shortest text that reads back to the same double: "3.0", "0.1", "1e+21",
// "1e-7", "-0.0", "Infinity", "NaN".
std::string doubleToString(double value);
// Fixed digits, rounding half away from zero on the exact value: 0.0625 to 3 is "0.063".
std::string doubleToStringAsFixed(double value, int digits);
// Three decimals with trailing zeros removed: 2.0 -> "2" (or "2.0"), 2.5 -> "2.5".
std::string toShortString(double value, bool canRemoveDecimalPoint = true);
// 0, 1, ..., n - 1; empty for 0. A negative n is a programming error (throws).
std::vector<std::int64_t> asRange(std::int64_t n);

}  // namespace vt
