// Playing a script: each line is an action or a check, run through the real scenes at 60 virtual frames a second.
#include "app/PlaytestRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/common.hpp>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/DeveloperConsoleWindow.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "platform/DebugConsole.h"
#include "platform/LifeCycle.h"
#include "platform/desktop/StandInUserReportService.h"
#include "presentation/buttons/Button.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/screens/ScreenBehaviour.h"
#include "presentation/screens/ViewManager.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {
namespace {

constexpr double kWaitForLimit = 60;
constexpr double kLongestWait = 24 * 3600;  // frames are cheap, but not a year of them

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The rest of the line after `count` words, unquoted when it is wrapped in double quotes.
std::string RestAfter(const std::string& line, size_t count) {
  size_t i = 0;
  for (size_t w = 0; w < count; ++w) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  std::string rest = line.substr(i);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return rest;
}

// Whatever the locale says, scripts write numbers with a dot.
std::optional<double> Number(const std::string& word) {
  double v = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, v);
  if (error != std::errc() || at != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The text an object shows itself.
std::optional<std::string> OwnText(Object& object) {
  auto* text = object.GetComponent<Text>();
  if (!text || !text->IsActiveAndEnabled()) return std::nullopt;
  return text->ShownText();
}
// Its own text, or else that of the first active text under it.
std::optional<std::string> ShownText(Object& object) {
  if (auto own = OwnText(object)) return own;
  for (auto& child : object.Children())
    if (child->ActiveInHierarchy())
      if (auto text = ShownText(*child)) return text;
  return std::nullopt;
}
// Something a finger can press: an active click handler that is not switched off. A game button answers a
// press even while disabled (with its refusal), so it counts whenever it is active.
bool IsTappable(Object& object) {
  if (!object.Interactable()) return false;
  if (PointerEvents::HasHandler<presentation::Button>(object)) return true;
  if (!PointerEvents::HasHandler<IPointerClickHandler>(object)) return false;
  if (auto* button = object.GetComponent<Button>()) return button->Interactable();
  return true;
}

// The economy of the scene's module list, once that list holds one.
EconomyModule* CurrentEconomy(Engine& engine) {
  ModulesManager* modules = engine.Service<ScenesManager>().CurrentModulesManager();
  auto* economy = modules ? modules->GetModule<EconomyModule>() : nullptr;
  return economy && economy->IsSetup() && economy->Settings() ? economy : nullptr;
}

int FramesFor(double seconds) {
  return std::max(0, static_cast<int>(std::lround(seconds * PlaytestRunner::kFramesPerSecond)));
}

}  // namespace

std::optional<int64_t> ParseDate(const std::string& text) {
  int year, month, day, hour, minute, second;
  char tail = 0;
  const int got =
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  if (got < 6 || (got == 7 && tail != 'Z') || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  // The calendar's own arithmetic, not timegm: a 32-bit time_t ends in 2038.
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;  // 31 February
  const auto at = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
  return duration_cast<milliseconds>(at.time_since_epoch()).count();
}

PlaytestRunner::PlaytestRunner(PlaytestOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err), _clock(_options.utcMillis, 0), _random(_options.app.seed) {
  _options.app.headless = true;
  if (_options.app.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brasswick-playtest-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) _tempData = made;
    _options.app.dataDir = _tempData;
  }
  // Errors from here on fail the script, those of loading the content included.
  Log::ResetErrorCount();
  Boot();
}

PlaytestRunner::~PlaytestRunner() {
  _app.reset();
  _backend.reset();
  std::error_code ec;
  if (!_tempData.empty()) std::filesystem::remove_all(_tempData, ec);
}

void PlaytestRunner::Boot() {
  _app = std::make_unique<Application>(_options.app, _clock);
  Camera::SetViewport(_app->GetEngine(), RenderBackend::Letterbox(_options.screen.x, _options.screen.y));
  // A language chosen by the script holds across restarts, as a player's choice would.
  if (!_language.empty()) _app->GetEngine().Service<Localization>().SetLanguage(_language);
  // The console's skip lets time pass as "away" does.
  _app->GetEngine().Service<DeveloperConsoleWindow>().SetTimeSkipper([this](double seconds) { Away(seconds); });
  _app->Start();
}

void PlaytestRunner::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    _clock.Advance(1.0 / kFramesPerSecond);
    _app->GetEngine().Tick(false);
  }
}

