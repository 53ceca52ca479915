// The kitchen with eight cooks, four at the stoves and four in the row behind: a cook behind may stand partly hidden,
// but nothing of his, his pan and dish included, is ever drawn over a face of the row in front.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

using namespace bw;

namespace {

std::vector<std::string> EightCooks() {
  std::vector<std::string> lines{"wait-for TermsOfUse/AcceptButton",
                                 "tap TermsOfUse/AcceptButton",
                                 "wait-for MealsBoard/Locked/UnlockButton",
                                 "tap MealsBoard/Locked/UnlockButton",
                                 "wait 1",
                                 "give Restaurant1SoftCurrency 1e6"};
  for (int i = 0; i < 4; ++i) lines.insert(lines.end(), {"tap MealsBoard/Unlocked/BuyButton", "wait 0.5"});
  // Each further slot is bought, unlocks over its time and is tapped open, then filled.
  for (int slot = 4; slot < 8; ++slot) {
    const std::string name = "MealsBoard/Unlocked/MergeZone/Grid/Slot" + std::to_string(slot);
    lines.insert(lines.end(), {"tap " + name, "wait 300", "tap " + name, "wait 1", "give Restaurant1SoftCurrency 1e6",
                               "tap MealsBoard/Unlocked/BuyButton", "wait 2"});
  }
  return lines;
}

struct Part {
  int order;
  Rect bounds;
};

Object* Named(Object& o, const std::string& name) {
  for (const auto& child : o.Children()) {
    if (child->Name() == name) return child.get();
    if (Object* found = Named(*child, name)) return found;
  }
  return nullptr;
}

bool PartOf(Object& carrier, const std::string& name, Part& out) {
  Object* part = Named(carrier, name);
  auto* sprite = part && part->ActiveInHierarchy() ? part->GetComponent<SpriteRenderer>() : nullptr;
  if (!sprite || !sprite->DrawBounds(out.bounds)) return false;
  out.order = sprite->SortingOrder();
  return true;
}

TEST(Kitchen, ACookInTheRowBehindNeverCoversAFaceInFront) {
  PlaytestOptions options = test::ShippedOptions();
  options.app.seed = 1;
  options.utcMillis = 1772442000000;
  std::ostringstream out, err;
  Log::ResetErrorCount();
  {
    PlaytestRunner runner(options, out, err);
    for (const std::string& line : EightCooks()) ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
    Object* cooks = runner.App().GetEngine().Find("World/Kitchen/Cooks");
    ASSERT_TRUE(cooks);
    std::vector<Object*> standing;
    for (const auto& child : cooks->Children())
      if (child->ActiveInHierarchy() && Named(*child, "Face")) standing.push_back(child.get());
    ASSERT_EQ(standing.size(), 8u);
    int overlaps = 0;
    for (Object* front : standing)
      for (Object* back : standing) {
        // Standing higher up the floor is standing further back.
        if (back->Position().y <= front->Position().y + 0.5f) continue;
        Part face{}, part{};
        if (!PartOf(*front, "Face", face)) continue;
        for (const char* name : {"Torso", "Face", "Pan", "Dish"}) {
          if (!PartOf(*back, name, part) || !part.bounds.Overlaps(face.bounds)) continue;
          ++overlaps;
          EXPECT_LT(part.order, face.order)
              << back->Name() << "'s " << name << " is drawn over the face of " << front->Name() << " in front of him";
        }
      }
    EXPECT_GT(overlaps, 0) << "the rows never meet: nothing was looked at";
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

}  // namespace
