#include "code_generation/update_project/number_text.h"

#include <double-conversion/double-conversion.h>

namespace vt::update_project {

std::string doubleToDartText(double value) {
  char buffer[64];
  double_conversion::StringBuilder builder(buffer, sizeof buffer);
  double_conversion::DoubleToStringConverter::EcmaScriptConverter().ToShortest(value, &builder);
  std::string text = builder.Finalize();
  if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  return text;
}

}  // namespace vt::update_project
