// View models and their stylesheets: a reward, price or action knows nothing of its looks; its view model,
// found by the primitive's exact run-time type, gives its texts, colours and addresses.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"

namespace bw {

class IRewardController;
class IActionController;
class IPrice;
class IPriceState;
class CurrencyStyle;
class PriceViewModelStylesheet;

class IRewardViewModel : public Describable {
 public:
  virtual std::string GetTitleKey(IRewardController& reward) = 0;
  virtual std::string GetPreviewIconKey(IRewardController& reward) = 0;
  virtual std::string GetSelectedRewardIconKey(IRewardController& reward) = 0;
  virtual std::string GetDescription(IRewardController& reward) = 0;
  virtual double GetAmount(IRewardController& reward) = 0;
  virtual std::string GetAmountText(IRewardController& reward) = 0;
  virtual std::string GetFormattedAmountText(IRewardController& reward) = 0;
  virtual Color GetColor(IRewardController& reward) = 0;
  virtual std::string GetIconDisplayKey(IRewardController& reward) = 0;
  virtual std::string GetPanelKey(IRewardController& reward) = 0;
};

class IPriceViewModel : public Describable {
 public:
  virtual std::string GetPriceString(IPrice& price, PriceViewModelStylesheet& styleSheet) = 0;
  virtual std::string GetPriceString(IPrice& price, IPriceState& priceState, PriceViewModelStylesheet& styleSheet) = 0;
};

// An action as the stat panels show it, with the arguments it is executed with; the features that define
// actions (production's line actions, the managers') add their view models.
class IActionViewModel : public Describable {
 public:
  virtual std::string GetTitleKey(IActionController& action, const std::vector<double>& args) = 0;
  virtual std::string GetDescriptionKey(IActionController& action, const std::vector<double>& args) = 0;
  virtual std::string GetIconKey(IActionController& action, const std::vector<double>& args) = 0;
  virtual std::string GetEffectText(IActionController& action, const std::vector<double>& args) = 0;
};

// The names by which content keys primitive types; each feature names the types it defines.
class ViewModelTypeNames {
 public:
  template <class T>
  static bool Register(const std::string& name) {
    Names()[std::type_index(typeid(T))] = name;
    return true;
  }
  template <class T>
  static std::string NameOf(const T& value) {
    return NameOf(std::type_index(typeid(value)));
  }
  static std::string NameOf(std::type_index type) {
    auto it = Names().find(type);
    return it == Names().end() ? std::string() : it->second;
  }

 private:
  // Hashed: an ordered map of `type_index` can take two types for one on 32-bit ARM.
  static std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
  }
};

// A map from a primitive's type name to its view model; a subclass does not find its base's entry.
template <class ViewModel, class Primitive>
class ViewModelStylesheet : public Asset {
 public:
  void Describe(Fields& fields) override { fields("_viewModels", _viewModels); }
  ViewModel& GetViewModel(const Primitive& primitive) {
    const std::string name = ViewModelTypeNames::NameOf(primitive);
    auto* found = _viewModels.Find(name);
    if (!found || !*found) throw std::out_of_range("no view model for " + (name.empty() ? "an unnamed type" : name));
    return **found;
  }
  bool HasViewModel(const Primitive& primitive) const {
    auto* found = _viewModels.Find(ViewModelTypeNames::NameOf(primitive));
    return found && *found;
  }
  // The view model of the primitives of exactly type T, for a screen that shows one without holding it; or null.
  template <class T>
  ViewModel* ViewModelOf() const {
    auto* found = _viewModels.Find(ViewModelTypeNames::NameOf(std::type_index(typeid(T))));
    return found ? found->get() : nullptr;
  }
  void Add(const std::string& typeName, std::unique_ptr<ViewModel> viewModel) {
    _viewModels[typeName] = std::move(viewModel);
  }

 private:
  OrderedMap<std::unique_ptr<ViewModel>> _viewModels;
};

class RewardViewModelStylesheet : public ViewModelStylesheet<IRewardViewModel, IRewardController> {};
class PriceViewModelStylesheet : public ViewModelStylesheet<IPriceViewModel, IPrice> {};
class ActionViewModelStylesheet : public ViewModelStylesheet<IActionViewModel, IActionController> {};

// A reward shown in a currency's looks: the style names, colours and formats it; a subclass says which style
// and how much.
class CurrencyStyledRewardViewModel : public IRewardViewModel {
 public:
  void Describe(Fields& fields) override {
    fields("_iconDisplayKey", _iconDisplayKey);
    fields("_panelKey", _panelKey);
  }
  std::string GetTitleKey(IRewardController& reward) override;
  std::string GetPreviewIconKey(IRewardController& reward) override { return GetSelectedRewardIconKey(reward); }
  std::string GetDescription(IRewardController& reward) override;
  std::string GetAmountText(IRewardController& reward) override { return GetDescription(reward); }
  std::string GetFormattedAmountText(IRewardController& reward) override;
  Color GetColor(IRewardController& reward) override;
  std::string GetIconDisplayKey(IRewardController&) override { return _iconDisplayKey; }
  std::string GetPanelKey(IRewardController&) override { return _panelKey; }

 protected:
  // Null when the reward's currency has no style.
  virtual CurrencyStyle* StyleOf(IRewardController& reward) = 0;

 private:
  std::string _iconDisplayKey;
  std::string _panelKey;
};

// A currency reward: its currency's style.
class CurrencyRewardViewModel : public CurrencyStyledRewardViewModel {
 public:
  std::string GetSelectedRewardIconKey(IRewardController& reward) override;
  double GetAmount(IRewardController& reward) override;

 protected:
  CurrencyStyle* StyleOf(IRewardController& reward) override;
};

class CurrencyPriceViewModel : public IPriceViewModel {
 public:
  void Describe(Fields&) override {}
  std::string GetPriceString(IPrice& price, PriceViewModelStylesheet& styleSheet) override;
  std::string GetPriceString(IPrice& price, IPriceState& priceState, PriceViewModelStylesheet& styleSheet) override;
};

class MultiplePriceViewModel : public IPriceViewModel {
 public:
  void Describe(Fields&) override {}
  std::string GetPriceString(IPrice& price, PriceViewModelStylesheet& styleSheet) override;
  std::string GetPriceString(IPrice& price, IPriceState& priceState, PriceViewModelStylesheet& styleSheet) override;
};

}  // namespace bw
