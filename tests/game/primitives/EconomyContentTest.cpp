// The authored economy: the module runs from content, its currencies carry the names other features rely on,
// and every currency's name reads in English and Spanish.
#include "EconomyFixture.h"
#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"

using namespace bw;
using namespace bw::test;

// Loads the Economy module from the content folder, runs it in a modules manager on a real engine,
// and walks the currencies that features look up by key. For each key it follows the chain from
// controller to model to style, then checks the icon through the assets and the name through the
// localization terms. The assets and terms must be in place first, since the module and its texts
// come out of the same folder.
TEST(EconomyContentTest, AuthoredEconomyRunsWithItsNamedCurrencies) {
  FrameworkWorld world;
  TimerClock::Bind(world.engine.get());
  Assets& assets = world.engine->AddService<Assets>(*world.engine);
  assets.AddRoot(BRASSWICK_CONTENT_DIR);
  auto& terms = world.engine->AddService<Localization>();
  terms.LoadFolder(BRASSWICK_CONTENT_DIR);
  auto* economy = assets.LoadNow<EconomyModule>("Economy");
  ASSERT_NE(economy, nullptr);
  ASSERT_NE(economy->Settings(), nullptr);
  EXPECT_EQ(economy->Key(), "Economy");
  ModulesManager list;
  list.AddModule(*economy);
  list.Load(*world.engine);
  // Loading spans several frames, so frames are run until it finishes. The limit of 30 turns a
  // load that hangs into a failed assertion.
  for (int i = 0; i < 30 && !list.IsLoaded(); ++i) world.Frames(1);
  ASSERT_TRUE(list.IsLoaded());

  std::vector<std::string> keys = {"HardCurrency"};
  for (std::string scene : {"Restaurant1", "Restaurant2", "Restaurant3"}) {
    keys.push_back(scene + "SoftCurrency");
    keys.push_back(scene + "UpgradeCurrency");
  }
  keys.push_back("SpinWheelTickets");
  // One hard currency, two for each of three restaurants and the tickets make 8. Comparing sizes
  // also catches an authored currency that this list does not name.
  EXPECT_EQ(economy->Settings()->Currencies().size(), keys.size());
  EXPECT_EQ(economy->Settings()->Currencies().front()->Key(), "HardCurrency");
  for (auto& key : keys) {
    CurrencyController* currency = economy->Settings()->GetCurrency(key);
    ASSERT_NE(currency, nullptr) << key;
    EXPECT_EQ(currency->Value(), currency->Model()->StartingValue()) << key;
    CurrencyStyle* style = currency->Model()->GetCurrencyStyle();
    ASSERT_NE(style, nullptr) << key;
    EXPECT_TRUE(style->PrefixIsIcon());
    // The prefix in texts is the icon's own picture, drawn at a line's size.
    const std::string& prefix = style->CurrencyPrefix();
    ASSERT_TRUE(prefix.starts_with("<sprite name=") && prefix.ends_with(">")) << prefix;
    // The opening "<sprite name=" is 13 characters and the closing bracket is one more, so
    // dropping 14 leaves the bare icon name.
    const std::string textIcon = prefix.substr(13, prefix.size() - 14);
    EXPECT_FALSE(assets.EntryText(textIcon, "file").empty()) << key;
    EXPECT_EQ(assets.EntryText(textIcon, "file"), assets.EntryText(style->Icon(), "file")) << key;
    for (std::string language : {"English", "Spanish"}) {
      ASSERT_TRUE(terms.SetLanguage(language));
      EXPECT_TRUE(terms.Find(style->NameKey()).has_value()) << key << " " << language;
    }
  }
  EXPECT_EQ(economy->Settings()->GetCurrency("HardCurrency")->Model()->GetCurrencyStyle()->FormatCurrency(1500),
            "<sprite name=HardCurrencyStyleIcon>" + BigNumbersHelper::FormatWithSuffix(1500, false));
  // The economy is cleared and its saves are finished while the world still exists, and then the
  // clock lets go of the engine that goes away with it.
  economy->Clear();
  world.saves.WaitAll();
  TimerClock::Bind(nullptr);
}
