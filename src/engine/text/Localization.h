// Localization: the terms of every language read from content, the current language with a change event, and
// translation with {0}-style and named parameters. A missing term is an error that names it.
// Terms live in a terms.yaml in each feature's content folder, English and Spanish side by side:
//   Collect_Button: {English: Collect, Spanish: Recoger}
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Engine.h"

namespace bw {

// A named parameter; a translated one shows the translation of its value when the value is a term.
struct TermParameter : Describable {
  std::string value;
  bool translate = false;
  void Describe(Fields& fields) override {
    fields("value", value);
    fields("translate", translate);
  }
};

// What fills a term's {0}, {1} ... and {NAME} places.
struct TermParameters {
  std::vector<std::string> arguments;
  OrderedMap<TermParameter> named;

  TermParameters& Set(const std::string& name, std::string value, bool translate = false) {
    named[name].value = std::move(value);
    named[name].translate = translate;
    return *this;
  }
};

class Localization : public EngineService {
 public:
  // Reads a terms file; errors name the file and line; returns whether the whole file was good.
  bool LoadFile(const std::filesystem::path& file);
  bool LoadText(std::string_view yaml, std::string_view source);
  // Reads every terms.yaml under a content folder; returns how many files were read.
  int LoadFolder(const std::filesystem::path& root);

  // Languages in the order the terms first name them.
  const std::vector<std::string>& Languages() const { return _languages; }
  const std::string& Language() const { return _language; }
  // Switches and raises OnLanguageChanged when the language differs; an unknown language is refused.
  bool SetLanguage(const std::string& language);
  Event<const std::string&> OnLanguageChanged;

  bool Has(std::string_view term) const { return _terms.contains(std::string(term)); }
  // The text in the current language, or nothing when the term is unknown (nothing is logged).
  std::optional<std::string> Find(std::string_view term) const;
  // The text in the current language; a missing term is logged as an error and shows as itself.
  std::string Translate(std::string_view term) const;
  std::string Translate(std::string_view term, const TermParameters& parameters) const;
  // Fills {0} and {NAME} in a text; places without a value stay as written.
  std::string Format(std::string_view text, const TermParameters& parameters) const;
  // The terms of a category: those whose name starts with the category and '/'.
  std::vector<std::string> Terms(std::string_view category) const;
  std::vector<std::string> AllTerms() const;
  // Terms that lack a text in some language, as "term (language)".
  std::vector<std::string> Gaps() const;

 private:
  struct Entry {
    std::map<std::string, std::string> texts;  // language to text
    std::string source;                        // file and line, for errors
  };
  OrderedMap<Entry> _terms;
  std::vector<std::string> _languages;
  std::string _language;
};

}  // namespace bw
