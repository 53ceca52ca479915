// The window's events as the game sees a phone's: mouse as the finger (in drawable pixels), wheel, back key, the
// arrows, minimising as strictly alternating pause and resume, and closing as a quit request.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DesktopEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/ManualClock.h"
#include "platform/LifeCycle.h"

using namespace bw;

namespace {

// Runs a test on a real SDL event queue with a hand-driven clock and no window. Events are pushed
// as SDL would queue them, a test's DesktopEvents pumps them into the shared Input and LifeCycle,
// and Frame ticks the engine so that Input's state for that frame can be read. Pump comes before
// Frame: a tick alone takes nothing from the queue here. Pauses and resumes are recorded in the
// order the engine raises them.
struct DesktopEventsTest : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine;
  Input* input = nullptr;
  LifeCycle life;
  std::vector<bool> pauses;

  DesktopEventsTest() {
    SDL_Init(SDL_INIT_EVENTS);
    // Drops whatever starting SDL queued, so that the first Pump meets only the test's own events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine = std::make_unique<Engine>(clock);
    input = &engine->AddService<Input>(*engine);
    life.Attach(*engine);
    engine->OnApplicationPause.Subscribe([this](bool paused) { pauses.push_back(paused); });
  }
  ~DesktopEventsTest() override {
    // Destroyed by hand, the engine goes before SDL and before the members declared after it: left
    // to member order, life and pauses, which its subscription writes to, would go first.
    engine.reset();
    SDL_Quit();
  }
  void Frame() {
    clock.Advance(1.0 / 60);
    engine->Tick(false);
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that matches the type is filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  static void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }
};

}  // namespace

TEST_F(DesktopEventsTest, TheMouseIsTheFingerInDrawablePixels) {
  DesktopEvents events(*input, life);
  Mouse(SDL_MOUSEMOTION, 5, 5);  // moving without a button is no touch
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  // The second argument scales window points to drawable pixels: (10, 20) at 2 lands at (20, 40).
  events.Pump(0, 2);
  Frame();
  ASSERT_EQ(input->TouchCount(), 1);
  EXPECT_EQ(input->Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input->Touches()[0].position, glm::vec2(20, 40));
  // Move and release arrive in one Pump, yet the next frame must still show the touch, at its last
  // place: (30, 20) becomes (60, 40). It may take two more frames to disappear.
  Mouse(SDL_MOUSEMOTION, 30, 20);
  Mouse(SDL_MOUSEBUTTONUP, 30, 20);
  events.Pump(0, 2);
  Frame();
  ASSERT_EQ(input->TouchCount(), 1);
  EXPECT_EQ(input->Touches()[0].position, glm::vec2(60, 40));
  Frame();
  Frame();
  EXPECT_EQ(input->TouchCount(), 0);
}

TEST_F(DesktopEventsTest, EscapeIsBackAndTheWheelScrolls) {
  DesktopEvents events(*input, life);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  events.Pump(0, 1);
  Frame();
  EXPECT_TRUE(input->BackPressed());
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  // Both the whole and the precise amount are set, as SDL does for a real wheel.
  wheel.wheel.preciseY = 1;
  Push(wheel);
  events.Pump(0, 1);
  // The wheel's stand-in drag takes a few frames, a press never sharing one with its release.
  bool scrolled = false;
  // Stops at the first frame with a delta, as a later one may read zero again; the direction is
  // not checked.
  for (int i = 0; i < 4 && !scrolled; ++i) {
    Frame();
    scrolled = input->WheelDelta() != 0;
  }
  EXPECT_TRUE(scrolled);
}

// The arrows reach the game as keys, once a press: a held key's repeats are no new swipes.
TEST_F(DesktopEventsTest, ArrowKeysArePressedOncePerPressAndReleased) {
  DesktopEvents events(*input, life);
  auto push = [](Uint32 type, SDL_Keycode sym, bool repeat) {
    SDL_Event key{};
    key.type = type;
    key.key.keysym.sym = sym;
    key.key.repeat = repeat;
    Push(key);
  };
  const std::pair<SDL_Keycode, Key> arrows[] = {
      {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}};
  // Each arrow is released before the next is pressed, so no key's state carries over.
  for (const auto& [sym, key] : arrows) {
    push(SDL_KEYDOWN, sym, false);
    events.Pump(0, 1);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(key));
    EXPECT_FALSE(input->BackPressed());
    push(SDL_KEYDOWN, sym, true);
    events.Pump(0, 1);
    Frame();
    EXPECT_FALSE(input->GetKeyDown(key));
    EXPECT_TRUE(input->GetKey(key));
    push(SDL_KEYUP, sym, false);
    events.Pump(0, 1);
    Frame();
    EXPECT_FALSE(input->GetKey(key));
  }
}

// Each change comes as two window events, but must count once: minimised and hidden give one true,
// shown and restored one false. No frame is ticked, so the engine has to hear of both during the
// pumps.
TEST_F(DesktopEventsTest, MinimisingPausesOnceAndRestoringResumesOnce) {
  DesktopEvents events(*input, life);
  Window(SDL_WINDOWEVENT_SHOWN);  // a window opening is no resume
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_HIDDEN);
  events.Pump(0, 1);
  EXPECT_TRUE(events.Minimised());
  Window(SDL_WINDOWEVENT_SHOWN);
  Window(SDL_WINDOWEVENT_RESTORED);
  events.Pump(0, 1);
  EXPECT_FALSE(events.Minimised());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(DesktopEventsTest, ClosingTheWindowAsksToQuit) {
  DesktopEvents events(*input, life);
  bool quit = false;
  engine->OnApplicationQuit.Subscribe([&] { quit = true; });
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  events.Pump(0, 1);
  EXPECT_TRUE(life.QuitRequested());
  // Pumping only records the request; polling the life cycle is what raises the engine's quit
  // event.
  life.Poll();
  EXPECT_TRUE(quit);
}
