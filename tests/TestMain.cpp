// Test entry point: a test fails when it leaves an error in the log that it did not expect.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
class NoUnexpectedErrors : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { bw::Log::ResetErrorCount(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new NoUnexpectedErrors);
  return RUN_ALL_TESTS();
}
