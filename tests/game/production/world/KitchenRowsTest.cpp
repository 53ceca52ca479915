// The kitchen as it fills, with one, four, eight and twelve cooks, one line of four stoves at the front and each next
// four cooks at a line straight behind, in every restaurant and at the narrowest phone, today's common phone, the
// reference screen and the tablet, with the world scrolled past it: every cook stands whole between the meals board
// and the HUD's side buttons and on the screen, up to eight cooks at least as tall as the sketch draws them and twelve
// nearly so, nothing of one cook is drawn over another's face or pan, no rising amount prints over a face, and a stove
// stands only once its cook is hired (the first always), keeping its shadow and steam with it, the steam rising only
// while he works. When a hire changes the kitchen's fit, the cooks glide to their new size instead of jumping. The
// meals manager's corner shows from the fifth cook on in the first restaurant, and once twelve stand in the others:
// the cooks stand as tall beside it, and it stands whole, clear of them, of the board and of the side buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "framework/modules/ModulesManager.h"
#include "framework/modules/TutorialModule.h"
#include "framework/scenes/ScenesManager.h"
#include "game/production/world/WorldOnScreen.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/MergeableGeneratorIncomeEffectView.h"

using namespace bw;
using test::Box;

namespace {

constexpr const char* kBuy = "tap MealsBoard/Unlocked/BuyButton";

// From the restaurant's locked meals board: open it and hire the first cook.
std::vector<std::string> FirstCook(int restaurant) {
  return {"wait-for MealsBoard/Locked/UnlockButton",
          "tap MealsBoard/Locked/UnlockButton",
          "wait 1",
          "give Restaurant" + std::to_string(restaurant) + "SoftCurrency 1e12",
          kBuy,
          "wait 1.5"};
}

// Then fills the other three slots open from the start.
std::vector<std::string> ThreeMore() {
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i) lines.insert(lines.end(), {kBuy, "wait 0.5"});
  lines.push_back("wait 1");
  return lines;
}

// Then opens each of the next `count` slots (its unlock runs out while the game is away) and fills it, the last
// one's buy left out when `buyLast` is false.
std::vector<std::string> More(int restaurant, int first, int count = 4, bool buyLast = true) {
  const std::string coins = "give Restaurant" + std::to_string(restaurant) + "SoftCurrency 1e12";
  std::vector<std::string> lines;
  for (int slot = first; slot < first + count; ++slot) {
    const std::string name = "MealsBoard/Unlocked/MergeZone/Grid/Slot" + std::to_string(slot);
    lines.insert(lines.end(), {"tap " + name, "away 300", "wait 1", "tap " + name, "wait 1", coins, kBuy});
  }
  if (!buyLast) {
    lines.pop_back();
    return lines;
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

// Shows the meals manager's corner as the end of the upgrade tutorial does; the tutorials that would come next are
// done too, so that none holds the camera.
void ShowCorner(PlaytestRunner& runner, int restaurant) {
  ModulesManager* modules = runner.App().GetEngine().Service<ScenesManager>().CurrentModulesManager();
  ASSERT_TRUE(modules);
  for (const char* tutorial : {"ManagerTutorial", "TemporaryBoostTutorial", "UpgradeTutorial"}) {
    auto* module = modules->GetModule<TutorialModule>("Restaurant" + std::to_string(restaurant) + tutorial);
    ASSERT_TRUE(module) << tutorial;
    module->Complete();
  }
  ASSERT_TRUE(runner.Line("wait 1"));
}

constexpr const char* kCorner = "World/Managers/MealsManager/";

// The corner, while it shows, stands whole on the screen's width, clear of the board and of the side buttons.
void CheckCorner(const nlohmann::json& dump, bool inView, const std::string& where) {
  std::vector<std::pair<std::string, Box>> corner, clear;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    // A tutorial's arrow that points at it is placed on its own.
    if (path.starts_with(kCorner) && path.find("/TutorialArrow") == std::string::npos)
      corner.push_back({path, test::BoxOf(o)});
    if (path.starts_with("World/Boards/MealsBoard") || test::IsSideButton(path))
      clear.push_back({path, test::BoxOf(o)});
  }
  if (inView) {
    ASSERT_FALSE(corner.empty()) << where << "the meals manager's corner does not show";
  }
  for (const auto& [part, box] : corner) {
    EXPECT_TRUE(box.x >= 0 && box.x + box.w <= 1080) << where << part << " leaves the screen's side";
    for (const auto& [path, other] : clear)
      EXPECT_EQ(box.Overlap(other), 0) << where << part << " stands under " << path;
  }
}

void CheckCooks(const std::vector<Cook>& cooks, const nlohmann::json& dump, const std::string& where) {
  std::vector<std::pair<std::string, Box>> clear;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path == "World/Boards/MealsBoard" || test::IsSideButton(path) ||
        (path.starts_with(kCorner) && path.find("/TutorialArrow") == std::string::npos))
      clear.push_back({path, test::BoxOf(o)});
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
// rises over the stoves that the first `working` cooks stand at and no others, and a stove past the first and its
// shadow stand only while a cook works there, so idle stoves take no room from the cooks.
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
    EXPECT_EQ(stove->ActiveSelf(), slot == 0 || slot < working)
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
  EXPECT_EQ(seen, 12u) << where << "the kitchen has " << seen << " stoves";
  EXPECT_EQ(on, std::max<size_t>(1, std::min<size_t>(working, 12))) << where << on << " stoves stand";
}

