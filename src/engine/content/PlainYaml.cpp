// A quick reader of the plain YAML that content is written in: block maps and sequences, flow maps and
// sequences, plain and one-line quoted scalars, comments. It yields the very nodes and lines the full reader
// would, and declines whatever else it meets (errors included), so the full reader still decides those.
#include <array>
#include <cstdint>

#include "engine/content/InputLimits.h"
#include "engine/content/Node.h"

namespace bw {

namespace {

struct Decline {};

// Characters that may not start a plain scalar or key, as a table: the reader asks for each of them often.
constexpr std::array<bool, 256> Table(std::string_view chars) {
  std::array<bool, 256> table{};
  for (char c : chars) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr auto kIndicators = Table("-?:,[]{}#&*!|>'\"%@`");
constexpr auto kNotInKeys = Table("{}[],\"'");
constexpr auto kFlowEnds = Table(",[]{}");

class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : _t(text) {}

  Node Document() {
    SeekContent();
    if (_indent < 0) return Node{};
    Node root = BlockNode(_indent);
    if (_indent >= 0) throw Decline{};
    return root;
  }

 private:
  char At(size_t at) const { return at < _t.size() ? _t[at] : '\0'; }
  char Peek() const { return At(_p); }
  bool EndOfLine(size_t at) const { return at >= _t.size() || _t[at] == '\n'; }
  bool Blank(size_t at) const { return EndOfLine(at) || _t[at] == ' '; }
  int Column() const { return static_cast<int>(_p - _lineStart); }

  void SkipSpaces() {
    while (Peek() == ' ') ++_p;
  }

  void NewLine() {
    ++_p;
    ++_line;
    _lineStart = _p;
  }

  // After a value: only spaces and a comment may follow on its line.
  void EndLine() {
    SkipSpaces();
    if (Peek() == '#') {
      if (_p != _lineStart && _t[_p - 1] != ' ') throw Decline{};
      while (!EndOfLine(_p)) ++_p;
    }
    if (_p < _t.size()) {
      if (_t[_p] != '\n') throw Decline{};
      NewLine();
    }
  }

  // Moves to the first character of the next line that holds more than a comment; its column, or -1 at the end.
  void SeekContent() {
    while (_p < _t.size()) {
      SkipSpaces();
      if (Peek() == '#') {
        while (!EndOfLine(_p)) ++_p;
      }
      if (_p >= _t.size()) break;
      if (_t[_p] != '\n') {
        _indent = Column();
        // Document markers and directives belong to the full reader.
        if (_indent == 0 && (Peek() == '%' || _t.substr(_p, 3) == "---" || _t.substr(_p, 3) == "...")) throw Decline{};
        return;
      }
      NewLine();
    }
    _indent = -1;
  }

  void Enter() {
    if (++_depth > kMaxContentNesting + 1) throw Decline{};
  }

  bool AtSequenceEntry() const { return Peek() == '-' && Blank(_p + 1); }

  // Whether this line, from here, starts a block map's key: plain text up to a colon with a blank after it.
  bool AtKey() const {
    if (kIndicators[static_cast<unsigned char>(Peek())]) return false;
    for (size_t at = _p; !EndOfLine(at); ++at) {
      const char c = _t[at];
      if (c == ':' && Blank(at + 1)) return true;
      if (c == '#' && _t[at - 1] == ' ') return false;
    }
    return false;
  }

  std::string Key() {
    const size_t start = _p;
    while (!(Peek() == ':' && Blank(_p + 1))) {
      if (kNotInKeys[static_cast<unsigned char>(Peek())]) throw Decline{};
      ++_p;
    }
    size_t end = _p;
    while (end > start && _t[end - 1] == ' ') --end;
    if (end == start) throw Decline{};
    ++_p;  // the colon
    const std::string_view key = _t.substr(start, end - start);
    if (IsNull(key)) throw Decline{};  // the full reader names such a key by an empty text
    return std::string(key);
  }

  Node BlockNode(int column) {
    if (AtSequenceEntry()) return BlockSequence(column, false);
    if (AtKey()) return BlockMap(column);
    if (Peek() == '{' || Peek() == '[') {
      Node node = Flow(column - 1);
      EndLine();
      SeekContent();
      return node;
    }
    throw Decline{};
  }

  Node BlockMap(int column) {
    Enter();
    Node map;
    map.kind = Node::Kind::Map;
    map.line = _line;
    while (true) {
      std::string key = Key();
      SkipSpaces();
      Node value;
      if (EndOfLine(_p) || Peek() == '#') {
        EndLine();
        SeekContent();
        if (_indent > column)
          value = BlockNode(_indent);
        else if (_indent == column && AtSequenceEntry())
          value = BlockSequence(column, true);
        else
          throw Decline{};  // an empty value: the full reader marks it by what follows
      } else {
        value = Inline(column);
        EndLine();
        SeekContent();
      }
      map.entries.emplace_back(std::move(key), std::move(value));
      if (_indent < column) break;
      if (_indent > column || !AtKey()) throw Decline{};
    }
    --_depth;
    return map;
  }

  Node BlockSequence(int column, bool besideKeys) {
    Enter();
    Node sequence;
    sequence.kind = Node::Kind::Sequence;
    sequence.line = _line;
    while (true) {
      ++_p;  // the dash
      SkipSpaces();
      if (EndOfLine(_p) || Peek() == '#') {
        EndLine();
        SeekContent();
        if (_indent <= column) throw Decline{};
        sequence.items.push_back(BlockNode(_indent));
      } else if (AtSequenceEntry()) {
        throw Decline{};
      } else if (AtKey()) {
        sequence.items.push_back(BlockMap(Column()));
      } else {
        sequence.items.push_back(Inline(column));
        EndLine();
        SeekContent();
      }
      if (_indent < column) break;
      if (_indent > column) throw Decline{};
      if (!AtSequenceEntry()) {
        if (besideKeys) break;
        throw Decline{};
      }
    }
    --_depth;
    return sequence;
  }

  // A value on the line of its key or dash.
  Node Inline(int column) {
    const char c = Peek();
    if (c == '{' || c == '[') return Flow(column);
    if (c == '"' || c == '\'') return Quoted();
    return Plain(false);
  }

  static bool IsNull(std::string_view text) {
    return text == "~" || text == "null" || text == "Null" || text == "NULL";
  }

  Node Plain(bool inFlow) {
    // A dash may start a plain scalar ("-5"), but not an entry.
    if (Peek() == '-' ? Blank(_p + 1) : kIndicators[static_cast<unsigned char>(Peek())]) throw Decline{};
    Node node;
    node.line = _line;
    const size_t start = _p;
    size_t end = _p;
    while (!EndOfLine(_p)) {
      const char c = _t[_p];
      if (c == '#' && _t[_p - 1] == ' ') break;
      if (c == ':' && inFlow) {
        if (Blank(_p + 1)) break;  // a flow map's key ends here
        throw Decline{};
      }
      if (c == ':' && Blank(_p + 1)) throw Decline{};
      if (inFlow && kFlowEnds[static_cast<unsigned char>(c)]) break;
      ++_p;
      if (c != ' ') end = _p;
    }
    const std::string_view text = _t.substr(start, end - start);
    if (text.empty()) throw Decline{};
    if (IsNull(text)) {
      node.kind = Node::Kind::Null;
    } else {
      node.kind = Node::Kind::Scalar;
      node.scalar = std::string(text);
    }
    return node;
  }

  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  uint32_t Hex(int digits) {
    uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
      const char c = Peek();
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        throw Decline{};
      value = value * 16 + static_cast<uint32_t>(digit);
      ++_p;
    }
    return value;
  }

