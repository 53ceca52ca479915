// Scene: a named set of root objects, loaded and unloaded as one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/scene/Object.h"

namespace bw {

class Engine;

// Whether the object's path ends with these whole segments ("Board/Buy" matches ".../Board/Buy").
bool PathEndsWith(const Object& object, std::string_view suffix);

class Scene : public Owner {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene() override;

  const std::string& Name() const { return _name; }
  Engine& GetEngine() const { return *_engine; }
  bool IsLoaded() const { return _loaded; }
  bool IsPersistent() const { return _persistent; }

  // A new root object; runtime-made objects start their life cycle at once.
  Object* CreateObject(std::string name, bool rect = false);
  // A root object whose life cycle waits for Construct (content loading builds whole trees first).
  Object* CreateDeferred(std::string name, bool rect = false, Object* parent = nullptr);
  // Runs Awake and OnEnable through a deferred tree, in tree order.
  void Construct(Object& root);

  const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }
  // First object whose path ends with this suffix ("Board/BuyButton"); active ones only unless asked.
  Object* Find(std::string_view pathSuffix, bool includeInactive = false) const;
  Object* FindRoot(std::string_view name) const;
  void Visit(const std::function<void(Object&)>& visitor, bool includeInactive = false) const;

 private:
  friend class Object;
  friend class Engine;
  std::unique_ptr<Object> Detach(Object& root);
  void Adopt(std::unique_ptr<Object> root, size_t index);

  Engine* _engine;
  std::string _name;
  std::vector<std::unique_ptr<Object>> _roots;
  bool _loaded = false;
  bool _persistent = false;
};

}  // namespace bw
