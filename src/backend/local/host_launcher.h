#pragma once

#include <cstdint>
#include <string>

#include "backend/backend_error.h"

namespace vt {

// Where a host listens: HTTP (functions, API) and the WebSocket.
struct HostPorts {
  uint16_t http = 0;
  uint16_t socket = 0;
};

// The host process publishes its ports in this file of the data folder.
std::string hostPortFilePath(const std::string& dataDir);
// Writes {"port": http, "socketPort": socket, "pid": pid} atomically.
BackendStatus writeHostPortFile(const std::string& dataDir, HostPorts ports);
// The published ports, if the file exists and is well formed.
BackendResult<HostPorts> readHostPortFile(const std::string& dataDir);

// Each host start makes a new secret, kept owner-only beside the port file. A client opens the
// socket with a random challenge and trusts the host only when its greeting carries the proof
// for that challenge, so that a process that took over a dead host's port learns nothing.
std::string hostSecretFilePath(const std::string& dataDir);
BackendResult<std::string> writeNewHostSecret(const std::string& dataDir);
BackendResult<std::string> readHostSecret(const std::string& dataDir);
std::string hostProof(const std::string& secret, const std::string& challenge);

// A host that cannot start writes its reason here, so that the editor starting it can show it.
std::string hostErrorFilePath(const std::string& dataDir);
BackendStatus writeHostErrorFile(const std::string& dataDir, const std::string& message);

// Finds the running host of a data folder, or starts `program` (the vantrel-backend executable)
// and waits up to `timeoutMs` for it to publish its port. Several editors may call this at once:
// the lock file inside the folder lets one host win and the others read its port.
BackendResult<HostPorts> ensureBackendHost(const std::string& dataDir, const std::string& program, int64_t timeoutMs = 15000);

}  // namespace vt
