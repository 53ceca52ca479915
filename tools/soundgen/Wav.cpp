// The WAV writer.
#include "Wav.h"

#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {
// Builds the whole WAV file in memory, header first, with Put writing each number lowest byte
// first as the format requires, then sends it to disk in one write.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int rate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data header make
  // 36.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  const std::filesystem::path temp = file.string() + ".partial";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, file);
}

}  // namespace soundgen
