// The HUD's side buttons leave the world's boards, stock pills and yard readable: the world is scrolled from the road
// down to the yard in every restaurant, at the narrowest, the reference and the widest screen, and at each step, and
// in the frame after the camera jumps to a board as a tap does, no side button covers a stock pill, a waiter's face
// or carried pill, the kitchen's spice rail or what stands on it, a stove or any part of a cook, the road's parking
// bays, a board's or a building's own buttons, a building's name, more than a sliver of a board, more than a twentieth
// of the bay counter or of what stands on it, more than a tenth of a crate, the drum or the hand truck in the bay's
// yard, any of the dining room's tables, chairs, plates and seated guests (also with the camera stood at short steps
// through the dining room), or a time pill of the button above, nor (a moment after a jump, as the guests see it)
// more than a fifth of a seated guest's face; the first restaurant's boost runs, its bar inside the boost button. The
// deals keep their bobbing pictures inside their buttons and a margin above the travel bar, and the tickets that the
// shop and the wheel show over their veil keep clear of windows and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "game/production/world/WorldOnScreen.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/DiningGuest.h"

using namespace bw;

namespace {

using test::Box;
using test::BoxOf;
using test::IsSideButton;

bool EndsWith(const std::string& s, const std::string& end) { return s.ends_with(end); }

bool IsBoard(const std::string& path) {
  if (!path.starts_with("World/Boards/")) return false;
  const std::string rest = path.substr(13);
  return rest.find('/') == std::string::npos || EndsWith(rest, "/Tab");
}

// What must never be covered: the stock pills, what a waiter carries up the aisle, the boards' buy, upgrade and
// unlock buttons, and the yard's names and buttons.
bool IsKept(const std::string& path) {
  if (!path.starts_with("World/")) return false;
  for (const char* end : {"/Stock/Pill", "/Unlocked/BuyButton", "/Unlocked/UpgradeButton", "/Locked/UnlockButton"})
    if (EndsWith(path, end)) return true;
  if (path.starts_with("World/Dining/Staff/") && EndsWith(path, "/Carried/Pill")) return true;
  if (path.starts_with("World/Buildings/Yard/")) {
    const std::string part = path.substr(21);
    const auto slash = part.find('/');
    return slash != std::string::npos && part.find('/', slash + 1) == std::string::npos &&
           (EndsWith(part, "/Name") || EndsWith(part, "/Build") || EndsWith(part, "/Upgrade"));
  }
  return false;
}

std::string Where(const glm::ivec2& screen, const std::string& step) {
  return std::to_string(screen.x) + "x" + std::to_string(screen.y) + " " + step + ": ";
}

// The kitchen's stoves, its cooks, each whole with his pan and dish, the waiters' faces and the road's bays, which the
// dump leaves out as they are sprites, in reference pixels.
std::vector<std::pair<std::string, Box>> Sprites(Engine& engine) {
  std::vector<std::pair<std::string, Box>> parts;
  Camera* camera = Camera::Main(engine);
  if (!camera) return parts;
  const auto add = [&](const Object& o, const std::string& name) {
    Rect r;
    if (!o.IsRect() && test::DrawnBounds(o, r)) parts.push_back({name, test::OnScreen(*camera, r)});
  };
  // The spice rail and what stands on it, dressed by each restaurant.
  for (const char* part : {"Shelf", "Salt", "Jar", "Honey", "Garlic"})
    if (Object* o = engine.Find(std::string("World/Kitchen/") + part)) add(*o, std::string("the kitchen's ") + part);
  if (Object* stoves = engine.Find("World/Kitchen/Stoves"))
    for (const auto& stove : stoves->Children()) add(*stove, "the kitchen's " + stove->Name());
  if (Object* cooks = engine.Find("World/Kitchen/Cooks"))
    for (const auto& cook : cooks->Children())
      for (const char* part : {"Body/Torso", "Body/Face", "Pan", "Dish"})
        if (Object* o = cook->Find(part)) add(*o, std::string("a cook's ") + part);
  if (Object* staff = engine.Find("World/Dining/Staff"))
    for (const auto& waiter : staff->Children())
      if (Object* face = waiter->Find("Body/Face"); face && face->ActiveInHierarchy())
        add(*face, "the face of " + waiter->Name());
  // The road's parking bays, where the vehicles stop to load.
  if (Object* docks = engine.Find("World/Road/Waypoints/Docks")) add(*docks, "the road's parking bays");
  return parts;
}

// What may show a sliver behind a side button, and the share of it (in percent) that one button may cover.
struct Partly {
  std::string name;
  Box box;
  long percent;
};

// The faces of the guests seated at the dining room's tables, in reference pixels: a fifth of one may be hidden.
std::vector<Partly> SeatedFaces(Engine& engine) {
  std::vector<Partly> faces;
  Camera* camera = Camera::Main(engine);
  Object* dining = engine.Find("World/Decor/Dining");
  if (!camera || !dining) return faces;
  for (const auto& table : dining->Children())
    for (const auto& child : table->Children()) {
      const auto* guest = child->GetComponent<DiningGuest>();
      Object* face = child->Find("Figure/Face");
      Rect r;
      if (guest && guest->Seated() && face && test::DrawnBounds(*face, r))
        faces.push_back({"the face of " + table->Name() + "/" + child->Name(), test::OnScreen(*camera, r), 20});
    }
  return faces;
}

// The bay counter with what stands on it, the bell and the multiplier: a button may graze its end, no more.
std::vector<Partly> BayCounter(Engine& engine) {
  Camera* camera = Camera::Main(engine);
  if (!camera) return {};
  std::vector<Partly> parts;
  for (const char* path : {"World/Bay/Counter", "World/Bay/Bell", "World/Bay/Multiplier/Label"}) {
    Rect r;
    if (Object* o = engine.Find(path); o && test::DrawnBounds(*o, r))
      parts.push_back({path, test::OnScreen(*camera, r), 5});
  }
  return parts;
}

// The yard's crates, drum and hand truck in the bay: a button may hide a corner of one, no more.
std::vector<Partly> BayYard(Engine& engine) {
  Camera* camera = Camera::Main(engine);
  Object* yard = engine.Find("World/Decor/Bay/Yard");
  if (!camera || !yard) return {};
  std::vector<Partly> pieces;
  for (const auto& piece : yard->Children()) {
    Rect r;
    if (piece->Name() != "Shadow" && test::DrawnBounds(*piece, r))
      pieces.push_back({"World/Decor/Bay/Yard/" + piece->Name(), test::OnScreen(*camera, r), 10});
  }
  return pieces;
}

// The dining room's tables with their chairs, the plates on them and the guests seated there: none of it behind a
// button at all.
std::vector<Partly> DiningTables(Engine& engine) {
  Camera* camera = Camera::Main(engine);
  Object* dining = engine.Find("World/Decor/Dining");
  if (!camera || !dining) return {};
  std::vector<Partly> parts;
  const auto add = [&](const Object& o, const std::string& name) {
    Rect r;
    if (test::DrawnBounds(o, r)) parts.push_back({name, test::OnScreen(*camera, r), 0});
  };
  for (const auto& table : dining->Children()) {
    if (!table->Name().starts_with("Table")) continue;
    const std::string at = "World/Decor/Dining/" + table->Name() + "/";
    for (const char* piece : {"Top", "ChairL", "ChairR", "DishL", "DishR"})
      if (Object* o = table->Find(piece)) add(*o, at + piece);
    for (const auto& child : table->Children())
      if (const auto* guest = child->GetComponent<DiningGuest>(); guest && guest->Seated())
        for (const char* part : {"Figure/Body", "Figure/Face"})
          if (Object* o = child->Find(part)) add(*o, at + child->Name() + "/" + part);
  }
  return parts;
}

std::vector<Partly> operator+(std::vector<Partly> a, const std::vector<Partly>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// No side button over a kept part or much of a board; the deals well above the travel bar.
size_t CheckSideButtons(const nlohmann::json& dump, const std::string& where,
                        const std::vector<std::pair<std::string, Box>>& furniture,
                        const std::vector<Partly>& partly = {}) {
  std::vector<std::pair<std::string, Box>> buttons, boards, kept = furniture, deals, pills, dots, pictures;
  long travelTop = 1920;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    const Box box = BoxOf(o);
    if (IsSideButton(path)) buttons.push_back({path, box});
    if (IsSideButton(path) && path.find("Deals/SidePanel/Buttons/") != std::string::npos) deals.push_back({path, box});
    if (IsBoard(path)) boards.push_back({path, box});
    // A button's time pill hangs under it and its red dot over its top, both past the button's own box.
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && IsSideButton(path.substr(0, slash))) {
      if (path.ends_with("/Time")) pills.push_back({path, box});
      if (path.ends_with("/Badge")) dots.push_back({path, box});
    }
    // A deal's bobbing picture, which may rise past its button's top.
    if (const auto at = path.find("Deals/SidePanel/Buttons/"); at != std::string::npos && path.ends_with("/Picture"))
      pictures.push_back({path, box});
    if (IsKept(path)) kept.push_back({path, box});
    if (path.starts_with("Hud/RestaurantTravel/") && path.find('/', 21) == std::string::npos)
      travelTop = std::min(travelTop, box.y);
  }
  for (const auto& [button, b] : buttons) {
    long covered = 0;
    for (const auto& [board, r] : boards) covered += b.Overlap(r);
    // A button level with the gap between two rooms may graze a board's frame on either side.
    EXPECT_LE(covered, b.w * b.h / 3) << where << button << " covers " << covered << " of the boards' pixels";
    for (const auto& [pill, r] : kept) EXPECT_EQ(b.Overlap(r), 0) << where << button << " covers " << pill;
    // Half a guest or a counter behind a button reads as a fault: each shows whole, or near enough.
    for (const auto& [part, f, percent] : partly)
      EXPECT_LE(b.Overlap(f) * 100, f.w * f.h * percent)
          << where << button << " hides " << b.Overlap(f) * 100 / (f.w * f.h) << "% of " << part;
  }
  // Nothing of the next button down over a pill: neither its face, its dot nor its picture.
  for (const auto& [pill, p] : pills) {
    const std::string owner = pill.substr(0, pill.rfind('/') + 1);
    for (const auto* others : {&buttons, &dots, &pictures})
      for (const auto& [other, o] : *others)
        if (!other.starts_with(owner) && other + "/" != owner) {
          EXPECT_EQ(p.Overlap(o), 0) << where << other << " covers " << pill;
        }
  }
  // The boost's running bar inside the boost button's frame, not hanging past its edges.
  std::optional<Box> boost, bar;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.starts_with("Hud/") && EndsWith(path, "Boost/BoostButton")) boost = BoxOf(o);
    if (path.starts_with("Hud/") && EndsWith(path, "Boost/BoostButton/Active/Time")) bar = BoxOf(o);
  }
  if (boost && bar) {
    EXPECT_EQ(bar->Overlap(*boost), bar->w * bar->h) << where << "the boost's bar runs past the boost button";
  }
  // A deal's bobbing picture stays inside its own button, so it never reaches onto the button above.
  for (const auto& [picture, p] : pictures) {
    const std::string owner = picture.substr(0, picture.find("/Icon/"));
    for (const auto& [button, b] : buttons)
      if (button == owner) {
        EXPECT_TRUE(p.x >= b.x && p.y >= b.y && p.x + p.w <= b.x + b.w && p.y + p.h <= b.y + b.h)
            << where << picture << " reaches " << b.y - p.y << " pixels above its button";
      }
  }
  // Each side button with its dot and its time pill keeps a clear gap from every other one.
  std::vector<std::pair<std::string, Box>> shapes = buttons;
  for (auto& [button, b] : shapes)
    for (const auto* parts : {&pills, &dots})
      for (const auto& [part, r] : *parts)
        if (part.starts_with(button + "/")) b = b.Union(r);
  constexpr long gap = 8;
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size(); ++j) {
      const auto& [a, ab] = shapes[i];
      const auto& [b, bb] = shapes[j];
      if (a.starts_with(b + "/") || b.starts_with(a + "/")) continue;
      const Box grown{ab.x - gap, ab.y - gap, ab.w + 2 * gap, ab.h + 2 * gap};
      EXPECT_EQ(grown.Overlap(bb), 0) << where << a << " and " << b << " stand closer than " << gap << " pixels";
    }
  for (const auto& [deal, b] : deals)
    EXPECT_LE(b.y + b.h, travelTop - 60) << where << deal << " ends " << travelTop - b.y - b.h
                                         << " pixels above the travel bar";
  return buttons.size();
}

