#pragma once
// Numbers as the generated app's language writes them.

#include <string>

namespace vt::update_project {

// The shortest text that reads back as the same double, in the ECMAScript
// form, with ".0" after an integral value written without exponent
// (2.0, 2.5, 0.1, 1e+21).
std::string doubleToDartText(double value);

}  // namespace vt::update_project
