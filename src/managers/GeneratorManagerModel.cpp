// The translated names of managers and rarities.
#include "managers/GeneratorManagerModel.h"

#include "engine/text/Localization.h"

namespace bw {

std::string GeneratorManagerRarity::Name(Engine& engine) const {
  return engine.Service<Localization>().Translate(NameTerm());
}

std::string GeneratorManagerModel::Name(Engine& engine) const {
  return engine.Service<Localization>().Translate(NameTerm());
}

std::string GeneratorManagerModel::Sentence(Engine& engine) const {
  return engine.Service<Localization>().Translate(SentenceTerm());
}

}  // namespace bw
