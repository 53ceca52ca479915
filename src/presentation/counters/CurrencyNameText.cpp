// Currency names, icons and per-restaurant styles.
#include "presentation/counters/CurrencyNameText.h"

#include <memory>

#include "engine/scene/Object.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

// Puts a currency's style on its label and image, and loads the styles that the currency models
// hand out. The label and the image wait for the modules and then read the style from their model.
// CurrenciesStyleInitializer waits for the locations instead, requests one style per location and
// currency, stores each on its model as it arrives, and takes them all back in Dispose.
BW_COMPONENT(CurrencyNameText, "CurrencyNameText");
BW_COMPONENT(CurrencyImage, "CurrencyImage");
BW_COMPONENT(CurrenciesStyleInitializer, "CurrenciesStyleInitializer");

namespace {
// Runs apply now without a list, else once it has loaded.
void WhenLoaded(Component& owner, ModulesManager* manager, std::function<void()> apply) {
  if (!manager) return apply();
  manager->WhenLoaded(owner, std::move(apply));
}
}  // namespace

void CurrencyNameText::Describe(Fields& fields) {
  fields.Required("_modulesManager", _modulesManager);
  fields.Required("_currencyModel", _currencyModel);
  fields.Required("_localize", _localize);
  fields.Required("_text", _text);
}

void CurrencyNameText::Start() {
  WhenLoaded(*this, _modulesManager.Get(), [this] { Apply(); });
}

void CurrencyNameText::Apply() {
  // The style is read once: a later replacement does not reach the label.
  CurrencyStyle* style = _currencyModel ? _currencyModel->GetCurrencyStyle() : nullptr;
  // Without a style the label keeps the term and colour it already has.
  if (!style) return;
  _localize->SetTerm(style->NameKey());
  _text->SetColor(style->LightColor());
}

void CurrencyImage::Describe(Fields& fields) {
  fields.Required("_modulesManager", _modulesManager);
  fields.Required("_currencyModel", _currencyModel);
  fields.Required("_image", _image);
}

void CurrencyImage::Start() {
  WhenLoaded(*this, _modulesManager.Get(), [this] { Apply(); });
}

void CurrencyImage::Apply() {
  CurrencyStyle* style = _currencyModel ? _currencyModel->GetCurrencyStyle() : nullptr;
  // The sprite is replaced only when the style names an icon; otherwise the image stays as it is.
  if (style && _image && !style->Icon().empty()) _image->LoadSprite(style->Icon());
}

void CurrenciesStyleInitializer::Describe(Fields& fields) {
  fields.Required("_multiManagementModule", _multiManagementModule);
  fields("_restaurantCurrencies", _restaurantCurrencies);
}

void CurrenciesStyleInitializer::Start() {
  MultiManagementModule* module = _multiManagementModule.Get();
  if (!module) return;
  // The module may be set up before or after this Start, so both orders must lead to
  // SetCurrenciesStyle. The subscription removes itself when it fires, so a further OnSetup does
  // not load the styles again.
  if (module->IsSetup()) {
    SetCurrenciesStyle();
    return;
  }
  _setup = module->OnSetup.Subscribe(*this, [this] {
    _setup.Remove();
    SetCurrenciesStyle();
  });
}

void CurrenciesStyleInitializer::SetCurrenciesStyle() {
  auto& helper = GetEngine().Service<AssetsHelper>();
  MultiManagementSettings* settings = _multiManagementModule ? _multiManagementModule->Settings() : nullptr;
  if (!settings) return;
  // Rows and locations are paired by index, and the shorter list ends the pairing: with three rows
  // and two locations the third row of handles stays empty, and Dispose finds nothing in it.
  _restaurantCurrencyStyles.assign(_restaurantCurrencies.size(), {});
  const auto& locations = settings->Locations();
  for (size_t i = 0; i < _restaurantCurrencies.size() && i < locations.size(); ++i) {
    auto& row = _restaurantCurrencies[i].currencies;
    _restaurantCurrencyStyles[i].resize(row.size());
    for (size_t j = 0; j < row.size(); ++j) {
      CurrencyController* currency = row[j].Get();
      if (!currency || !currency->Model()) continue;
      const std::string address = locations[i].ViewKey() + currency->Model()->ViewKey();
      Handle<CurrencyModel> model(currency->Model());
      helper.GetObject<CurrencyStyle>(*this, address, [this, i, j, model](CurrencyStyle* style) {
        // The model is held by a handle because the load may finish after it is gone. A failed
        // load leaves the model's style untouched.
        if (!style || !model) return;
        model->SetCurrencyStyle(style);
        // The indexes are checked again because Dispose may have cleared the rows between the
        // request and its answer.
        if (i < _restaurantCurrencyStyles.size() && j < _restaurantCurrencyStyles[i].size())
          _restaurantCurrencyStyles[i][j].Reset(style);
      });
    }
  }
}

void CurrenciesStyleInitializer::Dispose() {
  _setup.Remove();
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < _restaurantCurrencyStyles.size(); ++i) {
    for (size_t j = 0; j < _restaurantCurrencyStyles[i].size(); ++j) {
      // Only a style that has arrived is given back. The model's pointer is cleared in the same
      // pass, so that counters formatting later fall back to plain numbers instead of using a
      // released style.
      if (CurrencyStyle* style = _restaurantCurrencyStyles[i][j].Get(); style) helper.ReleaseObject(style);
      if (i < _restaurantCurrencies.size() && j < _restaurantCurrencies[i].currencies.size())
        if (CurrencyController* currency = _restaurantCurrencies[i].currencies[j].Get(); currency && currency->Model())
          currency->Model()->SetCurrencyStyle(nullptr);
    }
  }
  // Dispose is public and also runs from OnDestroy; with the rows cleared, a second run releases
  // nothing twice.
  _restaurantCurrencyStyles.clear();
}

}  // namespace bw
