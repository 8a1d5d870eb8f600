#pragma once

#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "backend/clock.h"
#include "backend/random_source.h"
#include "backend/local/local_backend.h"

namespace vt::testing {

// A local backend in a temporary folder with a manual clock and seeded ids.
struct BackendFixture {
  QTemporaryDir dir;
  ManualClock clock;
  SeededRandom random{42};
  std::unique_ptr<LocalBackend> backend;

  BackendFixture() { reopen(); }

  void reopen() {
    backend.reset();
    LocalBackendOptions options;
    options.dataDir = dir.path().toStdString();
    options.clock = &clock;
    options.random = &random;
    options.passwordStrength = PasswordHashStrength::Minimal;
    auto b = LocalBackend::open(options);
    if (!b) throw std::runtime_error(b.error().message);
    backend = std::move(b).value();
  }

  // Signs a new user up on a new in-process client.
  std::unique_ptr<LocalClient> signedInClient(const std::string& email) {
    auto client = std::make_unique<LocalClient>(*backend);
    client->auth().signUp(email, "password1", email.substr(0, email.find('@')), [](const BackendResult<AuthUser>& r) {
      if (!r) throw std::runtime_error(r.error().message);
    });
    return client;
  }
};

// Fields of a user's record that grant access or state a privilege, with a value that would grant it.
inline const std::vector<std::pair<std::string, Value>>& privilegeFields() {
  static const std::vector<std::pair<std::string, Value>> fields = {
      {"invited_to_staging", true},       {"invited_to_alpha", true},
      {"invited_to_microsoft_auth", true}, {"invited_to_enterprise", true},
      {"invited_to_marketplace", true},   {"invited_to_ai_gen", true},
      {"is_admin", true},                 {"has_admin_read_access", true},
      {"is_marketplace_admin", true},     {"marketplace_creator_verified", true},
      {"feature_access_info", ValueMap{{"has_access_to_magic_cursor", true}}},
      {"team_ref", Reference{"teams/t1"}}, {"email", "someone.else@example.com"},
  };
  return fields;
}

template <typename T>
BackendResult<T> await(const std::function<void(ResultCallback<T>)>& call) {
  std::optional<BackendResult<T>> out;
  call([&](const BackendResult<T>& r) { out = r; });
  if (!out) return makeError(ErrorCode::Internal, "no answer");
  return *out;
}

inline BackendStatus awaitStatus(const std::function<void(StatusCallback)>& call) {
  std::optional<BackendStatus> out;
  call([&](const BackendStatus& s) { out = s; });
  return out ? *out : BackendStatus(makeError(ErrorCode::Internal, "no answer"));
}

}  // namespace vt::testing
