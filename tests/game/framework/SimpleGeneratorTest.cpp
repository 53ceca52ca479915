// The constant-rate generator: rate × time, the offline factor only for time away, made from its authored model.
#include <gtest/gtest.h>

#include "framework/generators/SimpleGenerator.h"

using namespace bw;

TEST(SimpleGeneratorTest, RateTimesTimeAndTheOfflineFactor) {
  auto model = TypeRegistry<IGeneratorModel>::Instance().Create("SimpleGeneratorModel");
  ASSERT_NE(model, nullptr);
  auto& simple = dynamic_cast<SimpleGeneratorModel&>(*model);
  simple._rate = 0.5;
  simple._offlineMultiplier = 0.25;
  auto generator = model->Get();
  EXPECT_EQ(generator->GetGeneration(10, false), 5);
  EXPECT_EQ(generator->GetGeneration(10, true), 1.25);
  EXPECT_EQ(generator->GetGeneration(0, true), 0);
  generator->Dispose();
  EXPECT_EQ(generator->GetGeneration(4, false), 2);  // disposing holds nothing back
  simple._rate = 2;
  EXPECT_EQ(generator->GetGeneration(1, false), 0.5);  // a generator keeps the values it was made with
}
