// Following the language for one label.
#include "engine/text/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"

namespace bw {

// Fills the Text on the same object with a translated term, and does so again when the language,
// the term or the parameters change. Enabling, the setters and the language event all lead to
// Refresh, the latter two only while the component is active. What changes on an inactive label
// waits in _term and _parameters until OnEnable shows it.
BW_COMPONENT(LocalizedText, "LocalizedText");

void LocalizedText::Describe(Fields& fields) {
  fields("term", _term);
  fields("arguments", _parameters.arguments);
  fields("parameters", _parameters.named);
  if (!fields.Reading() || _term.empty()) return;
  Engine* engine = fields.ContextEngine();
  // The check reads _term when it runs, not when it is queued, so this component must still exist
  // then. An empty string means no error, which is also the answer without an engine or a service
  // to ask.
  fields.Later("term", [this, engine]() -> std::string {
    const auto* localization = engine ? engine->TryService<Localization>() : nullptr;
    return !localization || localization->Has(_term) ? std::string() : "missing term " + _term;
  });
}

void LocalizedText::Awake() {
  if (auto* localization = GetEngine().TryService<Localization>())
    localization->OnLanguageChanged.Subscribe(*this, &LocalizedText::LanguageChanged);
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::LanguageChanged(const std::string&) {
  if (IsActiveAndEnabled()) Refresh();  // a hidden label catches up when it is enabled
}

void LocalizedText::SetTerm(std::string term) {
  _term = std::move(term);
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::SetParameter(const std::string& name, std::string value, bool translate) {
  _parameters.Set(name, std::move(value), translate);
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
  _parameters.arguments = std::move(arguments);
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  if (_term.empty()) return;
  auto* localization = GetEngine().TryService<Localization>();
  Text* text = GetComponent<Text>();
  if (!localization || !text) {
    // When both are missing, the message names the Text.
    Log::Error("LocalizedText", GetObject().Path() + (text ? " has no localization service" : " has no Text"));
    return;
  }
  text->SetText(localization->Translate(_term, _parameters));
}

}  // namespace bw
