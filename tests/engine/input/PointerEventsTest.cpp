// Pointer events: the order of events, clicks against drags, bubbling, blocking, covering and clipping.
#include "../ui/UiFixture.h"
#include "engine/content/Node.h"
#include "engine/content/NodeReader.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SortGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

using namespace bw;
using namespace bw::test;

namespace {

// Drives pointer events through small scenes of rectangles and checks which object is told what,
// and in what order. The recorders turn handler calls into words in one log that PointerFixture
// owns, so calls on several objects read as a single sequence. The table tests build a scene per
// case, run frames so that it settles, then tap or cast at the origin. Later tests go past the
// log: they compare casts before and after a change, hand the frames to a processor, and query
// colliders.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
  std::vector<std::string>* log = nullptr;
  std::string name;
  // The log pointer starts null and is not checked here, so a recorder has to be added through
  // PointerFixture::Record, which sets it before an event can arrive.
  void Put(const char* what) { log->push_back(name + what); }
  void OnPointerDown(PointerEventData&) override { Put("down"); }
  void OnPointerUp(PointerEventData&) override { Put("up"); }
  void OnPointerClick(PointerEventData&) override { Put("click"); }
  void OnPointerEnter(PointerEventData&) override { Put("enter"); }
  void OnPointerExit(PointerEventData&) override { Put("exit"); }
};

struct DragRecorder : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler {
  void OnBeginDrag(PointerEventData&) override { Put("begin"); }
  void OnDrag(PointerEventData&) override {
    // Drags in a row collapse into one entry, so the expected logs do not depend on how many
    // frames a drag takes. A drag that follows another entry is written again, which is why
    // "list.drag" appears twice once "item.exit" falls between.
    if (log->empty() || log->back() != name + "drag") Put("drag");
  }
  void OnEndDrag(PointerEventData&) override { Put("end"); }
};

struct PointerFixture : UiFixture {
  std::vector<std::string> log;
  template <class R = Recorder>
  R& Record(Object* o, std::string name = "") {
    // Every recorder shares the fixture's log, and the name put before each entry tells the
    // objects apart. With an empty name the entries are the bare event words.
    auto& r = o->AddComponent<R>();
    r.log = &log;
    r.name = std::move(name);
    return r;
  }
  // Every root but the camera's goes, so a table's next case starts on an empty scene.
  void ClearRoots() {
    // The roots are gathered first and destroyed afterwards, so the loop over the scene's own list
    // does not run while objects are being taken from it.
    std::vector<Object*> old;
    for (auto& root : scene.Roots())
      if (root.get() != cameraObject) old.push_back(root.get());
    for (Object* o : old) engine->Destroy(*o);
    Frames();
  }
};

using Strings = std::vector<std::string>;

