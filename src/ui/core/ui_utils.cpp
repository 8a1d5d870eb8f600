#include "ui/core/ui_utils.h"

#include <QDesktopServices>

namespace vt {

QString serializeTimestamp(const google::protobuf::Timestamp& ts) {
  const qint64 micros = ts.seconds() * 1000000 + ts.nanos() / 1000;
  return QString::number(micros);
}

std::optional<google::protobuf::Timestamp> maybeDeserializeTimestamp(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const qint64 micros = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  google::protobuf::Timestamp ts;
  ts.set_seconds(micros / 1000000);
  ts.set_nanos(static_cast<int>((micros % 1000000) * 1000));
  return ts;
}

namespace {
bool defaultOpener(const QUrl& url) { return QDesktopServices::openUrl(url); }
UrlOpener g_opener = &defaultOpener;
}  // namespace

void setUrlOpener(UrlOpener opener) { g_opener = opener ? opener : &defaultOpener; }

LaunchResult launchURL(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return {false, "Could not launch " + address};
  if (!g_opener(url)) return {false, "Could not launch " + address};
  return {};
}

void maybeLaunchUrl(const QString& address) { launchURL(address); }

}  // namespace vt