bool PlaytestRunner::Fail(std::string message) {
  _error = std::move(message);
  return false;
}

int PlaytestRunner::Run(std::istream& script, const std::string& scriptName, bool flushEachLine) {
  int number = 0;
  int status = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    bool ok = Line(line);
    ReopenIfClosed();
    if (ok && Log::ErrorCount() > 0) ok = Fail("the game logged an error");
    if (!ok) {
      _err << scriptName << ":" << number << ": " << _error << "\n";
      _err.flush();
      status = 1;
      break;
    }
    if (flushEachLine) _out.flush();
  }
  // The end of the script closes the game as closing the window does.
  _app->Quit();
  Frames(1);
  _app.reset();
  if (status == 0 && Log::ErrorCount() > 0) {
    _err << scriptName << ":" << number << ": the game logged an error while quitting\n";
    status = 1;
  }
  _out.flush();
  return status;
}

// One verb of the language: the words that may follow it, its usage, and what it does with the line's words.
struct PlaytestRunner::Verb {
  std::string_view name;
  size_t least, most;  // words after the verb
  std::string_view usage;
  bool (*run)(PlaytestRunner& runner, const std::vector<std::string>& words, const std::string& line);
};

const std::vector<PlaytestRunner::Verb>& PlaytestRunner::Verbs() {
  using Words = std::vector<std::string>;
  constexpr size_t kRest = SIZE_MAX;
  static const std::vector<Verb> verbs = {
      {"wait", 1, 1, "wait SECONDS",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto s = Number(w[1]);
         if (!s || *s < 0) return r.Fail("not a number of seconds: " + w[1]);
         if (*s > kLongestWait)
           return r.Fail("wait at most " + std::to_string(static_cast<int>(kLongestWait)) +
                         " s; away lets more time pass");
         r.Frames(FramesFor(*s));
         return true;
       }},
      {"wait-for", 1, 1, "wait-for NAME",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         for (int frame = 0; frame <= FramesFor(kWaitForLimit); ++frame) {
           auto found = r._app->GetEngine().FindAll(w[1]);
           if (found.size() == 1 && r.Touchable(*found[0])) return true;
           r.Frames(1);
         }
         const std::string limit = std::to_string(static_cast<int>(kWaitForLimit));
         if (r._app->GetEngine().FindAll(w[1]).size() == 1)
           return r.Fail(w[1] + " stayed out of reach of a touch for " + limit + " s");
         if (!r.Resolve(w[1])) return r.Fail(r._error + " after " + limit + " s");
         return false;
       }},
      {"tap", 1, 2, "tap NAME | tap X Y",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         if (w.size() == 3) {
           auto x = Number(w[1]), y = Number(w[2]);
           if (!x || !y) return r.Fail("usage: tap X Y");
           return r.Tap({static_cast<float>(*x), static_cast<float>(*y)});
         }
         Object* target = r.Resolve(w[1]);
         if (!target) return false;
         auto point = r.ReferencePoint(*target);
         if (!point) return r.Fail(w[1] + " is not on the screen");
         return r.Tap(*point);
       }},
      {"drag", 2, 2, "drag NAME NAME",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         Object* from = r.Resolve(w[1]);
         if (!from) return false;
         Object* to = r.Resolve(w[2]);
         if (!to) return false;
         auto a = r.ReferencePoint(*from), b = r.ReferencePoint(*to);
         if (!a || !b) return r.Fail("drag ends are not on the screen");
         return r.Drag(*a, *b);
       }},
      {"swipe", 4, 4, "swipe X1 Y1 X2 Y2",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         float v[4];
         for (int i = 0; i < 4; ++i) {
           auto n = Number(w[i + 1]);
           if (!n) return r.Fail("usage: swipe X1 Y1 X2 Y2");
           v[i] = static_cast<float>(*n);
         }
         return r.Drag({v[0], v[1]}, {v[2], v[3]});
       }},
      {"key", 1, 1, "key back|backspace|enter|console",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         if (w[1] == "back") return r.Back();
         if (w[1] == "console") {
           r._app->GetEngine().Service<DeveloperConsoleWindow>().Toggle();
           r.Frames(1);
           return true;
         }
         if (w[1] == "backspace") return r.Press(Key::Backspace);
         if (w[1] == "enter") return r.Press(Key::Enter);
         return r.Fail("usage: key back|backspace|enter|console");
       }},
      {"console", 1, kRest, "console ACTION, console VARIABLE = VALUE",
       [](PlaytestRunner& r, const Words&, const std::string& line) { return r.Console(RestAfter(line, 1)); }},
      {"type", 1, kRest, "type TEXT",
       [](PlaytestRunner& r, const Words&, const std::string& line) { return r.Type(RestAfter(line, 1)); }},
      {"fail", 2, 2, "fail reports on|off",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto* reports = dynamic_cast<StandInUserReportService*>(r._app->GetPlatform().reports.get());
         if (w[1] != "reports" || (w[2] != "on" && w[2] != "off") || !reports)
           return r.Fail("usage: fail reports on|off");
         reports->SetFailure(w[2] == "on" ? StandInUserReportService::Failure::Send
                                          : StandInUserReportService::Failure::None);
         return true;
       }},
      {"away", 1, 1, "away SECONDS",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto s = Number(w[1]);
         if (!s || *s < 0) return r.Fail("not a number of seconds: " + w[1]);
         r.Away(*s);
         return true;
       }},
      {"restart", 1, 1, "restart SECONDS",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto s = Number(w[1]);
         if (!s || *s < 0) return r.Fail("not a number of seconds: " + w[1]);
         r.Restart(*s);
         return true;
       }},
      {"give", 2, 2, "give CURRENCY AMOUNT",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto amount = Number(w[2]);
         return amount ? r.Give(w[1], *amount) : r.Fail("usage: give CURRENCY AMOUNT");
       }},
      {"language", 1, 1, "language NAME",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         Localization& localization = r._app->GetEngine().Service<Localization>();
         if (!localization.SetLanguage(w[1])) {
           std::string known;
           for (const auto& language : localization.Languages()) known += (known.empty() ? "" : ", ") + language;
           return r.Fail("no texts in the language " + w[1] + " (the content has " + known + ")");
         }
         r._language = w[1];
         return true;
       }},
      {"expect", 2, kRest, "expect NAME TEXT",
       [](PlaytestRunner& r, const Words& w, const std::string& line) {
         Object* target = r.Resolve(w[1]);
         if (!target) return false;
         const std::string expected = RestAfter(line, 2);
         auto shown = ShownText(*target);
         if (!shown) return r.Fail(w[1] + " shows no text");
         if (*shown != expected) return r.Fail(w[1] + " shows \"" + *shown + "\", not \"" + expected + "\"");
         return true;
       }},
      {"expect-gone", 1, 1, "expect-gone NAME",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto found = r._app->GetEngine().FindAll(w[1]);
         if (!found.empty()) return r.Fail(w[1] + " is still there: " + found[0]->Path());
         return true;
       }},
      {"dump", 0, 0, "dump",
       [](PlaytestRunner& r, const Words&, const std::string&) {
         r._out << r.Dump() << "\n";
         return true;
       }},
      {"screenshot", 1, 3, "screenshot FILE.png [WIDTH HEIGHT]",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         if (w.size() == 2) return r.Screenshot(w[1]);
         if (w.size() != 4) return r.Fail("usage: screenshot FILE.png [WIDTH HEIGHT]");
         auto width = Number(w[2]), height = Number(w[3]);
         if (!width || !height || *width < 1 || *height < 1 || *width > 8192 || *height > 8192)
           return r.Fail("usage: screenshot FILE.png [WIDTH HEIGHT]");
         return r.Screenshot(w[1], {static_cast<float>(*width), static_cast<float>(*height)});
       }},
      {"monkey", 1, 1, "monkey STEPS",
       [](PlaytestRunner& r, const Words& w, const std::string&) {
         auto n = Number(w[1]);
         if (!n || *n < 0 || *n != std::floor(*n)) return r.Fail("not a number of steps: " + w[1]);
         return r.Monkey(static_cast<int>(*n));
       }},
  };
  return verbs;
}

