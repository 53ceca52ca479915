// Component: behaviour attached to a scene object, with the engine's life-cycle callbacks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Owner.h"

namespace bw {

class Engine;
class Graphic;
struct IRaycastFilter;
class Object;
struct Rect;
class Scene;
class SortGroup;

class Component : public Owner, public Describable {
 public:
  ~Component() override = default;

  Object& GetObject() const { return *_object; }
  bool Attached() const { return _object != nullptr; }
  Engine& GetEngine() const;
  Scene& GetScene() const;
  // Registered type name (as written in content); set by the factory.
  const std::string& TypeName() const { return _typeName; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy. Inline in Object.h: ray casts and the frame ask it of
  // every component they pass.
  inline bool IsActiveAndEnabled() const;

  void Describe(Fields& fields) override { (void)fields; }

  template <class T>
  T* GetComponent() const;

  // The renderer and the ray cast ask this of every component on every object: a virtual call costs far less than
  // a cast, which walks the class tree comparing names.
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual SortGroup* AsSortGroup() { return nullptr; }
  // Asked by every ray cast of every object it passes, for the same reason.
  virtual IRaycastFilter* AsRaycastFilter() { return nullptr; }
  // Whether ray casts may hit it (a graphic that is a ray target): a ray cast reads no component of an object
  // that holds none.
  virtual bool TakesRays() const { return false; }
  // The sorting order that its hits draw at among those of the same sort group.
  virtual int RaySorting() const { return 0; }
  // The rectangle in its object's space that ray casts hit while it takes rays; false when rays pass through.
  virtual bool HitRect(Rect& local) const {
    (void)local;
    return false;
  }

 protected:
  // Life cycle, in this order; Update and LateUpdate run while active and enabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults mark themselves at their first call, and the engine calls them no more.
  virtual void Update() { _skips |= kSkipsUpdate; }
  virtual void LateUpdate() { _skips |= kSkipsLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application life cycle: pause is true when the game goes to the background.
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  // The UI rectangle of this object changed size.
  virtual void OnRectChanged() {}

 private:
  friend class Object;
  friend class Engine;
  Object* _object = nullptr;
  std::string _typeName;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable delivered and OnDisable not yet
  bool _destroyed = false;
  static constexpr uint8_t kSkipsUpdate = 1, kSkipsLateUpdate = 2;
  uint8_t _skips = 0;  // the frame phases this component leaves to the empty default
  static constexpr uint32_t kUnlisted = UINT32_MAX;
  // Its place in each of the engine's lists of enabled components (all of them, updating, late updating).
  uint32_t _listed[3] = {kUnlisted, kUnlisted, kUnlisted};
};

// The cast GetComponent makes: the two kinds the renderer looks for answer without a dynamic cast.
template <class T>
T* ComponentCast(Component& component) {
  if constexpr (std::is_same_v<T, Graphic>)
    return component.AsGraphic();
  else if constexpr (std::is_same_v<T, SortGroup>)
    return component.AsSortGroup();
  else
    return dynamic_cast<T*>(&component);
}

// Registers a component type so content can name it:  BW_COMPONENT(Image, "Image")
#define BW_COMPONENT(Type, Name) BW_REGISTER_TYPE(::bw::Component, Type, Name)

}  // namespace bw
