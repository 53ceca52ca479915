// A parsed content document: scalars, sequences and maps in authored order, each with the line it came from.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {

struct Node {
  enum class Kind { Null, Scalar, Sequence, Map };
  Kind kind = Kind::Null;
  std::string scalar;
  bool quoted = false;  // a quoted scalar is always a string, never null or a number
  int line = 0;         // 1-based; 0 when made in code
  std::vector<Node> items;
  std::vector<std::pair<std::string, Node>> entries;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsSequence() const { return kind == Kind::Sequence; }
  bool IsMap() const { return kind == Kind::Map; }
  const Node* Get(std::string_view key) const {
    for (auto& [k, v] : entries)
      if (k == key) return &v;
    return nullptr;
  }
  // The scalar text of a map entry, or empty.
  std::string Text(std::string_view key) const {
    const Node* n = Get(key);
    return n && n->IsScalar() ? n->scalar : std::string();
  }
};

// Parses YAML text; on failure returns nothing and sets error to "N: what" (N the line).
std::optional<Node> ParseYaml(std::string_view text, std::string& error);
// The two readers ParseYaml uses: the quick one for the plain forms content is written in, which returns nothing
// for anything else, and the full one for any YAML.
std::optional<Node> ParsePlainYaml(std::string_view text);
std::optional<Node> ParseFullYaml(std::string_view text, std::string& error);

}  // namespace bw