bool PlaytestRunner::Line(const std::string& line) {
  _error.clear();
  const auto words = Split(line);
  if (words.empty() || words[0][0] == '#') return true;
  for (const Verb& verb : Verbs()) {
    if (verb.name != words[0]) continue;
    const size_t given = words.size() - 1;
    if (given < verb.least || given > verb.most) return Fail("usage: " + std::string(verb.usage));
    return verb.run(*this, words, line);
  }
  return Fail("unknown command: " + words[0]);
}

Object* PlaytestRunner::Resolve(const std::string& name, bool quiet) {
  auto found = _app->GetEngine().FindAll(name);
  if (found.size() == 1) return found[0];
  if (quiet) return nullptr;
  if (found.empty()) {
    Fail("no active object named " + name);
  } else {
    std::string paths;
    for (Object* o : found) paths += (paths.empty() ? "" : ", ") + o->Path();
    Fail(name + " names " + std::to_string(found.size()) + " objects: " + paths);
  }
  return nullptr;
}

std::optional<glm::vec2> PlaytestRunner::ReferencePoint(Object& object, bool scroll) {
  Camera* camera = Camera::Main(_app->GetEngine());
  if (!camera) return std::nullopt;
  auto centre = [&] { return object.IsRect() ? object.WorldBounds().Center() : glm::vec2(object.Position()); };
  auto onScreen = [](glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= kReferenceScreen.x && p.y <= kReferenceScreen.y;
  };
  glm::vec2 p = camera->WorldToReference(centre());
  // A world object under the HUD's bars is not in view either: a player drags it out first.
  const bool inWorld = !object.GetComponentInParent<CanvasScaler>();
  auto covered = [&](glm::vec2 at) {
    Object* top = _app->GetEngine().Service<PointerEvents>().RaycastTop(WindowPoint(at));
    return top && top != &object && !top->IsChildOf(object) && top->GetComponentInParent<CanvasScaler>();
  };
  if (onScreen(p) && !(inWorld && covered(p))) return p;
  if (!scroll) return std::nullopt;
  // A world object is first scrolled into view by the world camera, as a player would drag to it; a camera held
  // still (by a popup or a guided step) cannot be dragged, so the object stays out of reach.
  auto* world = camera->GetObject().GetComponent<VerticalDraggableCamera>();
  if (!world || !world->Initialized() || world->MovementLocked()) return std::nullopt;
  world->MoveTo(centre().y);
  // The frame may end the object or the camera (a scene change): look again through handles.
  Handle<Object> target(&object);
  Frames(1);
  camera = Camera::Main(_app->GetEngine());
  if (!camera || !target) return std::nullopt;
  p = camera->WorldToReference(target->IsRect() ? target->WorldBounds().Center() : glm::vec2(target->Position()));
  if (!onScreen(p)) return std::nullopt;
  return p;
}

