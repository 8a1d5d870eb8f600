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

}  // namespace vt
