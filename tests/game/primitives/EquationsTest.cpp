// Equations: exact arithmetic of each kind, their holders round-trip, and bad remote data fails without a block.
#include <gtest/gtest.h>

#include "primitives/equations/Equations.h"

using namespace bw;

namespace {

// Checks equations by hand-worked numbers, then sends them through EquationConfig and back. Make
// builds an equation on the heap and lets a lambda fill its fields, which leaves the other fields
// at their defaults. Calc takes a list of variables: the first is the level, and some kinds also
// read a second. The holder tests turn an equation into a type name and a JSON text, rebuild it
// with Get and compare results, and then feed in broken pairs that must throw.
template <class E>
std::unique_ptr<E> Make(std::function<void(E&)> set) {
  auto e = std::make_unique<E>();
  set(*e);
  return e;
}

}  // namespace

TEST(EquationsTest, ExactValuesOfEachKind) {
  auto linear = Make<LinearEquation>([](auto& e) {
    e._baseValue = 10;
    e._levelMultiplier = 2.5f;
    e._firstLevel = 1;
  });
  // 10 + 2.5 * (4 - 1) is 17.5, and the result is floored to 17.
  EXPECT_EQ(linear->Calc({4}), 17);
  // With 4.9 used as it stands the result would be 10 + 2.5 * 3.9, floored to 19.
  EXPECT_EQ(linear->Calc({4.9}), 17);  // levels are truncated
  auto half = Make<LinearEquation>([](auto& e) { e._levelMultiplier = 0.5f; });
  // 0.5 * 3 is 1.5, floored to 1. Setting _ignoreFloor below brings the fraction back.
  EXPECT_EQ(half->Calc({3}), 1);
  half->_ignoreFloor = true;
  EXPECT_EQ(half->Calc({3}), 1.5);
  auto below = Make<LinearEquation>([](auto& e) {
    e._baseValue = 10;
    e._levelMultiplier = 2;
    e._firstLevel = 5;
  });
  // A level under the first one counts backwards: 10 + 2 * (3 - 5) is 6.
  EXPECT_EQ(below->Calc({3}), 6);

  auto exponential = Make<ExponentialEquation>([](auto& e) {
    e._startingCost = 100;
    e._factorMultCost = 1.5f;
    e._startingLevel = 1;
  });
  // The starting level costs 100 and each level above it multiplies by 1.5, so level 3 gives 100 *
  // 1.5 * 1.5.
  EXPECT_EQ(exponential->Calc({3}), 225);
  auto polynomial = Make<PolynomialEquation>([](auto& e) {
    e._startingCost = 2;
    e._baseValue = 1.5f;
    e._exponentialValue = 2;
  });
  // The level 2.7 is cut to 2, which gives 2 * (1.5 * 2)^2, or 18.
  EXPECT_EQ(polynomial->Calc({2.7}), 2 * 9);
  auto item = Make<ItemCostEquation>([](auto& e) {
    e._startingValue = 1;
    e._baseValue = 1;
    e._exponentialValue = 2;
    e._highestLevelUnlockedMultiplier = 0.5;
  });
  // The second variable scales the level: 1 + (1.5 * (1 + 0.5 * 2))^2 is 1 + 3^2. Cutting 1.5 to 1
  // would give 5 instead.
  EXPECT_EQ(item->Calc({1.5, 2}), 1 + 9);  // the level is used as it is
  // This kind needs both variables, so a list with the level alone throws.
  EXPECT_THROW(item->Calc({1}), std::out_of_range);

  auto list = Make<ListEquation>([](auto& e) {
    e._list = {10, 20, 30};
    e._firstIndex = 1;
  });
  // The position is the level minus _firstIndex, so level 1 reads the first entry and level 3 the
  // third. Level 50 lies past the end and gets the last entry.
  EXPECT_EQ(list->Calc({1}), 10);
  EXPECT_EQ(list->Calc({3}), 30);
  EXPECT_EQ(list->Calc({50}), 30);

  auto floorLog = Make<FloorLogEquation>([](auto& e) {
    e._baseValue = 1;
    e._logBase = 10;
  });
  // The base 10 logarithm of 999.5 is just under 3, so it floors to 2, and the base value adds 1.
  EXPECT_EQ(floorLog->Calc({999.5}), 3);
  auto series = Make<ArithmeticSummatoryEquation>([](auto& e) {
    e._baseLevel = 1;
    e._baseValue = 5;
    e._firstSummatoryTerm = 2;
    e._commonDifference = 1;
  });
  // Level 4 is three steps above the base level. The steps add 2 + 1, 2 + 2 and 2 + 3 to the base
  // value of 5, which makes 17.
  EXPECT_EQ(series->Calc({4, 0}), 5 + 3 * 2 + 6);
  EXPECT_THROW(series->Calc({4}), std::out_of_range);  // vars[1] is required even without walls
}

