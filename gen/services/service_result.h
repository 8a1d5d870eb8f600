#pragma once
// A value or the text of why there is none. Failures a user or a backend can
// cause travel as these, never as exceptions.

#include <optional>
#include <string>
#include <utility>

namespace vt {

template <typename T>
class ServiceResult {
 public:
  ServiceResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  static ServiceResult failure(std::string error) { return ServiceResult(std::move(error), 0); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  const T& operator*() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  ServiceResult(std::string error, int) : error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

// Success or a failure text, for operations without a value.
class ServiceStatus {
 public:
  ServiceStatus() = default;
  static ServiceStatus failure(std::string error) {
    ServiceStatus s;
    s.failed_ = true;
    s.error_ = std::move(error);
    return s;
  }
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

}  // namespace vt
