#pragma once
// What an operation that makes a value gives back: the value, or the failure (a Status that
// is not ok) that kept it from being made. A caller tests ok(), then takes the value or passes
// status() on, as it would a Status.

#include <optional>
#include <type_traits>
#include <utility>

#include "base/status.h"

namespace vudad {

template <class T>
class [[nodiscard]] Result {
 public:
  // The value made.
  template <class U = T,
            std::enable_if_t<std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, Status> &&
                                 !std::is_same_v<std::decay_t<U>, Result>,
                             int> = 0>
  Result(U&& value) : value_(std::forward<U>(value)) {}
  // The failure; a Status that is ok (a caller's mistake) counts as an unnamed failure, so
  // that a Result without a value never claims success.
  Result(Status failure) : status_(failure.ok() ? Status::Error(1, QString()) : std::move(failure)) {}

  bool ok() const { return value_.has_value(); }
  // Ok when the value is there, else the failure.
  const Status& status() const { return status_; }

  // The value; only when ok().
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace vudad
