#include "ui/core/ui_events.h"

namespace vt {
namespace {
UiEventSink& sink() {
  static UiEventSink s;
  return s;
}
}  // namespace

void setUiEventSink(UiEventSink s) { sink() = std::move(s); }

void logUiEvent(const QString& name, const QVariantMap& params) {
  if (sink() && !name.isEmpty()) sink()(name, params);
}

}  // namespace vt
