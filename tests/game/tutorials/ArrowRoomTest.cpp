// Where an arrow and its word stand in the shipped game, through the season's tutorial played with real taps: at
// each stop the arrow's picture and word lie on screen and clear of the neighbour they used to cover and of every
// face in the world, and inside the frame of the popup window they stand in, in either language; in the README's
// scene, chosen again, off a guest come to stand where the word was; a manager's word, where the corners are
// crowded on a narrow phone, off its button's badge, the deals and the stock; a manager's arrow shown again when
// the world jumps back to its corner, off the HUD's buttons and its card, and staying put; and the deliveries
// manager's word, outline and all, off its corner's card and its board's frame.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <glm/common.hpp>
#include <optional>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "platform/TempFolder.h"
#include "presentation/buttons/Button.h"
#include "tutorials/view/ArrowFace.h"
#include "tutorials/view/ArrowRoom.h"
#include "tutorials/view/TutorialArrow.h"

using namespace bw;

namespace {

const std::filesystem::path kTests = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests";

Rect Reference(const Camera& camera, const Object& object, Rect local) {
  const glm::vec2 corners[4] = {local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
  Rect out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const glm::vec2& c : corners) {
    const glm::vec2 r = camera.WorldToReference(object.LocalToWorld().Apply(c));
    out.min = glm::min(out.min, r);
    out.max = glm::max(out.max, r);
  }
  return out;
}

// What the player sees of an object: its text's characters with their outline, or else its rectangle.
Rect Drawn(const Camera& camera, Object& object) {
  Text* text = object.GetComponent<Text>();
  return Reference(camera, object, text && text->CharacterCount() > 0 ? text->InkBounds() : object.LocalRect());
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Show(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y << "]";
  return s.str();
}

// The arrow's parts: a picture for each side it may stand on, and its word.
constexpr const char* kParts[] = {"Bob/Picture", "Bob/Side", "Bob/Up", "Bob/RightSide", "Bob/Label"};
using Boxes = std::vector<std::pair<std::string, Rect>>;

// The faces of the guests at their tables, of the waiters and of the cooks, on the reference screen.
Boxes Faces(Engine& engine, const Camera& camera) {
  Boxes faces;
  for (const char* end : {"Figure/Face", "Body/Face"})
    for (Object* face : engine.FindAll(end)) {
      auto* sprite = face->GetComponent<SpriteRenderer>();
      Rect world;
      if (sprite && sprite->IsActiveAndEnabled() && sprite->GetSprite() && sprite->DrawBounds(world))
        faces.push_back({face->Path(), Rect{camera.WorldToReference({world.min.x, world.max.y}),
                                            camera.WorldToReference({world.max.x, world.min.y})}});
    }
  return faces;
}

// Neither the arrow's picture nor its word over a face.
void ExpectClearOfFaces(Engine& engine, Object& arrow, const std::string& where) {
  const Camera& camera = *Camera::Main(engine);
  const auto faces = Faces(engine, camera);
  for (const char* part : kParts) {
    Object* piece = arrow.Find(part);
    if (!piece || !piece->ActiveInHierarchy()) continue;
    const Rect drawn = Drawn(camera, *piece);
    for (const auto& [face, r] : faces)
      EXPECT_FALSE(Overlap(drawn, r)) << where << ": " << arrow.Path() << "/" << part << " " << Show(drawn)
                                      << " covers " << face << " " << Show(r);
  }
}

// Each part the arrow shows lies whole on the screen and off every box.
void ExpectOnScreenAndClear(const Camera& camera, Object& arrow, const Boxes& boxes, const std::string& where) {
  for (const char* part : kParts) {
    Object* piece = arrow.Find(part);
    if (!piece || !piece->ActiveInHierarchy()) continue;
    const Rect drawn = Drawn(camera, *piece);
    EXPECT_TRUE(drawn.min.x >= 0 && drawn.min.y >= 0 && drawn.max.x <= kReferenceScreen.x &&
                drawn.max.y <= kReferenceScreen.y)
        << where << ": " << part << " " << Show(drawn) << " leaves the screen";
    for (const auto& [box, r] : boxes)
      EXPECT_FALSE(Overlap(drawn, r)) << where << ": " << part << " " << Show(drawn) << " covers " << box << " "
                                      << Show(r);
  }
}

// Every button of the HUD a touch could reach, where it shows.
Boxes HudButtons(Engine& engine, const Camera& camera) {
  Boxes buttons;
  std::function<void(Object&)> collect = [&](Object& o) {
    if (!o.ActiveInHierarchy() || o.GroupAlpha() <= 0) return;
    if (o.IsRect() && (PointerEvents::HasHandler<presentation::Button>(o) || PointerEvents::HasHandler<bw::Button>(o)))
      buttons.push_back({o.Path(), Drawn(camera, o)});
    for (auto& child : o.Children()) collect(*child);
  };
  for (Object* hud : engine.FindAll("Hud"))
    if (!hud->Parent()) collect(*hud);
  return buttons;
}

// Plays the screenshot walk, as the sheet plays it, from the first start up to its shot of that name.
void WalkTo(PlaytestRunner& runner, const std::string& shot) {
  std::ifstream walk(kTests.parent_path() / "scripts/screenshots");
  std::string line;
  while (std::getline(walk, line) && line != "walk() {") {
  }
  std::getline(walk, line);  // the here-document's opening
  while (std::getline(walk, line) && line != "shot " + shot) {
    if (line.starts_with("shot ")) continue;
    ASSERT_NE(line, "EOF") << "the walk no longer reaches " << shot;
    ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  }
}

// A first start on the given screen in the given language, walked up to the shot, then looked at; nothing the walk
// does may log an error.
void LookAfterTheWalk(glm::ivec2 screen, const std::string& language, const std::string& shot,
                      const std::function<void(PlaytestRunner&, const std::string& where)>& look) {
  test::TempFolder data;
  PlaytestOptions options = test::ShippedOptions(data.Path());
  options.utcMillis = *ParseDate("2026-03-02T09:00:00");
  options.screen = screen;
  std::ostringstream out, err;
  Log::ResetErrorCount();
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(runner.Line("language " + language)) << runner.Error();
  WalkTo(runner, shot);
  if (::testing::Test::HasFatalFailure()) return;
  look(runner, language + " " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

struct Stop {
  const char* after;      // the script's line after which to look
  const char* arrow;      // the arrow's path's end
  const char* neighbour;  // what it covered before it chose its side
  bool picture;           // the picture covered it too, not only the word
  const char* window;     // the popup window whose frame the arrow keeps inside, if any
};

// The popup frame's wood rim and ink line, as its picture draws them, in reference pixels.
constexpr float kFrameRim = 26;

// In the order the script reaches them.
const Stop kStops[] = {
    {"expect SpinWheel/SpinWheelButton/TutorialArrow Tap!", "SpinWheel/SpinWheelButton/TutorialArrow",
     "StaffManager/Panel/Manager/Timed/Ring", false, nullptr},
    {"expect Seasons/SeasonButton/TutorialArrow Tap!", "Seasons/SeasonButton/TutorialArrow",
     "VehiclesManager/Panel/Open", false, nullptr},
    {"expect RunnerEnterScreen/Window/Play/TutorialArrow Tap!", "RunnerEnterScreen/Window/Play/TutorialArrow",
     "RunnerEnterScreen/Window/Energy", true, "RunnerEnterScreen/Window"},
    {"expect EventGames/Content/Game0/TutorialArrow Tap!", "EventGames/Content/Game0/TutorialArrow", "Tier0/Free", true,
     "SeasonEventScreen/Window"},
};

// The shipped game with the runner's test content, on the morning the season tutorial's script starts from.
PlaytestOptions SeasonTutorialOptions(const std::filesystem::path& data, glm::ivec2 screen) {
  PlaytestOptions options = test::ShippedOptions(data);
  options.app.testContentDir = kTests / "play/runner/content";
  options.utcMillis = *ParseDate("2026-03-01T09:00:00");
  options.screen = screen;
  return options;
}

void PlayAndLook(glm::ivec2 screen, const std::string& language = "English") {
  test::TempFolder data;
  const PlaytestOptions options = SeasonTutorialOptions(data.Path(), screen);
  std::ostringstream out, err;
  Log::ResetErrorCount();
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(runner.Line("language " + language)) << runner.Error();
  // The script's words are English, and which manager's corner wears the pointer is the one in view on the usual
  // screen: elsewhere only its taps are played, and its stops are found by their lines.
  const bool english = language == "English" && screen.x >= 1080;

  std::ifstream script(kTests / "play/season-runner/season-tutorial.play");
  std::string line;
  size_t next = 0;
  while (next < std::size(kStops) && std::getline(script, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (english || !line.starts_with("expect ")) {
      ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
    }
    const Stop& stop = kStops[next];
    if (line != stop.after) continue;
    ++next;
    // Asked for at each stop: the script's restart makes a new game, and with it a new engine.
    Engine& engine = runner.App().GetEngine();
    auto arrows = engine.FindAll(stop.arrow);
    auto neighbours = engine.FindAll(stop.neighbour);
    ASSERT_EQ(arrows.size(), 1u) << stop.arrow;
    ASSERT_EQ(neighbours.size(), 1u) << stop.neighbour;
    const Camera& camera = *Camera::Main(engine);
    const Rect other = Drawn(camera, *neighbours[0]);
    std::optional<Rect> inside;
    if (stop.window) {
      auto windows = engine.FindAll(stop.window);
      ASSERT_EQ(windows.size(), 1u) << stop.window;
      const Rect frame = Drawn(camera, *windows[0]);
      inside = Rect{frame.min + glm::vec2(kFrameRim), frame.max - glm::vec2(kFrameRim)};
    }
    // The picture the arrow shows for its side, and its word.
    for (const char* part : kParts) {
      Object* piece = arrows[0]->Find(part);
      if (!piece || !piece->ActiveInHierarchy()) continue;
      const Rect drawn = Drawn(camera, *piece);
      const bool word = std::string(part) == "Bob/Label";
      EXPECT_FALSE((word || stop.picture) && Overlap(drawn, other))
          << stop.arrow << "/" << part << " " << Show(drawn) << " covers " << stop.neighbour << " " << Show(other);
      EXPECT_TRUE(drawn.min.x >= 0 && drawn.min.y >= 0 && drawn.max.x <= kReferenceScreen.x &&
                  drawn.max.y <= kReferenceScreen.y)
          << stop.arrow << "/" << part << " " << Show(drawn) << " leaves the screen";
      EXPECT_TRUE(!inside || (drawn.min.x >= inside->min.x && drawn.min.y >= inside->min.y &&
                              drawn.max.x <= inside->max.x && drawn.max.y <= inside->max.y))
          << language << " " << screen.x << "x" << screen.y << ": " << stop.arrow << "/" << part << " " << Show(drawn)
          << " runs past the frame of " << stop.window << " " << Show(*inside);
    }
    ExpectClearOfFaces(engine, *arrows[0], language + " " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
  }
  EXPECT_EQ(next, std::size(kStops)) << "the script ended before every stop";
  Log::ResetErrorCount();
}

// The managers' arrow on the narrowest phone, with the bridge built and the world scrolled to its foot, where it stands
// by a corner in view with the kitchen's stock pill and the HUD's column of deals, and the button wears its badge.
void LookAtTheManagersCorner(const std::string& language) {
  test::TempFolder data;
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
  options.app.dataDir = data.Path();
  options.app.testContentDir = kTests / "play/runner/content";
  options.utcMillis = *ParseDate("2026-03-01T09:00:00");
  options.screen = {823, 1920};
  std::ostringstream out, err;
  Log::ResetErrorCount();
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(runner.Line("language " + language)) << runner.Error();
  std::ifstream script(kTests / "play/season-runner/season-tutorial.play");
  std::string line;
  while (std::getline(script, line) && line != "expect VehiclesManager/Panel/Open/TutorialArrow Tap!") {
    if (line.empty() || line[0] == '#' || (language != "English" && line.starts_with("expect "))) continue;
    ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  }
  for (const char* more : {"give Restaurant1SoftCurrency 60000", "wait 1", "tap Bridge/Sign/BuyButton", "wait 3",
                           "swipe 720 1800 720 900", "wait 3"})
    ASSERT_TRUE(runner.Line(more)) << more << ": " << runner.Error();
  Engine& engine = runner.App().GetEngine();
  const Camera& camera = *Camera::Main(engine);
  auto arrows = engine.FindAll("Panel/Open/TutorialArrow");
  std::erase_if(arrows, [](Object* o) { return !o->Path().starts_with("World/Managers/"); });
  ASSERT_EQ(arrows.size(), 1u);
  const std::string corner = arrows[0]->Parent()->Path();
  for (const std::string& neighbour :
       {corner + "/Chest", std::string("IncomeDealDealButton/Time"), std::string("Kitchen/Pass/Stock/Pill")}) {
    auto found = engine.FindAll(neighbour);
    ASSERT_EQ(found.size(), 1u) << neighbour;
    const Rect other = Drawn(camera, *found[0]);
    for (const char* part : kParts) {
      Object* piece = arrows[0]->Find(part);
      if (!piece || !piece->ActiveInHierarchy()) continue;
      // The picture points at its button and may touch the button's own badge; the word keeps off it.
      const bool own = neighbour.starts_with(corner);
      if (own && std::string(part) != "Bob/Label") continue;
      const Rect drawn = Drawn(camera, *piece);
      EXPECT_FALSE(Overlap(drawn, other))
          << language << ": " << part << " " << Show(drawn) << " covers " << neighbour << " " << Show(other);
    }
  }
  Log::ResetErrorCount();
}

// Which of the arrow's pictures shows, and where its word stands beside it (both bob together).
std::string PlaceOf(const Camera& camera, Object& arrow) {
  Object* word = arrow.Find("Bob/Label");
  for (const char* part : kParts)
    if (Object* piece = arrow.Find(part); piece && piece != word && piece->ActiveInHierarchy()) {
      const glm::ivec2 offset(glm::round(Drawn(camera, *word).min - Drawn(camera, *piece).min));
      return std::string(part) + " word at " + std::to_string(offset.x) + "," + std::to_string(offset.y);
    }
  return "nothing";
}

// The screenshot walk, as the sheet plays it, from the first start until the item's info over the kitchen: by then the
// world has scrolled away from the staff manager's corner and jumped back to it with the tap on the kitchen's slot,
// and the corner's arrow shows again. Its picture and word stay on the screen and off every button of the HUD, whose
// side column stands by the corner on a narrow phone; the word neither touches the picture nor lies on the corner's
// card, where it would read as the empty seat's caption; and the arrow keeps its place while the kitchen works on.
void LookAtTheStaffCorner(Engine& engine, PlaytestRunner& runner, const std::string& where) {
  const Camera& camera = *Camera::Main(engine);
  auto arrows = engine.FindAll("StaffManager/Panel/Open/TutorialArrow");
  ASSERT_EQ(arrows.size(), 1u);
  const Boxes buttons = HudButtons(engine, camera);
  ASSERT_FALSE(buttons.empty());
  ExpectOnScreenAndClear(camera, *arrows[0], buttons, where);
  // The word keeps a gap from its picture, and stands wholly on the corner's plinth or wholly off it.
  Object* word = arrows[0]->Find("Bob/Label");
  Object* plinth = engine.Find("StaffManager/Panel/Plinth");
  ASSERT_TRUE(word && word->ActiveInHierarchy() && plinth);
  const Rect label = Drawn(camera, *word);
  for (const char* part : {"Bob/Picture", "Bob/Side", "Bob/Up", "Bob/RightSide"}) {
    Object* picture = arrows[0]->Find(part);
    if (!picture || !picture->ActiveInHierarchy()) continue;
    const Rect p = Drawn(camera, *picture);
    const Rect near{p.min - glm::vec2(6), p.max + glm::vec2(6)};
    EXPECT_FALSE(Overlap(label, near)) << where << ": the word " << Show(label) << " touches its picture " << Show(p);
  }
  const Rect card = Drawn(camera, *plinth);
  EXPECT_FALSE(Overlap(label, card)) << where << ": the word " << Show(label) << " lies on the corner's card "
                                     << Show(card);
  // Measured again as the cooks work and the waiters walk, the place stays: the word does not hop about.
  const std::string place = PlaceOf(camera, *arrows[0]);
  for (int check = 0; check < 12; ++check) {
    runner.Frames(15);
    EXPECT_EQ(PlaceOf(camera, *arrows[0]), place) << where << " after " << (check + 1) * 15 << " frames";
  }
}

void LookAtTheStaffCornerAfterTheWalk(glm::ivec2 screen, const std::string& language) {
  LookAfterTheWalk(screen, language, "item-info", [](PlaytestRunner& runner, const std::string& where) {
    ASSERT_TRUE(runner.Line("wait 0.5")) << runner.Error();
    LookAtTheStaffCorner(runner.App().GetEngine(), runner, where);
  });
}

// The README's scene, the diner some minutes in with the staff manager's arrow out, and a guest come to stand where
// the arrow's word is: the place chosen again, and taken as the tutorials' view takes it, keeps the arrow's picture
// and word off the guest's face, and off every other.
void MakeWayForAGuest(const std::string& language) {
  test::TempFolder data;
  PlaytestOptions options = test::ShippedOptions(data.Path());
  std::ostringstream out, err;
  Log::ResetErrorCount();
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(runner.Line("language " + language)) << runner.Error();
  std::ifstream script(kTests.parent_path() / "docs/screenshot.play");
  std::string line;
  while (std::getline(script, line)) {
    if (line.empty() || line[0] == '#' || line.starts_with("screenshot ")) continue;
    ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  }
  Engine& engine = runner.App().GetEngine();
  auto arrows = engine.FindAll("TutorialArrow");
  std::erase_if(arrows, [](Object* o) { return !o->Path().starts_with("World/"); });
  ASSERT_EQ(arrows.size(), 1u) << "no arrow, or more than one, is out in the README's scene";
  Object* word = arrows[0]->Find("Bob/Label");
  auto* arrow = arrows[0]->GetComponent<TutorialArrow>();
  auto faces = engine.FindAll("Figure/Face");
  auto rooms = engine.FindAll("Decor/Dining");
  ASSERT_TRUE(word && word->ActiveInHierarchy() && arrow && !faces.empty() && rooms.size() == 1u);
  // A guest's face, its middle on the word's.
  Object* face = rooms[0]->CreateChild("Visitor")->CreateChild("Figure")->CreateChild("Face");
  auto& picture = face->AddComponent<SpriteRenderer>();
  picture.SetSprite(faces[0]->GetComponent<SpriteRenderer>()->GetSprite());
  picture.SetSortingOrder(-25);
  face->AddComponent<ArrowFace>();  // as the seated guests' faces are marked
  face->SetPosition({word->WorldBounds().Center(), 0});
  Rect drawn;
  ASSERT_TRUE(picture.DrawBounds(drawn));
  face->SetPosition({word->WorldBounds().Center() * 2.f - drawn.Center(), 0});
  Object& target = *arrows[0]->Parent();
  const ArrowRoom::Place place = ArrowRoom().Choose(engine, *arrow, target, arrow->Side());
  const glm::vec2 anchor = ArrowRoom::Anchor(target, place.side);
  arrows[0]->SetLocalPosition({anchor.x, anchor.y, 0});
  arrow->Face(place.side, place.label);
  ASSERT_TRUE(runner.Line("wait 0.1")) << runner.Error();
  ExpectClearOfFaces(engine, *arrows[0], language);
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// The wheel's arrow, beside the HUD's column, while the kitchen fills up to eight cooks under it: once they stand
// still the arrow and its word keep off their faces, on the screen and clear of the side buttons and the board.
void FillTheKitchenBesideTheWheel(glm::ivec2 screen) {
  test::TempFolder data;
  const PlaytestOptions options = SeasonTutorialOptions(data.Path(), screen);
  std::ostringstream out, err;
  Log::ResetErrorCount();
  PlaytestRunner runner(options, out, err);
  std::ifstream script(kTests / "play/season-runner/season-tutorial.play");
  std::string line;
  while (std::getline(script, line) && line != "expect SpinWheel/SpinWheelButton/TutorialArrow Tap!") {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  }
  Engine& engine = runner.App().GetEngine();
  const auto cooks = [&engine] {
    size_t count = 0;
    for (Object* face : engine.FindAll("Cooks/R1Fries_Carrier/Body/Face")) count += face->ActiveInHierarchy();
    return count;
  };
  // Each slot's unlock runs out while the game is away; the welcome back is collected so nothing covers the world.
  for (int slot = 4; slot < 12 && cooks() < 8; ++slot) {
    const std::string name = "MealsBoard/Unlocked/MergeZone/Grid/Slot" + std::to_string(slot);
    const std::string lines[] = {"tap " + name,
                                 "away 300",
                                 "wait-for WelcomeBack/CollectButton",
                                 "tap WelcomeBack/CollectButton",
                                 "wait 1.5",
                                 "tap " + name,
                                 "wait 1",
                                 "give Restaurant1SoftCurrency 1e12",
                                 "tap MealsBoard/Unlocked/BuyButton",
                                 "wait 2"};
    for (const std::string& more : lines) ASSERT_TRUE(runner.Line(more)) << more << ": " << runner.Error();
  }
  ASSERT_GE(cooks(), 8u);
  ASSERT_TRUE(runner.Line("wait 2")) << runner.Error();
  const std::string where = std::to_string(screen.x) + "x" + std::to_string(screen.y);
  auto arrows = engine.FindAll("SpinWheel/SpinWheelButton/TutorialArrow");
  ASSERT_EQ(arrows.size(), 1u) << where;
  ASSERT_TRUE(arrows[0]->ActiveInHierarchy()) << where;
  ExpectClearOfFaces(engine, *arrows[0], where);
  const Camera& camera = *Camera::Main(engine);
  Boxes others;
  for (const char* path : {"World/Boards/MealsBoard", "Hud/LateralButtons/Seasons/SeasonButton",
                           "Hud/LateralButtons/DailyReward/DailyRewardButton"})
    for (Object* o : engine.FindAll(path))
      if (o->ActiveInHierarchy()) others.push_back({path, Drawn(camera, *o)});
  ASSERT_EQ(others.size(), 3u) << where;
  ExpectOnScreenAndClear(camera, *arrows[0], others, where);
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// The screenshot walk up to the boost running: the deliveries manager's arrow stands at its corner between the road,
// the HUD's side column and the board. Its word keeps off the corner's card, where the empty seat stands, and the
// picture and word stay on the screen, off the HUD's buttons and off the board.
void LookAtTheDeliveriesCorner(Engine& engine, const std::string& where) {
  const Camera& camera = *Camera::Main(engine);
  auto arrows = engine.FindAll("VehiclesManager/Panel/Open/TutorialArrow");
  ASSERT_EQ(arrows.size(), 1u) << where;
  ASSERT_TRUE(arrows[0]->ActiveInHierarchy()) << where;
  Boxes boxes = HudButtons(engine, camera);
  for (const char* path : {"Hud/TopBar", "World/Boards/VehiclesBoard"})
    for (Object* o : engine.FindAll(path)) boxes.push_back({path, Drawn(camera, *o)});
  ASSERT_GT(boxes.size(), 2u) << where;
  ExpectOnScreenAndClear(camera, *arrows[0], boxes, where);
  Object* word = arrows[0]->Find("Bob/Label");
  Object* card = engine.Find("VehiclesManager/Panel/Plinth");
  ASSERT_TRUE(word && word->ActiveInHierarchy() && card) << where;
  const Rect label = Drawn(camera, *word), plinth = Drawn(camera, *card);
  EXPECT_FALSE(Overlap(label, plinth)) << where << ": the word " << Show(label) << " lies on the corner's card "
                                       << Show(plinth);
}

void LookAtTheDeliveriesCornerAfterTheBoost(glm::ivec2 screen, const std::string& language) {
  LookAfterTheWalk(screen, language, "boost-running", [](PlaytestRunner& runner, const std::string& where) {
    LookAtTheDeliveriesCorner(runner.App().GetEngine(), where);
  });
}

}  // namespace

TEST(ArrowRoomTest, TheWheelsArrowKeepsOffTheFacesOfAFullKitchenOnTheUsualScreen) {
  FillTheKitchenBesideTheWheel({1080, 1920});
}

// The widest screen brings the kitchen's last line of cooks up to the side column, where the arrow needs its room;
// the narrowest puts the column on the other side.
TEST(ArrowRoomTest, TheWheelsArrowKeepsOffTheFacesOfAFullKitchenOnTheWidestAndNarrowestScreens) {
  for (const glm::ivec2 screen : {glm::ivec2{1440, 1920}, glm::ivec2{823, 1920}}) FillTheKitchenBesideTheWheel(screen);
}

TEST(ArrowRoomTest, AGuestWhoStandsWhereAnArrowsWordWasSendsTheWordElsewhere) {
  for (const char* language : {"English", "Spanish"}) MakeWayForAGuest(language);
}

TEST(ArrowRoomTest, AManagersWordKeepsOffItsBadgeTheDealsAndTheStockOnANarrowPhone) {
  for (const char* language : {"English", "Spanish"}) LookAtTheManagersCorner(language);
}

TEST(ArrowRoomTest, AnArrowAndItsWordStandClearOfTheirNeighboursOnTheUsualScreen) { PlayAndLook({1080, 1920}); }

TEST(ArrowRoomTest, AnArrowAndItsWordStandClearOfTheirNeighboursOnANarrowPhone) {
  for (const char* language : {"English", "Spanish"}) PlayAndLook({823, 1920}, language);
}

// On a narrow phone the HUD's column stands beside the staff's corner at the walk's end; on the wider screens it
// stands across the kitchen, and the word has the room between the corner and the screen's edge.
TEST(ArrowRoomTest, AManagersArrowShownAgainAfterTheWorldJumpsBackKeepsItsWordOffItsCardAndTheHudAtEveryShape) {
  for (const glm::ivec2 screen : {glm::ivec2{823, 1920}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}})
    for (const char* language : {"English", "Spanish"}) LookAtTheStaffCornerAfterTheWalk(screen, language);
}

// The Spanish word is longer than the English one; the widest screen leaves the most room outside the popup.
TEST(ArrowRoomTest, AnArrowsWordStaysInsideItsPopupOnTheWidestScreenInBothLanguages) {
  for (const char* language : {"English", "Spanish"}) PlayAndLook({1440, 1920}, language);
}

// The word's outline counts: drawn touching the board's frame, the Spanish word reads as cut by it.
TEST(ArrowRoomTest, TheDeliveriesManagersWordStandsOffItsCardTheBoardAndTheHudAtEveryShape) {
  for (const glm::ivec2 screen : {glm::ivec2{823, 1920}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}})
    for (const char* language : {"English", "Spanish"}) LookAtTheDeliveriesCornerAfterTheBoost(screen, language);
}
