#pragma once

#include <QString>
#include <QUrl>
#include <google/protobuf/timestamp.pb.h>
#include <map>
#include <optional>
#include <vector>

namespace vt {

// Text form of a timestamp: decimal microseconds since the Unix epoch (nanos below 1000 are lost).
QString serializeTimestamp(const google::protobuf::Timestamp& ts);
// None for text that is not a whole number of microseconds.
std::optional<google::protobuf::Timestamp> maybeDeserializeTimestamp(const QString& text);

// Opening an address in the system's default way. A failure is a value: the text
// "Could not launch <address>" (or "Invalid address: ..." for a malformed one).
struct LaunchResult {
  bool ok = true;
  QString error;
};
// The opener can be replaced (tests, platforms without a browser).
using UrlOpener = bool (*)(const QUrl&);
void setUrlOpener(UrlOpener opener);
LaunchResult launchURL(const QString& address);
void maybeLaunchUrl(const QString& address);

// The entries whose value is present, in the same order.
template <typename K, typename V>
std::vector<std::pair<K, V>> withoutNulls(const std::vector<std::pair<K, std::optional<V>>>& entries) {
  std::vector<std::pair<K, V>> out;
  for (const auto& [k, v] : entries)
    if (v) out.emplace_back(k, *v);
  return out;
}

}  // namespace vt
