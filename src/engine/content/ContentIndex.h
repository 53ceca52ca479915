// The content folders as addresses: what each YAML file holds, and the other files by name.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Node.h"

namespace bw {

class ReadContext;

struct ContentEntry {
  enum class Kind { File, Template, Scene, Data };
  Kind kind = Kind::File;
  std::filesystem::path path;
  std::string display;  // the file as errors name it: "content/ui/Popup.yaml"
  std::shared_ptr<const Node> document;
  const Node* node = nullptr;  // the template's object, the scene's map or the data asset's fields
};

class ContentIndex {
 public:
  // Scans folders in order; for one address and kind, the first folder wins. Problems go to errors.
  void Scan(const std::vector<std::filesystem::path>& folders, std::vector<std::string>& errors);
  const ContentEntry* Find(const std::string& address, ContentEntry::Kind kind) const;
  // The first file with one of these extensions ("png"), or null.
  const ContentEntry* FindFile(const std::string& address, std::initializer_list<std::string_view> extensions) const;
  std::vector<std::string> Addresses() const;
  const std::map<std::string, std::vector<ContentEntry>>& Entries() const { return _entries; }

 private:
  void ScanYaml(const std::filesystem::path& file, const std::string& display, std::vector<std::string>& errors);
  void Add(const std::string& address, ContentEntry entry, size_t folder, std::vector<std::string>& errors);

  std::map<std::string, std::vector<ContentEntry>> _entries;
  std::map<std::pair<std::string, std::string>, std::pair<size_t, std::string>>
      _claimed;  // (address, kind) -> folder, file
  size_t _folder = 0;
};

}  // namespace bw