// The sketch draws a cook from his hat to his apron about 130 to 140 pixels tall on a screen 1080 wide; three lines
// of cooks under the rail stand nearly that tall.
constexpr float kSketchCookHeight = 130;
constexpr float kThreeLinesCookHeight = 125;

// Heights in pixels of a screen 1080 wide: the reference screen is stretched over the window's shape.
void CheckHeights(const std::vector<Cook>& cooks, glm::ivec2 screen, const std::string& where,
                  float least = kSketchCookHeight) {
  const float toWidth = static_cast<float>(screen.y) / 1920.f * 1080.f / static_cast<float>(screen.x);
  for (const Cook& cook : cooks) {
    std::optional<Box> figure;
    for (const Part& part : cook.parts)
      if (part.name == "Face" || part.name == "Torso") figure = figure ? figure->Union(part.box) : part.box;
    ASSERT_TRUE(figure) << where << cook.name << " has no figure";
    const float tall = static_cast<float>(figure->h) * toWidth;
    EXPECT_GE(tall, least) << where << cook.name << " stands " << tall << " pixels tall";
  }
}

// The amounts rising from the cooks print over no cook's face, pass under none of the HUD's side buttons and never
// climb onto the spice rail, over three seconds of drops.
void CheckFloats(PlaytestRunner& runner, std::ostringstream& out, const std::vector<Cook>& cooks,
                 const std::string& where) {
  out.str("");
  ASSERT_TRUE(runner.Line("dump"));
  std::vector<std::pair<std::string, Box>> buttons;
  const nlohmann::json dump = nlohmann::json::parse(out.str());
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (test::IsSideButton(path)) buttons.push_back({path, test::BoxOf(o)});
  }
  ASSERT_FALSE(buttons.empty()) << where << "no side buttons";
  Engine& engine = runner.App().GetEngine();
  Camera* camera = Camera::Main(engine);
  Object* pool = engine.Find("World/Kitchen/CookIncome");
  Object* shelf = engine.Find("World/Kitchen/Shelf");
  Rect rail;
  ASSERT_TRUE(camera && pool && shelf && test::DrawnBounds(*shelf, rail));
  std::vector<MergeableGeneratorIncomeEffectPanel*> floats;
  for (int frame = 0; frame < 30; ++frame) {
    ASSERT_TRUE(runner.Line("wait 0.1"));
    floats.clear();
    pool->GetComponentsInChildren(floats);
    for (const auto* panel : floats) {
      if (!panel->GetObject().ActiveInHierarchy() || !panel->Rising()) continue;
      const Rect world = panel->TextWorldRect();
      EXPECT_LE(world.max.y, rail.min.y + 1e-3f) << where << "an amount rising from the kitchen reaches onto the rail";
      const Box text = test::OnScreen(*camera, world);
      for (const auto& [path, box] : buttons)
        EXPECT_EQ(text.Overlap(box), 0) << where << "an amount rising from the kitchen passes under " << path;
      for (const Cook& cook : cooks)
        for (const Part& part : cook.parts)
          EXPECT_FALSE(part.name == "Face" && part.box.Overlap(text) > 0)
              << where << "an amount rising from the kitchen prints over the face of " << cook.name << " at y "
              << part.box.y << ", the amount at y " << text.y << " x " << text.x << " " << text.w << "x" << text.h;
    }
  }
}

// With up to four cooks: each as tall as the sketch draws him, a lone one at his full size, his stove and no others
// standing, his amounts clear of the faces.
void CheckFew(PlaytestRunner& runner, std::ostringstream& out, size_t working, glm::ivec2 screen,
              const std::string& where) {
  Engine& engine = runner.App().GetEngine();
  Camera* camera = Camera::Main(engine);
  Object* cooks = engine.Find("World/Kitchen/Cooks");
  ASSERT_TRUE(camera && cooks);
  CheckStoves(engine, working, where);
  const std::vector<Cook> standing = StandingCooks(*cooks, *camera);
  ASSERT_EQ(standing.size(), working) << where;
  CheckHeights(standing, screen, where);
  // A cook with room beside him stands at his full size, as the sketch's do; four side by side may close up.
  if (working < 4) {
    EXPECT_GE(cooks->LocalScale().x, 0.95f) << where << "the cooks stand at " << cooks->LocalScale().x;
  }
  CheckFloats(runner, out, standing, where);
}

