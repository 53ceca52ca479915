// PlaytestRunner: plays a script of player actions and checks through the real game on a virtual clock.
#pragma once
#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ManualClock.h"

namespace bw {

class Object;
class RenderBackend;

struct PlaytestOptions {
  AppOptions app;                     // dataDir empty: a fresh temporary folder, removed afterwards
  int64_t utcMillis = 1772452800000;  // 2026-03-02T12:00:00Z
  // The window in pixels; scripts still speak in reference pixels, 1080 x 1920 stretched over its game area.
  glm::ivec2 screen{1080, 1920};
};

// "2026-03-02T12:00:00" (UTC; an optional trailing Z) to milliseconds since 1970.
std::optional<int64_t> ParseDate(const std::string& text);

class PlaytestRunner {
 public:
  static constexpr int kFramesPerSecond = 60;

  PlaytestRunner(PlaytestOptions options, std::ostream& out, std::ostream& err);
  ~PlaytestRunner();

  // Plays every line; flush after each when reading a terminal or pipe. Returns the exit status.
  int Run(std::istream& script, const std::string& scriptName, bool flushEachLine);
  // Plays one line; false (with the reason in Error()) when it failed.
  bool Line(const std::string& line);
  const std::string& Error() const { return _error; }
  Application& App() { return *_app; }
  // Runs frames of 1/60 s.
  void Frames(int count);

 private:
  struct Verb;
  static const std::vector<Verb>& Verbs();
  bool Fail(std::string message);
  void Boot();
  Object* Resolve(const std::string& name, bool quiet = false);
  // Without scroll, only what is on the screen now counts, and no frame runs: callers that walk the scene
  // cannot have objects destroyed under them.
  bool Touchable(Object& object, bool scroll = true);
  std::optional<glm::vec2> ReferencePoint(Object& object, bool scroll = true);
  // Touches on the reference screen, through the game's input.
  glm::vec2 WindowPoint(glm::vec2 reference) const;
  bool Press(glm::vec2 reference);
  bool MoveTo(glm::vec2 reference);
  bool Release(glm::vec2 reference);
  bool Tap(glm::vec2 reference);
  bool Drag(glm::vec2 from, glm::vec2 to);
  bool Back();
  bool Press(Key key);
  bool Type(const std::string& text);
  bool Console(const std::string& command);
  // Adds to (or, negative, takes from) a currency of the current economy and saves it.
  bool Give(const std::string& key, double amount);
  void Away(double seconds);
  void Restart(double seconds);
  // A game that closed itself (its quit confirmation) is opened again, as the player would; running frames on
  // it after its quit left every singleton gone and the world deaf to drags.
  void ReopenIfClosed();
  std::string Dump();
  // The frame as drawn in a window of the given shape (the reference one by default).
  bool Screenshot(const std::filesystem::path& file, glm::vec2 shape = kReferenceScreen);
  bool Monkey(int steps);
  // After random play: back keys and collect buttons empty the screen stack, the world scrolls, and every
  // counter shows its currency's balance.
  bool Settle();

  PlaytestOptions _options;
  std::ostream& _out;
  std::ostream& _err;
  std::filesystem::path _tempData;
  ManualClock _clock;
  std::unique_ptr<Application> _app;
  std::unique_ptr<RenderBackend> _backend;  // made at the first screenshot, again for another shape
  glm::vec2 _backendShape{0, 0};
  std::mt19937_64 _random;
  std::string _error;
  std::string _language;  // empty: the content's first language
};

}  // namespace bw
