// The shop's catalogue look-ups and its two grants, each written whole: a time jump's income with its price, a
// pack's currency with the store's payment.
#include "shop/ShopModule.h"

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "framework/persistence/SavedTogether.h"
#include "framework/remote/RemoteConfig.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/holders/ConfigJson.h"
#include "production/module/MergeableGeneratorsController.h"

namespace bw {

// Holds the shop's catalogue and carries out its purchases. At set-up the module lets its settings
// take remote values, then makes a new controller, and the callback follows on the next frame.
// Remote JSON is read into a ShopConfig and applied to the catalogue's own entries by position,
// while look-ups go by key. The controller groups the saves of each grant through SavedTogether
// and raises its purchase event after that group has closed.
BW_REGISTER_TYPE(Asset, ShopModule, "ShopModule");
BW_REGISTER_TYPE(Asset, ShopSettings, "ShopSettings");

void ShopSettings::Describe(Fields& fields) {
  ModuleSettings::Describe(fields);
  fields("_hardCurrencyPacks", _hardCurrencyPacks);
  fields("_spinWheelTicketPacks", _spinWheelTicketPacks);
  fields("_timeJumps", _timeJumps);
  fields("_useRemoteConfig", _useRemoteConfig);
  fields("_remoteConfig", _remoteConfig);
}

// Entries go in the order the settings list them, which is also how FromConfig matches them.
ShopConfig::ShopConfig(const ShopSettings& settings) {
  for (TimeJump* timeJump : settings.TimeJumps()) timeJumps.emplace_back(*timeJump);
  for (CurrencyPack* pack : settings.HardCurrencyPacks()) hardCurrencyPacks.emplace_back(*pack);
  for (CurrencyPack* pack : settings.SpinWheelTicketPacks()) spinWheelTicketPacks.emplace_back(*pack);
}

// The remote value's name is the module's key with "Settings" added, so the key "Shop" reads
// "ShopSettings". An empty value leaves the catalogue as it is.
void ShopSettings::Setup(ShopModule& context) {
  if (!_useRemoteConfig) return;
  if (RemoteConfig* remote = _remoteConfig.Get())
    FromJson(remote->GetStringValue(context.Key() + "Settings"), context.GetModulesManager());
}

void ShopSettings::FromJson(const std::string& configJson, ModulesManager* currentModulesManager) {
  if (configJson.empty()) return;
  // The at() calls in FromConfig throw when an entry is missing, and that ends the work inside
  // this guard.
  Guarded("ShopSettings", [&] {
    ShopConfig config;
    ReadConfigJson(configJson, config);
    FromConfig(config, currentModulesManager);
  });
}

void ShopSettings::FromConfig(const ShopConfig& config, ModulesManager* currentModulesManager) {
  // Walked by the settings' own arrays: extra entries are ignored, a missing one ends the override.
  for (size_t i = 0; i < _timeJumps.size(); ++i)
    if (TimeJump* timeJump = _timeJumps[i].Get()) timeJump->FromConfig(config.timeJumps.at(i), currentModulesManager);
  // With three time jumps and two entries for them, at(2) throws before this loop: the first two
  // are already changed and the packs keep their values. An unset slot is skipped but still uses
  // up its index.
  for (size_t i = 0; i < _hardCurrencyPacks.size(); ++i)
    if (CurrencyPack* pack = _hardCurrencyPacks[i].Get()) pack->FromConfig(config.hardCurrencyPacks.at(i));
  for (size_t i = 0; i < _spinWheelTicketPacks.size(); ++i)
    if (CurrencyPack* pack = _spinWheelTicketPacks[i].Get()) pack->FromConfig(config.spinWheelTicketPacks.at(i));
}

// Shared by the blocks that name one of the shop's time jumps. From a config the jump is given by
// key and looked up in the shop's settings; otherwise the field is a direct reference.
void DescribeShopTimeJump(Fields& fields, AssetRef<ShopModule>& shopModule, AssetRef<TimeJump>& timeJump) {
  BlockFields f(fields);
  // Described before the time jump, because the key look-up below reads this reference to find the
  // settings.
  f.Required("_shopModule", "shopModule", shopModule, ConfigRule::Required);
  if (auto* config = f.Config()) {
    config->Keyed("timeJump", timeJump, [&shopModule](const std::string& key) -> TimeJump* {
      ShopSettings* settings = shopModule ? shopModule->Settings() : nullptr;
      return settings && !key.empty() ? settings->GetTimeJumpByKey(key) : nullptr;
    });
  } else {
    fields("_timeJump", timeJump);
  }
}

// The first entry with the key wins, unset entries are passed over, and null means that no entry
// has it.
TimeJump* ShopSettings::GetTimeJumpByKey(const std::string& key) const {
  for (const auto& ref : _timeJumps)
    if (ref && ref->Key() == key) return ref.Get();
  return nullptr;
}

// Searches the hard currency packs; the spin wheel ticket packs are not looked through.
CurrencyPack* ShopSettings::GetCurrencyPackByKey(const std::string& key) const {
  for (const auto& ref : _hardCurrencyPacks)
    if (ref && ref->Key() == key) return ref.Get();
  return nullptr;
}

namespace {
EconomyModule* EconomyOf(CurrencyController* currency) { return currency ? currency->Context() : nullptr; }
}  // namespace

// Does not check that the price can be paid, so the caller must have done so. Returns the income
// made by the jump, or 0 without a production controller; a jump with no price is not charged.
double ShopController::PurchaseTimeJump(TimeJump& timeJump) {
  MergeableGeneratorsModule* generators = _context.GeneratorsModule();
  MergeableGeneratorsController* production = generators ? generators->Controller() : nullptr;
  CurrencyPrice* price = timeJump.Price();
  double income = 0;
  {
    // The income and the gems it cost reach their files together, or neither does.
    const SavedTogether purchase(_context.GetEngine());
    if (production) income = production->TimeJump(static_cast<float>(timeJump.Time()));
    if (price) {
      price->Pay();
      if (EconomyModule* economy = EconomyOf(price->Currency()))
        if (auto* persistence = economy->Persistence()) persistence->Save();
    }
  }
  // Raised outside the block above, so listeners run once the group is closed and their own saves
  // are not part of it.
  OnPurchaseTimeJump.Raise(timeJump);
  return income;
}

void ShopController::GrantCurrencyPack(Engine* engine, CurrencyPack& currencyPack) {
  CurrencyController* currency = currencyPack.Currency();
  if (!currency) return;
  // Opened before the currency is added and held to the end of the method, so that the save below
  // is asked for within the group.
  const SavedTogether purchase(engine);
  currency->Add(static_cast<double>(currencyPack.RewardValue()));
  if (EconomyModule* economy = EconomyOf(currency))
    if (auto* persistence = economy->Persistence()) persistence->SaveAsync();
}

void ShopController::PurchaseCurrencyPack(CurrencyPack& currencyPack) {
  GrantCurrencyPack(_context.GetEngine(), currencyPack);
  OnPurchaseCurrencyPack.Raise(currencyPack);
}

ShopModule::ShopModule() = default;
ShopModule::~ShopModule() = default;

void ShopModule::Describe(Fields& fields) {
  SettingsModule::Describe(fields);
  fields("_generatorsModule", _generatorsModule);
}

void ShopModule::RunSetup(Callback callback) {
  // Remote values go in before the controller exists, so nothing can buy through the new
  // controller at the old values.
  if (ShopSettings* settings = Settings()) settings->Setup(*this);
  // Subscribers of the previous scene's controller stay on the old one, which goes with it.
  _controller = std::make_unique<ShopController>(*this);
  CallNextFrame(std::move(callback));
}

}  // namespace bw
