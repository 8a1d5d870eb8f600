#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

namespace vt {

// Analytics events raised by the kit (menu toggles, dialog shortcuts, message bars). The
// application installs the sink; without one events are dropped.
using UiEventSink = std::function<void(const QString& name, const QVariantMap& params)>;
void setUiEventSink(UiEventSink sink);
void logUiEvent(const QString& name, const QVariantMap& params = {});

}  // namespace vt
