// Expected failures of shell requests are values, not exceptions.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace shell {

// What failed, for the application to put into words what the user reads;
// the kinds that can end the start come with what they are about.
enum class ErrorKind {
  Other,                  // the message says all there is
  InvalidIdentifier,      // subject: the application identifier
  SandboxToolMissing,     // subject: the program; package: what installs it
  FolderUnusable,         // subject: the folder; folder and fault: which and why
  NoDisplay,              // subject: the display asked for ("DISPLAY=:1"), empty when none is set
  NotRegistered,          // the instance could not be registered
  NoDocumentFilterPlace,  // the window's document filter could be kept nowhere
};

// The user's folders the application keeps files in.
enum class UserFolder { Configuration, Data, Cache, Runtime };
enum class FolderFault { NotAFolder, NotPermitted, DiskFull, Missing, NotMade };

struct Error {
  std::string message;  // the detail, for developers, in English
  ErrorKind kind = ErrorKind::Other;
  std::string subject{};
  std::string package{};
  UserFolder folder = UserFolder::Configuration;
  FolderFault fault = FolderFault::NotMade;
};

// Success or an Error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error e) : error_(std::move(e)), failed_(true) {}  // NOLINT: implicit by design
  static Status success() { return {}; }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool failed_ = false;
};

// A value or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Error e) : v_(std::move(e)) {}      // NOLINT: implicit by design

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace shell
