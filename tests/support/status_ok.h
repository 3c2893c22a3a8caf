#pragma once
// Lets a test assert that an operation succeeded and, when it did not, read why:
// EXPECT_TRUE(IsOk(c.ExecNative(sql))) prints the failure's code and message; and that an
// operation failed after telling the person.

#include <gtest/gtest.h>

#include "base/result.h"
#include "base/status.h"

namespace vudad {

inline ::testing::AssertionResult IsOk(const Status& s) {
  if (s.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status " << s.code() << ": " << s.message().toStdString();
}

// A failure the person has been told about already (its box shown or its lines logged).
inline ::testing::AssertionResult IsReportedFailure(const Status& s) {
  if (s.ok()) return ::testing::AssertionFailure() << "succeeded";
  if (!s.shown()) return ::testing::AssertionFailure() << "status " << s.code() << " not reported: " << s.message().toStdString();
  return ::testing::AssertionSuccess();
}

// The value made; a failure fails the test with its code and message and gives `otherwise`.
template <class T>
T OkValue(const Result<T>& made, T otherwise) {
  EXPECT_TRUE(IsOk(made.status()));
  return made.ok() ? *made : otherwise;
}

}  // namespace vudad
