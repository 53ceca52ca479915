// Measuring an arrow's places beside its target against the screen, the target's clipping lists and the texts and
// buttons drawn around it.
#include "tutorials/view/ArrowRoom.h"

#include <algorithm>
#include <glm/common.hpp>
#include <optional>
#include <span>

#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SortGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "presentation/buttons/Button.h"
#include "presentation/screens/PopupScreen.h"
#include "tutorials/view/ArrowFace.h"
#include "tutorials/view/ArrowGround.h"

namespace bw {

namespace {
using ESide = TutorialArrow::ESide;
using ELabel = TutorialArrow::ELabel;

constexpr ESide kSides[] = {ESide::Top, ESide::Right, ESide::Bottom, ESide::Left};
constexpr ELabel kLabels[] = {ELabel::Right, ELabel::Left, ELabel::Above, ELabel::Below};
// Room off the screen or outside a clipping list counts more than room over a neighbour: nothing there is seen.
constexpr float kOutsideWeight = 4;
// Room past the frame of the popup window that holds the target is seen, over the dim, yet has left the popup: it
// counts as much as covering an icon, so a word stays inside unless only a button's face is left for it.
constexpr float kPastFrameWeight = 0.5f;

bool Empty(const Rect& r) { return r.max.x <= r.min.x || r.max.y <= r.min.y; }
Rect Intersect(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }
float Area(const Rect& r) { return Empty(r) ? 0 : r.Size().x * r.Size().y; }
Rect Union(const Rect& a, const Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
// A picture no larger than this square (reference pixels) is an icon, a timer's ring, a dish or a counter's long pill,
// that a word should not hide either, though less than a word or a button; a larger one is a panel or a room, the
// ground an arrow stands on.
constexpr float kIconSize = 160;
constexpr float kIconWeight = 0.5f;
// A face marked ArrowFace counts for more than a word: where every place covers some of a crowded kitchen, the arrow
// takes a pan or an apron before a face.
constexpr float kFaceWeight = 4;
// A word on a manager corner's card reads as the card's caption: that counts for more than an arrow's picture over
// a sign on the floor, and for less than touching the HUD.
constexpr float kCardWeight = 0.6f;
// A world picture fainter than this is a shadow or a wisp of steam, seen through.
constexpr float kSolid = 0.5f;
// A word laid across a panel's rim reads as cut by it, though the panel is ground: that costs less than an icon.
constexpr float kRimWeight = 0.25f;
// Reference pixels kept clear around a neighbour's text or button, so a word never touches one.
constexpr float kMargin = 6;

bool Covers(const Rect& overlap) { return overlap.max.x > overlap.min.x && overlap.max.y > overlap.min.y; }

Rect ToReference(const Camera& camera, const Affine& toWorld, const Rect& local) {
  const glm::vec2 corners[4] = {local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
  Rect out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const glm::vec2& c : corners) {
    const glm::vec2 r = camera.WorldToReference(toWorld.Apply(c));
    out.min = glm::min(out.min, r);
    out.max = glm::max(out.max, r);
  }
  return out;
}

// Inside the popup window that holds the target, within its frame's nine-slice edge: a word on the rim has left it.
std::optional<Rect> WindowOf(const Camera& camera, const Object& target) {
  for (const Object* o = target.Parent(); o; o = o->Parent()) {
    const auto* popup = o->GetComponent<PopupScreen>();
    if (!popup) continue;
    const Object* window = popup->Window();
    if (!window || !window->IsRect() || !target.IsChildOf(*window)) return std::nullopt;
    Rect inner = window->LocalRect();
    if (const Image* frame = window->GetComponent<Image>(); frame && frame->Type() == ImageType::Sliced)
      if (const Sprite* sprite = frame->GetSprite()) {
        inner.min += glm::vec2(sprite->border.x, sprite->border.y);
        inner.max -= glm::vec2(sprite->border.z, sprite->border.w);
      }
    return ToReference(camera, window->LocalToWorld(), inner);
  }
  return std::nullopt;
}

bool InBranch(const Object& o, const Object& of) { return &o == &of || o.IsChildOf(of) || of.IsChildOf(o); }

int GroupOf(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (auto* sort = p->GetComponent<SortGroup>(); sort && sort->Enabled()) return sort->Order();
  return 0;
}

size_t Depth(const Object& o) {
  size_t depth = 0;
  for (const Object* p = o.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

size_t SceneIndex(Engine& engine, const Object& o) {
  const auto& scenes = engine.Scenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == &o.GetScene()) return i;
  return scenes.size();
}

// Whether a is drawn after b, as the renderer orders them: sort group, scene, then tree order.
bool DrawnAfter(Engine& engine, const Object& a, const Object& b) {
  const int ga = GroupOf(a), gb = GroupOf(b);
  if (ga != gb) return ga > gb;
  const size_t sa = SceneIndex(engine, a), sb = SceneIndex(engine, b);
  if (sa != sb) return sa > sb;
  if (a.IsChildOf(b)) return true;
  if (b.IsChildOf(a)) return false;
  const Object* x = &a;
  const Object* y = &b;
  for (size_t dx = Depth(a), dy = Depth(b); dx > dy; --dx) x = x->Parent();
  for (size_t dx = Depth(a), dy = Depth(b); dy > dx; --dy) y = y->Parent();
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() > y->SiblingIndex();
}

// Whether a is on a screen's canvas that b is not on, as the HUD is drawn over the world.
bool OverLayer(const Object& a, const Object& b) {
  const CanvasScaler* canvas = a.GetComponentInParent<CanvasScaler>();
  return canvas && canvas != b.GetComponentInParent<CanvasScaler>();
}

// A button of either kind; a board or a list that takes touches over its whole face is not one.
bool IsButton(const Object& o) {
  return PointerEvents::HasHandler<presentation::Button>(o) || PointerEvents::HasHandler<Button>(o);
}

// Ground to the picture alone, such as a manager corner's card: the word keeps off it.
bool WordKeepsOff(const Object& o) {
  const ArrowGround* ground = o.GetComponent<ArrowGround>();
  return ground && !ground->Word();
}

bool IsIcon(const Object& o) {
  if (o.GetComponent<ArrowGround>() && !WordKeepsOff(o)) return false;
  const Image* image = o.GetComponent<Image>();
  return image && image->IsActiveAndEnabled() && image->GetSprite() && image->GetColor().a > 0;
}

// A nine-slice panel, such as a corner's plinth or a board's frame.
bool IsPanel(const Object& o) {
  const Image* image = o.GetComponent<Image>();
  return IsIcon(o) && image->Type() == ImageType::Sliced;
}

// The text's drawn characters, or none.
Text* DrawnText(const Object& o) {
  Text* text = o.GetComponent<Text>();
  if (!text || !text->IsActiveAndEnabled() || text->GetColor().a <= 0 || text->CharacterCount() == 0) return nullptr;
  return text;
}
}  // namespace

glm::vec2 ArrowRoom::Anchor(const Object& target, ESide side) {
  if (!target.IsRect()) return {0, 0};
  const Rect r = target.LocalRect();
  const glm::vec2 middle = r.Center();
  switch (side) {
    case ESide::Top:
      return {middle.x, r.max.y};
    case ESide::Right:
      return {r.max.x, middle.y};
    case ESide::Bottom:
      return {middle.x, r.min.y};
    case ESide::Left:
      return {r.min.x, middle.y};
  }
  return middle;
}

void ArrowRoom::Collect(const Object& object, const Object& target, const Object& arrow, bool clipped, Rect clip,
                        const Rect& area) {
  if (!object.ActiveInHierarchy() || object.IsDestroying() || object.GroupAlpha() <= 0) return;
  if (&object == &arrow) return;
  // The target's own words and pictures are its to cover, except what hangs out past its edge, such as its badge,
  // which the word keeps off.
  const bool own = object.IsChildOf(target);
  if (object.IsRect() && &object != &target && !target.IsChildOf(object)) {
    Rect drawn{};
    float weight = 0;
    if (Text* text = DrawnText(object)) {
      const Rect local = text->TextBounds();
      const glm::vec2 corners[4] = {local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
      drawn = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
      for (const glm::vec2& c : corners) {
        const glm::vec2 w = object.LocalToWorld().Apply(c);
        drawn.min = glm::min(drawn.min, w);
        drawn.max = glm::max(drawn.max, w);
      }
      weight = 1;
    } else if (IsButton(object)) {
      drawn = object.WorldBounds();
      weight = 1;
    } else if (IsIcon(object)) {
      drawn = object.WorldBounds();
      weight = WordKeepsOff(object) ? kCardWeight : kIconWeight;
    }
    if (clipped) drawn = Intersect(drawn, clip);
    if (own && Area(Intersect(drawn, target.WorldBounds())) >= Area(drawn)) drawn = {};
    if (!Empty(drawn)) {
      const Camera* camera = Camera::Main(object.GetEngine());
      const Rect drawnThere = ToReference(*camera, Affine{}, drawn);
      const Rect reference{drawnThere.min - glm::vec2(kMargin), drawnThere.max + glm::vec2(kMargin)};
      const bool small = Area(drawnThere) <= kIconSize * kIconSize;
      // Where a layer drawn over the arrow's covers it, the HUD over a world arrow, that part of the arrow is gone.
      if (OverLayer(object, arrow)) weight = std::max(weight, kOutsideWeight);
      const bool card = WordKeepsOff(object);
      if ((weight >= 1 || small || card) && !Empty(Intersect(reference, area)))
        _obstacles.push_back({&object, reference, drawnThere, weight, own || card, card});
      if (!own && IsPanel(object) && (card || (weight < 1 && !small)) && !Empty(Intersect(reference, area)))
        _panels.push_back({&object, reference, drawnThere, kRimWeight, false, false});
    }
  }
  // The world's own pictures: a guest at a table, a waiter's or a cook's face, a dish. A see-through shadow or wisp,
  // and the floors, walls and furniture larger than an icon, are ground.
  if (!object.IsRect() && !own && !InBranch(target, object) &&
      (!object.GetComponent<ArrowGround>() || WordKeepsOff(object))) {
    const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
    Rect drawn;
    if (sprite && sprite->IsActiveAndEnabled() && sprite->GetSprite() && sprite->GetColor().a >= kSolid &&
        sprite->DrawBounds(drawn)) {
      if (clipped) drawn = Intersect(drawn, clip);
      const Camera* camera = Camera::Main(object.GetEngine());
      const Rect drawnThere = ToReference(*camera, Affine{}, drawn);
      const Rect reference{drawnThere.min - glm::vec2(kMargin), drawnThere.max + glm::vec2(kMargin)};
      const bool face = object.GetComponent<ArrowFace>() != nullptr;
      if (!Empty(drawnThere) && (face || Area(drawnThere) <= kIconSize * kIconSize) &&
          !Empty(Intersect(reference, area)))
        _obstacles.push_back({&object, reference, drawnThere, face ? kFaceWeight : kIconWeight, WordKeepsOff(object),
                              WordKeepsOff(object)});
    }
  }
  if (object.Clips() && object.IsRect()) {
    const Rect own = object.WorldBounds();
    clip = clipped ? Intersect(clip, own) : own;
    clipped = true;
    if (Empty(clip)) return;
  }
  for (auto& child : object.Children()) Collect(*child, target, arrow, clipped, clip, area);
}

bool ArrowRoom::Seen(Engine& engine, const Obstacle& obstacle, Rect overlap) const {
  // Seen where the topmost thing a touch would meet is its own branch, or drawn beneath it: not under a popup's
  // backdrop or a bar drawn over it.
  const Camera* camera = Camera::Main(engine);
  const glm::vec2 at = glm::clamp(overlap.Center(), obstacle.drawn.min, obstacle.drawn.max);
  const glm::vec2 screen = camera->WorldToScreen(camera->ReferenceToWorld(at));
  const Object* top = engine.Service<PointerEvents>().RaycastTop(screen);
  return !top || InBranch(*top, *obstacle.object) || !DrawnAfter(engine, *top, *obstacle.object);
}

float ArrowRoom::Hidden(Engine& engine, const Rect& box, const Rect& room, const Object& target, const Object& arrow) {
  // Drawn with its target, the arrow goes under whatever is drawn later: the next row of a list, a bar over the world.
  const Camera* camera = Camera::Main(engine);
  const PointerEvents& pointers = engine.Service<PointerEvents>();
  constexpr glm::vec2 kSamples[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
  glm::vec2 screens[std::size(kSamples)];
  size_t count = 0;
  for (const glm::vec2& at : kSamples) {
    const glm::vec2 point = box.min + at * box.Size();
    if (!room.Contains(point)) continue;  // counted as outside already
    screens[count++] = camera->WorldToScreen(camera->ReferenceToWorld(point));
  }
  // The samples share one walk of the scenes.
  Object* tops[std::size(kSamples)];
  if (count > 0) pointers.RaycastTop(std::span<const glm::vec2>(screens, count), std::span<Object*>(tops, count));
  int hidden = 0;
  for (size_t i = 0; i < count; ++i) {
    const Object* top = tops[i];
    if (top && !InBranch(*top, target) && !top->IsChildOf(arrow) && DrawnAfter(engine, *top, arrow)) ++hidden;
  }
  return static_cast<float>(hidden) / static_cast<float>(std::size(kSamples));
}

ArrowRoom::Place ArrowRoom::Choose(Engine& engine, TutorialArrow& arrow, const Object& target, ESide first) {
  Place fallback{first, TutorialArrow::DefaultLabel(first)};
  Place places[std::size(kSides) * std::size(kLabels)];
  size_t count = 0;
  auto addSide = [&](ESide side) {
    places[count++] = {side, TutorialArrow::DefaultLabel(side)};
    for (ELabel label : kLabels)
      if (label != TutorialArrow::DefaultLabel(side) && TutorialArrow::Allowed(side, label))
        places[count++] = {side, label};
  };
  addSide(first);
  for (ESide side : kSides)
    if (side != first) addSide(side);
  return Measure(engine, arrow, target, std::span<const Place>(places, count)).value_or(fallback);
}

float ArrowRoom::Cost(Engine& engine, TutorialArrow& arrow, const Object& target, Place place) {
  return Measure(engine, arrow, target, std::span<const Place>(&place, 1)).value_or(place).cost;
}

std::optional<ArrowRoom::Place> ArrowRoom::Measure(Engine& engine, TutorialArrow& arrow, const Object& target,
                                                   std::span<const Place> places) {
  const Camera* camera = Camera::Main(engine);
  if (!camera || !target.IsRect() || places.empty() || places.size() > std::size(kSides) * std::size(kLabels))
    return std::nullopt;

  struct Candidate {
    Place place;
    Rect picture, label;  // on the reference screen
  };
  // On the stack: the place taken is measured again in quiet frames, which allocate nothing.
  Candidate candidates[std::size(kSides) * std::size(kLabels)];
  size_t count = 0;
  const glm::vec2 size = arrow.LabelSize();
  const float scale = arrow.GetObject().LocalScale().x;
  const Affine& toWorld = target.LocalToWorld();
  Rect area{};
  for (const Place& p : places) {
    const glm::vec2 at = Anchor(target, p.side);
    auto place = [&](Rect box) { return Rect{at + box.min * scale, at + box.max * scale}; };
    Candidate c{{p.side, p.label}, ToReference(*camera, toWorld, place(TutorialArrow::PictureBox(p.side))), {}};
    if (size.x > 0 && size.y > 0)
      c.label = ToReference(*camera, toWorld, place(TutorialArrow::LabelBox(p.side, p.label, size)));
    area = Union(area, Union(c.picture, c.label));
    candidates[count++] = c;
  }

  // The room there is: the screen, narrowed by every list that clips the target.
  Rect room{{0, 0}, kReferenceScreen};
  for (const Object* o = target.Parent(); o; o = o->Parent())
    if (o->Clips() && o->IsRect()) room = Intersect(room, ToReference(*camera, o->LocalToWorld(), o->LocalRect()));
  const std::optional<Rect> window = WindowOf(*camera, target);

  _obstacles.clear();
  _panels.clear();
  for (auto& scene : engine.Scenes())
    for (auto& root : scene->Roots()) Collect(*root, target, arrow.GetObject(), false, {}, area);

  std::optional<Place> best;
  for (const Candidate& c : std::span<const Candidate>(candidates, count)) {
    float cost = 0;
    for (const Rect* box : {&c.picture, &c.label}) {
      if (Empty(*box)) continue;
      cost += kOutsideWeight * (Area(*box) - Area(Intersect(*box, room)));
      if (window) cost += kPastFrameWeight * (Area(*box) - Area(Intersect(*box, *window)));
      cost += kOutsideWeight * Area(*box) * Hidden(engine, *box, room, target, arrow.GetObject());
      for (const Obstacle& obstacle : _obstacles) {
        if (obstacle.wordOnly && box == &c.picture) continue;  // the picture may touch its badge or stand on a card
        const Rect overlap = Intersect(*box, obstacle.reference);
        if (Covers(overlap) && Seen(engine, obstacle, overlap))
          cost += obstacle.weight * (obstacle.card ? Area(*box) : Area(overlap));
      }
    }
    // Well inside a panel or clear of it by the margin; between, the word touches its rim.
    for (const Obstacle& panel : _panels) {
      const Rect inner{panel.drawn.min + glm::vec2(kMargin), panel.drawn.max - glm::vec2(kMargin)};
      const Rect near = Intersect(c.label, panel.reference);
      const float off = Area(c.label) - Area(Intersect(c.label, inner));
      if (Covers(near) && off > 0 && Seen(engine, panel, near)) cost += panel.weight * std::min(off, Area(near));
    }
    if (!best || cost < best->cost) best = Place{c.place.side, c.place.label, cost};
    if (cost <= 0) break;
  }
  return best;
}

}  // namespace bw
