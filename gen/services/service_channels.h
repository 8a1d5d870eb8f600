#pragma once
// How each backend function and HTTP endpoint is reached: its kind, whether
// its name takes the suffix "Staging" on staging builds, the request encoding
// and the time-out.

#include <span>
#include <string>
#include <string_view>

#include "gen/services/request_json.h"

namespace vt {

enum class ChannelKind {
  Function,       // a callable backend function
  Endpoint,       // an HTTP API endpoint
  LocalEndpoint,  // an HTTP API endpoint under the path prefix "/l"
};

struct ServiceChannel {
  std::string_view name;
  ChannelKind kind;
  bool stagingSuffix;         // the name takes "Staging" on staging builds
  RequestEncoding encoding;   // the document form of "listProjects" is the JSON form for its fields
  int timeoutSeconds;         // 0: the caller sets none
};

// Every function and endpoint the requests are sent to.
std::span<const ServiceChannel> serviceChannels();

// The channel of a function or endpoint name; null when unknown.
const ServiceChannel* findServiceChannel(std::string_view name);

// The name to call: with "Staging" appended on staging builds where marked.
std::string callName(const ServiceChannel& channel, bool stagingBuild);

}  // namespace vt
