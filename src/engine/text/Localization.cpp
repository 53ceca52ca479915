// Reading terms files and translating.
#include "engine/text/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/content/Node.h"
#include "engine/core/Log.h"

namespace bw {

// Every language has every term, in every content folder the store reads.
BW_CONTENT_CHECK(TermsInEveryLanguage, [](Assets& assets, std::vector<std::string>& errors) {
  // All roots go into one fresh store before Gaps runs, because a language first named in the last
  // root then counts for the terms of the first as well.
  Localization all;
  for (const auto& root : assets.Roots()) all.LoadFolder(root);
  for (auto& gap : all.Gaps()) errors.push_back("term without a text: " + gap);
});

bool Localization::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Localization", "cannot read " + file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), file.string());
}

// Adds the terms of one text to those already held. Broken YAML or a root that is not a map
// rejects the whole text. A fault in one term or one language is logged and skipped and turns the
// result false, but the good terms around it stay loaded.
bool Localization::LoadText(std::string_view yaml, std::string_view source) {
  const std::string file(source);
  auto where = [&](const Node& node) { return file + ":" + std::to_string(std::max(node.line, 1)); };
  std::string error;
  const std::optional<Node> root = ParseYaml(yaml, error);
  if (!root) {
    Log::Error("Localization", file + ":" + error);
    return false;
  }
  if (root->IsNull()) return true;
  if (!root->IsMap()) {
    Log::Error("Localization", where(*root) + ": a terms file is a map of terms");
    return false;
  }
  bool ok = true;
  for (const auto& [term, texts] : root->entries) {
    if (!texts.IsMap()) {
      Log::Error("Localization", where(texts) + ": term " + term + " needs a text per language");
      ok = false;
      continue;
    }
    // The first definition wins, across files as well, and the message gives the place of the
    // earlier one.
    if (const Entry* existing = _terms.Find(term)) {
      Log::Error("Localization", where(texts) + ": term " + term + " is already defined at " + existing->source);
      ok = false;
      continue;
    }
    Entry entry;
    entry.source = where(texts);
    for (const auto& [language, text] : texts.entries) {
      if (!text.IsScalar()) {
        Log::Error("Localization", where(text) + ": the " + language + " text of " + term + " is not a text");
        ok = false;
        continue;
      }
      entry.texts[language] = text.scalar;
      // The order of first mention is kept, since the first language becomes the default and Find
      // tries them in this order to fill a gap.
      if (std::find(_languages.begin(), _languages.end(), language) == _languages.end()) _languages.push_back(language);
    }
    _terms[term] = std::move(entry);
  }
  // Picks a language only while none is set, without raising OnLanguageChanged; later files leave
  // the choice alone.
  if (_language.empty() && !_languages.empty()) _language = _languages.front();
  return ok;
}

// A file in which LoadFile met a fault is left out of the count, though its good terms are loaded.
// A folder that cannot be opened gives 0.
int Localization::LoadFolder(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_regular_file() && it->path().filename() == "terms.yaml") files.push_back(it->path());
  std::sort(files.begin(), files.end());  // the same order on every machine
  int read = 0;
  for (const auto& file : files) read += LoadFile(file) ? 1 : 0;
  return read;
}

bool Localization::SetLanguage(const std::string& language) {
  if (std::find(_languages.begin(), _languages.end(), language) == _languages.end()) {
    Log::Warn("Localization", "no texts in the language " + language);
    return false;
  }
  if (language == _language) return true;
  _language = language;
  // Raised after _language is set, so a subscriber that translates in its handler gets the new
  // language.
  OnLanguageChanged.Raise(_language);
  return true;
}

std::optional<std::string> Localization::Find(std::string_view term) const {
  const Entry* entry = _terms.Find(std::string(term));
  if (!entry) return std::nullopt;
  auto text = entry->texts.find(_language);
  if (text != entry->texts.end()) return text->second;
  // A gap in one language shows the first language that has the term.
  for (const auto& language : _languages)
    if (auto other = entry->texts.find(language); other != entry->texts.end()) return other->second;
  return std::nullopt;
}

std::string Localization::Translate(std::string_view term) const {
  const Entry* entry = _terms.Find(std::string(term));
  if (!entry) {
    Log::Error("Localization", "missing term " + std::string(term));
    return std::string(term);
  }
  // This only logs; Find below then picks the text. With English current and a term that has just
  // a Spanish text, the error is logged and the Spanish text shown. The bare term appears when the
  // entry has no texts at all.
  if (!entry->texts.contains(_language))
    Log::Error("Localization", "term " + std::string(term) + " has no " + _language + " text (" + entry->source + ")");
  return Find(term).value_or(std::string(term));
}

std::string Localization::Translate(std::string_view term, const TermParameters& parameters) const {
  return Format(Translate(term), parameters);
}

// Makes one pass over the text; values go straight to the result and are not scanned again, so a
// value that itself contains {0} shows it literally. With the single argument 5 and no MAX set,
// "{0} of {MAX}" becomes "5 of {MAX}".
std::string Localization::Format(std::string_view text, const TermParameters& parameters) const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[i];
      continue;
    }
    const std::string key(text.substr(i + 1, close - i - 1));
    const bool positional =
        !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    // At most five digits reach stoi, which keeps it from overflowing. A number past the arguments
    // is tried as a parameter name next, and failing that the place is copied as written.
    if (positional && key.size() < 6 && size_t(std::stoi(key)) < parameters.arguments.size()) {
      out += parameters.arguments[size_t(std::stoi(key))];
    } else if (const TermParameter* named = parameters.named.Find(key)) {
      // Find rather than Translate, so a value that is no term shows as it is without an error in
      // the log.
      std::optional<std::string> translated = named->translate ? Find(named->value) : std::nullopt;
      out += translated ? *translated : named->value;
    } else {
      out += text.substr(i, close - i + 1);
    }
    i = close;
  }
  return out;
}

std::vector<std::string> Localization::Terms(std::string_view category) const {
  // The slash keeps the category Shop from matching Shopkeeper/Hello.
  const std::string prefix = std::string(category) + "/";
  std::vector<std::string> terms;
  for (const auto& [term, entry] : _terms)
    if (term.starts_with(prefix)) terms.push_back(term);
  return terms;
}

std::vector<std::string> Localization::AllTerms() const {
  std::vector<std::string> terms;
  for (const auto& [term, entry] : _terms) terms.push_back(term);
  return terms;
}

std::vector<std::string> Localization::Gaps() const {
  std::vector<std::string> gaps;
  for (const auto& [term, entry] : _terms)
    for (const auto& language : _languages)
      if (!entry.texts.contains(language)) gaps.push_back(term + " (" + language + ")");
  return gaps;
}

}  // namespace bw
