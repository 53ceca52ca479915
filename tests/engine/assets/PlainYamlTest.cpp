// The quick YAML reader against the full one: the same nodes, scalars and lines wherever it reads a text, and
// no reading at all of what it does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/Node.h"

using namespace bw;

namespace {

// The first difference between two trees as "path: what", or empty.
std::string Difference(const Node& a, const Node& b, const std::string& path = "") {
  if (a.kind != b.kind) return path + ": kind";
  if (a.line != b.line) return path + ": line " + std::to_string(a.line) + " vs " + std::to_string(b.line);
  if (a.scalar != b.scalar) return path + ": scalar '" + a.scalar + "' vs '" + b.scalar + "'";
  if (a.quoted != b.quoted) return path + ": quoted";
  if (a.items.size() != b.items.size()) return path + ": items";
  if (a.entries.size() != b.entries.size()) return path + ": entries";
  for (size_t i = 0; i < a.items.size(); ++i)
    if (auto d = Difference(a.items[i], b.items[i], path + "/" + std::to_string(i)); !d.empty()) return d;
  for (size_t i = 0; i < a.entries.size(); ++i) {
    if (a.entries[i].first != b.entries[i].first) return path + ": key " + a.entries[i].first;
    if (auto d = Difference(a.entries[i].second, b.entries[i].second, path + "/" + a.entries[i].first); !d.empty())
      return d;
  }
  return {};
}

// Whether the quick reader read the text, after checking that what it read is what the full reader reads.
bool ReadsAlike(const std::string& text, const std::string& name) {
  auto quick = ParsePlainYaml(text);
  if (!quick) return false;
  std::string error;
  auto full = ParseFullYaml(text, error);
  EXPECT_TRUE(full) << name << ": the quick reader read a text the full reader refuses: " << error;
  if (full) {
    EXPECT_EQ(Difference(*quick, *full), "") << name;
  }
  return true;
}

TEST(PlainYamlTest, ReadsTheFormsContentUsesAsTheFullReaderDoes) {
  const char* read[] = {
      "",
      "# only a comment\n",
      "a: 1\nb: two words  # a comment\nc: \"quoted: #\\n\\\"\\u00e9\\x41\"\nd: 'it''s'\n",
      "object:\n  name: Root\n  children:\n    - name: A\n      x: -5\n    -\n      name: B\n  after: ~\n",
      "list:\n- a\n- b: 1\n  c: 2\nnext: null\n",
      "flow: {a: 1, b: [x, 'y', {c: \"d\"}], e: []}\nempty: {}\n",
      "long: {a: 1,\n  b: [1,\n    2],  # over lines\n  c: 3}\n",
      "- {type: A}\n- [1, 2]\n- plain, with commas and [brackets]\n- time 12:30 and a#hash\n",
      "  indented:\n    deeper: yes\n",
      "each: {N: [1, 2, 3]}\nassets:\n  Thing<N>:\n    type: T\n",
  };
  for (const char* text : read) EXPECT_TRUE(ReadsAlike(text, text)) << "declined:\n" << text;

  // Forms it leaves to the full reader: an empty value (marked by what follows), multi-line scalars, anchors,
  // block scalars, tags, documents, tabs, flow keys with no value, and plain errors.
  const char* declined[] = {
      "a:\nb: 1\n",     "a: one\n  two\n", "a: \"one\n  two\"\n", "a: &x 1\nb: *x\n",
      "a: |\n  text\n", "a: !tag 1\n",     "---\na: 1\n",         "a:\t1\n",
      "a: 1\r\n",       "{a, b}\n",        "a: b: c\n",           "a: [1, 2\n",
      "a: 1\n b: 2\n",  "- a\nb: 1\n",     "null: 1\n",           "a: {b: 1,}\n",
  };
  for (const char* text : declined) EXPECT_FALSE(ParsePlainYaml(text)) << "read:\n" << text;
}

// Every shipped file the quick reader reads, it reads as the full reader does; and it reads all but a few.
TEST(PlainYamlTest, ReadsTheShippedContentAsTheFullReaderDoes) {
  int files = 0, read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(BRASSWICK_CONTENT_DIR)) {
    if (entry.path().extension() != ".yaml") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    if (ReadsAlike(text.str(), entry.path().string())) ++read;
  }
  EXPECT_GT(files, 100);
  EXPECT_GE(read * 10, files * 9) << read << " of " << files << " files read quickly";
}

}  // namespace
