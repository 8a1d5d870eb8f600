#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/local/callback_queue.h"
#include "backend/clock.h"
#include "backend/realtime_database.h"
#include "backend/local/realtime_tree.h"
#include "backend/local/sqlite_database.h"

namespace vt {

class AccessRules;

// The realtime tree kept in SQLite, one row per second-level node, with value listeners.
class LocalRealtimeEngine {
 public:
  LocalRealtimeEngine(SqliteDatabase& db, const Clock& clock) : db_(db), clock_(clock) {}
  BackendStatus initialize();

  BackendResult<nlohmann::json> getNow(const std::string& path) const;
  BackendStatus setNow(const std::string& path, const nlohmann::json& value);
  BackendStatus updateNow(const std::string& path, const nlohmann::json& children);
  BackendStatus removeNow(const std::string& path) { return setNow(path, nullptr); }

  ListenerId listen(const std::string& path, ResultCallback<nlohmann::json> onValue);
  void removeListener(ListenerId id);
  const RealtimeTree& tree() const { return tree_; }

 private:
  struct Listener {
    RealtimePath path;
    ResultCallback<nlohmann::json> callback;
    nlohmann::json last;
  };
  using Touched = std::set<std::pair<std::string, std::string>>;  // (top, second or "*")
  BackendStatus apply(const std::vector<RealtimePath>& targets, const std::function<BackendStatus(RealtimeTree&)>& change);
  BackendStatus store(const Touched& touched);

  SqliteDatabase& db_;
  const Clock& clock_;
  RealtimeTree tree_;
  std::map<ListenerId, Listener> listeners_;
  ListenerId nextListener_ = 1;
  CallbackQueue callbacks_;
};

// Who may read and write realtime paths. Below "project_collaboration_data/{project}" readers of
// the project read, each user writes only "users_info/collab_infos/{own uid}" (and may create
// "users_info" holding only that entry), and "project_updates" is read-only. Everything else,
// the root included, is the server's. Writes and each user's entry have a size limit.
class RealtimeRules {
 public:
  static constexpr size_t kMaxRealtimeWriteBytes = 64 * 1024;
  static constexpr size_t kMaxRealtimeUserBytes = 256 * 1024;

  explicit RealtimeRules(const AccessRules& rules) : rules_(rules) {}
  BackendStatus canRead(const std::string& uid, const RealtimePath& path) const;
  BackendStatus canWrite(const std::string& uid, const RealtimePath& path, const nlohmann::json& value,
                  const LocalRealtimeEngine& engine) const;

 private:
  const AccessRules& rules_;
};

// One client's connection to the realtime database. On-disconnect writes run when the client
// disconnects or is destroyed. With rules, every call is checked for the caller's uid.
class LocalRealtimeDatabase : public RealtimeDatabase {
 public:
  LocalRealtimeDatabase(LocalRealtimeEngine& engine, const RealtimeRules* rules = nullptr,
                        std::function<std::string()> uid = {});
  ~LocalRealtimeDatabase() override;

  void get(const std::string& path, ResultCallback<nlohmann::json> done) override;
  void set(const std::string& path, const nlohmann::json& value, StatusCallback done) override;
  void update(const std::string& path, const nlohmann::json& children, StatusCallback done) override;
  void remove(const std::string& path, StatusCallback done) override;
  ListenerId listen(const std::string& path, ResultCallback<nlohmann::json> onValue) override;
  void removeListener(ListenerId id) override;
  void onDisconnectSet(const std::string& path, const nlohmann::json& value, StatusCallback done) override;
  void onDisconnectUpdate(const std::string& path, const nlohmann::json& children, StatusCallback done) override;
  void onDisconnectRemove(const std::string& path, StatusCallback done) override;
  void cancelOnDisconnect(const std::string& path, StatusCallback done) override;
  bool connected() const override { return connected_; }
  ListenerId listenConnected(std::function<void(bool)> onChange) override;

  size_t onDisconnectCount() const { return onDisconnect_.size(); }
  // The client went away: runs the on-disconnect writes in the order they were registered.
  void disconnect();

 private:
  struct PendingWrite {
    bool isUpdate;
    std::string path;
    RealtimePath parsed;
    nlohmann::json value;
  };
  BackendStatus checkWrite(const std::string& path, const nlohmann::json& value, bool isUpdate) const;
  BackendStatus registerOnDisconnect(const std::string& path, const nlohmann::json& value, bool isUpdate);

  LocalRealtimeEngine& engine_;
  const RealtimeRules* rules_;
  std::function<std::string()> uid_;
  bool connected_ = true;
  std::vector<PendingWrite> onDisconnect_;
  std::set<ListenerId> listeners_;
  std::map<ListenerId, std::function<void(bool)>> connectedListeners_;
  ListenerId nextConnectedListener_ = 1u << 30;
};

}  // namespace vt