TEST_F(PointerFixture, TapAndDragGiveEventsInOrderAndNoClickAfterDrag) {
  Record<DragRecorder>(Rect("Board", {0, 0}, {4, 4}));
  Tap({0, 0});
  EXPECT_EQ(log, (Strings{"enter", "down", "up", "click", "exit"}));
  log.clear();
  Drag({0, 0}, {1, 0});
  // Up comes before end, and the click is missing although the pointer is still over the board
  // when it is released.
  EXPECT_EQ(log, (Strings{"enter", "down", "begin", "drag", "up", "end", "exit"}));
  log.clear();
  // Under the threshold a wobble is still a click.
  Drag({0, 0}, {0.05f, 0});
  EXPECT_EQ(log, (Strings{"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerFixture, ReleaseOutsideIsNoClickAndExitComesWhenLeaving) {
  Record(Rect("Button", {0, 0}, {1, 1}));
  input.PointerDown(0, Screen({0, 0}));
  Frames();
  // The button spans -0.5 to 0.5, so x = 3 is well outside. Exit is expected while the pointer is
  // still held, and up still goes to the object that took the press.
  input.PointerMove(0, Screen({3, 0}));
  Frames();
  input.PointerUp(0, Screen({3, 0}));
  Frames(2);
  EXPECT_EQ(log, (Strings{"enter", "down", "exit", "up"}));
}

TEST_F(PointerFixture, EventsBubbleToTheFirstHandlingParent) {
  // The panel has no graphic of its own, so the tap can reach it only through the icon, whose lack
  // of handlers passes each event up.
  Object* panel = Rect("Panel", {0, 0}, {4, 4}, nullptr, false);
  Record(panel, "panel.");
  Rect("Icon", {0, 0}, {1, 1}, panel);  // a graphic without handlers
  Tap({0, 0});
  EXPECT_EQ(log, (Strings{"panel.enter", "panel.down", "panel.up", "panel.click", "panel.exit"}));
}

TEST_F(PointerFixture, DragOfAPressOnAChildGoesToTheScrollingParent) {
  Object* list = Rect("List", {0, 0}, {4, 4});
  Record<DragRecorder>(list, "list.");
  Record(Rect("Item", {0, 0}, {1, 1}, list), "item.");
  // The item reaches up to y = 0.5 and the list to y = 2. Moving to y = 1 therefore leaves the
  // item during the drag, while the list gets its exit only after the release.
  Drag({0, 0}, {0, 1});
  // The item's press ends when the drag begins; it gets no click.
  EXPECT_EQ(log, (Strings{"item.enter", "list.enter", "item.down", "list.begin", "item.up", "list.drag", "item.exit",
                          "list.drag", "list.end", "list.exit"}));
}

TEST_F(PointerFixture, OverlaysCoveringAndClipping) {
  // The setup runs after the button is made, so a new root comes later in the tree and is drawn
  // over it unless the case reorders or sorts them. "pressed" says whether the button gets its
  // click.
  struct Case {
    const char* name;
    std::function<void(PointerFixture&, Object* button)> setup;
    bool pressed;
  };
  const Case cases[] = {
      {"uncovered", [](PointerFixture&, Object*) {}, true},
      {"transparent blocking overlay",
       [](PointerFixture& f, Object*) {
         f.Rect("Overlay", {0, 0}, {10, 10}, nullptr, false)->SetBlocksInput(true);
       },
       false},
      {"covered by a graphic",
       [](PointerFixture& f, Object*) {
         f.Rect("Cover", {0, 0}, {2, 2});
       },
       false},
      {"cover that is no ray cast target",
       [](PointerFixture& f, Object*) {
         f.Rect("Cover", {0, 0}, {2, 2})->GetComponent<Box>()->SetRaycastTarget(false);
       },
       true},
      {"cover that became a ray target after it joined its object",
       [](PointerFixture& f, Object*) {
         Object* cover = f.Rect("Cover", {0, 0}, {2, 2}, nullptr, false);
         auto box = std::make_unique<Box>();
         box->SetRaycastTarget(false);
         // The box has been moved into its object, so it is reached through the reference Attach
         // returns. It joins as no target and becomes one only here, which the cast has to notice
         // without a new component being added.
         static_cast<Box&>(cover->Attach(std::move(box))).SetRaycastTarget(true);
       },
       false},
      {"cover moved under an object that held nothing to hit",
       [](PointerFixture& f, Object*) {
         Object* holder = f.Rect("Holder", {0, 0}, {10, 10}, nullptr, false);
         // The holder had neither graphic nor block when it was made, so a cast could have passed
         // its whole branch by; the arrival of the cover has to end that.
         f.Rect("Cover", {0, 0}, {2, 2})->SetParent(holder, true);
       },
       false},
      {"hidden cover",
       [](PointerFixture& f, Object*) {
         f.Rect("Cover", {0, 0}, {2, 2})->SetActive(false);
       },
       true},
      {"drawn below the button",
       [](PointerFixture& f, Object* button) {
         f.Rect("Under", {0, 0}, {2, 2});
         button->SetAsLastSibling();
       },
       true},
      {"overlay earlier in the tree but sorted over it, as drawn",
       [](PointerFixture& f, Object* button) {
         Object* overlay = f.Rect("Overlay", {0, 0}, {10, 10}, nullptr, false);
         overlay->SetBlocksInput(true);
         // The overlay is first among its siblings and the button last, so only the order of 10
         // puts the overlay in front.
         overlay->AddComponent<SortGroup>().SetOrder(10);
         overlay->SetAsFirstSibling();
         button->SetAsLastSibling();
       },
       false},
      {"button sorted over a later cover",
       [](PointerFixture& f, Object* button) {
         f.Rect("Cover", {0, 0}, {2, 2});
         button->AddComponent<SortGroup>().SetOrder(5);
       },
       true},
      {"clipped away by its parent",
       [](PointerFixture& f, Object* button) {
         Object* mask = f.Rect("Mask", {3, 3}, {1, 1}, nullptr, false);
         // The mask covers 2.5 to 3.5 on both axes. A part of the button that reaches the tap
         // point at the origin is cut away, and what is cut away takes no press.
         mask->SetClips(true);
         button->SetParent(mask, true);
       },
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Object*> old;
    for (auto& root : scene.Roots())
      if (root.get() != cameraObject) old.push_back(root.get());
    for (Object* o : old) engine->Destroy(*o);
    Frames();
    // Clearing comes after the frames, so nothing the previous case's button logged, even while
    // being destroyed, counts for this one.
    log.clear();
    Object* button = Rect("Button", {0, 0}, {1, 1});
    Record(button);
    c.setup(*this, button);
    Tap({0, 0});
    // The search is for the exact entry "click", which works because the button is recorded
    // without a name.
    EXPECT_EQ(std::find(log.begin(), log.end(), "click") != log.end(), c.pressed);
  }
}

TEST_F(PointerFixture, ManyPointsFindInOneWalkWhatEachFindsAlone) {
  Object* back = Rect("Back", {0, 0}, {10, 10});
  Object* clip = Rect("Clip", {3, 0}, {2, 2}, nullptr, false);
  // The clip spans 2 to 4 in x while its child spans 1 to 5. At 4.5 the child's own rectangle
  // still holds the point, yet the back has to answer.
  clip->SetClips(true);
  Object* inside = Rect("Inside", {3, 0}, {4, 4}, clip);
  Object* ghost = Rect("Ghost", {-3, 0}, {2, 2});
  // This takes out the ghost and its child alike, so the point at -3 falls through both to the
  // back.
  ghost->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Rect("GhostChild", {-3, 0}, {1, 1}, ghost);
  Object* raised = Rect("Raised", {0, 3}, {1, 1});
  // Raised and Later share one place; the order of 5 wins over Later's later turn in the tree.
  raised->AddComponent<SortGroup>().SetOrder(5);
  Rect("Later", {0, 3}, {1, 1});
  Frames();
  const std::pair<glm::vec2, Object*> cases[] = {
      {{0, 0}, back},  {{3, 0}, inside}, {{4.5f, 0}, back},  // clipped away beyond the clip's edge
      {{-3, 0}, back}, {{0, 3}, raised}, {{20, 20}, nullptr},
  };
  // More points than one walk takes, so the batches join up.
  std::vector<glm::vec2> points;
  std::vector<Object*> expected;
  // The points cycle through the six cases, so neighbours in a batch expect different answers and
  // a result written to the wrong slot shows up.
  for (int i = 0; i < 70; ++i) {
    const auto& [at, top] = cases[i % std::size(cases)];
    points.push_back(Screen(at));
    expected.push_back(top);
    EXPECT_EQ(events.RaycastTop(Screen(at)), top) << "alone at " << at.x << ", " << at.y;
  }
  // Filled with the back instead of null, so a point that hits nothing passes only if the call
  // writes null for it.
  std::vector<Object*> tops(points.size(), back);
  events.RaycastTop(points, tops);
  EXPECT_EQ(tops, expected);
}

TEST_F(PointerFixture, WhatChangesAfterACastIsHitByTheNext) {
  // A picture one unit wide whose pivot is its left edge: it covers the point only when mirrored.
  Sprite picture;
  picture.pixelSize = {100, 100};
  picture.pivot = {0, 0.5f};
  // The cover is passed as a reference to a pointer because one case creates it only inside the
  // change, after the build has returned.
  struct Case {
    const char* name;
    // Builds what is cast at first and returns the change that brings cover over the point.
    std::function<std::function<void()>(PointerFixture&, Object*& cover)> build;
  };
  const Case cases[] = {
      {"slid over it under a branch cast before",
       [](PointerFixture& f, Object*& cover) {
         cover = f.Rect("Cover", {3, 0}, {1, 1}, f.Rect("Holder", {3, 3}, {1, 1}));
         // The holder has a graphic of its own at (3, 3), so its branch has already been looked at
         // by the first cast when the child slides out to the origin.
         return [cover] { cover->SetPosition({0, 0, 0}); };
       }},
      {"grown over it",
       [](PointerFixture& f, Object*& cover) {
         cover = f.Rect("Cover", {1.5f, 0}, {1, 1});
         // Centred on 1.5, the cover spans 1 to 2 at first and -0.5 to 3.5 once it is 4 wide.
         return [cover] { cover->SetSizeDelta({4, 1}); };
       }},
      {"carried over it two parents up",
       [](PointerFixture& f, Object*& cover) {
         Object* top = f.Rect("Top", {3, 3}, {1, 1});
         Object* middle = f.Rect("Middle", {3, 0}, {1, 1}, top, false);
         cover = f.Rect("Cover", {3, 0}, {1, 1}, middle);
         // The top moves by -3 in x and carries the cover from 3 to 0, although neither the cover
         // nor its direct parent is touched.
         return [top] { top->SetPosition({0, 3, 0}); };
       }},
      {"turned over it by its parent",
       [](PointerFixture& f, Object*& cover) {
         Object* holder = f.Rect("Holder", {1.5f, 0}, {1, 1}, nullptr, false);
         cover = f.Rect("Cover", {3, 0}, {1, 1}, holder);
         // Half a turn about x = 1.5 takes the cover from 3 to 0.
         return [holder] { holder->SetLocalRotation(180); };
       }},
      {"stretched over it by its parent's growth",
       [](PointerFixture& f, Object*& cover) {
         Object* holder = f.Rect("Holder", {3, 0}, {1, 1}, nullptr, false);
         cover = holder->CreateChild("Cover", true);
         // Anchored to both corners with no size of its own, the cover is as large as its holder.
         // At width 7 around x = 3 the holder spans -0.5 to 6.5, and the cover with it.
         cover->SetAnchors({0, 0}, {1, 1});
         cover->SetSizeDelta({0, 0});
         cover->AddComponent<Box>();
         return [holder] { holder->SetSizeDelta({7, 1}); };
       }},
      {"shown under a branch cast before",
       [](PointerFixture& f, Object*& cover) {
         Object* holder = f.Rect("Holder", {3, 0}, {1, 1});
         cover = f.Rect("Cover", {0, 0}, {1, 1}, holder);
         cover->SetActive(false);
         return [cover] { cover->SetActive(true); };
       }},
      {"moved while its branch was hidden, then shown",
       [](PointerFixture& f, Object*& cover) {
         Object* group = f.Rect("Group", {3, 3}, {1, 1});
         Object* hidden = f.Rect("Hidden", {3, 0}, {1, 1}, group, false);
         cover = f.Rect("Cover", {3, 0}, {1, 1}, hidden);
         hidden->SetActive(false);
         return [hidden, cover] {
           // Moved before it is shown, so a change made inside a hidden branch must not be
           // forgotten by the time the branch returns.
           cover->SetPosition({0, 0, 0});
           hidden->SetActive(true);
         };
       }},
      {"shrunk to nothing, where a cast reads its space as the world's",
       [](PointerFixture& f, Object*& cover) {
         cover = f.Rect("Cover", {3, 0}, {1, 1}, f.Rect("Holder", {3, 3}, {1, 1}));
         // A scale of zero has no inverse to bring the point into the cover's space. The point (0,
         // 0) is then read as it stands and lies inside the cover's own rectangle, although the
         // cover sits at x = 3.
         return [cover] { cover->SetLocalScale({0, 0}); };
       }},
      {"made a ray target",
       [](PointerFixture& f, Object*& cover) {
         cover = f.Rect("Cover", {0, 0}, {1, 1});
         cover->GetComponent<Box>()->SetRaycastTarget(false);
         return [cover] { cover->GetComponent<Box>()->SetRaycastTarget(true); };
       }},
      {"made to block under a branch cast before",
       [](PointerFixture& f, Object*& cover) {
         Object* holder = f.Rect("Holder", {3, 0}, {1, 1});
         cover = f.Rect("Cover", {0, 0}, {1, 1}, holder, false);
         return [cover] { cover->SetBlocksInput(true); };
       }},
      {"given a graphic beside a child that had one",
       [](PointerFixture& f, Object*& cover) {
         cover = f.Rect("Cover", {0, 0}, {1, 1}, nullptr, false);
         f.Rect("Aside", {3, 0}, {1, 1}, cover);
         // The cover's branch already holds something to hit, but only at x = 3, so the new
         // graphic has to widen what the branch is known to cover.
         return [cover] { cover->AddComponent<Box>(); };
       }},
      {"made under a branch cast before",
       [](PointerFixture& f, Object*& cover) {
         Object* holder = f.Rect("Holder", {3, 0}, {1, 1});
         // Both references stay valid because the fixture and the loop's cover variable outlive
         // the change.
         return [&f, &cover, holder] { cover = f.Rect("Cover", {0, 0}, {1, 1}, holder); };
       }},
      {"let out of its clip",
       [](PointerFixture& f, Object*& cover) {
         Object* clip = f.Rect("Clip", {3, 0}, {1, 1}, nullptr, false);
         clip->SetClips(true);
         cover = f.Rect("Cover", {0, 0}, {1, 1}, clip);
         return [clip] { clip->SetClips(false); };
       }},
      {"a sprite mirrored over it",
       [&picture](PointerFixture& f, Object*& cover) {
         cover = f.scene.CreateObject("Cover");
         // From its left-edge pivot at 0.5 the picture spans 0.5 to 1.5; mirrored about the pivot
         // it spans -0.5 to 0.5 and holds the origin.
         cover->SetPosition({0.5f, 0, 0});
         auto& sprite = cover->AddComponent<SpriteRenderer>();
         sprite.SetSprite(&picture);
         return [&sprite] { sprite.SetFlip(true, false); };
       }},
      {"a sprite given its picture",
       [&picture](PointerFixture& f, Object*& cover) {
         cover = f.scene.CreateObject("Cover");
         // Here the pivot is at -0.5, so the picture holds the origin without mirroring as soon as
         // the sprite has it.
         cover->SetPosition({-0.5f, 0, 0});
         auto& sprite = cover->AddComponent<SpriteRenderer>();
         return [&sprite, &picture] { sprite.SetSprite(&picture); };
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoots();
    Object* back = Rect("Back", {0, 0}, {10, 10});
    Object* cover = nullptr;
    const auto change = c.build(*this, cover);
    Frames();
    // This cast must see the back first: it shows the point was uncovered, and it gives the engine
    // a chance to keep results that the change then makes stale.
    ASSERT_EQ(events.RaycastTop(Screen({0, 0})), back);
    change();
    // No frame runs between the change and this cast, so the change has to count at once and not
    // at the next tick.
    EXPECT_EQ(events.RaycastTop(Screen({0, 0})), cover);
  }
  ClearRoots();  // before the picture goes
}

TEST_F(PointerFixture, WhatComesToDrawOverTheTopIsFoundBehindItInTheTree) {
  // The top is found from the last drawn down, and what cannot draw over it is passed by: each change below brings
  // cover over the point from earlier in the tree than the top, or ties with it and is drawn later.
  Sprite picture;
  picture.pixelSize = {100, 100};
  // Writes fields through NodeReader instead of the setters, into a component that is already on
  // its object, so sorting that arrives this way is tested as well.
  const auto read = [](PointerFixture& f, Component& into, const char* yaml) {
    std::string error;
    auto node = ParseYaml(yaml, error);
    ReadContext context("content/test.yaml", f.engine.get());
    NodeReader::Read(context, *node, into, &into.GetObject());
  };
  // A picture in the top's group, sorted as high as the top until the change.
  const auto sprite = [&picture](PointerFixture& f, Object* holder, Object*& cover) -> SpriteRenderer& {
    cover = f.scene.CreateObject("Cover");
    cover->SetParent(holder, false);
    // The order of 10 equals the top's. The holder comes earlier in the tree, so this tie leaves
    // the top in front until the picture's own sorting changes.
    cover->AddComponent<SortGroup>().SetOrder(10);
    auto& drawn = cover->AddComponent<SpriteRenderer>();
    drawn.SetSprite(&picture);
    return drawn;
  };
  struct Case {
    const char* name;
    // Builds what is cast at first and returns the change.
    std::function<std::function<void()>(PointerFixture&, Object* holder, Object* top, Object*& cover)> build;
  };
  const Case cases[] = {
      {"its group raised",
       [](PointerFixture& f, Object* holder, Object*, Object*& cover) {
         cover = f.Rect("Cover", {0, 0}, {1, 1}, holder);
         auto& sort = cover->AddComponent<SortGroup>();
         // The group exists before the first cast, so only its order changes here: 20 against the
         // top's 10.
         return [&sort] { sort.SetOrder(20); };
       }},
      {"a raised branch moved under an earlier one",
       [](PointerFixture& f, Object* holder, Object*, Object*& cover) {
         Object* shelf = f.Rect("Shelf", {3, 3}, {1, 1}, nullptr, false);
         cover = f.Rect("Cover", {3, 3}, {1, 1}, shelf);
         cover->AddComponent<SortGroup>().SetOrder(20);
         return [cover, holder] {
           cover->SetParent(holder, false);
           // Set after the change of parent, so the cover ends at the origin whatever place the
           // move gave it.
           cover->SetPosition({0, 0, 0});
         };
       }},
      {"shown with the group content gave it",
       [&read](PointerFixture& f, Object* holder, Object*, Object*& cover) {
         cover = f.Rect("Cover", {0, 0}, {1, 1}, holder);
         cover->SetActive(false);
         // As content is read: the group joins first, then its fields are written.
         read(f, cover->AddComponent<SortGroup>(), "order: 20");
         return [cover] { cover->SetActive(true); };
       }},
      {"its picture sorted higher in the top's group",
       [&sprite](PointerFixture& f, Object* holder, Object*, Object*& cover) {
         auto& drawn = sprite(f, holder, cover);
         // Both groups stay at order 10; a sorting order of 1 lifts the picture within that tie.
         return [&drawn] { drawn.SetSortingOrder(1); };
       }},
      {"shown with the sorting content gave its picture",
       [&sprite, &read](PointerFixture& f, Object* holder, Object*, Object*& cover) {
         auto& drawn = sprite(f, holder, cover);
         cover->SetActive(false);
         read(f, drawn, "sortingOrder: 1");
         return [cover] { cover->SetActive(true); };
       }},
      {"made later in the top's group",
       [](PointerFixture& f, Object*, Object*, Object*& cover) {
         return [&f, &cover] {
           // Runs after the top was made the last sibling, so the new root follows it in the tree
           // and wins the tie at order 10.
           cover = f.Rect("Cover", {0, 0}, {1, 1});
           cover->AddComponent<SortGroup>().SetOrder(10);
         };
       }},
      {"made under the top, drawn after it",
       [](PointerFixture& f, Object*, Object* top, Object*& cover) {
         return [&f, &cover, top] { cover = f.Rect("Cover", {0, 0}, {1, 1}, top); };
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoots();
    Object* holder = Rect("Holder", {0, 0}, {10, 10});
    Object* top = Rect("Top", {0, 0}, {10, 10});
    top->AddComponent<SortGroup>().SetOrder(10);
    Object* cover = nullptr;
    const auto change = c.build(*this, holder, top, cover);
    top->SetAsLastSibling();  // after the roots the case made
    Frames();
    ASSERT_EQ(events.RaycastTop(Screen({0, 0})), top);
    change();
    // Unlike the test above, frames pass between the change and the cast.
    Frames();
    EXPECT_EQ(events.RaycastTop(Screen({0, 0})), cover);
    // The list of all hits has to agree with the single answer about what is in front.
    EXPECT_EQ(events.RaycastAll(Screen({0, 0})).front(), cover);
  }
  ClearRoots();  // before the picture goes
}

TEST_F(PointerFixture, ProcessorTakesOverWhileItsOwnerLives) {
  Record(Rect("Button", {0, 0}, {1, 1}));
  Object* board = scene.CreateObject("Board");
  int frames = 0;
  // The processor runs once a frame in place of the usual events, so the three frames of a tap are
  // counted while the button hears nothing.
  events.SetProcessor(*board, [&](PointerEvents&) { ++frames; });
  Tap({0, 0});
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(log.empty());
  engine->Destroy(*board);
  Tap({0, 0});
  // With its owner gone the processor is no longer called, and the tap gives its five entries
  // again: enter, down, up, click and exit.
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(PointerFixture, CollidersAnswerPointAndBoxQueriesOnTheirLayers) {
  auto collider = [&](const char* name, glm::vec2 at, int layer) {
    Object* o = scene.CreateObject(name);
    o->SetPosition({at.x, at.y, 0});
    o->SetLayer(layer);
    o->AddComponent<BoxCollider2D>().SetSize({1, 1});
    return o;
  };
  Object* a = collider("A", {0, 0}, 0);
  // B spans -0.3 to 0.7 and A -0.5 to 0.5, so x = 0.1 lies in both. The mask in the second query
  // leaves only layer 0, and with it A.
  Object* b = collider("B", {0.2f, 0}, 3);
  Object* far = collider("Far", {5, 0}, 0);
  EXPECT_EQ(&Physics2D::OverlapPoint(*engine, {0.1f, 0})->GetObject(), b);  // latest on top
  EXPECT_EQ(&Physics2D::OverlapPoint(*engine, {0.1f, 0}, 1u << 0)->GetObject(), a);
  EXPECT_EQ(Physics2D::OverlapPoint(*engine, {2, 2}), nullptr);
  // Four times as large, A spans -2 to 2 and holds (1.5, 1.5), which shows that the scale counts
  // in queries. It is set back because the distances below need the unit size.
  a->SetLocalScale({4, 4});
  EXPECT_EQ(&Physics2D::OverlapPoint(*engine, {1.5f, 1.5f})->GetObject(), a);
  a->SetLocalScale({1, 1});

  // The hits come sorted by distance: A's edge at -0.5 after 2.25, B's at -0.3 after 2.45, and
  // Far's at 4.5 after 7.25.
  auto hits = Physics2D::BoxCastAll(*engine, {-3, 0}, {0.5f, 0.5f}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(&hits[0].collider->GetObject(), a);
  EXPECT_NEAR(hits[0].distance, 2.25f, 1e-5f);  // -3 + 0.25 reaches -0.5
  EXPECT_EQ(&hits[2].collider->GetObject(), far);
  // After 2 units the box's front edge is at -0.75, still short of A.
  EXPECT_EQ(Physics2D::BoxCastAll(*engine, {-3, 0}, {0.5f, 0.5f}, {1, 0}, 2).size(), 0u);
  // At y = 2 the box spans 1.75 to 2.25 and passes above colliders that end at 0.5.
  EXPECT_EQ(Physics2D::BoxCastAll(*engine, {-3, 2}, {0.5f, 0.5f}, {1, 0}, 10).size(), 0u);
  far->SetActive(false);
  EXPECT_EQ(Physics2D::BoxCastAll(*engine, {-3, 0}, {0.5f, 0.5f}, {1, 0}, 10).size(), 2u);
}

}  // namespace
