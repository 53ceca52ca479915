// The field readers and writers: JSON and MessagePack round trips, remote documents, YAML errors with lines.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/content/JsonFields.h"
#include "engine/content/MsgPackFields.h"
#include "engine/content/Node.h"
#include "engine/content/NodeReader.h"
#include "engine/core/Log.h"

using namespace bw;

namespace {

// The names are listed in the order of the values, since content may also give a mood as a number:
// 2 reads as Closed.
enum class Mood { Calm, Busy, Closed };
BW_ENUM_NAMES(Mood, "Calm", "Busy", "Closed")

struct Reward : Describable {
  virtual ~Reward() = default;
};
struct CoinReward : Reward {
  int64_t coins = 0;
  void Describe(Fields& f) override { f("coins", coins); }
};
struct ItemReward : Reward {
  std::string item;
  int32_t count = 1;
  void Describe(Fields& f) override {
    f("item", item);
    f("count", count);
  }
};
// The registered name is what a document writes under "type". The YAML error test expects the
// exact list "CoinReward, ItemReward", so registering another Reward here changes that message.
BW_REGISTER_TYPE(Reward, CoinReward, "CoinReward");
BW_REGISTER_TYPE(Reward, ItemReward, "ItemReward");

// A small nested object, used both alone and in a list, so that error paths such as main.at and
// slots[1].idd can be tested.
struct Slot : Describable {
  std::string id;
  glm::vec2 at{0, 0};
  void Describe(Fields& f) override {
    f("id", id);
    f("at", at);
  }
};

// Holds the kinds of field the formats must carry. A new kind needs a line in Describe, a value in
// Sample and a comparison in ExpectSame, or the round trip will not notice when it is lost.
struct Record : Describable {
  bool open = false;
  int32_t level = 0;
  int64_t big = 0;
  uint64_t huge = 0;
  float speed = 0;
  double precise = 0;
  std::string name;
  Mood mood = Mood::Calm;
  Color tint;
  Slot main;
  std::vector<Slot> slots;
  std::vector<int32_t> numbers;
  OrderedMap<int64_t> prices;
  std::unique_ptr<Reward> reward;
  std::vector<std::unique_ptr<Reward>> rewards;
  // The same list serves reading and writing. Its order is also the element order of positional
  // MessagePack, where no names are stored, so moving a line changes that layout.
  void Describe(Fields& f) override {
    f("open", open);
    f("level", level);
    f("big", big);
    f("huge", huge);
    f("speed", speed);
    f("precise", precise);
    f("name", name);
    f("mood", mood);
    f("tint", tint);
    f("main", main);
    f("slots", slots);
    f("numbers", numbers);
    f("prices", prices);
    f("reward", reward);
    f("rewards", rewards);
  }
};

// The values set here differ from the defaults of Record, so a field dropped on the way shows up
// as a difference.
Record Sample() {
  Record r;
  r.open = true;
  r.level = -7;
  r.big = 9007199254740993;  // not representable as a double
  // This is above the largest int64_t, so a path through a signed integer would not bring it back.
  r.huge = std::numeric_limits<uint64_t>::max();
  r.speed = 0.1f;
  // The sum is not the same double as 0.3, so a writer that rounds to fewer digits would change
  // it.
  r.precise = 0.1 + 0.2;
  // The name has a two-byte UTF-8 letter, and quotes that JSON must escape.
  r.name = "Caf\xc3\xa9 \"Brass\"";
  r.mood = Mood::Closed;
  r.tint = Color::Hex("#336699");
  r.main.id = "main";
  r.main.at = {1.5f, -2};
  r.slots.resize(2);
  r.slots[1].id = "second";
  r.slots[1].at = {3, 4};
  r.numbers = {1, -200, 70000};
  // The keys go in against alphabetical order, so a map that sorts them is told apart from one
  // that keeps the written order.
  r.prices["zebra"] = 3;
  // This is below the int32_t range, so the map values need their full 64 bits.
  r.prices["apple"] = -4000000000;
  auto item = std::make_unique<ItemReward>();
  item->item = "Pie";
  item->count = 3;
  r.reward = std::move(item);
  auto coins = std::make_unique<CoinReward>();
  coins->coins = -5;
  r.rewards.push_back(std::move(coins));
  // An empty entry must keep its place in the list instead of being dropped, which would leave one
  // reward instead of two.
  r.rewards.push_back(nullptr);
  return r;
}

// Sizes and casts use ASSERT because the lines after them index or dereference the result. A
// failed ASSERT leaves only this function, so the calling loop still goes on to the next format.
void ExpectSame(Record& a, Record& b) {
  EXPECT_EQ(a.open, b.open);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.big, b.big);
  EXPECT_EQ(a.huge, b.huge);
  // The comparison is exact, with no tolerance: each format must give back the same float and
  // double, bit for bit.
  EXPECT_EQ(a.speed, b.speed);
  EXPECT_EQ(a.precise, b.precise);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.mood, b.mood);
  EXPECT_EQ(a.tint.ToHex(), b.tint.ToHex());
  EXPECT_EQ(a.main.at, b.main.at);
  ASSERT_EQ(a.slots.size(), b.slots.size());
  EXPECT_EQ(a.slots[1].id, b.slots[1].id);
  EXPECT_EQ(a.slots[1].at, b.slots[1].at);
  EXPECT_EQ(a.numbers, b.numbers);
  ASSERT_EQ(b.prices.size(), 2u);
  EXPECT_EQ(b.prices.KeyAt(0), "zebra");  // authored order, not sorted
  EXPECT_EQ(b.prices.at("apple"), -4000000000);
  auto* item = dynamic_cast<ItemReward*>(b.reward.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->item, "Pie");
  EXPECT_EQ(item->count, 3);
  ASSERT_EQ(b.rewards.size(), 2u);
  auto* coins = dynamic_cast<CoinReward*>(b.rewards[0].get());
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->coins, -5);
  EXPECT_EQ(b.rewards[1], nullptr);
}

}  // namespace

