// ShopLink: how a feature below the shop sends a player short of gems to the shop's gem packs. The shop's view
// listens; in a scene without a shop the request goes unheard, and the refusal's bubble alone explains.
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Engine.h"

namespace bw {

class ShopLink {
 public:
  static Event<>& OnGoToHardCurrencyPacks(Engine& engine) { return engine.ClassEvent<ShopLink>(); }
  static void GoToHardCurrencyPacks(Engine& engine) { OnGoToHardCurrencyPacks(engine).Raise(); }
};

}  // namespace bw
