// The kitchen with eight cooks, four at the front stoves and four at the stoves behind them, in every restaurant and
// at the narrowest phone, today's common phone, the reference screen and the tablet, with the world scrolled past
// it: every cook stands whole between the meals board and the HUD's side buttons and on the screen, nothing of one
// cook is drawn over another's face or pan, and each stove keeps its shadow and steam with it, the steam rising only
// while a cook works there; the back line stands only with its cooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "game/production/world/WorldOnScreen.h"
#include "presentation/camera/VerticalDraggableCamera.h"

using namespace bw;
using test::Box;

namespace {

// From the restaurant's locked meals board: open it and fill the four open slots.
std::vector<std::string> FourCooks(int restaurant) {
  std::vector<std::string> lines{"wait-for MealsBoard/Locked/UnlockButton", "tap MealsBoard/Locked/UnlockButton",
                                 "wait 1", "give Restaurant" + std::to_string(restaurant) + "SoftCurrency 1e12"};
  for (int i = 0; i < 4; ++i) lines.insert(lines.end(), {"tap MealsBoard/Unlocked/BuyButton", "wait 0.5"});
  lines.push_back("wait 1");
  return lines;
}

// Then opens each further slot (its unlock runs out while the game is away) and fills it.
std::vector<std::string> FourMore(int restaurant) {
  const std::string coins = "give Restaurant" + std::to_string(restaurant) + "SoftCurrency 1e12";
  std::vector<std::string> lines;
  for (int slot = 4; slot < 8; ++slot) {
    const std::string name = "MealsBoard/Unlocked/MergeZone/Grid/Slot" + std::to_string(slot);
    lines.insert(lines.end(), {"tap " + name, "away 300", "wait 1", "tap " + name, "wait 1", coins,
                               "tap MealsBoard/Unlocked/BuyButton"});
  }
  lines.push_back("wait 2");
  return lines;
}

std::vector<std::string> Travel(int restaurant) {
  return {"give Restaurant" + std::to_string(restaurant) + "SoftCurrency 1e12", "wait-for Bridge/Sign/BuyButton",
          "tap Bridge/Sign/BuyButton", "wait 1", "tap NextRestaurantButton"};
}

Object* Named(Object& o, const std::string& name) {
  for (const auto& child : o.Children()) {
    if (child->Name() == name) return child.get();
    if (Object* found = Named(*child, name)) return found;
  }
  return nullptr;
}

struct Part {
  std::string name;
  int order;
  Box box;
};

struct Cook {
  std::string name;
  Box whole{};
  std::vector<Part> parts;
};

// Each standing cook's figure, pan and dish as drawn, and his gauge, on the reference screen.
std::vector<Cook> StandingCooks(Object& cooks, const Camera& camera) {
  std::vector<Cook> standing;
  for (const auto& child : cooks.Children()) {
    if (!child->ActiveInHierarchy() || !Named(*child, "Face")) continue;
    Cook cook{child->Name() + " at x " + std::to_string(child->Position().x), {}, {}};
    bool any = false;
    for (const char* name : {"Torso", "Face", "Pan", "Dish", "Bar"}) {
      Object* part = Named(*child, name);
      Rect r;
      if (!part || !test::DrawnBounds(*part, r)) continue;
      const Box box = test::OnScreen(camera, r);
      cook.whole = any ? cook.whole.Union(box) : box;
      any = true;
      if (const auto* sprite = part->GetComponent<SpriteRenderer>())
        cook.parts.push_back({name, sprite->SortingOrder(), box});
    }
    if (any) standing.push_back(cook);
  }
  return standing;
}

void CheckCooks(const std::vector<Cook>& cooks, const nlohmann::json& dump, const std::string& where) {
  std::vector<std::pair<std::string, Box>> clear;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path == "World/Boards/MealsBoard" || test::IsSideButton(path)) clear.push_back({path, test::BoxOf(o)});
  }
  for (const Cook& cook : cooks) {
    const Box& w = cook.whole;
    EXPECT_TRUE(w.x >= 0 && w.x + w.w <= 1080) << where << cook.name << " leaves the screen's side";
    for (const auto& [path, box] : clear)
      EXPECT_EQ(w.Overlap(box), 0) << where << cook.name << " stands under " << path;
    // Nothing of another cook over this one's face or pan.
    for (const Part& kept : cook.parts) {
      if (kept.name != "Face" && kept.name != "Pan") continue;
      for (const Cook& other : cooks) {
        if (&other == &cook) continue;
        for (const Part& part : other.parts)
          EXPECT_FALSE(part.order >= kept.order && part.box.Overlap(kept.box) > 0)
              << where << other.name << "'s " << part.name << " is drawn over the " << kept.name << " of " << cook.name;
      }
    }
  }
}