TEST(FieldsFormatTest, RoundTripsEveryKindOfField) {
  struct Case {
    const char* format;
    std::function<void(Record&, Record&)> trip;
  };
  const Case cases[] = {
      {"json", [](Record& in, Record& out) { EXPECT_TRUE(ReadJson(WriteJson(in), out).empty()); }},
      {"json indented", [](Record& in, Record& out) { EXPECT_TRUE(ReadJson(WriteJson(in, 2), out).empty()); }},
      {"msgpack named", [](Record& in, Record& out) { EXPECT_TRUE(ReadMsgPack(WriteMsgPack(in), out).empty()); }},
      {"msgpack positional",
       [](Record& in, Record& out) {
         // Positional bytes carry no field names, so the reader is told the same layout the writer
         // used.
         auto bytes = WriteMsgPack(in, MsgPackLayout::Positional);
         EXPECT_TRUE(ReadMsgPack(bytes, out, MsgPackLayout::Positional).empty());
       }},
  };
  for (auto& c : cases) {
    // ExpectSame reports its own lines, the same ones for each format, so the trace says which
    // format failed.
    SCOPED_TRACE(c.format);
    Record in = Sample();
    // A fresh record for each format means nothing left from the trip before can hide a missing
    // field.
    Record out;
    c.trip(in, out);
    ExpectSame(in, out);
  }
}

TEST(FieldsFormatTest, JsonTextIsExactAndShort) {
  Record r = Sample();
  const std::string text = WriteJson(r);
  EXPECT_NE(text.find("\"big\":9007199254740993"), std::string::npos) << text;
  EXPECT_NE(text.find("\"huge\":18446744073709551615"), std::string::npos);
  // The float must be written as a float: widened to a double first, 0.1f would print as
  // 0.10000000149011612. The comma in the search makes sure that no digits follow.
  EXPECT_NE(text.find("\"speed\":0.1,"), std::string::npos);
  EXPECT_NE(text.find("\"precise\":0.30000000000000004"), std::string::npos);
  EXPECT_NE(text.find("\"mood\":\"Closed\""), std::string::npos);
  // The type name comes before the object's own fields.
  EXPECT_NE(text.find("\"reward\":{\"type\":\"ItemReward\",\"item\":\"Pie\""), std::string::npos);
  EXPECT_LT(text.find("zebra"), text.find("apple"));
}