// The tickets' pill over a popup's veil: clear of the window and of every button still drawn under the veil.
void CheckTickets(const nlohmann::json& dump, const std::string& window, const std::string& where) {
  std::optional<Box> tickets, frame;
  std::vector<std::pair<std::string, Box>> buttons;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (EndsWith(path, "SpinWheel/Tickets")) tickets = BoxOf(o);
    if (EndsWith(path, window)) frame = BoxOf(o);
    if (path.starts_with("Hud/RestaurantTravel/") || path == "Hud/Shop/ShopButton") buttons.push_back({path, BoxOf(o)});
  }
  ASSERT_TRUE(tickets && frame) << where << "no tickets or no " << window;
  EXPECT_GE(tickets->y, frame->y + frame->h + 8) << where << "the tickets reach into " << window << "'s foot";
  for (const auto& [button, b] : buttons) EXPECT_EQ(tickets->Overlap(b), 0) << where << "the tickets cover " << button;
}

// Jumps the world camera to each board's buy button as a tap on it does, and looks in the very next frame, when the
// touch lands.
void CheckJumps(PlaytestRunner& runner, std::ostringstream& out, const glm::ivec2& screen, const std::string& step) {
  Engine& engine = runner.App().GetEngine();
  Camera* camera = Camera::Main(engine);
  auto* world = camera ? camera->GetObject().GetComponent<VerticalDraggableCamera>() : nullptr;
  ASSERT_TRUE(world);
  const float back = camera->GetObject().Position().y;
  for (const char* board : {"VehiclesBoard", "StaffBoard", "MealsBoard"}) {
    Object* target = engine.Find(std::string("World/Boards/") + board + "/Unlocked/BuyButton");
    if (!target || !target->ActiveInHierarchy()) continue;
    world->MoveTo(target->WorldBounds().Center().y);
    runner.Frames(1);
    out.str("");
    ASSERT_TRUE(runner.Line("dump"));
    const std::string where = Where(screen, step + " jumping to the " + board + "'s buy button");
    CheckSideButtons(nlohmann::json::parse(out.str()), where, Sprites(engine),
                     BayCounter(engine) + BayYard(engine) + DiningTables(engine));
    // The guests have a moment to see that a button now stands over their seats.
    runner.Frames(30);
    out.str("");
    ASSERT_TRUE(runner.Line("dump"));
    CheckSideButtons(nlohmann::json::parse(out.str()), where + "a moment later: ", Sprites(engine),
                     BayCounter(engine) + BayYard(engine) + DiningTables(engine) + SeatedFaces(engine));
  }
  world->MoveTo(back);
  runner.Frames(1);
}

