#pragma once
// Results of message operations: a value or an error, never an exception for
// what a caller or a user can get wrong.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vt {

enum class MessageErrorCode {
  UnknownField,      // a text key that names no field
  UnknownEnumValue,  // an enum name or number the enum does not declare
  UnknownTag,        // a tag the message type does not declare
  WrongType,         // a value whose type the field does not take
  OutOfRange,        // a number outside its field's range
  EmptyPath,         // a tag path without steps
  Malformed,         // text or bytes that cannot be read
  TooDeep,           // nesting beyond the recursion limit
  DuplicateName,     // the descriptor index met a simple name twice
};

struct MessageError {
  MessageErrorCode code;
  std::string message;  // full text, including the path when there is one
  std::string path;     // where in the input or message the error is ("" for the root)
};

// Either a T or a MessageError.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  Result(MessageError error) : state_(std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  const MessageError& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, MessageError> state_;
};

// Success or a MessageError.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(MessageError error) : error_(std::move(error)) {}  // NOLINT

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const MessageError& error() const {
    assert(!ok());
    return *error_;
  }

 private:
  std::optional<MessageError> error_;
};

}  // namespace vt
