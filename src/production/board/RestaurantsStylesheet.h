// The looks of each restaurant: per line group the style of its line (item pictures and names by level, the
// slot template, the board colour), and the road's lane and separator templates.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/SpriteGraphic.h"
#include "production/board/BuildingStyle.h"

namespace bw {

class Engine;
class MergeableGeneratorModel;
class MultiManagementModule;

// The look of one line group in one restaurant.
class MergeableGeneratorStyle : public Describable {
 public:
  void Describe(Fields& f) override {
    f("_inactiveItemKey", _inactiveItemKey);
    f("_viewKey", _viewKey);
    f("_slotKey", _slotKey);
    f("_itemKeys", _itemKeys);
    f("_backgroundColor", _backgroundColor);
  }
  const std::string& ViewKey() const { return _viewKey; }
  const std::string& SlotKey() const { return _slotKey; }
  const std::vector<std::string>& ItemViewKeys() const { return _itemKeys; }
  Color BackgroundColor() const { return _backgroundColor; }
  int MaxContentItemLevel() const { return static_cast<int>(_itemKeys.size()); }

  int GetContentRepeatLevel(int level) const;
  int GetContentLevel(int level) const;
  // The key of a level's look: its item key when active, the closed box when not; empty when there is none.
  std::string ItemKey(int level, bool active) const;
  // Loads the look of a level (address key + "Item", + "Icon", + "Icon_Large") into a picture.
  void SetItem(int level, bool active, SpriteGraphic& image, bool hideWhileLoading = true) const;
  void SetItemIcon(int level, bool active, SpriteGraphic& image, bool hideWhileLoading = true) const;
  void SetItemLargeIcon(int level, bool active, SpriteGraphic& image) const;
  std::string GetGenericItemName(Engine& engine) const;
  std::string GetItemName(Engine& engine, int level) const;
  std::string GetGeneratorName(Engine& engine) const;
  std::string GetGeneratorName(Engine& engine, int level) const;

  std::string _inactiveItemKey;
  std::string _viewKey;
  std::string _slotKey;
  std::vector<std::string> _itemKeys;
  Color _backgroundColor = Color::Hex("#fff4dc");

 private:
  void Load(int level, bool active, SpriteGraphic& image, const char* suffix, bool hide) const;
};

class RestaurantStyle : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_generatorStyles", _generatorStyles);
    f("_laneSeparatorKeys", _laneSeparatorKeys);
    f("_roadLaneKey", _roadLaneKey);
    f("_buildingStyles", _buildingStyles);
    f("_buildingNotBuiltKey", _buildingNotBuiltKey);
  }
  // By the key of the line group.
  const OrderedMap<MergeableGeneratorStyle>& GeneratorStyles() const { return _generatorStyles; }
  const std::vector<std::string>& LaneSeparatorKeys() const { return _laneSeparatorKeys; }
  const std::string& RoadLaneKey() const { return _roadLaneKey; }
  // By the building asset's name; the placeholder stands where a building is not built yet.
  const OrderedMap<BuildingStyle>& BuildingStyles() const { return _buildingStyles; }
  const std::string& BuildingNotBuiltKey() const { return _buildingNotBuiltKey; }

  OrderedMap<MergeableGeneratorStyle> _generatorStyles;
  std::vector<std::string> _laneSeparatorKeys;
  std::string _roadLaneKey;
  OrderedMap<BuildingStyle> _buildingStyles;
  std::string _buildingNotBuiltKey;
};

class RestaurantsStylesheet : public Asset {
 public:
  void Describe(Fields& f) override { f("_restaurants", _restaurants); }
  // Addresses of the restaurant styles by the view key of a location; held as text because a reference
  // inside a growing map would move while the file is still being read.
  const OrderedMap<std::string>& Restaurants() const { return _restaurants; }

  // The style of the current location; null (after logging) when the sheet has none for it.
  RestaurantStyle* Current(const MultiManagementModule* locations) const;
  // The style of a line's group in the current location, or null.
  const MergeableGeneratorStyle* LineStyle(const MultiManagementModule* locations,
                                           const MergeableGeneratorModel& model) const;

  OrderedMap<std::string> _restaurants;
  mutable std::map<std::string, AssetRef<RestaurantStyle>> _loaded;
};

}  // namespace bw