// Stands the world camera at short steps from the bay counter down to the kitchen's wall, as a slow scroll would, and
// at each looks that no side button stands over a table, a chair, a plate or a seated guest.
void SweepTheDiningRoom(PlaytestRunner& runner, std::ostringstream& out, const glm::ivec2& screen) {
  Engine& engine = runner.App().GetEngine();
  Camera* camera = Camera::Main(engine);
  auto* world = camera ? camera->GetObject().GetComponent<VerticalDraggableCamera>() : nullptr;
  ASSERT_TRUE(world);
  const float back = camera->GetObject().Position().y;
  for (float y = 3.f; y >= -12.f; y -= 0.5f) {
    world->MoveTo(std::clamp(y, world->MinPosition(), world->MaxPosition()));
    // In the frame the camera lands, and once the side column has settled where it crosses.
    for (const int frames : {1, 30}) {
      runner.Frames(frames);
      out.str("");
      ASSERT_TRUE(runner.Line("dump"));
      const auto tables = DiningTables(engine);
      ASSERT_FALSE(tables.empty()) << Where(screen, "the dining room") << "no tables";
      const std::string where =
          Where(screen, "the camera at " + std::to_string(y) + " after " + std::to_string(frames) + " frames");
      for (const auto& o : nlohmann::json::parse(out.str())["objects"])
        if (const std::string path = o["path"]; IsSideButton(path))
          for (const auto& [part, box, percent] : tables) {
            EXPECT_EQ(BoxOf(o).Overlap(box), 0) << where << path << " stands over " << part;
          }
    }
  }
  world->MoveTo(back);
  runner.Frames(1);
}

