// Object trees from content. An object node:
//   name: Panel            active: false          tags: [a, b]          layer: 2
//   position: [x, y(, z)]  rotation: degrees      scale: [x, y]         (a plain transform)
//   rect: {anchorMin: [0, 0], anchorMax: [1, 1], pivot: [.5, .5], position: [x, y], size: [w, h]}
//   alpha: 1               blocksInput: true      clips: true           interactable: false
//   components: [{type: Image, enabled: false, _sprite: Frame, ...}]
//   children: [object nodes]
// An instance of a template is a node with `template: Address`; its own keys apply to the instance's root, and
//   overrides: {"Body/Title": {active: false, rect: {...}, Text: {_text: Hello}}}
// changes objects by path inside the instance ("" is the root): object keys, or a component type naming the
// first component of that type, whose listed fields are set. `children:` and `components:` add to it.
#include "engine/content/ObjectBuilder.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "engine/scene/Engine.h"

namespace bw {

namespace {

// An override changes the instance it is written on, never its parents or siblings: no step above the root.
bool StaysInside(std::string_view path) {
  int depth = 0;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return true;
}

struct RectFields : Describable {
  RectData data;
  void Describe(Fields& fields) override {
    fields("anchorMin", data.anchorMin);
    fields("anchorMax", data.anchorMax);
    fields("pivot", data.pivot);
    fields("position", data.anchoredPosition);
    fields("size", data.sizeDelta);
  }
};

// The object's own keys, read over its current values so an override changes only what it names.
struct ObjectFields : Describable {
  explicit ObjectFields(Object& o) : object(o) {}
  Object& object;
  void Describe(Fields& fields) override {
    std::string name = object.Name();
    fields("name", name);
    object.SetName(name);
    bool active = object.ActiveSelf();
    fields("active", active);
    object.SetActive(active);
    std::vector<std::string> tags;
    fields("tags", tags);
    for (auto& tag : tags) object.AddTag(tag);
    int layer = object.Layer();
    fields("layer", layer);
    object.SetLayer(layer);
    if (fields.Has("position")) {
      std::vector<float> p;
      fields("position", p);
      if (p.size() == 2 || p.size() == 3) {
        object.SetLocalPosition({p[0], p[1], p.size() == 3 ? p[2] : object.LocalPosition().z});
      } else {
        fields.Invalid("position", "expected [x, y] or [x, y, z]");
      }
    }
    float rotation = object.LocalRotation();
    fields("rotation", rotation);
    if (rotation != object.LocalRotation()) object.SetLocalRotation(rotation);
    glm::vec2 scale = object.LocalScale();
    fields("scale", scale);
    if (scale != object.LocalScale()) object.SetLocalScale(scale);
    if (fields.Has("rect")) {
      RectFields rect;
      rect.data = object.RectSettings();
      fields("rect", rect);
      if (!object.IsRect()) object.MakeRect();
      object.SetRectSettings(rect.data);
    }
    float alpha = object.GroupAlpha();
    fields("alpha", alpha);
    object.SetGroupAlpha(alpha);
    bool blocks = object.BlocksInput();
    fields("blocksInput", blocks);
    object.SetBlocksInput(blocks);
    bool clips = object.Clips();
    fields("clips", clips);
    object.SetClips(clips);
    if (fields.Has("interactable")) {
      bool interactable = true;
      fields("interactable", interactable);
      object.SetInteractable(interactable);
    }
  }
};

}  // namespace

ReadContext& ObjectBuilder::ContextFor(const ContentEntry& file) {
  auto& context = _contexts[file.display];
  if (!context) {
    context = std::make_unique<ReadContext>(file.display, &_engine);
    context->ShareReplaced(_replaced);
    _order.push_back(context.get());
  }
  return *context;
}

Object* ObjectBuilder::Instantiate(const std::string& address, Scene& scene, Object* parent) {
  const ContentEntry* entry = _index.Find(address, ContentEntry::Kind::Template);
  if (!entry) return nullptr;
  if (std::find(_building.begin(), _building.end(), address) != _building.end()) {
    ContextFor(*entry).Error(entry->node->line, {}, "template " + address + " contains itself");
    return nullptr;
  }
  _building.push_back(address);
  Object* made = BuildObject(*entry, *entry->node, scene, parent, true);
  _building.pop_back();
  return made;
}

Object* ObjectBuilder::Build(const ContentEntry& file, const Node& node, Scene& scene, Object* parent) {
  return BuildObject(file, node, scene, parent, true);
}

Object* ObjectBuilder::BuildObject(const ContentEntry& file, const Node& node, Scene& scene, Object* parent,
                                   bool root) {
  ReadContext& context = ContextFor(file);
  if (!node.IsMap()) {
    context.Error(node.line, {}, "expected an object (a map with name:, components:, children: ...)");
    return nullptr;
  }
  if (node.Get("template")) return BuildInstance(file, node, scene, parent, root);
  // A template's root is named after its address unless it says otherwise.
  const std::string name = node.Get("name")             ? node.Text("name")
                           : root && !_building.empty() ? _building.back()
                                                        : "Object";
  const bool rect = node.Get("rect") != nullptr;
  Object* object = nullptr;
  if (root) {
    // A root is made deferred and placed before it has components, so nothing runs before the tree is whole.
    object = (parent ? parent->GetScene() : scene).CreateDeferred(name, rect);
    if (parent) object->SetParent(parent);
  } else {
    object = parent->CreateChild(name, rect);
  }
  ObjectFields own(*object);
  NodeReader::Read(context, node, own, object, {"components", "children"});
  BuildContents(file, node, *object, scene);
  return object;
}

void ObjectBuilder::BuildContents(const ContentEntry& file, const Node& node, Object& object, Scene& scene) {
  ReadContext& context = ContextFor(file);
  if (const Node* components = node.Get("components")) {
    if (!components->IsSequence() && !components->IsNull())
      context.Error(components->line, "components", "expected a list");
    for (size_t i = 0; i < components->items.size(); ++i) {
      const Node& item = components->items[i];
      const std::string label = "components[" + std::to_string(i) + "]";
      const std::string type = item.Text("type");
      auto component = type.empty() ? nullptr : TypeRegistry<Component>::Instance().Create(type);
      if (!component) {
        context.Error(item.line, label, type.empty() ? "needs a type:" : "unknown component type " + type);
        continue;
      }
      Component& added = object.Attach(std::move(component));
      if (const Node* enabled = item.Get("enabled"); enabled && enabled->scalar == "false") added.SetEnabled(false);
      NodeReader::Read(context, item, added, &object, {"type", "enabled"}, label);
    }
  }
  if (const Node* children = node.Get("children")) {
    if (!children->IsSequence() && !children->IsNull()) context.Error(children->line, "children", "expected a list");
    for (auto& child : children->items) BuildObject(file, child, scene, &object, false);
  }
}

Object* ObjectBuilder::BuildInstance(const ContentEntry& file, const Node& node, Scene& scene, Object* parent,
                                     bool root) {
  ReadContext& context = ContextFor(file);
  const std::string address = node.Text("template");
  const ContentEntry* entry = _index.Find(address, ContentEntry::Kind::Template);
  if (!entry) {
    context.Error(node.Get("template")->line, "template", "no template " + address);
    return nullptr;
  }
  if (std::find(_building.begin(), _building.end(), address) != _building.end()) {
    context.Error(node.Get("template")->line, "template", "template " + address + " contains itself");
    return nullptr;
  }
  _building.push_back(address);
  Object* instance = BuildObject(*entry, *entry->node, scene, parent, root);
  _building.pop_back();
  if (!instance) return nullptr;
  ObjectFields own(*instance);
  NodeReader::Read(context, node, own, instance, {"components", "children", "template", "overrides"});
  BuildContents(file, node, *instance, scene);
  if (const Node* overrides = node.Get("overrides")) ApplyOverrides(file, *overrides, *instance, address);
  return instance;
}

void ObjectBuilder::ApplyOverrides(const ContentEntry& file, const Node& overrides, Object& instance,
                                   const std::string& address) {
  ReadContext& context = ContextFor(file);
  if (!overrides.IsMap()) {
    context.Error(overrides.line, "overrides", "expected a map from object path to changes");
    return;
  }
  for (auto& [path, changes] : overrides.entries) {
    const std::string label = "overrides." + (path.empty() ? std::string(".") : path);
    if (!StaysInside(path)) {
      context.Error(changes.line, label, "the path leaves template " + address);
      continue;
    }
    Object* target = path.empty() || path == "." ? &instance : instance.Find(path);
    if (!target) {
      context.Error(changes.line, label, "no object " + path + " in template " + address);
      continue;
    }
    if (!changes.IsMap()) {
      context.Error(changes.line, label, "expected a map of changes");
      continue;
    }
    NodeReader reader(context, changes, target, label);
    // Component types are capitalised; object keys are not.
    for (auto& [key, fields] : changes.entries) {
      if (key.empty() || !std::isupper(static_cast<unsigned char>(key[0]))) continue;
      reader.Skip(key);
      Component* component = nullptr;
      for (auto& c : target->Components())
        if (c->TypeName() == key) {
          component = c.get();
          break;
        }
      if (!component) {
        context.Error(fields.line, label + "." + key, "no component " + key + " on " + path);
        continue;
      }
      NodeReader::Read(context, fields, *component, target, {}, label + "." + key);
    }
    ObjectFields own(*target);
    own.Describe(reader);
    reader.ReportUnknown();
  }
}

std::vector<std::string> ObjectBuilder::Finish(bool checkRequired) {
  std::vector<std::string> errors;
  for (ReadContext* context : _order) context->RunLater();
  std::set<const void*> seen;
  if (checkRequired)
    for (ReadContext* context : _order) context->CheckRequired(seen);
  for (ReadContext* context : _order) errors.insert(errors.end(), context->Errors().begin(), context->Errors().end());
  return errors;
}

}  // namespace bw
