#include "backend/backend_error.h"

#include <array>
#include <cstring>

namespace vt {

namespace {
constexpr std::array<std::pair<ErrorCode, const char*>, 12> kNames{{
    {ErrorCode::Ok, "ok"},
    {ErrorCode::InvalidArgument, "invalid-argument"},
    {ErrorCode::NotFound, "not-found"},
    {ErrorCode::AlreadyExists, "already-exists"},
    {ErrorCode::PermissionDenied, "permission-denied"},
    {ErrorCode::Unauthenticated, "unauthenticated"},
    {ErrorCode::FailedPrecondition, "failed-precondition"},
    {ErrorCode::ResourceExhausted, "resource-exhausted"},
    {ErrorCode::DeadlineExceeded, "deadline-exceeded"},
    {ErrorCode::Unavailable, "unavailable"},
    {ErrorCode::DataLoss, "data-loss"},
    {ErrorCode::Internal, "internal"},
}};
}  // namespace

const char* errorCodeName(ErrorCode code) {
  for (const auto& [c, name] : kNames) {
    if (c == code) return name;
  }
  return "internal";
}

ErrorCode errorCodeFromName(const std::string& name) {
  for (const auto& [c, n] : kNames) {
    if (name == n) return c;
  }
  return ErrorCode::Internal;
}

}  // namespace vt