// Plays the script a line at a time, and after each scroll looks at where the side buttons stand.
void Check(const glm::ivec2& screen, const std::vector<std::string>& script) {
  PlaytestOptions options = test::ShippedOptions();
  options.app.seed = 1;
  options.screen = screen;
  options.utcMillis = 1772442000000;  // a Monday morning
  std::ostringstream out, err;
  Log::ResetErrorCount();
  {
    PlaytestRunner runner(options, out, err);
    int steps = 0;
    size_t seen = 0;
    for (const std::string& line : script) {
      ASSERT_TRUE(runner.Line(line)) << screen.x << "x" << screen.y << ": " << line << ": " << runner.Error();
      if (line.starts_with("tap Shop/ShopButton") || line.starts_with("tap SpinWheelButton")) {
        out.str("");
        ASSERT_TRUE(runner.Line("wait 1.5"));
        ASSERT_TRUE(runner.Line("dump"));
        const bool shop = line.starts_with("tap Shop");
        CheckTickets(nlohmann::json::parse(out.str()), shop ? "ShopScreen/Window" : "SpinWheelScreen/Window",
                     Where(screen, line));
        ASSERT_TRUE(runner.Line("key back"));
        ASSERT_TRUE(runner.Line("wait 1"));
        continue;
      }
      if (line.starts_with("tap Bridge/")) SweepTheDiningRoom(runner, out, screen);
      if (!line.starts_with("swipe")) continue;
      out.str("");
      ASSERT_TRUE(runner.Line("wait 1.5"));
      ASSERT_TRUE(runner.Line("dump"));
      ++steps;
      const std::string step = "step " + std::to_string(steps);
      Engine& engine = runner.App().GetEngine();
      const auto counter = BayCounter(engine);
      EXPECT_FALSE(counter.empty()) << Where(screen, step) << "no bay counter";
      const auto yard = BayYard(engine);
      EXPECT_FALSE(yard.empty()) << Where(screen, step) << "no yard in the bay";
      const auto tables = DiningTables(engine);
      EXPECT_FALSE(tables.empty()) << Where(screen, step) << "no tables in the dining room";
      seen += CheckSideButtons(nlohmann::json::parse(out.str()), Where(screen, step), Sprites(engine),
                               counter + yard + tables + SeatedFaces(engine));
      CheckJumps(runner, out, screen, step);
    }
    EXPECT_GT(seen, 0u) << "no side buttons were seen";
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// Opens the first restaurant's three lines and comes back twice, so four deals are on offer; looks at the shop and
// the wheel; runs the first restaurant's boost; then in each restaurant buys the bridge and scrolls from the top of the
// world down to the yard in short steps, and travels on, to start a cook there for the guests.
std::vector<std::string> Script() {
  const std::string scroll =
      "wait-for Bridge/Sign/BuyButton\ntap Bridge/Sign/BuyButton\nwait 1\n"
      "swipe 540 400 540 1800\nswipe 540 400 540 1800\nswipe 540 400 540 1800\n"
      "swipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\n"
      "swipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\n"
      "swipe 540 1300 540 950\nswipe 540 1300 540 950\n";
  // A cook in the next restaurant's kitchen, so its guests come to the tables.
  const std::string travel =
      "wait 1\ntap NextRestaurantButton\nwait-for MealsBoard/Locked/UnlockButton\ntap MealsBoard/Locked/UnlockButton\n"
      "wait 1\ntap MealsBoard/Unlocked/BuyButton\nwait 12\n";
  const std::string fourCooks =
      "tap MealsBoard/Unlocked/BuyButton\nwait 0.5\ntap MealsBoard/Unlocked/BuyButton\nwait 0.5\n"
      "tap MealsBoard/Unlocked/BuyButton\nwait 2\n";
  const std::string comeBack = "restart 3600\nwait 3\nkey back\nwait 2\nkey back\nwait 2\n";
  const std::string boost =
      "tap Boost/BoostButton\nwait-for TemporaryBoostScreen/Window/Watch\ntap TemporaryBoostScreen/Window/Watch\n"
      "wait-for TestRewardedAdCard/Card/Window/Close\nwait 5\ntap TestRewardedAdCard/Card/Window/Close\n"
      "wait-for TemporaryBoostSuccess/Window/Tap\nwait 1\ntap TemporaryBoostSuccess/Window/Tap\nwait 1\n"
      "tap TemporaryBoostScreen/Window/Close\nwait 1\n";
  std::istringstream in(R"(wait-for TermsOfUse/AcceptButton
tap TermsOfUse/AcceptButton
wait-for MealsBoard/Locked/UnlockButton
tap MealsBoard/Locked/UnlockButton
wait 1
tap MealsBoard/Unlocked/BuyButton
wait-for StaffBoard/Locked/UnlockButton
wait 1
tap StaffBoard/Locked/UnlockButton
wait 1
tap StaffBoard/Unlocked/BuyButton
wait-for VehiclesBoard/Locked/UnlockButton
wait 1
tap VehiclesBoard/Locked/UnlockButton
wait 1
tap VehiclesBoard/Unlocked/BuyButton
wait 2
)" + comeBack + comeBack +
                        "tap Shop/ShopButton\ntap SpinWheelButton\n" + boost + "give Restaurant1SoftCurrency 60000\n" +
                        fourCooks + scroll + "give Restaurant1SoftCurrency 1e7\n" + travel +
                        "give Restaurant2SoftCurrency 9e6\n" + scroll + "give Restaurant2SoftCurrency 1e9\n" + travel +
                        "give Restaurant3SoftCurrency 2e9\n" + scroll);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SideButtons, LeaveTheBoardsAndPillsClearAtEveryScrollInEveryRestaurant) {
  const auto script = Script();
  for (const glm::ivec2 screen : std::array{glm::ivec2{823, 1920}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}})
    Check(screen, script);
}

}  // namespace
