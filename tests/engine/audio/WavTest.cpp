// Reading WAV files: the sample formats the game meets, damaged and unsupported files.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

using namespace bw;

namespace {

// Assembles WAV files in memory from little-endian helpers and passes them to DecodeWav. One table
// holds files that must decode, with the channels and samples expected; the other holds files that
// must be refused, each with a piece of the error text it has to give.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// A WAV file with a format chunk, an optional odd-sized chunk before the data, and the raw sample bytes.
std::string Wav(uint16_t format, uint16_t channels, uint16_t bits, const std::string& data, bool oddChunk = false,
                uint32_t claimedDataSize = 0) {
  std::string body = "WAVE";
  body += "fmt ";
  // A plain format chunk has 16 bytes; the extensible one adds a 2-byte size field and the 22
  // bytes it announces, which makes 40.
  Put32(body, format == 0xFFFE ? 40 : 16);
  Put16(body, format);
  Put16(body, channels);
  Put32(body, 22050);
  Put32(body, 22050u * channels * bits / 8);
  Put16(body, static_cast<uint16_t>(channels * bits / 8));
  Put16(body, bits);
  if (format == 0xFFFE) {
    Put16(body, 22);
    Put16(body, bits);
    Put32(body, 0);
    Put16(body, 1);  // sub-format: PCM
    body.append(14, '\0');
  }
  if (oddChunk) {
    body += "LIST";
    Put32(body, 3);
    body += "abc";
    // The size written above stays 3, without this byte. A reader that ignored the padding would
    // look for the next chunk one byte early and miss the data.
    body.push_back('\0');  // padding byte
  }
  body += "data";
  // Zero stands for the true size. The cut-short case claims 1000 bytes but holds 2, so the
  // decoder has to stop at the file's end.
  Put32(body, claimedDataSize ? claimedDataSize : static_cast<uint32_t>(data.size()));
  body += data;
  std::string file = "RIFF";
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace

TEST(WavTest, SampleFormatsDecodeToSixteenBits) {
  struct Case {
    const char* name;
    std::string file;
    int channels;
    std::vector<int16_t> samples;
  };
  std::string floats;
  for (float f : {0.5f, -1.5f}) {
    uint32_t raw;
    std::memcpy(&raw, &f, 4);
    Put32(floats, raw);
  }
  // Expected values come from scaling to 16 bits: unsigned 0xff gives (255 - 128) * 256 = 32512,
  // the 24-bit 0x123412 loses its low byte, and 0.5 * 32767 is cut to 16383.
  const Case cases[] = {
      {"16-bit mono", Wav(1, 1, 16, Bytes({0x01, 0x80, 0xff, 0x7f})), 1, {-32767, 32767}},
      {"8-bit unsigned", Wav(1, 1, 8, Bytes({0x00, 0x80, 0xff})), 1, {-32768, 0, 32512}},
      {"24-bit keeps the top bytes", Wav(1, 1, 24, Bytes({0x12, 0x34, 0x12})), 1, {0x1234}},
      {"float clamps", Wav(3, 1, 32, floats), 1, {16383, -32767}},
      {"stereo", Wav(1, 2, 16, Bytes({1, 0, 2, 0, 3, 0, 4, 0})), 2, {1, 2, 3, 4}},
      {"extensible", Wav(0xFFFE, 1, 16, Bytes({5, 0})), 1, {5}},
      {"odd chunk before data", Wav(1, 1, 16, Bytes({7, 0}), true), 1, {7}},
      {"half a frame is dropped", Wav(1, 2, 16, Bytes({1, 0, 2, 0, 3})), 2, {1, 2}},
      {"data cut short by a crash", Wav(1, 1, 16, Bytes({9, 0}), false, 1000), 1, {9}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto clip = DecodeWav(c.file, error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_EQ(clip->Channels(), c.channels) << c.name;
    EXPECT_EQ(clip->SampleRate(), 22050) << c.name;
    EXPECT_EQ(clip->Samples(), c.samples) << c.name;
  }
}

TEST(WavTest, UnusableFilesSayWhy) {
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  };
  std::string noData = Wav(1, 1, 16, "");
  noData.resize(noData.size() - 8);  // drop the data chunk header
  // The last case passes its length of 12 because the text holds zero bytes; without it the string
  // would end after five characters.
  const Case cases[] = {
      {"not a WAV", "OggS....", "not a WAV"},
      {"empty", "", "not a WAV"},
      {"three channels", Wav(1, 3, 16, Bytes({0, 0, 0, 0, 0, 0})), "channels"},
      {"compressed", Wav(2, 1, 4, Bytes({0})), "unsupported sample format"},
      {"no data", noData, "no sample data"},
      {"no format", std::string("RIFF\x04\0\0\0WAVE", 12), "no format"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(c.file, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}
