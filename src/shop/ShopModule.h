// The shop of a restaurant: its catalogue of gem packs, wheel-ticket packs and time jumps, and the controller that
// grants them once the caller has made sure of the payment. It has no file of its own: a grant is written with
// the economy's save, and a time jump also with the production's.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/Module.h"
#include "framework/remote/RemoteConfig.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "shop/CurrencyPack.h"
#include "shop/TimeJump.h"

namespace bw {

class ShopModule;

// The catalogue as the remote document writes it, entry by entry in the settings' order.
struct ShopConfig : Describable {
  std::vector<TimeJumpConfig> timeJumps;
  std::vector<CurrencyPackConfig> hardCurrencyPacks;
  std::vector<CurrencyPackConfig> spinWheelTicketPacks;
  ShopConfig() = default;
  explicit ShopConfig(const class ShopSettings& settings);
  void Describe(Fields& f) override {
    f("timeJumps", timeJumps);
    f("hardCurrencyPacks", hardCurrencyPacks);
    f("spinWheelTicketPacks", spinWheelTicketPacks);
  }
};

class ShopSettings : public ModuleSettings {
 public:
  void Describe(Fields& fields) override;
  std::vector<CurrencyPack*> HardCurrencyPacks() const { return Resolve(_hardCurrencyPacks); }
  std::vector<CurrencyPack*> SpinWheelTicketPacks() const { return Resolve(_spinWheelTicketPacks); }
  std::vector<TimeJump*> TimeJumps() const { return Resolve(_timeJumps); }
  void AddHardCurrencyPack(CurrencyPack* pack) { _hardCurrencyPacks.emplace_back().Set(pack); }
  void AddTimeJump(TimeJump* timeJump) { _timeJumps.emplace_back().Set(timeJump); }
  TimeJump* GetTimeJumpByKey(const std::string& key) const;
  // The hard-currency packs only; ticket packs are not searched.
  CurrencyPack* GetCurrencyPackByKey(const std::string& key) const;
  bool UseRemoteConfig() const { return _useRemoteConfig; }
  void SetRemoteConfig(RemoteConfig* remote) {
    _remoteConfig.Set(remote);
    _useRemoteConfig = remote != nullptr;
  }
  // At every set-up, with the remote document when one is asked for.
  void Setup(ShopModule& context);
  // An empty text changes nothing; a fault is logged and what was applied before it stays.
  void FromJson(const std::string& configJson, ModulesManager* currentModulesManager);
  void FromConfig(const ShopConfig& config, ModulesManager* currentModulesManager);

 private:
  template <class T>
  static std::vector<T*> Resolve(const std::vector<AssetRef<T>>& refs) {
    std::vector<T*> items;
    for (const auto& ref : refs)
      if (ref) items.push_back(ref.Get());
    return items;
  }

  std::vector<AssetRef<CurrencyPack>> _hardCurrencyPacks;
  std::vector<AssetRef<CurrencyPack>> _spinWheelTicketPacks;
  std::vector<AssetRef<TimeJump>> _timeJumps;
  bool _useRemoteConfig = false;
  AssetRef<RemoteConfig> _remoteConfig;
};

class ShopController {
 public:
  explicit ShopController(ShopModule& context) : _context(context) {}
  // Pays the restaurant's income of the jump's length at once and takes its price; returns the income.
  double PurchaseTimeJump(TimeJump& timeJump);
  void PurchaseCurrencyPack(CurrencyPack& currencyPack);
  // The grant of a paid pack, which needs no shop: a store answer may come after the shop or its scene has gone.
  static void GrantCurrencyPack(Engine* engine, CurrencyPack& currencyPack);

  Event<TimeJump&> OnPurchaseTimeJump;
  Event<CurrencyPack&> OnPurchaseCurrencyPack;

 private:
  ShopModule& _context;
};

class ShopModule : public SettingsModule<ShopSettings> {
 public:
  ShopModule();
  ~ShopModule() override;
  void Describe(Fields& fields) override;
  ShopController* Controller() const { return _controller.get(); }
  MergeableGeneratorsModule* GeneratorsModule() const { return _generatorsModule.Get(); }
  void SetGeneratorsModule(MergeableGeneratorsModule* module) { _generatorsModule.Set(module); }

 protected:
  void RunSetup(Callback callback) override;

 private:
  AssetRef<MergeableGeneratorsModule> _generatorsModule;
  std::unique_ptr<ShopController> _controller;
};

// The fields of a block about one of a shop's time jumps: the shop, which content must give, and the jump, which a
// config carries as its key and finds in the shop just read (none when the shop does not sell it).
void DescribeShopTimeJump(Fields& fields, AssetRef<ShopModule>& shopModule, AssetRef<TimeJump>& timeJump);

}  // namespace bw
