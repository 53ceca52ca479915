// Layouts: the child rectangles of linear and grid layouts, size fitting, canvas scaling and when rebuilds run.
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LinearLayout.h"

namespace glm {
inline void PrintTo(const vec4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace glm

using namespace bw;
using namespace bw::test;

namespace {

// A child's rectangle in its parent's space: x from, x to, y from, y to.
glm::vec4 Span(const Object& o) {
  const glm::vec3 p = o.LocalPosition();
  const Rect r = o.LocalRect();
  return {p.x + r.min.x, p.x + r.max.x, p.y + r.min.y, p.y + r.max.y};
}

struct LayoutFixture : UiFixture {
  Object* panel = scene.CreateObject("Panel", true);
  LayoutFixture() { panel->SetSizeDelta({200, 300}); }  // spans x -100..100, y -150..150
  Object* Child(glm::vec2 size, glm::vec2 preferred = {-1, -1}, Object* parent = nullptr) {
    Object* c = (parent ? parent : panel)->CreateChild("Child", true);
    c->SetSizeDelta(size);
    if (preferred.x >= 0 || preferred.y >= 0) c->AddComponent<LayoutElement>().SetPreferred(preferred);
    return c;
  }
};

TEST_F(LayoutFixture, VerticalLayoutPlacesChildren) {
  struct Case {
    const char* name;
    bool controlWidth, controlHeight, expandHeight;
    Alignment alignment;
    glm::vec4 first, second;
  };
  const Case cases[] = {
      // Padding 10 at the sides and 20 above and below, 5 between; preferred heights 40 and 60.
      {"controlled", true, true, false, Alignment::UpperLeft, {-90, 90, 90, 130}, {-90, 90, 25, 85}},
      // 155 spare: each child grows by half of it.
      {"expanded", true, true, true, Alignment::UpperLeft, {-90, 90, 12.5f, 130}, {-90, 90, -130, 7.5f}},
      // Uncontrolled children keep their sizes (50 x 50 and 50 x 45).
      {"placed only, centred", false, false, false, Alignment::MiddleCenter, {-25, 25, 0, 50}, {-25, 25, -50, -5}},
      {"placed only, bottom right",
       false,
       false,
       false,
       Alignment::LowerRight,
       {40, 90, -80, -30},
       {40, 90, -130, -85}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = panel->ChildCount(); i-- > 0;) engine->DestroyNow(*panel->Child(i));
    if (auto* old = panel->GetComponent<VerticalLayout>()) engine->Destroy(*old);
    auto& layout = panel->AddComponent<VerticalLayout>();
    layout.SetPadding({10, 10, 20, 20});
    layout.SetSpacing(5);
    layout.SetChildControl(c.controlWidth, c.controlHeight);
    layout.SetChildForceExpand(c.controlWidth, c.expandHeight);
    layout.SetChildAlignment(c.alignment);
    Object* a = Child({50, 50}, {-1, 40});
    Object* b = Child({50, 45}, {-1, 60});
    Layouts::ForceRebuild(*panel);
    EXPECT_EQ(Span(*a), c.first);
    EXPECT_EQ(Span(*b), c.second);
  }
}

TEST_F(LayoutFixture, HorizontalLayoutReversedAndIgnoringChildren) {
  auto& layout = panel->AddComponent<HorizontalLayout>();
  layout.SetSpacing(10);
  layout.SetChildForceExpand(false, false);
  layout.SetReverse(true);
  Object* a = Child({30, 20});
  Object* ignored = Child({30, 20});
  ignored->AddComponent<LayoutElement>().SetIgnoreLayout(true);
  ignored->SetAnchoredPosition({7, 7});
  Object* hidden = Child({30, 20});
  hidden->SetActive(false);
  Object* b = Child({40, 20});
  Layouts::ForceRebuild(*panel);
  EXPECT_EQ(Span(*b), glm::vec4(-100, -60, 130, 150));
  EXPECT_EQ(Span(*a), glm::vec4(-50, -20, 130, 150));
  EXPECT_EQ(ignored->AnchoredPosition(), glm::vec2(7, 7));
  EXPECT_FLOAT_EQ(layout.PreferredSize(0), 80);
}

TEST_F(LayoutFixture, GridFillsCellsFromItsCorner) {
  auto& grid = panel->AddComponent<GridLayout>();
  grid.SetCellSize({50, 40});
  grid.SetSpacing({10, 5});
  grid.SetConstraint(GridConstraint::FixedColumnCount, 3);
  std::vector<Object*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Child({1, 1}));
  Layouts::ForceRebuild(*panel);
  EXPECT_EQ(Span(*cells[0]), glm::vec4(-100, -50, 110, 150));
  EXPECT_EQ(Span(*cells[2]), glm::vec4(20, 70, 110, 150));
  EXPECT_EQ(Span(*cells[4]), glm::vec4(-40, 10, 65, 105));
  EXPECT_FLOAT_EQ(grid.PreferredSize(0), 170);
  EXPECT_FLOAT_EQ(grid.PreferredSize(1), 85);

  grid.SetStart(GridCorner::LowerRight, GridAxis::Vertical);
  grid.SetConstraint(GridConstraint::Flexible);  // 300 tall fits six rows: one column, filled from the bottom
  Layouts::ForceRebuild(*panel);
  EXPECT_EQ(Span(*cells[0]), glm::vec4(-100, -50, -70, -30));
  EXPECT_EQ(Span(*cells[4]), glm::vec4(-100, -50, 110, 150));
}

TEST_F(LayoutFixture, GridFittingRowsSharesTheHeightAmongTheRowsInUse) {
  auto& grid = panel->AddComponent<GridLayout>();
  grid.SetCellSize({50, 40});
  grid.SetSpacing({10, 30});
  grid.SetConstraint(GridConstraint::FixedColumnCount, 3);
  grid.SetFitRows(true);
  std::vector<Object*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Child({1, 1}));
  Layouts::ForceRebuild(*panel);
  // Two rows in 300: 135 each with the 30 between, from the top edge down to the bottom one.
  EXPECT_EQ(Span(*cells[0]), glm::vec4(-100, -50, 15, 150));
  EXPECT_EQ(Span(*cells[4]), glm::vec4(-40, 10, -150, -15));
  // A third row shrinks every cell, and widths stay as authored.
  for (int i = 0; i < 2; ++i) cells.push_back(Child({1, 1}));
  Layouts::ForceRebuild(*panel);
  EXPECT_EQ(Span(*cells[0]), glm::vec4(-100, -50, 70, 150));
  EXPECT_EQ(Span(*cells[6]), glm::vec4(-100, -50, -150, -70));
}

TEST_F(LayoutFixture, FitterSizesToItsLayoutAndNestedGroupsResolveInnerFirst) {
  auto& outer = panel->AddComponent<VerticalLayout>();
  outer.SetChildControl(true, true);
  outer.SetChildForceExpand(false, false);
  Object* list = Child({10, 10});
  auto& inner = list->AddComponent<VerticalLayout>();
  inner.SetPadding({0, 0, 5, 5});
  inner.SetChildForceExpand(false, false);
  Child({20, 30}, {-1, -1}, list);
  Child({20, 50}, {-1, -1}, list);
  panel->AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
  Layouts::ForceRebuild(*panel);
  EXPECT_EQ(Span(*list).w - Span(*list).z, 90);  // 5 + 30 + 50 + 5
  EXPECT_EQ(panel->Size(), glm::vec2(200, 90));
}

// An element that never announces its changes, so layouts have to notice them.
struct Quiet : Component, ILayoutElement {
  float height = 10;
  float PreferredSize(int axis) const override { return axis == 1 ? height : -1; }
};

TEST_F(LayoutFixture, RebuildsRunInTheLayoutPhaseOnlyWhenSomethingChanged) {
  Layouts& layouts = engine->Service<Layouts>();
  auto& layout = panel->AddComponent<VerticalLayout>();
  layout.SetChildForceExpand(false, false);
  layout.SetChildControl(false, true);
  Object* a = Child({50, 50}, {-1, 40});
  Frames();
  const uint64_t settled = layouts.Rebuilds();
  EXPECT_EQ(Span(*a).z, 110);
  Frames(3);
  EXPECT_EQ(layouts.Rebuilds(), settled);
  a->GetComponent<LayoutElement>()->SetPreferred({-1, 70});
  EXPECT_EQ(Span(*a).z, 110);  // waits for the Layout phase
  Frames();
  EXPECT_EQ(Span(*a).z, 80);
  Object* b = Child({50, 20});  // a new child is noticed without being announced
  Frames();
  EXPECT_EQ(Span(*b).w, 80);
  Frames(2);
  EXPECT_EQ(layouts.Rebuilds(), settled + 2);
  auto& quiet = b->AddComponent<Quiet>();
  Frames();
  EXPECT_EQ(Span(*b).z, 70);
  quiet.height = 30;
  Frames();
  EXPECT_EQ(Span(*b).z, 50);
  Frames(2);
  EXPECT_EQ(layouts.Rebuilds(), settled + 4);
}

TEST_F(UiFixture, CanvasScalerHangsTheUiBeforeTheCamera) {
  Object* canvas = scene.CreateObject("Hud", true);
  canvas->AddComponent<CanvasScaler>();
  Object* corner = canvas->CreateChild("Corner", true);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetSizeDelta({100, 100});
  corner->SetAnchoredPosition({-50, -50});
  Frames();
  EXPECT_EQ(canvas->Size().x, 1080);
  EXPECT_NEAR(canvas->Size().y, 1920, 1e-3f);
  EXPECT_EQ(canvas->LocalScale(), glm::vec2(0.01f, 0.01f));
  const glm::vec3 c = corner->Position();
  EXPECT_NEAR(c.x, 4.9f, 1e-4f);  // a hundred reference pixels in from the top-right corner of the view
  EXPECT_NEAR(c.y, 9.1f, 1e-4f);
  const uint64_t rebuilds = engine->Service<Layouts>().Rebuilds();
  cameraObject->SetPosition({0, 30, 0});
  Frames();
  EXPECT_NEAR(corner->Position().y, 39.1f, 1e-4f);
  EXPECT_EQ(engine->Service<Layouts>().Rebuilds(), rebuilds);  // following the camera lays nothing out
  cameraObject->GetComponent<Camera>()->SetOrthographicSize(12);
  Frames();
  EXPECT_NEAR(canvas->Size().y, 2400, 1e-3f);
}

// Every window shape keeps the reference width in view: a narrow one sees more height, a wide one more width.
TEST_F(UiFixture, CanvasScalerKeepsTheReferenceWidthOnEveryShape) {
  Object* canvas = scene.CreateObject("Hud", true);
  canvas->AddComponent<CanvasScaler>();
  const struct {
    Viewport viewport;
    glm::vec2 canvas;
  } cases[] = {{{0, 0, 900, 2100}, {1080, 2520}}, {{0, 0, 1500, 2000}, {1440, 1920}}, {{0, 0, 540, 960}, {1080, 1920}}};
  for (const auto& c : cases) {
    Camera::SetViewport(*engine, c.viewport);
    Frames();
    EXPECT_NEAR(canvas->Size().x, c.canvas.x, 1e-2f) << c.viewport.width << " x " << c.viewport.height;
    EXPECT_NEAR(canvas->Size().y, c.canvas.y, 1e-2f) << c.viewport.width << " x " << c.viewport.height;
    const auto view = cameraObject->GetComponent<Camera>()->ViewRect();
    EXPECT_NEAR(view.Size().x * 100, c.canvas.x, 1e-2f);  // the canvas spans exactly what the camera sees
  }
}

}  // namespace
