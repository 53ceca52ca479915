// Stat icons of a restaurant's lines: one per line kind and stat that the kind has, and none (a row without an
// icon) for a stat it lacks or an icon not yet arrived.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "game/production/ProductionFixture.h"
#include "production/lines/MergeableGeneratorGroup.h"
#include "production/popups/MergeableGeneratorItemBaseLevelUpgradeView.h"
#include "production/popups/MergeableGeneratorStatIconsSheet.h"

namespace bw::test {
namespace {

using Stat = MergeableGeneratorItemStatPanel::EStatType;

struct StatIconsTest : ProductionFixture {
  Assets& assets = engine->AddService<Assets>(*engine);
  StatIconsTest() {
    engine->Service<SpriteLoader>().Install(assets);
    engine->AddService<Localization>().LoadFolder(BRASSWICK_CONTENT_DIR);  // the rows' labels
    assets.AddRoot(BRASSWICK_CONTENT_DIR);
    assets.Index();
  }
  // Meals without a source, staff carrying from the kitchen: the shipped groups and their icons.
  void AddLines() {
    AddLine("Meals")._mergeableGeneratorGroup.Set(assets.LoadNow<MergeableGeneratorGroup>("MealsGroup"));
    auto& staff = AddLine("Staff");
    staff._mergeableGeneratorGroup.Set(assets.LoadNow<MergeableGeneratorGroup>("StaffGroup"));
    staff._sourceWarehouse.Set(&AddWarehouse("Kitchen"));
    models[0]->_targetWarehouse.Set(warehouseModels[0].get());
    LoadProduction();
  }
  MergeableGeneratorStatIconsSheet& MakeSheet() {
    Object* object = scene.CreateObject("Icons");
    object->SetActive(false);
    auto& sheet = object->AddComponent<MergeableGeneratorStatIconsSheet>();
    sheet.SetModule(&production);
    object->SetActive(true);
    return sheet;
  }
};

TEST_F(StatIconsTest, EachLineKindGetsTheIconsOfTheStatsItHasAndNoneOfTheOthers) {
  AddLines();
  ASSERT_TRUE(Line(0).HasModel() && Line(1).HasModel());
  auto& sheet = MakeSheet();
  // Nothing has arrived inside the request.
  EXPECT_EQ(sheet.GetIcon(Line(0), static_cast<int>(Stat::IncomePerSecond)), nullptr);
  Frames(3);
  struct Case {
    size_t line;
    Stat stat;
    bool icon;
  };
  for (const Case& c :
       {Case{0, Stat::IncomePerSecond, true}, Case{0, Stat::LoadTime, true}, Case{0, Stat::MovementSpeed, false},
        Case{0, Stat::LoadSpeed, false}, Case{1, Stat::LoadTime, false}, Case{1, Stat::MovementSpeed, true},
        Case{1, Stat::LoadSpeed, true}, Case{1, Stat::GeneratorIncome, true}})
    EXPECT_EQ(sheet.GetIcon(Line(c.line), static_cast<int>(c.stat)) != nullptr, c.icon)
        << c.line << " " << static_cast<int>(c.stat);
  EXPECT_EQ(sheet.GetIcon(Line(0), 6), nullptr);
  EXPECT_EQ(sheet.GetIcon(Line(0), -1), nullptr);
}

TEST_F(StatIconsTest, ARowForAStatItsLineLacksShowsWithoutAnIcon) {
  AddLines();
  auto& sheet = MakeSheet();
  Frames(3);
  Object* row = scene.CreateObject("Row", true);
  auto& icon = row->CreateChild("Icon", true)->AddComponent<Image>();
  auto& value = row->CreateChild("Value", true)->AddComponent<Text>();
  Object* label = row->CreateChild("Label", true);
  label->AddComponent<Text>();
  auto& localize = label->AddComponent<LocalizedText>();
  auto& panel = row->AddComponent<MergeableGeneratorItemStatPanel>();
  // The load-time row serves every line: the staff line has no such icon, the meals line has one.
  panel.SetParts(&value, &icon, &localize, static_cast<int>(Stat::LoadTime));
  panel.Initialize(Line(1), 1, &sheet);
  EXPECT_FALSE(icon.GetObject().ActiveSelf());
  EXPECT_FALSE(value.GetText().empty());
  panel.Initialize(Line(0), 1, &sheet);
  EXPECT_TRUE(icon.GetObject().ActiveSelf());
  EXPECT_NE(icon.GetSprite(), nullptr);
  // Without a sheet, no row has an icon.
  panel.Initialize(Line(0), 1, nullptr);
  EXPECT_FALSE(icon.GetObject().ActiveSelf());
}

}  // namespace
}  // namespace bw::test
