// Scenes: root objects, deferred construction of content-built trees, and searching.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace bw {

Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() {
  // Run here while the roots still exist; they would be gone once the base destructor started.
  EndLife();
  _roots.clear();
}

Object* Scene::CreateObject(std::string name, bool rect) {
  std::unique_ptr<Object> object(new Object(*this, std::move(name), rect));
  Object* raw = object.get();
  _roots.push_back(std::move(object));
  // Runs once the object is already in _roots, so a lookup made during Construct can find it.
  raw->Construct();
  return raw;
}

Object* Scene::CreateDeferred(std::string name, bool rect, Object* parent) {
  if (parent) {
    Object* child = parent->CreateChild(std::move(name), rect);
    return child;
  }
  std::unique_ptr<Object> object(new Object(*this, std::move(name), rect));
  Object* raw = object.get();
  _roots.push_back(std::move(object));
  return raw;
}

void Scene::Construct(Object& root) { root.Construct(); }

Object* Scene::FindRoot(std::string_view name) const {
  // Skips a root being destroyed, so a later one of the same name is found; inactive roots count
  // too.
  for (auto& root : _roots)
    if (root->Name() == name && !root->IsDestroying()) return root.get();
  return nullptr;
}

bool PathEndsWith(const Object& object, std::string_view suffix) {
  // Compare segment by segment from the end, so "Board/Buy" matches ".../Board/Buy" but not ".../XBoard/Buy".
  const Object* at = &object;
  // For "Board/Buy", "Buy" is compared with the object, then "Board" with its parent. An empty
  // suffix matches every object.
  while (!suffix.empty()) {
    if (!at) return false;
    const size_t slash = suffix.rfind('/');
    const std::string_view part = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
    if (at->Name() != part) return false;
    suffix = slash == std::string_view::npos ? std::string_view() : suffix.substr(0, slash);
    at = at->Parent();
  }
  return true;
}

void Scene::Visit(const std::function<void(Object&)>& visitor, bool includeInactive) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    // Returning here prunes the whole subtree, not just this object.
    if (o.IsDestroying() || (!includeInactive && !o.ActiveInHierarchy())) return;
    visitor(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
  };
  for (size_t i = 0; i < _roots.size(); ++i) walk(*_roots[i]);
}

Object* Scene::Find(std::string_view pathSuffix, bool includeInactive) const {
  Object* found = nullptr;
  Visit(
      [&](Object& o) {
        // Visit can't stop early, so the test on found keeps the first match in tree order,
        // parents before children.
        if (!found && PathEndsWith(o, pathSuffix)) found = &o;
      },
      includeInactive);
  return found;
}

std::unique_ptr<Object> Scene::Detach(Object& root) {
  // The result isn't checked, so the root must be in _roots.
  auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &root; });
  // Moved out first, as erasing the pointer while it still owned the root would delete it.
  auto owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<Object> root, size_t index) {
  root->_scene = this;
  // An index past the end appends: with 3 roots, 10 becomes 3.
  index = std::min(index, _roots.size());
  _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

}  // namespace bw