// The shadow under each stove and the steam over it, wherever the stove has been moved and shrunk to; the steam
// rises over the stoves that the first `working` cooks stand at and no others, and a back-line stove and its shadow
// stand only while a cook works there, so an idle back line takes no room from the front one.
void CheckStoves(Engine& engine, size_t working, const std::string& where) {
  Object* stoves = engine.Find("World/Kitchen/Stoves");
  Object* decor = engine.Find("World/Decor/Kitchen/Stoves");
  ASSERT_TRUE(stoves && decor);
  size_t seen = 0, on = 0;
  for (const auto& stove : stoves->Children()) {
    if (!stove->GetComponent<SpriteRenderer>()) continue;
    const std::string letter = stove->Name().substr(5);
    const size_t slot = static_cast<size_t>(letter[0] - 'A');
    ++seen;
    Object* under = decor->Find("StoveShadow" + letter);
    Object* steam = decor->Find("Steam" + letter);
    ASSERT_TRUE(under && steam) << where << stove->Name() << " has no shadow or no steam";
    EXPECT_EQ(stove->ActiveSelf(), slot < 4 || slot < working)
        << where << stove->Name() << " with " << working << " cooks";
    EXPECT_EQ(under->ActiveSelf(), stove->ActiveSelf()) << where << stove->Name() << "'s shadow";
    EXPECT_EQ(steam->ActiveSelf(), slot < working) << where << stove->Name() << "'s steam with " << working << " cooks";
    Rect s, shadow;
    if (!test::DrawnBounds(*stove, s)) continue;
    ++on;
    ASSERT_TRUE(test::DrawnBounds(*under, shadow));
    EXPECT_NEAR(shadow.Center().x, s.Center().x, s.Size().x / 4) << where << stove->Name() << "'s shadow";
    EXPECT_LT(shadow.Center().y, s.Center().y) << where << stove->Name() << "'s shadow";
    EXPECT_NEAR(steam->Position().x, s.Center().x, s.Size().x / 4) << where << stove->Name() << "'s steam";
    EXPECT_GT(steam->Position().y, s.Center().y) << where << stove->Name() << "'s steam";
  }
  EXPECT_EQ(seen, 8u) << where << "the kitchen has " << seen << " stoves";
  EXPECT_EQ(on, std::max<size_t>(4, std::min<size_t>(working, 8))) << where << on << " stoves stand";
}

// Scrolls the kitchen from the top of the screen to its foot and looks at each step.
void CheckKitchen(PlaytestRunner& runner, std::ostringstream& out, const std::string& where) {
  Engine& engine = runner.App().GetEngine();
  Camera* camera = Camera::Main(engine);
  Object* cooks = engine.Find("World/Kitchen/Cooks");
  ASSERT_TRUE(camera && cooks);
  auto* drag = camera->GetObject().GetComponent<VerticalDraggableCamera>();
  ASSERT_TRUE(drag);
  ASSERT_EQ(StandingCooks(*cooks, *camera).size(), 8u) << where;
  CheckStoves(engine, 8, where);
  const float kitchen = cooks->Parent()->Position().y, reach = camera->ViewRect().Size().y / 2;
  for (const float from : {-0.8f, -0.4f, 0.f, 0.4f, 0.8f}) {
    drag->MoveTo(kitchen + from * reach);
    ASSERT_TRUE(runner.Line("wait 0.5"));
    out.str("");
    ASSERT_TRUE(runner.Line("dump"));
    CheckCooks(StandingCooks(*cooks, *camera), nlohmann::json::parse(out.str()),
               where + "the kitchen " + std::to_string(from) + " of half a screen off the middle: ");
  }
}

class KitchenWithEightCooks : public testing::TestWithParam<glm::ivec2> {};

TEST_P(KitchenWithEightCooks, EveryCookStandsWholeAndUncoveredBesideTheBoardInEveryRestaurant) {
  PlaytestOptions options = test::ShippedOptions();
  options.app.seed = 1;
  options.utcMillis = 1772442000000;  // a Monday morning
  options.screen = GetParam();
  std::ostringstream out, err;
  Log::ResetErrorCount();
  {
    PlaytestRunner runner(options, out, err);
    std::vector<std::string> script{"wait-for TermsOfUse/AcceptButton", "tap TermsOfUse/AcceptButton"};
    for (int restaurant = 1; restaurant <= 3; ++restaurant) {
      const std::string where = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y) + " in restaurant " +
                                std::to_string(restaurant) + ": ";
      if (restaurant > 1) script = Travel(restaurant - 1);
      for (const std::string& line : FourCooks(restaurant)) script.push_back(line);
      for (const std::string& line : script) ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckStoves(runner.App().GetEngine(), 4, where);
      for (const std::string& line : FourMore(restaurant))
        ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckKitchen(runner, out, where);
    }
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// 9:21, 9:19.5, 9:16 and 3:4.
INSTANTIATE_TEST_SUITE_P(Shapes, KitchenWithEightCooks,
                         testing::Values(glm::ivec2{1080, 2520}, glm::ivec2{1080, 2340}, glm::ivec2{1080, 1920},
                                         glm::ivec2{1440, 1920}),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
