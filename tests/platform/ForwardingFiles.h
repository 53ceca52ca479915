// Files that hand every call to other files: a test overrides the calls it watches or breaks and keeps the rest.
#pragma once
#include <memory>
#include <utility>

#include "platform/FileSystem.h"

namespace bw::test {

// Each override passes its arguments to the wrapped FileSystem and returns the answer unchanged,
// so a derived class replaces single methods and still reaches the wrapped files through Inner().
// The wrapped files are either borrowed, and must then outlive this object, or owned and destroyed
// with it.
class ForwardingFiles : public FileSystem {
 public:
  explicit ForwardingFiles(FileSystem& inner) : _inner(inner) {}
  // _inner binds to *_owned, which works because _owned is declared, and so initialized, before
  // it. The pointer must not be null.
  explicit ForwardingFiles(std::unique_ptr<FileSystem> inner) : _owned(std::move(inner)), _inner(*_owned) {}

  const std::filesystem::path& Root() const override { return _inner.Root(); }
  bool Exists(const std::string& path) const override { return _inner.Exists(path); }
  std::optional<std::string> Read(const std::string& path) const override { return _inner.Read(path); }
  bool Write(const std::string& path, std::string_view data) override { return _inner.Write(path, data); }
  bool Copy(const std::string& from, const std::string& to) override { return _inner.Copy(from, to); }
  bool Move(const std::string& from, const std::string& to) override { return _inner.Move(from, to); }
  bool Delete(const std::string& path) override { return _inner.Delete(path); }
  std::vector<std::string> List(const std::string& folder) const override { return _inner.List(folder); }

 protected:
  FileSystem& Inner() const { return _inner; }

 private:
  std::unique_ptr<FileSystem> _owned;
  FileSystem& _inner;
};

}  // namespace bw::test