TEST(FieldsFormatTest, MessagePackPositionalFollowsTheSaveRecordRules) {
  struct Small : Describable {
    int32_t a = 0;
    double b = 0;
    std::string c = "default";
    void Describe(Fields& f) override {
      f("a", a);
      f("b", b);
      f("c", c);
    }
  };
  Small s;
  s.a = 5;
  s.b = 0.5;
  s.c = "x";
  auto bytes = WriteMsgPack(s, MsgPackLayout::Positional);
  // fixarray of 3, positive fixint 5, float64, fixstr "x"
  const std::vector<uint8_t> expected = {0x93, 0x05, 0xcb, 0x3f, 0xe0, 0, 0, 0, 0, 0, 0, 0xa1, 'x'};
  // Comparing whole bytes pins the layout itself. A round trip alone would still pass if the
  // writer and the reader changed together.
  EXPECT_EQ(bytes, expected);

  // Bytes after the record are ignored.
  auto tailed = bytes;
  tailed.insert(tailed.end(), {0xc3, 0x01});
  Small back;
  EXPECT_TRUE(ReadMsgPack(tailed, back, MsgPackLayout::Positional).empty());
  EXPECT_EQ(back.c, "x");

  // Missing elements keep their defaults; unknown extra ones are skipped; nil reads as absent.
  const std::vector<uint8_t> shortOne = {0x91, 0x07};
  const std::vector<uint8_t> longOne = {0x94, 0x01, 0xc0, 0xa1, 'y', 0x2a};
  Small fromShort, fromLong;
  EXPECT_TRUE(ReadMsgPack(shortOne, fromShort, MsgPackLayout::Positional).empty());
  EXPECT_EQ(fromShort.a, 7);
  EXPECT_EQ(fromShort.c, "default");
  EXPECT_TRUE(ReadMsgPack(longOne, fromLong, MsgPackLayout::Positional).empty());
  // The nil still takes up its position: b keeps its default and the next element goes to c.
  EXPECT_EQ(fromLong.b, 0);
  EXPECT_EQ(fromLong.c, "y");

  // A lone nil is read without an error, and the flag tells the caller that there was no record.
  bool nil = false;
  Small fromNil;
  EXPECT_TRUE(ReadMsgPack(std::vector<uint8_t>{0xc0}, fromNil, MsgPackLayout::Positional, &nil).empty());
  EXPECT_TRUE(nil);
  EXPECT_FALSE(ReadMsgPack(std::vector<uint8_t>{}, fromNil, MsgPackLayout::Positional).empty());
  // A record that ends before its promised elements is an error, as empty input is. That differs
  // from the short array above, which is complete and merely has fewer elements.
  EXPECT_FALSE(ReadMsgPack(std::vector<uint8_t>{0x93, 0x01}, fromNil, MsgPackLayout::Positional).empty());
}

TEST(FieldsFormatTest, RemoteJsonLogsBadFieldsAndReadsTheRest) {
  std::vector<std::string> lines;
  // The sink keeps lines of every level, so the count of three further down also proves that
  // nothing else was logged.
  auto previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  Record r;
  // Three things are wrong here: the text in level, the single item in main.at and the reward
  // type. Each costs one line, while the read as a whole still succeeds. The key named unknown
  // costs none.
  EXPECT_TRUE(ReadRemoteJson(R"({"level": "high", "name": "ok", "main": {"at": [1]},
      "reward": {"type": "FreeMoney", "coins": 5}, "rewards": [{"type": "CoinReward", "coins": 9}],
      "big": 12345678901234567, "unknown": 1})",
                             r, "Remote"));
  // The sink goes back before the first ASSERT, since an early return would leave it writing to a
  // list that no longer exists.
  Log::SetSink(previous);
  EXPECT_EQ(r.level, 0);
  EXPECT_EQ(r.name, "ok");
  EXPECT_EQ(r.main.at.x, 1);  // a short array fills what it has
  EXPECT_EQ(r.reward, nullptr);
  ASSERT_EQ(r.rewards.size(), 1u);
  EXPECT_EQ(dynamic_cast<CoinReward&>(*r.rewards[0]).coins, 9);
  // The number is odd and above 2^53 (9007199254740992), so passing through a double would turn it
  // into an even neighbour.
  EXPECT_EQ(r.big, 12345678901234567);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("field level: expected a whole number"), std::string::npos);
  EXPECT_NE(lines[1].find("field main.at: expected 2 items"), std::string::npos);
  EXPECT_NE(lines[2].find("unknown type FreeMoney"), std::string::npos);
  // Text that is not JSON makes the read fail as a whole, unlike the bad fields above.
  EXPECT_FALSE(ReadRemoteJson("{broken", r, "Remote"));
}

namespace {

std::vector<std::string> ReadYamlErrors(const std::string& text, Record& into) {
  std::string error;
  auto node = ParseYaml(text, error);
  // The parser's message begins with the line number, so putting the file name before it gives the
  // same "file:line:" start as the errors of the context.
  if (!node) return {"content/x.yaml:" + error};
  ReadContext context("content/x.yaml");
  NodeReader::Read(context, *node, into);
  // Checks that were put off until after reading run now, so their errors are in the list that is
  // returned.
  context.RunLater();
  return context.Errors();
}

}  // namespace

