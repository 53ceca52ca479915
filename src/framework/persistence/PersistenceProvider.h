// Save writers: each turns one save record into one file and back. MessagePack (with or without a 4-byte version
// header) keeps the path as given; the JSON and object-graph writers pass the file name through their transform.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "framework/persistence/EncryptionProvider.h"

namespace bw {

class SaveFiles;
using Callback = std::function<void()>;

class IPersistenceProvider : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual IEncryptionProvider& EncryptionProvider() = 0;
  // Fills the record from the file; false when the file is missing or unreadable (the caller starts a new record).
  // An unreadable file is first moved aside as its name + ".unreadable", so no later write destroys it.
  virtual bool LoadData(SaveFiles& files, const std::string& filename, Describable& record) = 0;
  virtual bool SaveData(SaveFiles& files, Describable& record, const std::string& filename) = 0;
  // The record is encoded before this returns, so it may change again at once; onEnd follows the write.
  virtual void SaveDataAsync(SaveFiles& files, Describable& record, const std::string& filename, Callback onEnd) = 0;
  // Where the file of this name really lives (the text writers transform the name).
  virtual std::string FilePath(SaveFiles& files, const std::string& filename) const;
};

class MsgPackPersistenceProvider : public IPersistenceProvider {
 public:
  IEncryptionProvider& EncryptionProvider() override;
  bool LoadData(SaveFiles& files, const std::string& filename, Describable& record) override;
  bool SaveData(SaveFiles& files, Describable& record, const std::string& filename) override;
  void SaveDataAsync(SaveFiles& files, Describable& record, const std::string& filename, Callback onEnd) override;
  std::string Encrypt(const std::string& value) const { return value; }
  std::string Decrypt(const std::string& value) const { return value; }

 protected:
  virtual std::string Frame(std::string record) const { return record; }
  // The record's bytes inside the file, or an empty view when there are none.
  virtual std::string_view Unframe(std::string_view file) const { return file; }
  virtual bool LogsWriteFailures() const { return true; }
};

class MsgPackWithVersionPersistenceProvider : public MsgPackPersistenceProvider {
 public:
  void Describe(Fields& fields) override { fields("_version", _version); }
  int Version() const { return _version; }
  void SetVersion(int version) { _version = version; }

 protected:
  std::string Frame(std::string record) const override;
  std::string_view Unframe(std::string_view file) const override;
  bool LogsWriteFailures() const override { return false; }

 private:
  int32_t _version = 1;
};

class JsonPersistenceProvider : public IPersistenceProvider {
 public:
  JsonPersistenceProvider();
  void Describe(Fields& fields) override { fields("_encryptionProvider", _encryptionProvider); }
  IEncryptionProvider& EncryptionProvider() override;
  void SetEncryptionProvider(std::unique_ptr<IEncryptionProvider> provider) {
    _encryptionProvider = std::move(provider);
  }
  bool LoadData(SaveFiles& files, const std::string& filename, Describable& record) override;
  bool SaveData(SaveFiles& files, Describable& record, const std::string& filename) override;
  void SaveDataAsync(SaveFiles& files, Describable& record, const std::string& filename, Callback onEnd) override;
  std::string FilePath(SaveFiles& files, const std::string& filename) const override;

 protected:
  virtual std::string ToText(Describable& record) const;
  virtual std::string FromText(const std::string& text, Describable& record) const;
  virtual const char* Name() const { return "JsonPersistenceProvider"; }

 private:
  std::unique_ptr<IEncryptionProvider> _encryptionProvider;
};

// The object-graph form: the record as the single node of a JSON graph document.
class ObjectGraphPersistenceProvider : public JsonPersistenceProvider {
 protected:
  std::string ToText(Describable& record) const override;
  std::string FromText(const std::string& text, Describable& record) const override;
  const char* Name() const override { return "ObjectGraphPersistenceProvider"; }
};

// A transformed name as a file name: "/" (from Base64) cannot name a file, so it is written as "%2F".
std::string FileNameFromTransformed(const std::string& transformed);
std::string TransformedFromFileName(const std::string& fileName);

// Moves an unreadable save aside as its name + ".unreadable", replacing an older one.
void SetAsideUnreadable(SaveFiles& files, const std::string& path);

}  // namespace bw
