// The preferences' and notifications' files, written through the save writer while it is there.
#include "app/HandedOverFiles.h"

#include "framework/persistence/SaveFiles.h"

namespace bw {

void HandedOverFiles::Attach(SaveFiles& saves) {
  _saves = &saves;
  _watch = saves.Watch();
}

bool HandedOverFiles::Exists(const std::string& path) const {
  if (auto* saves = Saves()) return saves->Exists(path);
  return _files.Exists(path);
}

std::optional<std::string> HandedOverFiles::Read(const std::string& path) const {
  if (auto* saves = Saves()) return saves->Read(path);
  return _files.Read(path);
}

bool HandedOverFiles::Write(const std::string& path, std::string_view data) {
  auto* saves = Saves();
  if (!saves) return _files.Write(path, data);
  saves->WriteLater(path, std::string(data));
  return true;
}

bool HandedOverFiles::Append(const std::string& path, std::string_view data) {
  auto* saves = Saves();
  if (!saves || !saves->Queued(path)) return _files.Append(path, data);
  // A whole write of the file is still on its way: the lines go after it, in the same queue.
  std::string whole = saves->Read(path).value_or("");
  whole += data;
  saves->WriteLater(path, std::move(whole));
  return true;
}

bool HandedOverFiles::Copy(const std::string& from, const std::string& to) {
  if (auto* saves = Saves()) saves->WaitAll();
  return _files.Copy(from, to);
}

bool HandedOverFiles::Move(const std::string& from, const std::string& to) {
  if (auto* saves = Saves()) saves->WaitAll();
  return _files.Move(from, to);
}

bool HandedOverFiles::Delete(const std::string& path) {
  if (auto* saves = Saves()) saves->WaitAll();
  return _files.Delete(path);
}

}  // namespace bw
