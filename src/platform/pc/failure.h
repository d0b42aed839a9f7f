// The one way every library reports what went wrong: a Failure names what failed and why, and
// a Result is a value or the Failure that kept it from being made. Only a program's main
// decides that a failure ends it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Failure {
  std::string name;     // what failed as the user named it (a file, "standard output"), or empty
  int error = 0;        // the system's error number, or 0
  std::string message;  // why in words; empty: the system's text for error
  // message, else the system's text for error (none for 0).
  std::string Reason() const;
};

// A file that could not be opened or read. ESPIPE, which the platform gives where a name had to
// be a regular file, is said as "not a regular file".
Failure FileFailure(std::string name, int error);

// Nothing on success, else the failure.
using Outcome = std::optional<Failure>;

template <class T>
class Result {
 public:
  Result(T value) : held_(std::move(value)) {}
  Result(Failure failure) : held_(std::move(failure)) {}

  bool Ok() const { return held_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& operator*() { return std::get<0>(held_); }
  const T& operator*() const { return std::get<0>(held_); }
  T* operator->() { return &std::get<0>(held_); }
  const T* operator->() const { return &std::get<0>(held_); }
  const Failure& Error() const { return std::get<1>(held_); }
  // The failure, or nothing when the value was made.
  Outcome Failed() const { return Ok() ? Outcome() : Outcome(Error()); }

 private:
  std::variant<T, Failure> held_;
};

}  // namespace platform
