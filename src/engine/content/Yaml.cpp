// The one place that reads YAML: turns yaml-cpp's tree into content nodes with their lines.
#include <yaml-cpp/yaml.h>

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

}  // namespace

std::optional<Node> ParseYaml(std::string_view text, std::string& error) {
  try {
    return Convert(YAML::Load(std::string(text)));
  } catch (const YAML::Exception& e) {
    error = std::to_string(e.mark.line + 1) + ": " + e.msg;
    return std::nullopt;
  }
}

}  // namespace bw
