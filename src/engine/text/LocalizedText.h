// LocalizedText: sets the Text on its object from a term and parameters, and again whenever the language changes.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/Localization.h"

namespace bw {

class Text;

class LocalizedText : public Component {
 public:
  // Content naming a term that the loaded terms lack is reported at the field.
  void Describe(Fields& fields) override;

  const std::string& Term() const { return _term; }
  // Each setter shows the result at once when the component is active, else when it is next enabled.
  void SetTerm(std::string term);
  void SetParameter(const std::string& name, std::string value, bool translate = false);
  void SetArguments(std::vector<std::string> arguments);
  const TermParameters& Parameters() const { return _parameters; }
  // Translates again and sets the text.
  void Refresh();

 private:
  void Awake() override;
  void OnEnable() override;
  void LanguageChanged(const std::string& language);

  std::string _term;
  TermParameters _parameters;
};

}  // namespace bw