// As a click on the console's button or an edit of its field, then a frame to show the result.
bool PlaytestRunner::Console(const std::string& command) {
  auto& console = _app->GetEngine().Service<DebugConsole>();
  if (const size_t equals = command.find(" = "); equals != std::string::npos) {
    const std::string name = command.substr(0, equals);
    if (!console.Set(name, command.substr(equals + 3))) return Fail("no console variable takes that: " + command);
  } else if (!console.Run(command)) {
    return Fail("no console action: " + command);
  }
  Frames(1);
  return true;
}

void PlaytestRunner::Away(double seconds) {
  LifeCycle& life = _app->GetLifeCycle();
  life.SetPaused(true);
  _clock.Advance(seconds);
  life.SetPaused(false);
  Frames(1);
}

void PlaytestRunner::Restart(double seconds) {
  _app->Quit();
  Frames(1);
  _app.reset();
  _backend.reset();  // its uploaded textures belonged to the old engine
  _clock.Advance(seconds);
  Boot();
  Frames(1);
}

void PlaytestRunner::ReopenIfClosed() {
  if (_app->GetLifeCycle().QuitRequested()) Restart(0);
}

bool PlaytestRunner::Give(const std::string& key, double amount) {
  EconomyModule* economy = CurrentEconomy(_app->GetEngine());
  if (!economy) return Fail("cannot give " + key + ": the scene's module list has no economy set up");
  CurrencyController* currency = economy->Settings()->GetCurrency(key);
  if (!currency) return Fail("no currency named " + key);
  amount >= 0 ? currency->Add(amount) : currency->Substract(-amount);
  // HUD counters follow the features that pay, not the balance: the given amount reaches the counter as a
  // reward would, or it would show the balance less what was given.
  if (CurrencyView* counter = CurrencyView::Of(_app->GetEngine(), currency->Model()))
    amount >= 0 ? counter->Add(amount) : counter->Substract(-amount);
  // Saved at once, so that a restart right after finds it; the save commits the pending amount first.
  if (auto* persistence = economy->Persistence()) persistence->Save();
  Frames(1);
  return true;
}

