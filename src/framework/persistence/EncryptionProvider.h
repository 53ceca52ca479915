// Text transforms of the text save writers, applied to file names and content: identity or Base64 of UTF-8.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace bw {

class IEncryptionProvider : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual std::string Encrypt(const std::string& value) const = 0;
  // Nothing when the text cannot be turned back.
  virtual std::optional<std::string> Decrypt(const std::string& value) const = 0;
};

class NullEncryptionProvider : public IEncryptionProvider {
 public:
  std::string Encrypt(const std::string& value) const override { return value; }
  std::optional<std::string> Decrypt(const std::string& value) const override { return value; }
};

class Base64EncryptionProvider : public IEncryptionProvider {
 public:
  std::string Encrypt(const std::string& value) const override;
  std::optional<std::string> Decrypt(const std::string& value) const override;
};

}  // namespace bw
