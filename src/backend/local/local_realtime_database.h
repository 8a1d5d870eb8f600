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
  Status initialize();

  Result<nlohmann::json> getNow(const std::string& path) const;
  Status setNow(const std::string& path, const nlohmann::json& value);
  Status updateNow(const std::string& path, const nlohmann::json& children);
  Status removeNow(const std::string& path) { return setNow(path, nullptr); }

  ListenerId listen(const std::string& path, ResultCallback<nlohmann::json> onValue);
  void removeListener(ListenerId id);

 private:
  struct Listener {
    RealtimePath path;
    ResultCallback<nlohmann::json> callback;
    nlohmann::json last;
  };
  using Touched = std::set<std::pair<std::string, std::string>>;  // (top, second or "*")
  Status commit(RealtimeTree next, const Touched& touched);
  void touch(const RealtimePath& path, const RealtimeTree& next, Touched& touched) const;

  SqliteDatabase& db_;
  const Clock& clock_;
  RealtimeTree tree_;
  std::map<ListenerId, Listener> listeners_;
  ListenerId nextListener_ = 1;
  CallbackQueue callbacks_;
};

// Who may read and write realtime paths. Below "project_collaboration_data/{project}" readers of
// the project read, each user writes only "users_info/collab_infos/{own uid}" (and may create
// "users_info" holding only that entry), and "project_updates" is read-only. Elsewhere any
// signed-in user.
class RealtimeRules {
 public:
  explicit RealtimeRules(const AccessRules& rules) : rules_(rules) {}
  Status canRead(const std::string& uid, const RealtimePath& path) const;
  Status canWrite(const std::string& uid, const RealtimePath& path, const nlohmann::json& value,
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

  // The client went away: runs the on-disconnect writes in the order they were registered.
  void disconnect();

 private:
  struct PendingWrite {
    bool isUpdate;
    std::string path;
    RealtimePath parsed;
    nlohmann::json value;
  };
  Status checkWrite(const std::string& path, const nlohmann::json& value, bool isUpdate) const;
  Status registerOnDisconnect(const std::string& path, const nlohmann::json& value, bool isUpdate);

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
