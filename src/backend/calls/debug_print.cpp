#include "backend/calls/debug_print.h"

namespace vt {
namespace {
DebugSink& sink() {
  static DebugSink s;
  return s;
}
}  // namespace

void setDebugSink(DebugSink s) { sink() = std::move(s); }

void printD(const std::string& message) {
  if (sink()) sink()(message);
}

std::string prefixLines(const std::string& prefix, const std::string& text) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    out += prefix + ": " + text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace vt
