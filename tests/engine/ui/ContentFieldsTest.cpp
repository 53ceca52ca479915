// Reading UI and tween settings from content: a button bound to another object's action, and keyed curves.
#include "UiFixture.h"
#include "engine/content/Node.h"
#include "engine/content/NodeReader.h"
#include "engine/tween/Curve.h"
#include "engine/ui/Button.h"

using namespace bw;
using namespace bw::test;

namespace {

// Returns the parse error alone when the text is not valid, else whatever the read reported; empty
// means success. RunLater comes before the errors are collected, so that work put off during the
// read can still report.
std::vector<std::string> Read(const std::string& yaml, Describable& into, Object* object = nullptr) {
  std::string error;
  auto node = ParseYaml(yaml, error);
  if (!node) return {error};
  ReadContext context("content/ui.yaml", object ? &object->GetEngine() : nullptr);
  NodeReader::Read(context, *node, into, object);
  context.RunLater();
  return context.Errors();
}

struct Shop : Component {
  int opened = 0;
  void Describe(Fields& fields) override {
    fields.Action("Open", [this] { ++opened; });
  }
};

TEST_F(UiFixture, ButtonRunsActionsBoundInContent) {
  Object* hud = scene.CreateObject("Hud", true);
  Object* shopObject = hud->CreateChild("Shop");
  auto& shop = shopObject->AddComponent<Shop>();
  Object* object = Rect("Button", {0, 0}, {1, 1}, hud, false);
  Object* face = Rect("Face", {0, 0}, {1, 1}, object);
  auto& button = object->AddComponent<Button>();
  // Paths start at the button's object: Face is its child, and ../Shop goes up to the HUD and down
  // to its sibling. The same action listed twice is bound twice, so one click opens the shop two
  // times.
  auto errors = Read(R"(targetGraphic: Face
pressedColor: "#808080"
onClick:
  - {target: ../Shop, action: Open}
  - {target: ../Shop, action: Open}
)",
                     button, object);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(button.TargetGraphic(), face->GetComponent<Graphic>());
  input.PointerDown(0, Screen({0, 0}));
  Frames();
  EXPECT_EQ(face->GetComponent<Graphic>()->GetColor().ToHex(), "#808080");
  input.PointerUp(0, Screen({0, 0}));
  Frames();
  EXPECT_EQ(shop.opened, 2);

  // This button belongs to no object; the one passed to Read only gives the path a place to start.
  // The shop is found but has no such action, and the error names file and line.
  Button other;
  errors = Read("onClick: [{target: ../Shop, action: Close}]\n", other, object);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("content/ui.yaml:1"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no action Close"), std::string::npos) << errors[0];
}

TEST(CurveContentTest, KeysReadFromContent) {
  Curve curve;
  auto errors = Read("keys:\n  - {time: 0, value: 0, out: 2}\n  - {time: 1, value: 1}\n", curve);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Tangents left out count as 0, so this is the same curve as in the tween tests: 0.5 + 0.125 *
  // 2.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
  Curve lines;
  errors = Read("linear: true\nkeys: [{time: 0, value: 0}, {time: 2, value: 4}]\n", lines);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_FLOAT_EQ(lines.Evaluate(0.5f), 1);
  Curve broken;
  // Curve::Linear sorts its keys, but keys read from content must already be in time order,
  // otherwise an error is reported.
  errors = Read("keys: [{time: 1, value: 0}, {time: 0, value: 4}]\n", broken);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("key times must not decrease"), std::string::npos) << errors[0];
}

}  // namespace
