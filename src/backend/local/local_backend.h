#pragma once

#include <QLockFile>
#include <functional>
#include <memory>
#include <string>

#include "backend/backend_client.h"
#include "backend/clock.h"
#include "backend/random_source.h"
#include "backend/local/access_rules.h"
#include "backend/local/function_registry.h"
#include "backend/local/local_auth.h"
#include "backend/local/local_blob_storage.h"
#include "backend/local/local_document_store.h"
#include "backend/local/local_realtime_database.h"
#include "backend/local/secured_document_store.h"
#include "backend/local/sqlite_database.h"

namespace vt {

struct LocalBackendOptions {
  // Folder of the database, the storage files and the outbox; see defaultBackendDataDir().
  std::string dataDir;
  const Clock* clock = nullptr;         // the system clock when not given
  RandomSource* random = nullptr;       // system randomness when not given
  PasswordHashStrength passwordStrength = PasswordHashStrength::Interactive;
};

// "<user data folder>/vantrel/backend".
std::string defaultBackendDataDir();

// The whole local backend over one data folder. Only one process may open a folder at a time
// (a lock file inside it); a second open fails with a clear error.
class LocalBackend {
 public:
  static BackendResult<std::unique_ptr<LocalBackend>> open(const LocalBackendOptions& options);
  ~LocalBackend();

  const std::string& dataDir() const { return dataDir_; }
  const Clock& clock() const { return *clock_; }
  LocalDocumentStore& documents() { return *documents_; }
  LocalRealtimeEngine& realtime() { return *realtime_; }
  LocalAuthEngine& auth() { return *auth_; }
  LocalBlobEngine& blobs() { return *blobs_; }
  AccessRules& rules() { return *rules_; }
  const RealtimeRules& realtimeRules() const { return *realtimeRules_; }
  FunctionRegistry& functions() { return functions_; }
  ApiRegistry& api() { return api_; }

  // Hook for the trigger that applies new project update records to the stored project tree;
  // it runs after each committed change in "project_update_records".
  void setProjectUpdateRecordHook(std::function<void(LocalBackend&, const DocumentChange&)> hook);

 private:
  LocalBackend() = default;

  std::string dataDir_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<Clock> ownClock_;
  std::unique_ptr<RandomSource> ownRandom_;
  const Clock* clock_ = nullptr;
  RandomSource* random_ = nullptr;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<LocalDocumentStore> documents_;
  std::unique_ptr<LocalRealtimeEngine> realtime_;
  std::unique_ptr<LocalAuthEngine> auth_;
  std::unique_ptr<LocalBlobEngine> blobs_;
  std::unique_ptr<AccessRules> rules_;
  std::unique_ptr<RealtimeRules> realtimeRules_;
  FunctionRegistry functions_;
  ApiRegistry api_;
  std::function<void(LocalBackend&, const DocumentChange&)> projectUpdateRecordHook_;
};

// Backend functions called in-process for one signed-in client.
class LocalBackendFunctions : public BackendFunctions {
 public:
  LocalBackendFunctions(LocalBackend& backend, std::function<std::string()> uid)
      : backend_(backend), uid_(std::move(uid)) {}
  void call(const std::string& name, const nlohmann::json& data, int64_t timeoutMs,
            std::function<void(const nlohmann::json&)> done) override;

 private:
  LocalBackend& backend_;
  std::function<std::string()> uid_;
};

// The in-process client of one editor: its sign-in state and its rule-checked services.
class LocalClient : public BackendClient {
 public:
  // With a session file, the sign-in is kept there between starts (see resumeSession).
  explicit LocalClient(LocalBackend& backend, std::optional<StoredSession> storedSession = std::nullopt);
  ~LocalClient() override;

  AuthService& auth() override { return auth_; }
  DocumentStore& documents() override { return documents_; }
  RealtimeDatabase& realtime() override { return realtime_; }
  BackendFunctions& functions() override { return functions_; }
  BlobStorage& storage() override { return storage_; }

 private:
  LocalAuthService auth_;
  SecuredDocumentStore documents_;
  LocalRealtimeDatabase realtime_;
  LocalBackendFunctions functions_;
  LocalBlobStorage storage_;
};

}  // namespace vt
