// Zip archives through libzip.
#include "platform/ZipArchive.h"

#include <zip.h>

#include <fstream>
#include <memory>

namespace bw {

namespace fs = std::filesystem;

// Packs files into an archive on disk and unpacks an archive held in memory, both through libzip.
// Packing gives up at the first failure and returns the reason, or an empty string on success;
// unpacking carries on past a bad entry and returns the names it wrote.
std::string ZipCompress(const fs::path& archive, const std::vector<fs::path>& files) {
  int code = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) return "cannot create " + archive.string();
  for (const auto& file : files) {
    // The contents are read only when zip_close writes the archive, so the files must stay in
    // place until then.
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    if (!source) {
      const std::string why = zip_strerror(zip);
      zip_discard(zip);
      return "cannot read " + file.string() + ": " + why;
    }
    // Entries carry the bare file name, so a/log.txt and b/log.txt share one entry and the later
    // replaces the earlier.
    const zip_int64_t index = zip_file_add(zip, file.filename().c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive takes over the source only when the add succeeds; after a failure it must be
      // freed here.
      zip_source_free(source);
      const std::string why = zip_strerror(zip);
      zip_discard(zip);
      return "cannot add " + file.string() + ": " + why;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  // Closing writes the central directory.
  if (zip_close(zip) != 0) {
    const std::string why = zip_strerror(zip);
    // A failed close leaves the archive open, so it still has to be discarded.
    zip_discard(zip);
    return "cannot write " + archive.string() + ": " + why;
  }
  return {};
}

namespace {
// The entry's place inside folder, or empty when its name would leave the folder.
fs::path Inside(const fs::path& folder, const std::string& name) {
  const fs::path entry(name);
  if (name.empty() || entry.is_absolute() || entry.has_root_name() || entry.has_root_directory()) return {};
  // Normalising first resolves the dots: with folder "out", "a/../b" becomes out/b and is kept,
  // while "../x" becomes x, which is "../x" relative to the folder and is refused.
  const fs::path full = (folder / entry).lexically_normal();
  const fs::path relative = full.lexically_relative(folder.lexically_normal());
  if (relative.empty() || *relative.begin() == ".." || relative == ".") return {};
  return full;
}
}  // namespace

std::vector<std::string> ZipDecompress(std::string_view data, const fs::path& folder, std::string& error) {
  std::vector<std::string> extracted;
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The zero leaves the buffer with the caller and libzip does not copy it, so data must outlive
  // the zip_close below.
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &zipError);
  if (!source) {
    error = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return extracted;
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &zipError);
  if (!zip) {
    error = zip_error_strerror(&zipError);
    zip_source_free(source);
    zip_error_fini(&zipError);
    return extracted;
  }
  zip_error_fini(&zipError);
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    const std::string name = raw ? raw : "";
    const fs::path target = Inside(folder, name);
    // Inside returns an empty path for an empty name, so testing target first keeps name.back()
    // valid. Folder entries are skipped because parents are made as files need them.
    if (target.empty() || name.back() == '/') continue;
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    if (!file) continue;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char buffer[8192];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer, sizeof(buffer))) > 0) out.write(buffer, n);
    zip_fclose(file);
    if (n < 0 || !out) {
      error = "cannot extract " + name;
      continue;
    }
    extracted.push_back(name);
  }
  zip_close(zip);
  return extracted;
}

}  // namespace bw
