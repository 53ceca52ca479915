// Builds scene objects from template and scene nodes: components, children, nested templates and overrides.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentIndex.h"
#include "engine/content/NodeReader.h"

namespace bw {

class Engine;
class Object;
class Scene;

class ObjectBuilder {
 public:
  ObjectBuilder(const ContentIndex& index, Engine& engine) : _index(index), _engine(engine) {}

  // The template's tree, deferred, as a child of parent or else a root of scene; null when there is none.
  Object* Instantiate(const std::string& address, Scene& scene, Object* parent);
  // One object node of a file, as above.
  Object* Build(const ContentEntry& file, const Node& node, Scene& scene, Object* parent);
  // Resolves every reference waiting in the built trees; returns all the errors of this build. Without
  // checkRequired, fields left for an instance to give are not reported (a part checked on its own).
  std::vector<std::string> Finish(bool checkRequired = true);
  ReadContext& ContextFor(const ContentEntry& file);

 private:
  Object* BuildObject(const ContentEntry& file, const Node& node, Scene& scene, Object* parent, bool root);
  Object* BuildInstance(const ContentEntry& file, const Node& node, Scene& scene, Object* parent, bool root);
  void BuildContents(const ContentEntry& file, const Node& node, Object& object, Scene& scene);
  void ApplyOverrides(const ContentEntry& file, const Node& overrides, Object& instance, const std::string& address);

  const ContentIndex& _index;
  Engine& _engine;
  std::vector<std::string> _building;  // template addresses, to stop a template that contains itself
  std::map<std::string, std::unique_ptr<ReadContext>> _contexts;
  std::vector<ReadContext*> _order;
  std::shared_ptr<ReplacedFields> _replaced = std::make_shared<ReplacedFields>();
};

}  // namespace bw
