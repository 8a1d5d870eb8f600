#include "backend/local/local_backend.h"

#include "backend/local/builtin_functions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vt {

namespace {

// QLockFile breaks a lock whose process is gone, but keeps one whose file
// names no process at all (damaged contents). Such a lock is stale too;
// removing it fails while a live holder keeps its native lock on the file.
bool takeOverUnnamedLock(QLockFile& lock) {
  if (lock.error() != QLockFile::LockFailedError) return false;
  qint64 pid = 0;
  QString host, app;
  if (lock.getLockInfo(&pid, &host, &app) && pid > 0) return false;
  return lock.removeStaleLockFile() && lock.tryLock(0);
}

}  // namespace

std::string defaultBackendDataDir() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vantrel/backend").toStdString();
}

BackendResult<std::unique_ptr<LocalBackend>> LocalBackend::open(const LocalBackendOptions& options) {
  std::unique_ptr<LocalBackend> b(new LocalBackend());
  b->dataDir_ = options.dataDir.empty() ? defaultBackendDataDir() : options.dataDir;
  const QString dir = QString::fromStdString(b->dataDir_);
  if (!QDir().mkpath(dir)) return makeError(ErrorCode::Unavailable, "Cannot create the data folder " + b->dataDir_);
  // Password hashes, tokens and the outbox: for this user only.
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  b->lock_ = std::make_unique<QLockFile>(dir + "/backend.lock");
  b->lock_->setStaleLockTime(0);
  if (!b->lock_->tryLock(0) && !takeOverUnnamedLock(*b->lock_)) {
    return makeError(ErrorCode::FailedPrecondition,
                     "The backend data folder " + b->dataDir_ + " is in use by another process");
  }
  if (options.clock) {
    b->clock_ = options.clock;
  } else {
    b->ownClock_ = std::make_unique<SystemClock>();
    b->clock_ = b->ownClock_.get();
  }
  if (options.random) {
    b->random_ = options.random;
  } else {
    b->ownRandom_ = std::make_unique<SystemRandom>();
    b->random_ = b->ownRandom_.get();
  }

  auto db = SqliteDatabase::open(b->dataDir_ + "/backend.sqlite3");
  if (!db) return db.error();
  b->db_ = std::move(db).value();
  b->documents_ = std::make_unique<LocalDocumentStore>(*b->db_, *b->clock_, *b->random_);
  b->realtime_ = std::make_unique<LocalRealtimeEngine>(*b->db_, *b->clock_);
  b->auth_ = std::make_unique<LocalAuthEngine>(*b->db_, *b->clock_, *b->documents_, b->dataDir_ + "/outbox",
                                               options.passwordStrength);
  b->blobs_ = std::make_unique<LocalBlobEngine>(b->dataDir_ + "/storage");
  b->rules_ = std::make_unique<AccessRules>(*b->documents_);
  b->realtimeRules_ = std::make_unique<RealtimeRules>(*b->rules_);
  for (BackendStatus s : {b->documents_->initialize(), b->realtime_->initialize(), b->auth_->initialize()}) {
    if (!s) {
      return makeError(s.error().code, "Cannot open the backend database in " + b->dataDir_ + ": " + s.error().message);
    }
  }
  registerBuiltinFunctions(*b);
  LocalBackend* self = b.get();
  b->documents_->addTrigger("project_update_records", [self](const DocumentChange& change) {
    if (self->projectUpdateRecordHook_) self->projectUpdateRecordHook_(*self, change);
  });
  return b;
}

LocalBackend::~LocalBackend() = default;

void LocalBackend::setProjectUpdateRecordHook(std::function<void(LocalBackend&, const DocumentChange&)> hook) {
  projectUpdateRecordHook_ = std::move(hook);
}

void LocalBackendFunctions::call(const std::string& name, const nlohmann::json& data, int64_t,
                                 std::function<void(const nlohmann::json&)> done) {
  const FunctionContext context{uid_(), backend_};
  done(backend_.functions().call(context, name, data));
}

LocalClient::LocalClient(LocalBackend& backend, std::optional<StoredSession> storedSession)
    : auth_(backend.auth(), backend.clock(), std::move(storedSession)),
      documents_(backend.documents(), [this]() { return auth_.currentUid(); }),
      realtime_(backend.realtime(), &backend.realtimeRules(), [this]() { return auth_.currentUid(); }),
      functions_(backend, [this]() { return auth_.currentUid(); }),
      storage_(backend.blobs(), backend.rules(), [this]() { return auth_.currentUid(); }) {}

LocalClient::~LocalClient() = default;

}  // namespace vt
