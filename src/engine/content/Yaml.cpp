// The one place that reads YAML with yaml-cpp: turns its tree into content nodes with their lines.
#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "engine/content/InputLimits.h"
#include "engine/content/Node.h"

namespace bw {

namespace {

Node Convert(const YAML::Node& in) {
  Node out;
  out.line = in.Mark().line >= 0 ? in.Mark().line + 1 : 0;
  switch (in.Type()) {
    case YAML::NodeType::Scalar:
      out.kind = Node::Kind::Scalar;
      out.scalar = in.Scalar();
      // yaml-cpp marks plain scalars with the tag "?"; anything quoted gets "!".
      out.quoted = in.Tag() == "!";
      break;
    case YAML::NodeType::Sequence:
      out.kind = Node::Kind::Sequence;
      for (const auto& item : in) out.items.push_back(Convert(item));
      break;
    case YAML::NodeType::Map:
      out.kind = Node::Kind::Map;
      for (const auto& entry : in) {
        out.entries.emplace_back(entry.first.Scalar(), Convert(entry.second));
        if (out.entries.back().second.line == 0) out.entries.back().second.line = entry.first.Mark().line + 1;
      }
      break;
    default:
      out.kind = Node::Kind::Null;
      break;
  }
  return out;
}

int Depth(const Node& node) {
  int deepest = 0;
  for (const auto& item : node.items) deepest = std::max(deepest, Depth(item));
  for (const auto& [key, value] : node.entries) deepest = std::max(deepest, Depth(value));
  return node.kind == Node::Kind::Sequence || node.kind == Node::Kind::Map ? deepest + 1 : deepest;
}

}  // namespace

std::optional<Node> ParseFullYaml(std::string_view text, std::string& error) {
  try {
    return Convert(YAML::Load(std::string(text)));
  } catch (const YAML::Exception& e) {
    error = std::to_string(e.mark.line + 1) + ": " + e.msg;
    return std::nullopt;
  }
}

std::optional<Node> ParseYaml(std::string_view text, std::string& error) {
  // The full reader is many times slower, and start-up reads every content file.
  std::optional<Node> root = ParsePlainYaml(text);
  if (!root) root = ParseFullYaml(text, error);
  if (!root) return std::nullopt;
  // The reader itself gives up far deeper; the walks over content need a bound of their own.
  if (Depth(*root) > kMaxContentNesting) {
    error = "1: nested deeper than " + std::to_string(kMaxContentNesting) + " levels";
    return std::nullopt;
  }
  return root;
}

}  // namespace bw
