// Line and restaurant looks: content levels that repeat past the last look, addresses and names by level.
#include "production/board/RestaurantsStylesheet.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

// Turns a line group and an item level into picture keys and translated names, and finds the style
// that holds them. LineStyle asks Current for the restaurant style of the current location, then
// picks the entry of the model's group from it. Within a style, item pictures and item names both
// go through ItemKey, which wraps levels past the last look. Restaurant styles are loaded on first
// request and held in _loaded for later ones.
BW_REGISTER_TYPE(Asset, RestaurantStyle, "RestaurantStyle");
BW_REGISTER_TYPE(Asset, RestaurantsStylesheet, "RestaurantsStylesheet");

// Counts the full rounds made before this level: with 3 looks, levels 1 to 3 give 0, 4 to 6 give 1
// and 7 gives 2. The check on n also prevents a division by zero.
int MergeableGeneratorStyle::GetContentRepeatLevel(int level) const {
  const int n = MaxContentItemLevel();
  return n > 0 && level > 0 ? (level - 1) / n : 0;
}

int MergeableGeneratorStyle::GetContentLevel(int level) const {
  const int n = MaxContentItemLevel();
  if (n <= 0 || level <= 0) return 0;
  // Adding the repeat count skips the remainder 0, which stands for no look. With 3 looks, level 4
  // gives (4 + 1) % 4 = 1 and level 7 gives (7 + 2) % 4 = 1.
  return (level + GetContentRepeatLevel(level)) % (n + 1);
}

std::string MergeableGeneratorStyle::ItemKey(int level, bool active) const {
  if (!active) return _inactiveItemKey;
  const int content = GetContentLevel(level);
  if (content < 1 || content > MaxContentItemLevel()) return {};
  return _itemKeys[static_cast<size_t>(content - 1)];
}

void MergeableGeneratorStyle::Load(int level, bool active, SpriteGraphic& image, const char* suffix, bool hide) const {
  const std::string key = ItemKey(level, active);
  // Without this exit the bare suffix would be requested as an address; clearing also removes the
  // look of an earlier level.
  if (key.empty()) {
    image.SetSprite(nullptr);
    return;
  }
  image.LoadSprite(key + suffix, hide);
}

void MergeableGeneratorStyle::SetItem(int level, bool active, SpriteGraphic& image, bool hide) const {
  Load(level, active, image, "Item", hide);
}
void MergeableGeneratorStyle::SetItemIcon(int level, bool active, SpriteGraphic& image, bool hide) const {
  Load(level, active, image, "Icon", hide);
}
void MergeableGeneratorStyle::SetItemLargeIcon(int level, bool active, SpriteGraphic& image) const {
  Load(level, active, image, "Icon_Large", true);
}

std::string MergeableGeneratorStyle::GetGenericItemName(Engine& engine) const {
  return engine.Service<Localization>().Translate(_viewKey + "_ItemName");
}

std::string MergeableGeneratorStyle::GetItemName(Engine& engine, int level) const {
  const std::string key = ItemKey(level, true);
  if (key.empty()) return {};
  std::string name = engine.Service<Localization>().Translate(key + "_Name");
  const int repeat = GetContentRepeatLevel(level);
  if (repeat > 0) {
    name.push_back(' ');
    // One plus per finished round tells repeated looks apart: with 3 looks, level 7 ends in "++".
    // The cap of 64 bounds the name's length at very high levels.
    name.append(static_cast<size_t>(std::min(repeat, 64)), '+');
  }
  return name;
}

std::string MergeableGeneratorStyle::GetGeneratorName(Engine& engine) const {
  return engine.Service<Localization>().Translate(_viewKey + "_GeneratorName");
}

std::string MergeableGeneratorStyle::GetGeneratorName(Engine& engine, int level) const {
  TermParameters parameters;
  parameters.arguments = {std::to_string(level)};
  return engine.Service<Localization>().Translate(_viewKey + "_GeneratorNameLevel", parameters);
}

RestaurantStyle* RestaurantsStylesheet::Current(const MultiManagementModule* locations) const {
  const MultiManagementController* controller = locations ? locations->Controller() : nullptr;
  const MultiManagementLocation* location = controller ? controller->CurrentLocation() : nullptr;
  // A null module or controller ends here too, so locations can be dereferenced below.
  if (!location) {
    Log::Error("RestaurantsStylesheet", "no current location");
    return nullptr;
  }
  const std::string* address = _restaurants.Find(location->ViewKey());
  Engine* engine = locations->GetEngine();
  if (!address || !engine) {
    Log::Error("RestaurantsStylesheet", "no restaurant style for " + location->ViewKey());
    return nullptr;
  }
  // Keyed by address, so locations with the same address share one style. A failed load leaves the
  // entry empty, and the next call tries again.
  auto& held = _loaded[*address];
  if (!held) held.Set(engine->Service<Assets>().LoadNow<RestaurantStyle>(*address));
  if (!held) Log::Error("RestaurantsStylesheet", "no restaurant style at " + *address);
  return held.Get();
}

const MergeableGeneratorStyle* RestaurantsStylesheet::LineStyle(const MultiManagementModule* locations,
                                                                const MergeableGeneratorModel& model) const {
  RestaurantStyle* restaurant = Current(locations);
  // A model without a group gives null with no log entry of its own.
  if (!restaurant || !model.Group()) return nullptr;
  const auto* style = restaurant->GeneratorStyles().Find(model.Group()->Key());
  if (!style) Log::Error("RestaurantsStylesheet", "no line style for " + model.Group()->Key());
  return style;
}

}  // namespace bw
