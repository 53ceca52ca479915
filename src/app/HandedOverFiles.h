// HandedOverFiles: the data folder's files as the preferences and the notifications stand-in use them. Once the
// game's save writer is attached, their whole-file writes are queued on it, in order with the saves and as atomic,
// so no frame (a pause's included) waits on the disk for them; reads see what is queued. Before it is attached and
// after it is gone, every call goes straight to the files.
#pragma once
#include <memory>

#include "engine/core/Owner.h"
#include "platform/FileSystem.h"

namespace bw {

class SaveFiles;

class HandedOverFiles final : public FileSystem {
 public:
  explicit HandedOverFiles(FileSystem& files) : _files(files) {}
  void Attach(SaveFiles& saves);
  void Detach() { _saves = nullptr; }

  const std::filesystem::path& Root() const override { return _files.Root(); }
  bool Exists(const std::string& path) const override;
  std::optional<std::string> Read(const std::string& path) const override;
  // True once queued: a failed write is kept and tried again by the writer.
  bool Write(const std::string& path, std::string_view data) override;
  bool Append(const std::string& path, std::string_view data) override;
  bool Copy(const std::string& from, const std::string& to) override;
  bool Move(const std::string& from, const std::string& to) override;
  bool Delete(const std::string& path) override;
  std::vector<std::string> List(const std::string& folder = {}) const override { return _files.List(folder); }

 private:
  SaveFiles* Saves() const { return _saves && _watch.Alive() ? _saves : nullptr; }

  FileSystem& _files;
  SaveFiles* _saves = nullptr;
  LifeWatch _watch;
};

}  // namespace bw