bool PlaytestRunner::Drag(glm::vec2 from, glm::vec2 to) {
  constexpr int kSteps = 12;
  if (!Press(from)) return false;
  Frames(1);
  for (int i = 1; i <= kSteps; ++i) {
    if (!MoveTo(from + (to - from) * (static_cast<float>(i) / kSteps))) return false;
    Frames(1);
  }
  if (!Release(to)) return false;
  Frames(1);
  return true;
}

bool PlaytestRunner::Tap(glm::vec2 reference) {
  if (!Press(reference)) return false;
  Frames(1);
  if (!Release(reference)) return false;
  Frames(1);
  return true;
}

bool PlaytestRunner::Monkey(int steps) {
  std::uniform_real_distribution<float> unit(0, 1);
  for (int step = 0; step < steps; ++step) {
    const float roll = unit(_random);
    bool ok = true;
    std::string what;
    if (roll < 0.6f) {
      // Checking a candidate may scroll and run frames, which can end objects: never inside the walk.
      std::vector<Handle<Object>> candidates, tappable;
      _app->GetEngine().ActiveScene().Visit([&](Object& o) {
        if (IsTappable(o)) candidates.emplace_back(&o);
      });
      for (auto& candidate : candidates)
        if (candidate && Touchable(*candidate)) tappable.push_back(candidate);
      std::erase_if(tappable, [](const Handle<Object>& o) { return !o; });
      if (!tappable.empty()) {
        Object* target = tappable[std::uniform_int_distribution<size_t>(0, tappable.size() - 1)(_random)].Get();
        what = "tap " + target->Path();
        auto point = ReferencePoint(*target);
        ok = !point || Tap(*point);
      } else {
        what = "tap";
        ok = Tap({unit(_random) * kReferenceScreen.x, unit(_random) * kReferenceScreen.y});
      }
    } else if (roll < 0.7f) {
      what = "tap anywhere";
      ok = Tap({unit(_random) * kReferenceScreen.x, unit(_random) * kReferenceScreen.y});
    } else if (roll < 0.8f) {
      what = "swipe";
      ok = Drag({unit(_random) * kReferenceScreen.x, unit(_random) * kReferenceScreen.y},
                {unit(_random) * kReferenceScreen.x, unit(_random) * kReferenceScreen.y});
    } else if (roll < 0.85f) {
      what = "key back";
      ok = Back();
    } else if (roll < 0.95f) {
      what = "wait";
      Frames(1 + static_cast<int>(unit(_random) * 120));
    } else if (roll < 0.98f) {
      what = "away";
      Away(unit(_random) * 3600);
    } else {
      what = "restart";
      Restart(unit(_random) * 600);
    }
    ReopenIfClosed();
    if (ok && Log::ErrorCount() > 0) ok = Fail("the game logged an error");
    if (!ok) return Fail("monkey step " + std::to_string(step + 1) + " (" + what + "): " + _error);
  }
  return Settle();
}

