// Every text the popups and bubbles show fits its box, in both languages: played through the scripts that reach
// them, every shown text under a screen, the refusal bubble or the item bubble is checked at each line, a text on
// a cream panel keeps off the panel's outline and wood lip, and the refusal bubble never covers a popup's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "game/framework/ShippedGame.h"

using namespace bw;
using namespace bw::test;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";

struct Game : FreshGame {
  std::set<std::string> faults;  // "path: text", or what a bubble covers
  Game() : FreshGame(Start::AtTerms) {}
  // A text is out of its box when its characters reach past the rectangle by more than a sliver.
  void CheckTexts() {
    constexpr float kSlack = 3;
    runner->App().GetEngine().ActiveScene().Visit([this](Object& object) {
      auto* text = object.GetComponent<Text>();
      const std::string path = object.Path();
      if (!text || !text->IsActiveAndEnabled()) return;
      if (path.find("Screen/") == std::string::npos && path.find("Tooltip/") == std::string::npos &&
          path.find("ItemInfo/") == std::string::npos)
        return;
      const std::string shown = text->ShownText();
      if (shown.empty()) return;
      const Rect box = object.LocalRect(), bounds = text->TextBounds();
      if (bounds.min.x < box.min.x - kSlack || bounds.max.x > box.max.x + kSlack || bounds.min.y < box.min.y - kSlack ||
          bounds.max.y > box.max.y + kSlack)
        faults.insert(path + ": " + shown);
      CheckOnPanel(object, bounds, shown);
    });
  }
  // The cream panel's face ends 6 reference pixels inside its edge at the sides and the top, and 16 above its
  // bottom, where the lip is: letters that reach past that sit on the outline.
  void CheckOnPanel(const Object& object, const Rect& bounds, const std::string& shown) {
    const Object* panel = object.Parent();
    auto* image = panel ? panel->GetComponent<Image>() : nullptr;
    if (!image || image->Type() != ImageType::Sliced || !image->GetSprite() ||
        image->GetSprite()->Address() != "Panel_Cream")
      return;
    const Affine toPanel = panel->WorldToLocal() * object.LocalToWorld();
    const glm::vec2 a = toPanel.Apply(bounds.min), b = toPanel.Apply(bounds.max);
    const Rect face = panel->LocalRect();
    constexpr float kSide = 6, kLip = 16;
    if (std::min(a.x, b.x) < face.min.x + kSide || std::max(a.x, b.x) > face.max.x - kSide ||
        std::min(a.y, b.y) < face.min.y + kLip || std::max(a.y, b.y) > face.max.y - kSide)
      faults.insert(object.Path() + " reaches the edge of its panel: " + shown);
  }
  // The refusal bubble never covers a popup's window (the frame that holds its title and buttons).
  void CheckBubble() {
    if (runner->App().GetEngine().FindAll("Tooltip/Panel").empty()) return;
    out.str("");
    if (!runner->Line("dump")) return;
    const auto dump = nlohmann::json::parse(out.str());
    std::vector<std::pair<std::string, std::array<int, 4>>> windows;
    std::array<int, 4> bubble{};
    bool shown = false;
    for (const auto& o : dump["objects"]) {
      const std::string path = o["path"];
      const auto r = o["rect"].get<std::array<int, 4>>();
      if (path.ends_with("Tooltip/Panel")) bubble = r, shown = true;
      if (path.ends_with("/Window")) windows.emplace_back(path, r);
    }
    if (!shown) return;
    for (const auto& [path, w] : windows)
      if (bubble[0] < w[0] + w[2] && w[0] < bubble[0] + bubble[2] && bubble[1] < w[1] + w[3] &&
          w[1] < bubble[1] + bubble[3])
        faults.insert("the refusal bubble covers " + path);
  }
  void Play(const std::filesystem::path& script) {
    std::ifstream in(script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.empty() || line[0] == '#' || line.starts_with("expect")) continue;
      ASSERT_TRUE(runner->Line(line)) << script.filename() << ":" << number << ": " << runner->Error();
      CheckTexts();
      CheckBubble();
    }
  }
};

TEST(PopupTextsFitTest, EveryPopupTextFitsItsBoxAndNoBubbleCoversAWindowInBothLanguages) {
  for (const char* language : {"English", "Spanish"})
    for (const char* script : {"popups.play", "tutorial.play", "buildings.play", "welcome-back.play", "gifts.play",
                               "refusals.play", "restaurant-slots.play"}) {
      Game game;
      ASSERT_TRUE(game.runner->Line(std::string("language ") + language));
      game.Play(kPlay / script);
      for (const std::string& text : game.faults) ADD_FAILURE() << language << " " << script << ": " << text;
    }
}

}  // namespace