TEST(FieldsYamlTest, ReadsContentForms) {
  Record r;
  // The colour is quoted because an unquoted # after a space would start a YAML comment and leave
  // tint without a value.
  auto errors = ReadYamlErrors(R"(open: yes
level: 3
speed: 2.5
mood: Busy
tint: "#ff0000"
main: {id: m, at: [1, 2]}
slots:
  - {id: a}
  - id: b
    at: [3, 4]
prices:
  zebra: 1
  apple: 2
reward:
  type: CoinReward
  coins: 12
)",
                               r);
  // GoogleTest evaluates the message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(r.open);
  EXPECT_EQ(r.mood, Mood::Busy);
  EXPECT_EQ(r.tint.ToHex(), Color::Hex("#ff0000").ToHex());
  EXPECT_EQ(r.slots.at(1).at, glm::vec2(3, 4));
  EXPECT_EQ(r.prices.KeyAt(0), "zebra");
  EXPECT_EQ(dynamic_cast<CoinReward&>(*r.reward).coins, 12);
  Record byNumber;
  EXPECT_TRUE(ReadYamlErrors("mood: 2\n", byNumber).empty());
  // Counting starts at zero: Calm is 0, Busy 1, Closed 2.
  EXPECT_EQ(byNumber.mood, Mood::Closed);
}

TEST(FieldsYamlTest, ErrorsNameFileLineAndField) {
  struct Case {
    const char* yaml;
    const char* error;
  };
  const Case cases[] = {
      {"name: a\nlevel: lots\n", "content/x.yaml:2: field level: expected a whole number"},
      {"name: a\n\nsize: 3\n", "content/x.yaml:3: field size: unknown field"},
      {"mood: Sleepy\n", "content/x.yaml:1: field mood: unknown value \"Sleepy\"; expected one of Calm, Busy, Closed"},
      {"main:\n  id: m\n  at: [1, 2, 3]\n", "content/x.yaml:3: field main.at: expected 2 items, found 3"},
      {"slots:\n  - id: a\n  - idd: b\n", "content/x.yaml:3: field slots[1].idd: unknown field"},
      {"reward:\n  type: Gold\n", "content/x.yaml:2: field reward: unknown type Gold (known: CoinReward, ItemReward)"},
      {"reward:\n  coins: 3\n", "content/x.yaml:2: field reward: needs a type:"},
      {"reward:\n  type: CoinReward\n  coin: 3\n", "content/x.yaml:3: field reward.coin: unknown field"},
      {"tint: red\n", "content/x.yaml:1: field tint: not a colour: red"},
      {"level: 99999999999\n", "content/x.yaml:1: field level: number out of range"},
      {"level: 1\nname: a\nlevel: 2\n", "content/x.yaml:3: field level: given twice"},
      {"open: [1\n", "content/x.yaml:2:"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.yaml);
    Record r;
    auto errors = ReadYamlErrors(c.yaml, r);
    // Exactly one error also means that a fault does not set off further messages.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // unclosed list needs that, because its case gives only the file and line and leaves the
    // parser's wording open.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
  // A broken field does not stop the rest of the object.
  Record r;
  auto errors = ReadYamlErrors("level: x\nname: kept\n", r);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(r.name, "kept");
}

TEST(FieldsYamlTest, LaterResolversReportAtTheirField) {
  struct Linked : Describable {
    std::string target;
    std::vector<std::string> order;
    void Describe(Fields& f) override {
      f("target", target);
      // The resolver captures this, so the object must stay alive and in place until RunLater has
      // run.
      f.Later("target", [this] {
        order.push_back("resolved " + target);
        return target == "missing" ? std::string("no object at missing") : std::string();
      });
      // This comes after the call to Later, so a resolver that ran at once would put its entry
      // ahead of "read".
      order.push_back("read");
    }
  };
  std::string error;
  auto node = ParseYaml("a: 1\n\ntarget: missing\n", error);
  ReadContext context("content/x.yaml");
  Linked linked;
  NodeReader reader(context, *node, nullptr, {});
  // Linked does not describe the key a, so it is skipped by name; the only error expected below is
  // the resolver's.
  reader.Skip("a");
  linked.Describe(reader);
  EXPECT_EQ(linked.order, std::vector<std::string>{"read"});
  context.RunLater();
  EXPECT_EQ(linked.order.back(), "resolved missing");
  ASSERT_EQ(context.Errors().size(), 1u);
  EXPECT_EQ(context.Errors()[0], "content/x.yaml:3: field target: no object at missing");
}