bool PlaytestRunner::Settle() {
  Engine* engine = &_app->GetEngine();
  auto screens = [&] {
    auto* views = engine->TryService<ViewManager>();
    return views ? views->CurrentScreens() : std::vector<ScreenBehaviour*>();
  };
  // A scene change or an ad may still be under way: let it end first.
  Frames(FramesFor(10));
  for (int attempt = 0; attempt < 40 && !screens().empty(); ++attempt) {
    const size_t before = screens().size();
    Back();
    Frames(FramesFor(1));
    if (screens().size() < before || screens().empty()) continue;
    // A screen that refuses the back key is closed by its own collect or close button, or tapped through (the
    // chest opening deals its cards one tap at a time); when a popup drawn over it covers its buttons, the one
    // below in the stack that can be reached is tried.
    Object* button = nullptr;
    std::function<void(Object&)> look = [&](Object& o) {
      const std::string& name = o.Name();
      const bool closes = name.find("Collect") != std::string::npos || name.find("Close") != std::string::npos ||
                          name.find("Claim") != std::string::npos || name == "TapArea";
      if (!button && closes && IsTappable(o) && Touchable(o, false)) button = &o;
      for (auto& child : o.Children())
        if (child->ActiveInHierarchy()) look(*child);
    };
    const auto open = screens();
    for (auto it = open.rbegin(); it != open.rend() && !button; ++it) look((*it)->GetObject());
    if (button) {
      if (auto point = ReferencePoint(*button, false)) Tap(*point);
      Frames(FramesFor(1));
    }
  }
  if (auto open = screens(); !open.empty()) {
    std::string names;
    for (ScreenBehaviour* s : open) names += (names.empty() ? "" : ", ") + s->GetObject().Path();
    return Fail("back keys and collect buttons leave screens open: " + names);
  }
  // The world follows a drag in one direction or the other (it may rest at one end).
  if (Camera* camera = Camera::Main(*engine); camera && camera->GetObject().GetComponent<VerticalDraggableCamera>()) {
    Handle<Object> cameraObject(&camera->GetObject());
    const float start = cameraObject->Position().y;
    bool moved = false;
    // From points where the finger meets no board item, which would take the drag instead; measured at the
    // release, before a camera pulled past its end springs back.
    auto free = [&](glm::vec2 p) {
      Object* top = engine->Service<PointerEvents>().RaycastTop(WindowPoint(p));
      return !top || top->Path().find("MergeZone") == std::string::npos;
    };
    int tries = 0;
    for (float y = 500; y <= 1500 && !moved && tries < 6; y += 200)
      for (float x = 20; x <= 1060 && !moved && tries < 6; x += 130) {
        const float direction = y < 960 ? 1.0f : -1.0f;
        if (!free({x, y})) continue;
        ++tries;
        Drag({x, y}, {x, y + direction * 400});
        if (!cameraObject) return Fail("the world camera went away while scrolling");
        moved = std::abs(cameraObject->Position().y - start) > 0.01f;
        // A tap that the press made may have opened a screen.
        if (!screens().empty()) Back();
      }
    if (!moved) {
      auto* world = cameraObject->GetComponent<VerticalDraggableCamera>();
      Object* top = engine->Service<PointerEvents>().RaycastTop(WindowPoint({540, 960}));
      return Fail(std::string("the world does not scroll after random play (") +
                  (world->MovementLocked() ? "locked" : "not locked") + ", drag " +
                  (world->EnableDrag() ? "on" : "off") + (world->IsAutoMoving() ? ", moving by itself" : "") +
                  (world->IsMovingCamera() ? ", following a finger" : "") + ", at " +
                  std::to_string(cameraObject->Position().y) + " in " + std::to_string(world->MinPosition()) + ".." +
                  std::to_string(world->MaxPosition()) + ", touches " +
                  std::to_string(engine->Service<Input>().TouchCount()) + ", the screen's middle touches " +
                  (top ? top->Path() : std::string("nothing")) + ")");
    }
  }
  // Flying coins land within seconds; then every counter shows its currency's balance.
  Frames(FramesFor(5));
  std::string mismatch;
  for (auto& scene : engine->Scenes())
    scene->Visit([&](Object& o) {
      auto* view = o.GetComponent<CurrencyView>();
      CurrencyController* currency = view ? view->Currency() : nullptr;
      if (!currency || !view->IsActiveAndEnabled()) return;
      CurrencyStyle* style = currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
      const std::string balance = BigNumbersHelper::FormatWithSuffix(
          currency->Value(), style && style->ShowDecimals(), style ? style->SuffixColorString() : std::string());
      if (balance != view->CurrencyString())
        mismatch +=
            (mismatch.empty() ? "" : "; ") + o.Path() + " shows " + view->CurrencyString() + ", balance " + balance;
    });
  if (!mismatch.empty()) return Fail("counters differ from balances: " + mismatch);
  return true;
}

