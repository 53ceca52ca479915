// The translated names of managers and rarities.
#include "managers/GeneratorManagerModel.h"

#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/text/Localization.h"

namespace bw {

// Turns the keys of rarities and managers into what the player reads and sees. The header builds a
// term or an address from the key, and these methods hand it to the localization or asset service
// of the engine. No text is kept here, so each call translates again.
std::string GeneratorManagerRarity::Name(Engine& engine) const {
  return engine.Service<Localization>().Translate(NameTerm());
}

std::string GeneratorManagerModel::Name(Engine& engine) const {
  return engine.Service<Localization>().Translate(NameTerm());
}

// The disable mode is fixed to the whole object here, while the portrait lets its caller choose.
OperationPtr GeneratorManagerModel::SetLargeIcon(const Component& requester, Image* image) const {
  return requester.GetEngine().Service<AssetsHelper>().SetSprite(requester, LargeIconKey(), image,
                                                                 SetSpriteDisableMode::WholeObject);
}

OperationPtr GeneratorManagerModel::SetPortraitIcon(const Component& requester, Image* image,
                                                    SetSpriteDisableMode mode) const {
  return requester.GetEngine().Service<AssetsHelper>().SetSprite(requester, PortraitIconKey(), image, mode);
}

std::string GeneratorManagerModel::Sentence(Engine& engine) const {
  return engine.Service<Localization>().Translate(SentenceTerm());
}

}  // namespace bw