TEST(EquationsTest, MapWalks) {
  MultipleEquation multiple;
  // The higher key goes in first on purpose for the lookups below, which must not depend on the
  // order of adding.
  multiple.Add(10, std::make_unique<SimpleValueEquation>(2));
  multiple.Add(1, std::make_unique<SimpleValueEquation>(1));
  // The entry used is the one with the highest key not above the level. Level 0 lies under the
  // lowest key and gives 0, level 9 still uses key 1, and level 10 switches to key 10.
  EXPECT_EQ(multiple.Calc({0}), 0);
  EXPECT_EQ(multiple.Calc({9}), 1);
  EXPECT_EQ(multiple.Calc({10}), 2);

  DoubleMultipleEquation doubles;
  doubles.Add(1.5, std::make_unique<SimpleValueEquation>(7));
  // Keys keep their fraction here: 1.4 is still below the only entry, while exactly 1.5 reaches
  // it.
  EXPECT_EQ(doubles.Calc({1.4}), 0);
  EXPECT_EQ(doubles.Calc({1.5}), 7);

  IntFloatDictionaryEquation dict;
  for (auto [k, v] : {std::pair{2, 0.5f}, {5, 3.f}}) {
    auto& e = dict._intFloatDictionary.emplace_back();
    e.key = k;
    e.value = v;
  }
  EXPECT_EQ(dict.Calc({3}), 1);  // exact mode: no entry
  // The level is cut to 5 before the lookup, so it matches key 5.
  EXPECT_EQ(dict.Calc({5.9}), 3);
  // With this flag a gap falls back to the nearest lower key: level 4 takes the 0.5 of key 2.
  // Level 1 has no lower key and gives 0, unlike the 1 that exact mode gives for a missing entry.
  dict._useLastValueFound = true;
  EXPECT_EQ(dict.Calc({1}), 0);
  EXPECT_EQ(dict.Calc({4}), 0.5);

  ExponentialIntFloatDictionaryEquation product;
  for (auto [k, v] : {std::pair{1, 2.f}, {5, 1.5f}, {10, 3.f}}) {
    auto& e = product._intFloatDictionary.emplace_back();
    e.key = k;
    e.value = v;
  }
  // The values of all keys up to the level are multiplied: keys 1 and 5 give 2 * 1.5, and key 10
  // is not reached.
  EXPECT_EQ(product.Calc({7}), 3);
  // No key is reached, so the product stays at its neutral 1.
  EXPECT_EQ(product.Calc({0}), 1);
}

TEST(EquationsTest, EditorMultiplyRoundsHalvesToEven) {
  ListEquation list;
  list._list = {2.5, 3.5, -2.5};
  list.EditorMultiplyAllValues(1, 0, true);
  // The factor is 1, so only the rounding shows: 2.5 goes to 2 and 3.5 to 4, both to the even
  // neighbour. Rounding halves up would give 3 for the first.
  EXPECT_EQ(list._list, (std::vector<double>{2, 4, -2}));
  list._list = {1, 1, 1};
  list.EditorMultiplyAllValues(2, 1, false);
  // The factor grows along the list by the second argument: 2, then 2 + 1, then 2 + 1 + 1.
  EXPECT_EQ(list._list, (std::vector<double>{2, 3, 4}));
}