// Whether a touch at the object's centre would reach it rather than something covering it.
bool PlaytestRunner::Touchable(Object& object, bool scroll) {
  auto point = ReferencePoint(object, scroll);
  if (!point) return false;
  Object* top = _app->GetEngine().Service<PointerEvents>().RaycastTop(WindowPoint(*point));
  return top && (top == &object || top->IsChildOf(object));
}

// A reference point is a place in the game area, whatever the window's shape.
glm::vec2 PlaytestRunner::WindowPoint(glm::vec2 reference) const {
  const Viewport& v = Camera::GetViewport(_app->GetEngine());
  return {v.x + reference.x / kReferenceScreen.x * v.width, v.y + reference.y / kReferenceScreen.y * v.height};
}
bool PlaytestRunner::Press(glm::vec2 reference) {
  _app->GetEngine().Service<Input>().PointerDown(0, WindowPoint(reference));
  return true;
}
bool PlaytestRunner::MoveTo(glm::vec2 reference) {
  _app->GetEngine().Service<Input>().PointerMove(0, WindowPoint(reference));
  return true;
}
bool PlaytestRunner::Release(glm::vec2 reference) {
  _app->GetEngine().Service<Input>().PointerUp(0, WindowPoint(reference));
  return true;
}
bool PlaytestRunner::Press(Key key) {
  Input& input = _app->GetEngine().Service<Input>();
  input.KeyDown(key);
  Frames(1);
  input.KeyUp(key);
  Frames(1);
  return true;
}

// As a keyboard types: one character a frame, and the A key goes down with an "a", as it does on a device
// where that key is also the back key.
bool PlaytestRunner::Type(const std::string& text) {
  Input& input = _app->GetEngine().Service<Input>();
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string character = text.substr(i, n);
    const bool a = character == "a" || character == "A";
    if (a) input.KeyDown(Key::A);
    input.TypeText(character);
    Frames(1);
    if (a) input.KeyUp(Key::A);
    i += n;
  }
  Frames(1);
  return true;
}