// Scrolls the kitchen from the top of the screen to its foot and looks at each step; the cooks stand as tall as
// the room under the rail allows, sinking toward the pass rather than shrinking.
void CheckKitchen(PlaytestRunner& runner, std::ostringstream& out, size_t working, glm::ivec2 screen,
                  const std::string& where, bool corner = false) {
  Engine& engine = runner.App().GetEngine();
  Camera* camera = Camera::Main(engine);
  Object* cooks = engine.Find("World/Kitchen/Cooks");
  ASSERT_TRUE(camera && cooks);
  auto* drag = camera->GetObject().GetComponent<VerticalDraggableCamera>();
  ASSERT_TRUE(drag);
  ASSERT_EQ(StandingCooks(*cooks, *camera).size(), working) << where;
  CheckHeights(StandingCooks(*cooks, *camera), screen, where, working > 8 ? kThreeLinesCookHeight : kSketchCookHeight);
  CheckStoves(engine, working, where);
  const float kitchen = cooks->Parent()->Position().y, reach = camera->ViewRect().Size().y / 2;
  for (const float from : {-0.8f, -0.4f, 0.f, 0.4f, 0.8f}) {
    drag->MoveTo(kitchen + from * reach);
    ASSERT_TRUE(runner.Line("wait 0.5"));
    out.str("");
    ASSERT_TRUE(runner.Line("dump"));
    const std::string at = where + "the kitchen " + std::to_string(from) + " of half a screen off the middle: ";
    const std::vector<Cook> standing = StandingCooks(*cooks, *camera);
    const nlohmann::json dump = nlohmann::json::parse(out.str());
    CheckCooks(standing, dump, at);
    if (corner) CheckCorner(dump, from == 0.f, at);
    CheckFloats(runner, out, standing, at);
  }
}

// The hire that brings a third line shrinks the cooks, or where the room below lets them, sinks them: over the next
// frames they pass through sizes (or heights) between the two, each step on from the last, and stand at the new fit
// within a third of a second, not in one jump.
void CheckGlide(PlaytestRunner& runner, const std::string& where) {
  Object* cooks = runner.App().GetEngine().Find("World/Kitchen/Cooks");
  ASSERT_TRUE(cooks);
  const glm::vec2 before{cooks->LocalScale().x, cooks->Position().y};
  std::vector<glm::vec2> fits;
  ASSERT_TRUE(runner.Line(kBuy));
  for (int frame = 0; frame < 40; ++frame) {
    ASSERT_TRUE(runner.Line("wait 0.016"));
    fits.push_back({cooks->LocalScale().x, cooks->Position().y});
  }
  // Whichever the refit changed: the size when they shrink, else how high they stand.
  const int k = fits.back().x < before.x - 0.02f ? 0 : 1;
  const char* what = k == 0 ? "size" : "height";
  const float from = before[k], after = fits.back()[k];
  ASSERT_LT(after, from - (k == 0 ? 0.02f : 0.05f)) << where << "the third line neither shrinks nor sinks the cooks";
  int between = 0, settled = -1;
  for (size_t i = 0; i < fits.size(); ++i) {
    const float seen = fits[i][k];
    EXPECT_LE(seen, i ? fits[i - 1][k] : from) << where << "the cooks' " << what << " goes back at frame " << i;
    if (seen < from - 1e-4f && seen > after + 1e-4f) ++between;
    if (settled < 0 && seen == after) settled = static_cast<int>(i);
  }
  EXPECT_GE(between, 5) << where << "the cooks jump to their new " << what;
  EXPECT_LE(settled, 20) << where << "the cooks take " << settled << " frames to reach their new " << what;
}

class KitchenAsItFills : public testing::TestWithParam<glm::ivec2> {};

TEST_P(KitchenAsItFills, EveryCookStandsWholeUncoveredAndAtTheSketchsSizeBesideTheBoardInEveryRestaurant) {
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
      for (const std::string& line : FirstCook(restaurant)) script.push_back(line);
      for (const std::string& line : script) ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckFew(runner, out, 1, GetParam(), where + "1 cook: ");
      for (const std::string& line : ThreeMore()) ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckFew(runner, out, 4, GetParam(), where + "4 cooks: ");
      const bool corner = restaurant == 1;
      if (corner) ShowCorner(runner, restaurant);
      for (const std::string& line : More(restaurant, 4))
        ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckKitchen(runner, out, 8, GetParam(), where + "8 cooks: ", corner);
      for (const std::string& line : More(restaurant, 8, 1, false))
        ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckGlide(runner, where + "the ninth cook: ");
      for (const std::string& line : More(restaurant, 9, 3))
        ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
      CheckKitchen(runner, out, 12, GetParam(), where + "12 cooks: ", corner);
      if (!corner) {
        ShowCorner(runner, restaurant);
        CheckKitchen(runner, out, 12, GetParam(), where + "12 cooks, the corner shown: ", true);
      }
    }
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// 9:21, 9:19.5, 9:16 and 3:4.
INSTANTIATE_TEST_SUITE_P(Shapes, KitchenAsItFills,
                         testing::Values(glm::ivec2{1080, 2520}, glm::ivec2{1080, 2340}, glm::ivec2{1080, 1920},
                                         glm::ivec2{1440, 1920}),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
