#pragma once
// Lets a test assert that an operation succeeded and, when it did not, read why:
// EXPECT_TRUE(IsOk(c.ExecNative(sql))) prints the failure's code and message.

#include <gtest/gtest.h>

#include "base/status.h"

namespace vudad {

inline ::testing::AssertionResult IsOk(const Status& s) {
  if (s.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status " << s.code() << ": " << s.message().toStdString();
}

}  // namespace vudad