  // A quoted scalar on one line; its escapes are the common ones.
  Node Quoted() {
    const char quote = Peek();
    Node node;
    node.kind = Node::Kind::Scalar;
    node.quoted = true;
    node.line = _line;
    ++_p;
    while (true) {
      if (EndOfLine(_p)) throw Decline{};
      const char c = _t[_p++];
      if (c == quote) {
        if (quote == '\'' && Peek() == '\'') {
          node.scalar += '\'';
          ++_p;
          continue;
        }
        break;
      }
      if (quote == '"' && c == '\\') {
        if (EndOfLine(_p)) throw Decline{};
        const char e = _t[_p++];
        switch (e) {
          case 'n':
            node.scalar += '\n';
            break;
          case 't':
            node.scalar += '\t';
            break;
          case '\\':
          case '"':
          case '/':
            node.scalar += e;
            break;
          case 'x':
            AppendUtf8(node.scalar, Hex(2));
            break;
          case 'u': {
            const uint32_t code = Hex(4);
            if (code >= 0xD800 && code <= 0xDFFF) throw Decline{};
            AppendUtf8(node.scalar, code);
            break;
          }
          default:
            throw Decline{};
        }
        continue;
      }
      node.scalar += c;
    }
    return node;
  }

  // Spaces, line ends and comments inside a flow collection, whose lines stay right of its block.
  void SkipFlowSpace(int column) {
    while (true) {
      SkipSpaces();
      if (Peek() == '#') {
        if (_t[_p - 1] != ' ') throw Decline{};
        while (!EndOfLine(_p)) ++_p;
      }
      if (Peek() != '\n') return;
      NewLine();
      SkipSpaces();
      if (!EndOfLine(_p) && Peek() != '#' && Column() <= column) throw Decline{};
    }
  }

  Node FlowNode(int column) {
    const char c = Peek();
    if (c == '{' || c == '[') return Flow(column);
    if (c == '"' || c == '\'') return Quoted();
    return Plain(true);
  }

  Node Flow(int column) {
    Enter();
    const bool isMap = Peek() == '{';
    const char close = isMap ? '}' : ']';
    Node node;
    node.kind = isMap ? Node::Kind::Map : Node::Kind::Sequence;
    node.line = _line;
    ++_p;
    SkipFlowSpace(column);
    if (Peek() == close) {
      ++_p;
    } else {
      while (true) {
        if (isMap) {
          Node key = FlowNode(column);
          if (key.kind != Node::Kind::Scalar || key.quoted) throw Decline{};
          SkipFlowSpace(column);
          if (Peek() != ':' || !Blank(_p + 1)) throw Decline{};
          ++_p;
          SkipFlowSpace(column);
          node.entries.emplace_back(std::move(key.scalar), FlowNode(column));
        } else {
          node.items.push_back(FlowNode(column));
        }
        SkipFlowSpace(column);
        if (Peek() == close) {
          ++_p;
          break;
        }
        if (Peek() != ',') throw Decline{};
        ++_p;
        SkipFlowSpace(column);
        if (Peek() == close) throw Decline{};
      }
    }
    --_depth;
    return node;
  }

  std::string_view _t;
  size_t _p = 0;
  size_t _lineStart = 0;
  int _line = 1;
  int _indent = -1;  // the column of the line SeekContent found, or -1 at the end
  int _depth = 0;
};

}  // namespace

std::optional<Node> ParsePlainYaml(std::string_view text) {
  // Tabs, carriage returns and a byte-order mark change how the full reader counts columns and lines.
  if (text.find_first_of("\t\r") != std::string_view::npos || text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  try {
    return PlainReader(text).Document();
  } catch (const Decline&) {
    return std::nullopt;
  }
}

}  // namespace bw
