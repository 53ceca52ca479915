// The four save writers.
#include "framework/persistence/PersistenceProvider.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/persistence/RecordCodec.h"
#include "framework/persistence/SaveFiles.h"

namespace bw {

// Converts one save record at a time to file bytes and back, with the disk reached through
// SaveFiles. The MessagePack pair writes to the path as given and differs in Frame, Unframe and
// whether failed saves are logged; the JSON pair shares its saving and loading and differs in
// ToText, FromText and the name it logs under. Saving encodes the record first and hands over
// finished bytes, so a worker never touches the record itself. Loading runs the steps backwards,
// and a file that fails one of them is moved aside and reported as false.
BW_REGISTER_TYPE(IPersistenceProvider, MsgPackPersistenceProvider, "MsgPackPersistenceProvider");
BW_REGISTER_TYPE(IPersistenceProvider, MsgPackWithVersionPersistenceProvider, "MsgPackWithVersionPersistenceProvider");
BW_REGISTER_TYPE(IPersistenceProvider, JsonPersistenceProvider, "JsonPersistenceProvider");
BW_REGISTER_TYPE(IPersistenceProvider, ObjectGraphPersistenceProvider, "ObjectGraphPersistenceProvider");

std::string IPersistenceProvider::FilePath(SaveFiles&, const std::string& filename) const { return filename; }

// "ab/c" becomes "ab%2Fc"; left as it was, the slash would make "ab" a folder in the path that
// FilePath builds.
std::string FileNameFromTransformed(const std::string& transformed) {
  std::string out;
  for (char c : transformed) out += c == '/' ? std::string("%2F") : std::string(1, c);
  return out;
}

std::string TransformedFromFileName(const std::string& fileName) {
  std::string out;
  for (size_t i = 0; i < fileName.size(); ++i) {
    // Near the end compare looks at fewer than three characters, so a trailing "%2" does not match
    // and is copied as it stands.
    if (fileName.compare(i, 3, "%2F") == 0) {
      out += '/';
      i += 2;
    } else {
      out += fileName[i];
    }
  }
  return out;
}

void SetAsideUnreadable(SaveFiles& files, const std::string& path) {
  // The file may still have a write queued or under way; waiting first keeps the move from
  // crossing it.
  files.WaitFor(path);
  files.Files().Move(path, path + ".unreadable");
}

// --- MessagePack

IEncryptionProvider& MsgPackPersistenceProvider::EncryptionProvider() {
  throw std::logic_error("not implemented: the MessagePack writers have no text transform");
}

bool MsgPackPersistenceProvider::LoadData(SaveFiles& files, const std::string& filename, Describable& record) {
  if (!files.Exists(filename)) return false;
  const auto bytes = files.Read(filename);
  // Unframe returns a view into bytes, which therefore has to outlive the decoding. An empty error
  // means success.
  std::string error = bytes ? DecodeMsgPackRecord(Unframe(*bytes), record) : "the file cannot be read";
  if (error.empty()) return true;
  Log::Error(LogsWriteFailures() ? "MsgPackPersistenceProvider" : "MsgPackWithVersionPersistenceProvider",
             filename + ": " + error);
  SetAsideUnreadable(files, filename);
  return false;
}

// False covers both a failed encoding and a failed write. The version writer logs neither, so
// there the result is all the caller learns.
bool MsgPackPersistenceProvider::SaveData(SaveFiles& files, Describable& record, const std::string& filename) {
  try {
    if (files.WriteNow(filename, Frame(EncodeMsgPackRecord(record)))) return true;
    if (LogsWriteFailures()) Log::Error("MsgPackPersistenceProvider", "cannot write " + filename);
  } catch (const std::exception& e) {
    if (LogsWriteFailures()) Log::Exception("MsgPackPersistenceProvider", e);
  }
  return false;
}

void MsgPackPersistenceProvider::SaveDataAsync(SaveFiles& files, Describable& record, const std::string& filename,
                                               Callback onEnd) {
  std::string bytes;
  try {
    bytes = Frame(EncodeMsgPackRecord(record));
  } catch (const std::exception& e) {
    if (LogsWriteFailures()) Log::Exception("MsgPackPersistenceProvider", e);
    // Nothing was queued, so onEnd runs here, before the call returns; otherwise it runs from the
    // write's callback.
    if (onEnd) onEnd();
    return;
  }
  // Copied now because the callback runs later and must not depend on this provider still
  // existing.
  const bool logs = LogsWriteFailures();
  files.WriteLater(filename, std::move(bytes), [onEnd, filename, logs](bool ok) {
    if (!ok && logs) Log::Error("MsgPackPersistenceProvider", "cannot write " + filename);
    if (onEnd) onEnd();
  });
}

// The version goes in front, lowest byte first whatever the machine's byte order: 258 (0x0102)
// gives 02 01 00 00.
std::string MsgPackWithVersionPersistenceProvider::Frame(std::string record) const {
  std::string out(4, '\0');
  const auto v = static_cast<uint32_t>(_version);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out + record;
}

// Skips the header without comparing its version. A file of four bytes or fewer holds no record;
// the empty view makes the decoder answer "no value", and LoadData sets the file aside.
std::string_view MsgPackWithVersionPersistenceProvider::Unframe(std::string_view file) const {
  return file.size() <= 4 ? std::string_view() : file.substr(4);
}

// --- JSON and object graph

JsonPersistenceProvider::JsonPersistenceProvider() : _encryptionProvider(std::make_unique<NullEncryptionProvider>()) {}

// SetEncryptionProvider accepts null, so the default is put back here on first use and callers can
// rely on the reference.
IEncryptionProvider& JsonPersistenceProvider::EncryptionProvider() {
  if (!_encryptionProvider) _encryptionProvider = std::make_unique<NullEncryptionProvider>();
  return *_encryptionProvider;
}

// Only the stem is transformed; the extension stays readable and any folder in the given name is
// dropped. If the transform turns "slot" into "x/y", "slot.json" lives at "x%2Fy.json" in the save
// folder.
std::string JsonPersistenceProvider::FilePath(SaveFiles& files, const std::string& filename) const {
  const std::filesystem::path given(filename);
  const std::string stem = given.stem().string();
  const std::string extension = given.extension().string();
  const auto& transform = const_cast<JsonPersistenceProvider*>(this)->EncryptionProvider();
  return (files.Folder() / (FileNameFromTransformed(transform.Encrypt(stem)) + extension)).string();
}

// ToText and FromText are the steps a subclass replaces; paths, the transform and error handling
// stay shared.
std::string JsonPersistenceProvider::ToText(Describable& record) const { return EncodeJsonRecord(record); }

std::string JsonPersistenceProvider::FromText(const std::string& text, Describable& record) const {
  return DecodeJsonRecord(text, record);
}

bool JsonPersistenceProvider::SaveData(SaveFiles& files, Describable& record, const std::string& filename) {
  // A failed write is logged and kept for another try: it never throws out of a stop, a quit or a handler.
  try {
    const std::string path = FilePath(files, filename);
    if (files.WriteNow(path, EncryptionProvider().Encrypt(ToText(record)))) return true;
    Log::Error(Name(), "cannot write " + path + "; it is tried again later");
  } catch (const std::exception& e) {
    Log::Exception(Name(), e);
  }
  return false;
}

void JsonPersistenceProvider::SaveDataAsync(SaveFiles& files, Describable& record, const std::string& filename,
                                            Callback onEnd) {
  // Encoded as the record stands now and written on a worker, so the frame that asks never waits on the disk.
  std::string path, bytes;
  try {
    path = FilePath(files, filename);
    bytes = EncryptionProvider().Encrypt(ToText(record));
  } catch (const std::exception& e) {
    Log::Exception(Name(), e);
    if (onEnd) onEnd();
    return;
  }
  files.WriteLater(path, std::move(bytes), [onEnd, path, name = std::string(Name())](bool ok) {
    if (!ok) Log::Error(name, "cannot write " + path + "; it is tried again later");
    if (onEnd) onEnd();
  });
}

bool JsonPersistenceProvider::LoadData(SaveFiles& files, const std::string& filename, Describable& record) {
  const std::string path = FilePath(files, filename);
  if (!files.Exists(path)) return false;
  std::string error;
  // The first step that fails names the error, and later steps are not tried.
  if (const auto text = files.Read(path); !text) {
    error = "the file cannot be read";
  } else if (const auto plain = EncryptionProvider().Decrypt(*text); !plain) {
    error = "the text cannot be decrypted";
  } else {
    error = FromText(*plain, record);
  }
  if (error.empty()) return true;
  Log::Error(Name(), path + ": " + error);
  SetAsideUnreadable(files, path);
  return false;
}

std::string ObjectGraphPersistenceProvider::ToText(Describable& record) const { return EncodeJsonGraph(record); }

// A document whose "graph" has no nodes fails here even though it is valid JSON; nodes after the
// first are ignored.
std::string ObjectGraphPersistenceProvider::FromText(const std::string& text, Describable& record) const {
  return DecodeJsonGraph(text, record);
}

}  // namespace bw
