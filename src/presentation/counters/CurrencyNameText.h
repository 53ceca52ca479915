// The currency's name and icon on the HUD, applied once the modules have loaded, and the per-restaurant
// currency styles loaded for every location in one pass.
#pragma once
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

class CurrencyNameText : public Component {
 public:
  void Describe(Fields& fields) override;

 protected:
  void Start() override;

 private:
  void Apply();
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<CurrencyModel> _currencyModel;
  Ref<LocalizedText> _localize;
  Ref<Text> _text;
};

class CurrencyImage : public Component {
 public:
  void Describe(Fields& fields) override;

 protected:
  void Start() override;

 private:
  void Apply();
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<CurrencyModel> _currencyModel;
  Ref<Image> _image;
};

// One row of currencies per restaurant location, in the locations' order.
struct RestaurantCurrencies : Describable {
  std::vector<AssetRef<CurrencyController>> currencies;
  void Describe(Fields& fields) override { fields("currencies", currencies); }
};

class CurrenciesStyleInitializer : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetCurrenciesStyle();
  void Dispose();

 protected:
  void Start() override;
  void OnDestroy() override { Dispose(); }

 private:
  AssetRef<MultiManagementModule> _multiManagementModule;
  std::vector<RestaurantCurrencies> _restaurantCurrencies;
  std::vector<std::vector<Handle<CurrencyStyle>>> _restaurantCurrencyStyles;
  Subscription _setup;
};

}  // namespace bw