bool PlaytestRunner::Back() {
  Input& input = _app->GetEngine().Service<Input>();
  input.KeyDown(Key::Escape);
  Frames(1);
  input.KeyUp(Key::Escape);
  Frames(1);
  return true;
}
bool PlaytestRunner::Screenshot(const std::filesystem::path& file, glm::vec2 shape) {
  std::string error;
  const glm::vec2 runShape(_options.screen);
  // Without a shape of its own the picture is taken in the window the play runs in.
  if (shape == kReferenceScreen) shape = runShape;
  if (!_backend || shape != _backendShape) {
    BackendOptions options;
    options.headless = true;
    options.width = static_cast<int>(shape.x);
    options.height = static_cast<int>(shape.y);
    _backend.reset();
    _backend = RenderBackend::Create(options, error);
    if (!_backend) return Fail("cannot draw: " + error);
    _backendShape = shape;
  }
  Engine& engine = _app->GetEngine();
  // Another window shape is shown for this one frame; the script plays on in its own.
  const bool otherShape = shape != runShape;
  if (otherShape) {
    // The back end places the game area in its window, as the real one does; the layout follows in a frame.
    _backend->BeginFrame(engine);
    Frames(1);
  }
  struct Restore {
    PlaytestRunner& runner;
    bool active;
    ~Restore() {
      if (!active) return;
      Camera::SetViewport(runner._app->GetEngine(),
                          RenderBackend::Letterbox(runner._options.screen.x, runner._options.screen.y));
      runner.Frames(1);
    }
  } restore{*this, otherShape};
  _backend->BeginFrame(engine);
  Renderer& renderer = engine.Service<Renderer>();
  renderer.Build();
  _backend->Draw(renderer.Current(), engine.Service<Textures>());
  if (!_backend->Screenshot(file.string(), error)) return Fail("cannot write " + file.string() + ": " + error);
  return true;
}

std::string PlaytestRunner::Dump() {
  Engine& engine = _app->GetEngine();
  Camera* camera = Camera::Main(engine);
  // Visible is drawn: what is hidden, transparent, clipped away or has its graphics switched off is left out.
  std::vector<const Object*> drawn;
  engine.Service<Renderer>().Build(&drawn);
  std::sort(drawn.begin(), drawn.end(), std::less<>());
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (auto& scene : engine.Scenes()) {
    scene->Visit([&](Object& o) {
      if (!o.IsRect() || !camera || !std::binary_search(drawn.begin(), drawn.end(), &o, std::less<>())) return;
      glm::vec2 corners[4];
      o.WorldCorners(corners);
      glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
      for (auto& c : corners) {
        const glm::vec2 r = camera->WorldToReference(c);
        lo = glm::min(lo, r);
        hi = glm::max(hi, r);
      }
      if (hi.x < 0 || hi.y < 0 || lo.x > kReferenceScreen.x || lo.y > kReferenceScreen.y) return;
      nlohmann::ordered_json entry{
          {"path", o.Path()},
          {"rect", {std::lround(lo.x), std::lround(lo.y), std::lround(hi.x - lo.x), std::lround(hi.y - lo.y)}}};
      if (auto text = OwnText(o)) {
        entry["text"] = *text;
        // The drawn size in reference pixels, after shrinking to fit and whatever scales the text's parents add.
        const float localHeight = o.Size().y;
        if (localHeight > 0 && !text->empty())
          entry["size"] = std::lround(o.GetComponent<Text>()->ShownFontSize() * (hi.y - lo.y) / localHeight);
      }
      if (IsTappable(o) && Touchable(o, false)) entry["tappable"] = true;
      objects.push_back(std::move(entry));
    });
  }
  nlohmann::ordered_json screens = nlohmann::ordered_json::array();
  if (auto* views = engine.TryService<ViewManager>())
    for (ViewManager::EScreen type : views->CurrentScreenTypes()) {
      const auto names = EnumNamesOf<ViewManager::EScreen>();
      const auto index = static_cast<size_t>(type);
      screens.push_back(index < names.size() ? std::string(names[index]) : std::to_string(index));
    }
  nlohmann::ordered_json currencies = nlohmann::ordered_json::object();
  if (EconomyModule* economy = CurrentEconomy(engine))
    for (auto& currency : economy->Settings()->Currencies())
      if (currency) currencies[currency->Key()] = currency->Value();
  nlohmann::ordered_json dump{{"scene", engine.ActiveScene().Name()},
                              {"screens", std::move(screens)},
                              {"currencies", std::move(currencies)},
                              {"objects", std::move(objects)}};
  // A text holding bytes that are not UTF-8 still makes a line of valid JSON, with a replacement character there.
  return dump.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace bw
