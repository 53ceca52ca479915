// A line action's effect text at a level, for the flags content sets, and the keys it names.
#include <gtest/gtest.h>

#include "engine/content/Node.h"
#include "engine/content/NodeReader.h"
#include "production/actions/GeneratorLineAction.h"
#include "production/actions/IMergeableGeneratorActionController.h"
#include "production/actions/MergeableGeneratorActionViewModel.h"

namespace bw::test {
namespace {

// Checks the texts and keys that a view model gives for an action, and how a stylesheet picks the
// view model. FixedImprovement returns a set number whatever the arguments, so the effect text
// depends only on that number and the flags. The last test reads a sheet from YAML and looks
// models up with the controllers that real line actions create.
struct FixedImprovement : IMergeableGeneratorActionController {
  double improvement = 1;
  bool Execute(const std::vector<double>&) override { return true; }
  MergeableGeneratorController* Generator() const override { return nullptr; }
  void SetGenerator(MergeableGeneratorController*) override {}
  double GetImprovement(const std::vector<double>&) const override { return improvement; }
};

// A controller that offers no improvement, for the case in which there is nothing to show as an
// effect.
struct OtherAction : IActionController {
  bool Execute(const std::vector<double>&) override { return true; }
};

TEST(ActionViewModel, EffectTextsFollowTheFlagsInOrder) {
  struct Case {
    double improvement;
    bool invert, addOne, percentage;
    const char* text;
  };
  // 0.5 inverted is 2, and 0.5 with one added is 1.5, shown as 150%. 2.05 appears as x2 and 2.5 as
  // x2.5, so small fractions are dropped without leaving a trailing zero. Inverting 0 gives x0, so
  // a zero improvement never shows as infinity.
  for (const Case& c : {Case{0.5, true, false, false, "x2"}, Case{0.25, false, false, true, "25%"},
                        Case{0.5, false, true, true, "150%"}, Case{2.05, false, false, false, "x2"},
                        Case{2.5, false, false, false, "x2.5"}, Case{0, true, false, false, "x0"}}) {
    MergeableGeneratorActionViewModel model;
    model._invert = c.invert;
    model._addOne = c.addOne;
    model._percentage = c.percentage;
    FixedImprovement action;
    action.improvement = c.improvement;
    EXPECT_EQ(model.GetEffectText(action, {3}), c.text) << c.improvement;
  }
}

TEST(ActionViewModel, KeysComeFromItsKeyAndOtherActionsHaveNoEffectText) {
  MergeableGeneratorActionViewModel model;
  model._key = "ChefSpeed";
  OtherAction other;
  // The three keys are the view model's `_key` plus a suffix, so they work for any kind of action
  // and with no arguments.
  EXPECT_EQ(model.GetTitleKey(other, {}), "ChefSpeed_Title");
  EXPECT_EQ(model.GetDescriptionKey(other, {}), "ChefSpeed_Description");
  EXPECT_EQ(model.GetIconKey(other, {}), "ChefSpeed_Icon");
  // An action without an improvement gives an empty text and not an error, even when a level is
  // passed.
  EXPECT_EQ(model.GetEffectText(other, {1}), "");
}

// The stylesheet that the manager screens read finds each line action's view model by the action's kind.
TEST(ActionViewModel, TheActionStylesheetNamesAViewModelForEachLineAction) {
  std::string error;
  // The map's keys are the type names of the controllers, not of the actions, so renaming a
  // controller class means changing the content too.
  auto node = ParseYaml(R"(_viewModels:
  ImproveGeneratorItemsPowerActionController: {type: MergeableGeneratorActionViewModel, _key: Power}
  ReduceGeneratorItemsCostActionController: {type: MergeableGeneratorActionViewModel, _key: Cost, _percentage: true}
)",
                        error);
  ASSERT_TRUE(node) << error;
  ActionViewModelStylesheet sheet;
  ReadContext context("content/x.yaml");
  NodeReader::Read(context, *node, sheet);
  // Reading can leave work for later in the context, so it is run before the errors and the sheet
  // are examined.
  context.RunLater();
  ASSERT_TRUE(context.Errors().empty()) << context.Errors().front();
  ImproveGeneratorItemsPowerAction power;
  ReduceGeneratorItemsCostAction cost;
  ImproveGeneratorItemsLoadTimeAction load;
  auto powerController = power.GetController(), costController = cost.GetController(),
       loadController = load.GetController();
  ASSERT_TRUE(sheet.HasViewModel(*powerController));
  EXPECT_EQ(sheet.GetViewModel(*powerController).GetTitleKey(*powerController, {}), "Power_Title");
  EXPECT_EQ(sheet.GetViewModel(*costController).GetIconKey(*costController, {}), "Cost_Icon");
  // The load time action has no entry above, so callers need to ask HasViewModel before they fetch
  // a view model.
  EXPECT_FALSE(sheet.HasViewModel(*loadController));
}

}  // namespace
}  // namespace bw::test
