#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/backend_error.h"
#include "backend/document_store.h"

namespace vt {

// The realtime database: one JSON tree addressed by slash paths. Writing null deletes,
// maps left empty vanish, and {".sv": "timestamp"} becomes the server time in milliseconds.
class RealtimeDatabase {
 public:
  virtual ~RealtimeDatabase() = default;

  static nlohmann::json serverTimestamp() { return {{".sv", "timestamp"}}; }

  virtual void get(const std::string& path, ResultCallback<nlohmann::json> done) = 0;
  virtual void set(const std::string& path, const nlohmann::json& value, StatusCallback done) = 0;
  // Sets each child (a relative path, may hold "/") of `path`; other children stay.
  virtual void update(const std::string& path, const nlohmann::json& children, StatusCallback done) = 0;
  virtual void remove(const std::string& path, StatusCallback done) = 0;

  // First the current value, then the new value after every change of it.
  virtual ListenerId listen(const std::string& path, ResultCallback<nlohmann::json> onValue) = 0;
  virtual void removeListener(ListenerId id) = 0;

  // Writes the server carries out when this client's connection goes away.
  virtual void onDisconnectSet(const std::string& path, const nlohmann::json& value, StatusCallback done) = 0;
  virtual void onDisconnectUpdate(const std::string& path, const nlohmann::json& children, StatusCallback done) = 0;
  virtual void onDisconnectRemove(const std::string& path, StatusCallback done) = 0;
  virtual void cancelOnDisconnect(const std::string& path, StatusCallback done) = 0;

  // Whether the client is connected to the database; listeners get the flag at once and on change.
  virtual bool connected() const = 0;
  virtual ListenerId listenConnected(std::function<void(bool)> onChange) = 0;
};

}  // namespace vt
