// The one error convention of the program: an operation that can refuse
// returns a Status (a code for callers that branch on the reason, and the
// user's message, UTF-8) or a Result<T> carrying either its value or the
// Status that says why there is none. A notice is never written into a
// Status: success carries no message.
#pragma once

#include <optional>
#include <string>
#include <utility>

enum class StatusCode {
  Ok = 0,
  Invalid,      // the input is refused (a date that does not exist, a name too long)
  NotFound,     // what was named is not there
  NameTaken,    // a name that must be unique is in use
  TableFull,    // a fixed-size table has no free slot
  IoError,      // a file could not be read, written, renamed or removed
  Damaged,      // a file is there but its contents are not what they must be
  Busy,         // another program holds what is needed (a lock)
  Cancelled,    // the user said no
  Unsupported,  // the request is understood but not possible here
};

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  Status(StatusCode code, std::string message) : code_(code), message_(std::move(message)) {}

  static Status Success() { return {}; }

  bool IsOk() const { return code_ == StatusCode::Ok; }
  explicit operator bool() const { return IsOk(); }
  StatusCode Code() const { return code_; }
  // The user's message; empty on success.
  const std::string& Message() const { return message_; }

  bool operator==(const Status&) const = default;

 private:
  StatusCode code_ = StatusCode::Ok;
  std::string message_;
};

// A value, or the Status that says why there is none.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}          // NOLINT(google-explicit-constructor): returned as a value
  Result(Status status) : status_(std::move(status)) {}  // NOLINT(google-explicit-constructor): returned as a refusal

  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  // Success when there is a value.
  const Status& GetStatus() const { return status_; }
  StatusCode Code() const { return status_.Code(); }
  const std::string& Message() const { return status_.Message(); }

  // The value; only when IsOk().
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }
  const T& operator*() const& { return *value_; }
  T& operator*() & { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};
