// Engine: the scenes, the frame loop, time and the engine's services. The game owns one; destroying it ends
// every object, component and callback, so a new one is a clean restart.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Scene.h"

namespace bw {

// Where the engine reads the time; the game passes the device clock, the playtest a virtual one.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic clock that keeps running through pauses and system sleep.
  virtual double RealSeconds() = 0;
  // Milliseconds since 1970 in UTC, and the local time zone's offset from UTC in seconds.
  virtual int64_t UtcMillis() = 0;
  virtual int LocalOffsetSeconds() = 0;
};

// Frame phases, in the order they run. Services hook into them; components run in Update and LateUpdate.
enum class FramePhase {
  Begin,       // clock advanced, platform events and asset completions delivered
  Input,       // pointer events dispatched
  Update,      // component Start then Update
  Routines,    // routines, delayed calls, tweens
  LateUpdate,  // component LateUpdate
  Layout,      // layout, text meshes
  End,         // destruction of objects
  Render,      // draw list (only when something draws)
};

struct Time {
  float deltaTime = 1.f / 60;          // game time, never 0
  float unscaledDeltaTime = 1.f / 60;  // real time since last frame
  double time = 0;                     // game seconds since start
  double realtimeSinceStartup = 0;     // real seconds since the engine started
  uint64_t frameCount = 0;
};

// Base of the engine's services (routines, tweens, input, rendering ...).
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void Frame(FramePhase phase) { (void)phase; }
  // The engine is being destroyed, before any of its objects ends: work under way is dropped, not finished, so
  // nothing it would raise reaches a listener while the services go.
  virtual void OnEngineTeardown() {}
};

enum class SceneLoadMode { Single, Additive };

// Builds a scene from content; the content layer provides it.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool Exists(const std::string& name) const = 0;
  // Fills scene with its objects (deferred) and calls done(true) in a later frame; done(false) on failure.
  virtual void Build(Scene& scene, std::function<void(bool)> done) = 0;
};

class Engine : public Owner {
 public:
  explicit Engine(Clock& clock);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services: one of each type, destroyed in reverse order of addition
  template <class T, class... A>
  T& AddService(A&&... args) {
    auto service = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *service;
    Serve(SlotOf<T>(), service.get());
    _services.push_back(std::move(service));
    return ref;
  }
  // Makes a service also answer to an interface it implements, so a feature can look up what it needs by the
  // interface (a board asking for an ad) while a higher feature provides it.
  template <class Interface, class T>
  void ServeAs(T& service) {
    static_assert(std::is_base_of_v<EngineService, Interface> && std::is_base_of_v<Interface, T>);
    Serve(SlotOf<Interface>(), static_cast<Interface*>(&service));
  }
  // Withdraws service from answering to Interface, unless another has taken its place since.
  template <class Interface, class T>
  void StopServing(T& service) {
    const size_t slot = SlotOf<Interface>();
    if (slot < _slots.size() && _slots[slot] == static_cast<Interface*>(&service)) _slots[slot] = nullptr;
  }
  // The one way to reach a service. A service that says `kMadeOnFirstUse` is built here at its first use (from
  // the engine when it takes one); any other must have been added at start-up, and its absence throws.
  template <class T>
  T& Service() {
    if (auto* found = TryService<T>()) return *found;
    if constexpr (requires { requires T::kMadeOnFirstUse; }) {
      if constexpr (std::is_constructible_v<T, Engine&>)
        return AddService<T>(*this);
      else
        return AddService<T>();
    } else {
      ThrowMissingService(typeid(T));
    }
  }
  // Whether a feature has provided an optional service; it is never built here.
  template <class T>
  T* TryService() const {
    const size_t slot = SlotOf<T>();
    return slot < _slots.size() ? static_cast<T*>(_slots[slot]) : nullptr;
  }

  // --- a class's own events, raised by each of its instances for everyone (a screen that could show an ad): the
  // engine keeps them, so a new engine starts without the last one's listeners. Tag tells one event from another.
  template <class Tag, class... Args>
  Event<Args...>& ClassEvent() {
    auto& slot = _classEvents[std::type_index(typeid(Tag))];
    if (!slot) slot = std::make_shared<Event<Args...>>();
    return *static_cast<Event<Args...>*>(slot.get());
  }

  // --- time
  const Time& GetTime() const { return _time; }
  Clock& GetClock() const { return *_clock; }

  // --- frames
  // Runs one whole frame; render says whether the Render phase runs.
  void Tick(bool render = true);
  // Runs fn once at the end of this frame (after destruction), or now when no frame is running.
  void AtEndOfFrame(std::function<void()> fn);
  // Runs fn on the main thread at the start of the next frame; safe to call from any thread.
  void Post(std::function<void()> fn);

