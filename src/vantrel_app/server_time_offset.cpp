#include "vantrel_app/server_time_offset.h"

#include <cmath>

#include "backend/calls/debug_print.h"
#include "vantrel_app/analytics.h"

namespace vt {

struct ServerTimeOffset::Run {
  std::string uid;
  std::string session;
  int64_t startedMs = 0;
  int64_t roundTripMs = 0;
  std::function<void()> done;
};

namespace {

// Runs `call` with the 30-second and error nets: `next` gets true when it completed in time.
void checkNetwork(Scheduler& scheduler, const std::function<void(std::function<void(const BackendStatus&)>)>& call,
                  std::function<void(bool)> next) {
  auto finished = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(next));
  const auto timer = scheduler.schedule(ServerTimeOffset::kNetworkTimeoutMs, [finished, shared] {
    if (*finished) return;
    *finished = true;
    vtLogEvent("clock_sync_network_timeout");
    (*shared)(false);
  });
  call([finished, shared, timer, &scheduler](const BackendStatus& s) {
    if (*finished) return;
    *finished = true;
    scheduler.cancel(timer);
    if (!s) vtLogEvent("clock_sync_network_error", {{"error", s.error().message}});
    (*shared)(s.ok());
  });
}

int64_t timestampMs(const ValueMap& map, const std::string& key) {
  auto it = map.find(key);
  return it != map.end() && it->second.type() == ValueType::Timestamp ? it->second.asTimestamp().micros / 1000 : 0;
}

}  // namespace

void ServerTimeOffset::updateLocalAndServerTimeDiff(std::function<void()> done) {
  auto uid = calls_.currentUid();
  if (!uid || updated_) {
    if (done) done();
    return;
  }
  updated_ = true;
  auto run = std::make_shared<Run>();
  run->uid = *uid;
  run->session = CallLayer::sessionUid();
  run->done = std::move(done);
  auto& services = calls_.services();
  run->startedMs = services.clock.nowMillis();
  const Value entry =
      ValueMap{{"local_time", Timestamp{services.clock.nowMicros()}}, {"server_time", Value::serverTimestamp()}};
  const FieldUpdates updates{{"session_local_time_info.`" + run->session + "`", entry}, {"local_time_info", entry}};
  checkNetwork(
      services.scheduler,
      [&services, run, updates](std::function<void(const BackendStatus&)> cb) {
        services.documents.update("users/" + run->uid, updates, cb);
      },
      [this, run](bool ok) {
        run->roundTripMs = calls_.services().clock.nowMillis() - run->startedMs;
        if (!ok) {
          printD("Couldn't update user data for clock diff calculation.");
          finish(run, false);
          return;
        }
        readBack(run, kReadAttempts);
      });
}

void ServerTimeOffset::readBack(std::shared_ptr<Run> run, int attemptsLeft) {
  auto& services = calls_.services();
  services.scheduler.schedule(1000, [this, run, attemptsLeft, &services] {
    auto snapshot = std::make_shared<std::optional<DocumentSnapshot>>();
    checkNetwork(
        services.scheduler,
        [&services, run, snapshot](std::function<void(const BackendStatus&)> cb) {
          services.documents.get("users/" + run->uid, [snapshot, cb](const BackendResult<DocumentSnapshot>& r) {
            if (r) *snapshot = r.value();
            cb(r ? BackendStatus::success() : BackendStatus(r.error()));
          });
        },
        [this, run, attemptsLeft, snapshot](bool) {
          int64_t serverMs = 0, localMs = 0;
          if (*snapshot && (*snapshot)->exists) {
            auto info = (*snapshot)->fields.find("session_local_time_info");
            if (info != (*snapshot)->fields.end() && info->second.isMap()) {
              auto entry = info->second.asMap().find(run->session);
              if (entry != info->second.asMap().end() && entry->second.isMap()) {
                serverMs = timestampMs(entry->second.asMap(), "server_time");
                localMs = timestampMs(entry->second.asMap(), "local_time");
              }
            }
          }
          if (serverMs == 0 && attemptsLeft > 1) {
            readBack(run, attemptsLeft - 1);
            return;
          }
          if (serverMs == 0) {
            printD("Couldn't read user data for clock diff calculation.");
            vtLogEvent("clock_sync_timestamp_failure");
            finish(run, false);
            return;
          }
          const int64_t latency = std::llround(run->roundTripMs / 2.0);
          const int64_t difference = serverMs - localMs - latency;
          const double threshold = run->roundTripMs / 2.0 + 3000;
          if (std::llabs(serverMs - localMs) >= threshold) {
            calls_.setServerClockOffsetMs(difference);
            vtLogEvent("clock_sync_applied", {{"session_uid", run->session}, {"clock_diff", difference}});
          }
          const std::string base = "session_local_time_info.`" + run->session + "`.";
          calls_.services().documents.update(
              "users/" + run->uid, {{base + "network_latency_ms", latency}, {base + "clock_diff_ms", difference}},
              [this, run](const BackendStatus&) {
                calls_.cloudCall(calls_.suffixed("pruneUserSessions"), nlohmann::json::object(),
                                 [this, run](const nlohmann::json&) { finish(run, true); });
              });
        });
  });
}

void ServerTimeOffset::finish(std::shared_ptr<Run> run, bool ok) {
  updated_ = ok;
  if (run->done) run->done();
}

}  // namespace vt
