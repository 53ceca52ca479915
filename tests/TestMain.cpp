// Test entry point: a test fails when it leaves an error in the log that it did not expect.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
class NoUnexpectedErrors : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { bw::Log::ResetErrorCount(); }
  void OnTestEnd(const testing::TestInfo&) override {
    // A test that means to log errors states it (ExpectErrors), which takes them off the count.
    EXPECT_EQ(bw::Log::ErrorCount(), 0) << "the test logged errors that it did not expect";
    bw::Log::ResetErrorCount();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The check goes before the printer, so a test that fails it is reported as failed.
  auto& listeners = testing::UnitTest::GetInstance()->listeners();
  auto* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new NoUnexpectedErrors);
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
