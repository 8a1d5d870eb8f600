#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vt {

enum class ErrorCode {
  Ok,
  InvalidArgument,
  NotFound,
  AlreadyExists,
  PermissionDenied,
  Unauthenticated,
  FailedPrecondition,
  ResourceExhausted,
  DeadlineExceeded,
  Unavailable,
  DataLoss,
  Internal,
};

const char* errorCodeName(ErrorCode code);
ErrorCode errorCodeFromName(const std::string& name);

struct BackendError {
  ErrorCode code = ErrorCode::Internal;
  std::string message;

  std::string toString() const { return std::string(errorCodeName(code)) + ": " + message; }
};

// Either a value or a BackendError.
template <typename T>
class BackendResult {
 public:
  BackendResult(T value) : data_(std::move(value)) {}
  BackendResult(BackendError error) : data_(std::move(error)) {}

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(data_); }
  T& value() & { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  const T& operator*() const { return value(); }
  const BackendError& error() const { return std::get<1>(data_); }

 private:
  std::variant<T, BackendError> data_;
};

// Success or a BackendError.
class BackendStatus {
 public:
  BackendStatus() = default;
  BackendStatus(BackendError error) : error_(std::move(error)) {}
  static BackendStatus success() { return BackendStatus(); }

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const BackendError& error() const { return *error_; }

 private:
  std::optional<BackendError> error_;
};

inline BackendError makeError(ErrorCode code, std::string message) {
  return BackendError{code, std::move(message)};
}

template <typename T>
using ResultCallback = std::function<void(const BackendResult<T>&)>;
using StatusCallback = std::function<void(const BackendStatus&)>;

}  // namespace vt