  // --- scenes
  Scene& PersistentScene() { return *_persistent; }
  // The scene that new runtime objects go to.
  Scene& ActiveScene() const;
  void SetActiveScene(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
  Scene* FindScene(std::string_view name) const;
  void SetSceneSource(SceneSource* source) { _sceneSource = source; }
  SceneSource* GetSceneSource() const { return _sceneSource; }
  // Creates an empty loaded scene (tests and built-in scenes).
  Scene& CreateScene(std::string name);
  // Loads asynchronously; never completes inside the call. Single unloads every other non-persistent scene.
  // Neither does anything once the engine is being destroyed, and done is then never called.
  void LoadScene(const std::string& name, SceneLoadMode mode, std::function<void(Scene*)> done = {});
  void UnloadScene(Scene& scene, std::function<void()> done = {});
  // Moves a root object to the persistent scene, which no load unloads.
  void KeepAcrossScenes(Object& root);
  Event<Scene&> OnSceneLoaded;
  Event<Scene&> OnSceneUnloaded;
  Event<Scene&> OnActiveSceneChanged;

  // --- destruction: waits for the end of the frame
  void Destroy(Object& object);
  void Destroy(Component& component);
  // Immediate destruction (content loading failures, engine shutdown).
  void DestroyNow(Object& object);

  // --- queries
  // Every active object whose path ends with this suffix.
  std::vector<Object*> FindAll(std::string_view pathSuffix, bool includeInactive = false) const;
  Object* Find(std::string_view pathSuffix, bool includeInactive = false) const;

  // --- application life cycle, raised by the platform layer
  void Pause(bool paused);
  void Quit();
  // A feature asks to close the application (the quit confirmation). The platform, when it handles the
  // request, closes the way the window does, delivering Quit once; without one the quit notices come at once.
  void RequestQuit() { _quitRequestHandler ? _quitRequestHandler() : Quit(); }
  void SetQuitRequestHandler(std::function<void()> handler) { _quitRequestHandler = std::move(handler); }
  bool IsPaused() const { return _paused; }
  // From the first step of the destructor on.
  bool TearingDown() const { return _tearingDown; }
  Event<bool> OnApplicationPause;
  Event<> OnApplicationQuit;
  Event<> OnLowMemory;

  // Where uncaught component failures are attributed in the log.
  static std::string Origin(const Component& component);

 private:
  // Out of line, so no caller builds the message inline (GCC 12 for ARM took that copy for an overrun).
  [[noreturn]] static void ThrowMissingService(const std::type_info& type);
  // Each service type's place among the slots, taken at its first use in the process and the same for every
  // engine: frames look services up by the thousand, and an index hashes nothing.
  static size_t NewSlot();
  template <class T>
  static size_t SlotOf() {
    if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
      return SlotOf<std::remove_cv_t<T>>();  // as typeid, blind to const
    } else {
      static const size_t slot = NewSlot();
      return slot;
    }
  }
  void Serve(size_t slot, EngineService* service);
  friend class Object;
  friend class Scene;
  friend class Component;
  void Register(Component& component);
  void Unregister(Component& component);
  // Enabled components in the order they were last enabled: all of them, and those that still run in each
  // component phase. A component leaves its place empty when it is disabled or turns out to have nothing to do,
  // and the lists close up before they are next walked, so a frame walks only what it runs.
  enum RunListKind : uint8_t { kAllEnabled, kUpdating, kLateUpdating };
  struct RunList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  void List(RunListKind kind, Component& component);
  void Unlist(RunListKind kind, Component& component);
  void CloseUp(RunListKind kind);
  // Handles to the enabled components, for a notice whose handlers may switch or destroy any of them.
  std::vector<Handle<Component>> EnabledSnapshot() const;
  void RunComponents(FramePhase phase);
  void RunServices(FramePhase phase);
  void FlushDestroyed();
  void CallLifecycle(Component& c, void (Component::*fn)(), const char* what);
  bool DestroysAtOnce() const;
  void FlushIfIdle();

  Clock* _clock;
  // Hashed, never ordered: on 32-bit ARM `type_index` orders a type of an unnamed namespace by address against the
  // others by name, so an ordered map can take two types for one.
  std::unordered_map<std::type_index, std::shared_ptr<void>> _classEvents;  // outlive every object that listens
  Time _time;
  double _startReal = 0;
  double _lastReal = 0;
  bool _inFrame = false;
  int _deferDepth = 0;  // life-cycle callbacks running; destruction waits for them
  bool _paused = false;
  bool _tearingDown = false;
  std::function<void()> _quitRequestHandler;
  std::vector<std::unique_ptr<EngineService>> _services;
  std::vector<EngineService*> _slots;  // by SlotOf; empty where no service answers
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _persistent = nullptr;
  Scene* _active = nullptr;
  SceneSource* _sceneSource = nullptr;
  RunList _lists[3];
  std::vector<Handle<Component>> _toStart, _starting;  // to start next Update, and those starting in it
  std::vector<Handle<Object>> _destroyObjects;
  std::vector<Handle<Component>> _destroyComponents;
  std::vector<std::function<void()>> _endOfFrame;
  std::mutex _postMutex;
  std::vector<std::function<void()>> _posted;
  // The calls being run this frame; kept so that a frame with a call or two allocates nothing.
  std::vector<std::function<void()>> _runningPosted, _runningEndOfFrame;
};

}  // namespace bw
