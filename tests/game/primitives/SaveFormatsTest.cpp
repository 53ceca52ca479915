// The MessagePack forms of the primitives' save records, byte for byte, and short and long records read back.
#include <gtest/gtest.h>

#include "framework/persistence/RecordCodec.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/improvements/SpecialImprovementsModule.h"
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"

using namespace bw;

namespace {
// Pins the layout of the save records in both directions: one test encodes filled records and
// compares the whole output, the other decodes hand-written bytes and reads the fields. Bytes
// builds its strings from integers one by one, so values above 127 and embedded zeros survive,
// where a plain literal would end at its first zero. Elements are found by position and not by
// name, so reordering a record's declared fields changes how data already saved is read.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}
}  // namespace

TEST(SaveFormatsTest, RecordsAreArraysInDeclaredOrder) {
  EconomySaveData economy;
  economy._currencies.emplace_back()._key.assign(1, 'A');
  economy._currencies.back()._ammount = 2.5;
  SpecialImprovementsSaveData improvements;
  improvements._specialImprovements.emplace_back()._key.assign(1, 'S');
  improvements._specialImprovements.back()._level = 3;
  TimerActionRewardedSaveData allowance;
  allowance._refreshTimestamp = 0.5;
  TimerActionProgresiveRewardSaveData ladder;
  ladder._refreshTimestamp = 0.5;
  struct Case {
    Describable* record;
    std::string bytes;
  };
  // In the first row 0x91, 0x91, 0x92 open a record of one field, its list of one item and an item
  // of two elements; 0xA1 is a one-character string and 0xCB a big-endian double, here 2.5. 0xFF
  // is -1, the value of the index and count fields that the test left untouched.
  const Case cases[] = {
      {&economy, Bytes({0x91, 0x91, 0x92, 0xA1, 'A', 0xCB, 0x40, 0x04, 0, 0, 0, 0, 0, 0})},
      {&improvements, Bytes({0x91, 0x91, 0x92, 0xA1, 'S', 0x03})},
      {&allowance, Bytes({0x92, 0xFF, 0xCB, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})},
      {&ladder, Bytes({0x94, 0xFF, 0xCB, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0, 0xFF, 0x00})},
  };
  for (auto& c : cases) EXPECT_EQ(EncodeMsgPackRecord(*c.record), c.bytes);
}

TEST(SaveFormatsTest, ShortAndLongRecordsRead) {
  TimerActionProgresiveRewardSaveData shorter;
  EXPECT_EQ(DecodeMsgPackRecord(Bytes({0x91, 0x02}), shorter), "");
  EXPECT_EQ(shorter._currentRewardIndex, 2);
  EXPECT_EQ(shorter._unlockedRewardIndex, -1);  // missing elements keep their new-record values
  TimerActionRewardedSaveData longer;
  // 0x93 announces three elements where the record takes two; the extra 7 is passed over and the
  // empty result still means success.
  EXPECT_EQ(DecodeMsgPackRecord(Bytes({0x93, 0x05, 0xCB, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x07}), longer), "");
  EXPECT_EQ(longer._actionsLeft, 5);
  EXPECT_EQ(longer._refreshTimestamp, 2);
}
