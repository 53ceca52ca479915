// Content files and what they hold. The formats:
//
//   An address is a file's name without its extension, wherever the file sits under a content folder.
//   A YAML file holds one of these at its top level:
//     object: {...}                 a template at the file's address (an object tree, see ObjectBuilder)
//     scene: [objects]              a scene named by the address; `persistent: [objects]` are roots kept
//                                   across scenes and made only once
//     type: AssetType, fields...    a data asset: AssetType is a registered Asset subclass
//     fields...                     an entry without a type, read by a typed loader through ReadEntry
//     assets: {Name: ..., ...}      several small assets, each either `object:` or `type:` as above, each at
//                                   its own address Name (or plain fields for a typed loader)
//     each: {N: [1, 2, 3]}          beside assets:, makes them once for each value, with every "<N>" in names,
//                                   keys and values replaced by it: one file for what restaurants share
//   Any other file (png, svg, ttf, ogg ...) is found by its address and extension, for the typed loaders.
//   One address may name several kinds at once (a sprite and a template), one of each kind.
#include "engine/content/ContentIndex.h"

#include <algorithm>
#include <fstream>

namespace bw {

namespace {

// Replaces every placeholder ("<N>") in the text by value.
std::string Substitute(std::string text, const std::string& placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// A copy of the node with the placeholder replaced in its keys and scalars; lines stay the authored ones.
Node Substituted(const Node& node, const std::string& placeholder, const std::string& value) {
  Node copy;
  copy.kind = node.kind;
  copy.quoted = node.quoted;
  copy.line = node.line;
  copy.scalar = Substitute(node.scalar, placeholder, value);
  for (auto& item : node.items) copy.items.push_back(Substituted(item, placeholder, value));
  for (auto& [key, entry] : node.entries)
    copy.entries.emplace_back(Substitute(key, placeholder, value), Substituted(entry, placeholder, value));
  return copy;
}

bool IsYaml(const std::filesystem::path& p) { return p.extension() == ".yaml" || p.extension() == ".yml"; }

std::string KindName(ContentEntry::Kind kind) {
  switch (kind) {
    case ContentEntry::Kind::Template:
      return "template";
    case ContentEntry::Kind::Scene:
      return "scene";
    case ContentEntry::Kind::Data:
      return "data asset";
    default:
      return "file";
  }
}

}  // namespace

void ContentIndex::Scan(const std::vector<std::filesystem::path>& folders, std::vector<std::string>& errors) {
  _entries.clear();
  _claimed.clear();
  for (_folder = 0; _folder < folders.size(); ++_folder) {
    std::error_code ec;
    // Absolute, without a trailing slash, so "." and "content/" name their files as well as a full path does.
    std::filesystem::path folder = std::filesystem::absolute(folders[_folder], ec).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) continue;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // A root's builtin folder is scanned on its own, after every root.
      if (it->is_directory() && it.depth() == 0 && it->path().filename() == "builtin") {
        it.disable_recursion_pending();
        continue;
      }
      // Terms files belong to the localisation, which reads them itself.
      if (it->is_regular_file() && it->path().filename() != "terms.yaml") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    // Errors name files from the folder itself on: "content/ui/Popup.yaml", "content/builtin/Missing.yaml".
    const std::filesystem::path base =
        folder.filename() == "builtin" ? folder.parent_path().parent_path() : folder.parent_path();
    for (auto& file : files) {
      const std::string display = file.lexically_relative(base).generic_string();
      if (IsYaml(file)) {
        ScanYaml(file, display, errors);
      } else {
        ContentEntry entry;
        entry.kind = ContentEntry::Kind::File;
        entry.path = file;
        entry.display = display;
        Add(file.stem().string(), std::move(entry), _folder, errors);
      }
    }
  }
}

void ContentIndex::ScanYaml(const std::filesystem::path& file, const std::string& display,
                            std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string text(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
  std::string error;
  auto parsed = ParseYaml(text, error);
  if (!parsed) {
    errors.push_back(display + ":" + error);
    return;
  }
  auto document = std::make_shared<const Node>(std::move(*parsed));
  const Node& root = *document;
  if (root.IsNull()) return;  // an empty file holds nothing
  if (!root.IsMap()) {
    errors.push_back(display + ":" + std::to_string(root.line) + ": expected object:, scene:, type: or assets:");
    return;
  }
  std::shared_ptr<const Node> holder = document;  // what the entries made next keep alive
  auto add = [&](const std::string& address, ContentEntry::Kind kind, const Node* node) {
    ContentEntry entry;
    entry.kind = kind;
    entry.path = file;
    entry.display = display;
    entry.document = holder;
    entry.node = node;
    Add(address, std::move(entry), _folder, errors);
  };
  // The node of one asset: an object tree or a data asset.
  auto addAsset = [&](const std::string& address, const Node& node) {
    if (const Node* object = node.Get("object")) {
      if (node.entries.size() > 1)
        errors.push_back(display + ":" + std::to_string(node.line) + ": an object: entry holds nothing else");
      add(address, ContentEntry::Kind::Template, object);
    } else if (node.IsMap()) {
      // With a type: a data asset; without, plain fields that a typed loader reads (fonts, style sheets).
      add(address, ContentEntry::Kind::Data, &node);
    } else {
      errors.push_back(display + ":" + std::to_string(node.line) + ": " + address + ": expected a map of fields");
    }
  };
  const std::string address = file.stem().string();
  if (root.Get("scene") || root.Get("persistent")) {
    for (auto& [key, value] : root.entries)
      if (key != "scene" && key != "persistent")
        errors.push_back(display + ":" + std::to_string(value.line) + ": unknown key " + key + " in a scene");
    add(address, ContentEntry::Kind::Scene, &root);
  } else if (const Node* assets = root.Get("assets")) {
    const Node* each = root.Get("each");
    if (root.entries.size() > (each ? 2u : 1u))
      errors.push_back(display + ":" + std::to_string(root.line) + ": an assets: file holds nothing else");
    if (!assets->IsMap()) {
      errors.push_back(display + ":" + std::to_string(assets->line) + ": assets: expects a map of names");
      return;
    }
    if (!each) {
      for (auto& [name, node] : assets->entries) addAsset(name, node);
      return;
    }
    const bool valid = each->IsMap() && each->entries.size() == 1 && each->entries[0].second.IsSequence() &&
                       std::all_of(each->entries[0].second.items.begin(), each->entries[0].second.items.end(),
                                   [](const Node& value) { return value.IsScalar(); });
    if (!valid) {
      errors.push_back(display + ":" + std::to_string(each->line) + ": each: expects one name and a list of values");
      return;
    }
    const std::string placeholder = "<" + each->entries[0].first + ">";
    for (const Node& value : each->entries[0].second.items) {
      // Each copy is a document of its own, kept alive by the entries made from it.
      holder = std::make_shared<const Node>(Substituted(*assets, placeholder, value.scalar));
      for (auto& [name, node] : holder->entries) addAsset(name, node);
    }
  } else if (root.Get("each")) {
    errors.push_back(display + ":" + std::to_string(root.Get("each")->line) + ": each: goes with assets:");
  } else {
    addAsset(address, root);
  }
}

void ContentIndex::Add(const std::string& address, ContentEntry entry, size_t folder,
                       std::vector<std::string>& errors) {
  // Files keep one entry per extension; the other kinds one per address.
  const std::string kindKey =
      entry.kind == ContentEntry::Kind::File ? "file" + entry.path.extension().string() : KindName(entry.kind);
  auto key = std::make_pair(address, kindKey);
  auto claimed = _claimed.find(key);
  if (claimed != _claimed.end()) {
    if (claimed->second.first == folder)
      errors.push_back(entry.display + ": " + KindName(entry.kind) + " " + address + " is already defined in " +
                       claimed->second.second);
    return;  // an earlier folder wins
  }
  _claimed[key] = {folder, entry.display};
  _entries[address].push_back(std::move(entry));
}

const ContentEntry* ContentIndex::Find(const std::string& address, ContentEntry::Kind kind) const {
  auto it = _entries.find(address);
  if (it == _entries.end()) return nullptr;
  for (auto& entry : it->second)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

const ContentEntry* ContentIndex::FindFile(const std::string& address,
                                           std::initializer_list<std::string_view> extensions) const {
  auto it = _entries.find(address);
  if (it == _entries.end()) return nullptr;
  for (auto extension : extensions)
    for (auto& entry : it->second)
      if (entry.kind == ContentEntry::Kind::File) {
        const std::string own = entry.path.extension().string();
        if (!own.empty() && std::string_view(own).substr(1) == extension) return &entry;
      }
  return nullptr;
}

std::vector<std::string> ContentIndex::Addresses() const {
  std::vector<std::string> addresses;
  for (auto& [address, entries] : _entries) addresses.push_back(address);
  return addresses;
}

}  // namespace bw