TEST(EasingCurvesTest, EndsMidpointsAndOutOfRange) {
  using C = EasingCurves::Curve;
  for (int i = 0; i <= 40; ++i) {
    const auto curve = static_cast<C>(i);
    // The arguments after the curve are time, start, change and duration. At time 0 a curve gives
    // the start, 3, and at the full duration of 4 it gives 3 + 2.
    EXPECT_NEAR(EasingCurves::Evaluate(curve, 0, 3, 2, 4), 3, 1e-9) << i;
    EXPECT_NEAR(EasingCurves::Evaluate(curve, 4, 3, 2, 4), 5, 1e-9) << i;
  }
  // Half of the duration is where the out part meets the in part, so the value is half of the
  // change.
  EXPECT_DOUBLE_EQ(EasingCurves::Evaluate(C::QuadEaseOutIn, 2, 0, 1, 4), 0.5);
  // Half way through, the quadratic gives 0.5^2, and the cubic ease out on the next line gives 1 -
  // 0.5^3.
  EXPECT_DOUBLE_EQ(EasingCurves::Evaluate(C::QuadEaseIn, 1, 0, 1, 2), 0.25);
  EXPECT_DOUBLE_EQ(EasingCurves::Evaluate(C::CubicEaseOut, 1, 0, 1, 2), 0.875);
  // The back curve first dips below its start, hence the negative value.
  EXPECT_NEAR(EasingCurves::Evaluate(C::BackEaseIn, 0.5, 0, 1, 1), -0.0876975, 1e-6);
  EXPECT_DOUBLE_EQ(EasingCurves::Evaluate(C::BounceEaseOut, 0.5, 0, 1, 1), 0.765625);
  // The last valid curve is number 40. A number past it gives plain 0, not the start value of 1.
  EXPECT_EQ(EasingCurves::Evaluate(static_cast<C>(41), 1, 1, 1, 1), 0);
  EasingEquation eq;
  eq._easingCurve = C::Linear;
  eq._change = 10;
  eq._duration = 4;
  // The level serves as the time and keeps its fraction: 10 * 1.5 / 4 is 3.75.
  EXPECT_EQ(eq.Calc({1.5}), 3.75);
}

TEST(HolderTest, RoundTripsRebuildTheSameBehaviour) {
  std::vector<std::unique_ptr<IEquation>> equations;
  equations.push_back(std::make_unique<SimpleValueEquation>(4));
  equations.push_back(Make<LinearEquation>([](auto& e) {
    e._baseValue = 10;
    e._levelMultiplier = 2.5f;
  }));
  equations.push_back(Make<ExponentialEquation>([](auto& e) {
    e._startingCost = 3;
    e._factorMultCost = 2;
  }));
  equations.push_back(Make<PolynomialEquation>([](auto& e) {
    e._startingCost = 3;
    e._baseValue = 2;
    e._exponentialValue = 1.5f;
  }));
  equations.push_back(Make<ItemCostEquation>([](auto& e) {
    e._startingValue = 3;
    e._baseValue = 2;
    e._exponentialValue = 1.5f;
    e._highestLevelUnlockedMultiplier = 0.25;
  }));
  equations.push_back(Make<ListEquation>([](auto& e) { e._list = {1, 2, 3, 4, 5, 6}; }));
  auto multiple = std::make_unique<MultipleEquation>();
  // An equation that holds other equations also tests nesting, and the keys are again added out of
  // order.
  multiple->Add(2, std::make_unique<SimpleValueEquation>(9));
  multiple->Add(0, Make<LinearEquation>([](auto& e) { e._levelMultiplier = 1; }));
  equations.push_back(std::move(multiple));
  auto doubles = std::make_unique<DoubleMultipleEquation>();
  doubles->Add(2.5, std::make_unique<SimpleValueEquation>(9));
  equations.push_back(std::move(doubles));
  equations.push_back(Make<IntFloatDictionaryEquation>([](auto& e) {
    auto& x = e._intFloatDictionary.emplace_back();
    x.key = 3;
    x.value = 0.25f;
  }));
  equations.push_back(Make<DoubleIntDictionaryEquation>([](auto& e) {
    auto& x = e._doubleIntDictionary.emplace_back();
    x.key = 2.5;
    x.value = 4;
  }));
  equations.push_back(Make<EasingEquation>([](auto& e) {
    e._easingCurve = EasingCurves::Curve::BackEaseOut;
    e._change = 5;
    e._duration = 6;
  }));
  for (auto& original : equations) {
    // The holder takes a raw pointer, and the vector goes on owning the original for the
    // comparison.
    EquationConfig holder(original.get());
    ASSERT_TRUE(holder.IsValid());
    auto rebuilt = holder.Get();
    // Each Get builds a new equation. Both objects are alive during the comparison, so different
    // addresses do mean different objects.
    EXPECT_NE(rebuilt.get(), holder.Get().get());
    // The level 4.5 shows whether a rebuilt equation treats fractions like its original. The
    // second variable is there for the item cost, which throws without it.
    for (double level : {0.0, 1.0, 2.0, 3.0, 4.5})
      EXPECT_EQ(rebuilt->Calc({level, 2}), original->Calc({level, 2})) << holder.type;
  }
  // Index 1 is the linear equation pushed above. The stored name is a qualified config name, not
  // the class name, and saved data depends on this exact text.
  EXPECT_EQ(EquationConfig(equations[1].get()).type, "com.TessalyStudios.VantrelFramework.LinearEquationConfig");
}

