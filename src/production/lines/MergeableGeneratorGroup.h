// The kind of a production line (meals, staff, vehicles): it keys the line's look and the managers that serve it.
#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace bw {

class MergeableGeneratorGroup : public Asset {
 public:
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  std::string NameTerm() const { return "GeneratorGroup_" + Key() + "_Name"; }

 private:
  std::string _key;
};

}  // namespace bw
