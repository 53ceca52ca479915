// The building style's terms and the loading of its look and icon.
#include "production/board/BuildingStyle.h"

#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"

namespace bw {

// Turns a building's view key into translated names and asset requests. The texts come from the
// localization service at once, while the look and the icon go through the assets helper, which
// hands back an operation and reports to a callback or fills an image.
std::string BuildingStyle::GetName(Engine& engine) const { return engine.Service<Localization>().Translate(NameKey()); }

std::string BuildingStyle::GetName(Engine& engine, int level) const {
  TermParameters parameters;
  // The level goes in as text, so level 3 fills LEVEL with "3".
  parameters.Set("LEVEL", std::to_string(level));
  return engine.Service<Localization>().Translate(NameLevelKey(), parameters);
}

OperationPtr BuildingStyle::InstantiateBuilding(const Owner& requester, Engine& engine, Object& parent,
                                                std::function<void(Object*)> callback) const {
  return engine.Service<AssetsHelper>().Instantiate<Component>(requester, PanelKey(), &parent,
                                                               [callback](Component* look) {
                                                                 // The callback may be empty, and a load that brings
                                                                 // no component still reaches it, with null.
                                                                 if (callback)
                                                                   callback(look ? &look->GetObject() : nullptr);
                                                               });
}

OperationPtr BuildingStyle::GetIcon(const Owner& requester, Engine& engine,
                                    std::function<void(Sprite*)> callback) const {
  // The callback goes on unwrapped, so whatever the helper reports is what the caller gets.
  return engine.Service<AssetsHelper>().GetObject<Sprite>(requester, IconKey(), std::move(callback));
}

OperationPtr BuildingStyle::SetIcon(const Owner& requester, Engine& engine, Image& image) const {
  return engine.Service<AssetsHelper>().SetSprite(requester, IconKey(), &image, SetSpriteDisableMode::WholeObject);
}

}  // namespace bw