TEST(HolderTest, EmptyAndZeroHolders) {
  EquationConfig none(nullptr);
  EXPECT_FALSE(none.IsValid());
  // A null equation leaves both texts empty, which is the state that IsValid turns down.
  EXPECT_TRUE(none.type.empty() && none.data.empty());
  EquationConfig zero;
  zero.type = "com.TessalyStudios.VantrelFramework.LinearEquationConfig";
  zero.data = "{}";
  // Fields absent from the data count as zero, so the line is 0 + 0 * 7.
  EXPECT_EQ(zero.Get()->Calc({7}), 0);
  FloorLogEquation authoredOnly;
  // This kind calculates but has no config form, so building a holder from it throws at once.
  EXPECT_THROW(EquationConfig{&authoredOnly}, NotImplemented);
}

TEST(HolderTest, BadRemoteDataFailsWithoutABlock) {
  struct Case {
    const char* type;
    const char* data;
  };
  // The rows fail at different stages: choosing the type, parsing the text, reading a field as the
  // wrong kind, then pairing keys with values, where unequal lengths and a repeated key are
  // refused. The last row is sound outside and fails in the holder nested within it.
  const Case cases[] = {
      {"", "{}"},
      {"com.TessalyStudios.VantrelFramework.LinearEquationConfig", ""},
      {"com.TessalyStudios.VantrelFramework.NoSuchConfig", "{}"},
      {"LinearEquation", "{}"},  // a content name never chooses a config
      {"com.TessalyStudios.VantrelFramework.LinearEquationConfig", "{\"baseValue\": "},
      {"com.TessalyStudios.VantrelFramework.LinearEquationConfig", "[1, 2]"},
      {"com.TessalyStudios.VantrelFramework.LinearEquationConfig", "{\"baseValue\": \"ten\"}"},
      {"com.TessalyStudios.VantrelFramework.ListEquationConfig", "{\"list\": 3}"},
      {"com.TessalyStudios.VantrelFramework.IntFloatDictionaryEquationConfig", "{\"keys\": [1, 2], \"values\": [1]}"},
      {"com.TessalyStudios.VantrelFramework.IntFloatDictionaryEquationConfig",
       "{\"keys\": [1, 1], \"values\": [1, 2]}"},
      {"com.TessalyStudios.VantrelFramework.MultipleEquationConfig",
       "{\"keys\": [1], \"values\": [{\"type\": \"x\", \"data\": \"{}\"}]}"},
  };
  for (auto& c : cases) {
    EquationConfig holder;
    holder.type = c.type;
    holder.data = c.data;
    // Different stages may throw different types, so any exception is accepted. The row's type and
    // data are printed to tell which one got through.
    EXPECT_ANY_THROW(holder.Get()) << c.type << " " << c.data;
  }
}

TEST(HolderTest, NestedHoldersAreStringsInTheDocument) {
  MultipleEquation multiple;
  multiple.Add(1, std::make_unique<SimpleValueEquation>(2));
  EquationConfig holder(&multiple);
  // The inner holder's data is a JSON text stored as a string, so its quotes appear escaped.
  // Writing it as a nested object would change the stored format.
  EXPECT_NE(holder.data.find("\"data\":\"{\\\"value\\\":2.0}\""), std::string::npos) << holder.data;
  // Level 5 is past key 1, so the inner constant answers after both layers are read back.
  EXPECT_EQ(holder.Get()->Calc({5}), 2);
}
