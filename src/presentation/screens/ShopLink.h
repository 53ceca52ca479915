// ShopLink: how a feature below the shop sends the player to one of its groups (a player short of gems to the
// gem packs, the managers' page to the chests). The shop's view listens; in a scene without a shop the request
// goes unheard, and the refusal's bubble alone explains.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/scene/Engine.h"

namespace bw {

enum class EStoreGroup {
  None = 0,
  HardCurrencyPacks = 1,
  TimeJumps = 2,
  Deals = 3,
  SpinWheelTicketPacks = 4,
  ContentPacks = 5
};
BW_ENUM_NAMES(EStoreGroup, "None", "HardCurrencyPacks", "TimeJumps", "Deals", "SpinWheelTicketPacks", "ContentPacks")

class ShopLink {
 public:
  static Event<EStoreGroup>& OnGoToShop(Engine& engine) { return engine.ClassEvent<ShopLink, EStoreGroup>(); }
  static void GoTo(Engine& engine, EStoreGroup group) { OnGoToShop(engine).Raise(group); }
  static void GoToHardCurrencyPacks(Engine& engine) { GoTo(engine, EStoreGroup::HardCurrencyPacks); }
};

}  // namespace bw
