// The restaurant scene's buttons: buy or visit the next restaurant, cycle through the owned ones, go back to the
// previous one. They drive a view on their own object and the HUD's failure bubble, both from the presentation.
#pragma once
#include "framework/behaviours/Behaviours.h"
#include "framework/locations/MultiManagementModule.h"

namespace bw {

// Which way along the chain of restaurants a button leads: to one bought before this one, or after it.
enum class TravelWay { Back, On };

// What a restaurant button shows.
class IRestaurantButtonView {
 public:
  virtual ~IRestaurantButtonView() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void ShowCost(bool shown, const std::string& price) = 0;
  virtual void SetLocationTerm(const std::string& term) = 0;
  // A button that would only repeat another's trip, or lead back here, stands aside.
  virtual void SetShown(bool) {}
  // The chain is a ring, so a button's own role does not tell the way: from the last restaurant "next" leads back.
  virtual void SetWay(TravelWay) {}
};
// The HUD's refusal bubble, as far as the travel buttons need it.
class IActionFailedTooltip {
 public:
  virtual ~IActionFailedTooltip() = default;
  virtual void ShowNotEnoughCurrency(IPurchasePrice& price) = 0;
  virtual void ShowCannotChangeRestaurant(const MultiManagementLocation& location) = 0;
};

// Waits for the scene's modules, then sets up.
class RestaurantButton : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void SetModules(ModulesManager* manager, MultiManagementModule* module) {
    _modulesManager.Set(manager);
    _multiManagementModule.Set(module);
  }

 protected:
  void Start() override;
  virtual void Setup() = 0;
  MultiManagementController* Controller() const;
  // Points the view's arrow from the current restaurant towards the target.
  void ShowWayTo(int target) const;
  IRestaurantButtonView* View() const { return GetObject().GetComponent<IRestaurantButtonView>(); }
  // The bubble on the referenced object, while it lives.
  static IActionFailedTooltip* TooltipOn(const Ref<Object>& object) {
    return object ? object->GetComponent<IActionFailedTooltip>() : nullptr;
  }

 private:
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  Subscription _loadComplete;
};

class PurchaseNextRestaurantButton : public RestaurantButton {
 public:
  void Describe(Fields& fields) override;
  void OnClickButton();
  void ShowNotEnoughCurrencies();
  void SetTooltip(Object* tooltip) { _notEnoughCurrencyTooltip.Set(tooltip); }

 protected:
  void Setup() override;
  void OnDestroy() override { StopWatchingPrice(); }

 private:
  void Refresh();
  void StopWatchingPrice();
  bool NextOwned() const;
  Ref<Object> _notEnoughCurrencyTooltip;
  IPurchasePrice* _watchedPrice = nullptr;  // the one price subscribed to
  Subscription _canPay, _culture;
};

class GoToNextUnlockedRestaurantButton : public RestaurantButton {
 public:
  void Describe(Fields& fields) override;
  void GoToNextUnlockedRestaurant();
  void ShowCannotBuyWarning();
  void SetTooltip(Object* tooltip) { _cannotBuyTooltip.Set(tooltip); }

 protected:
  void Setup() override;

 private:
  void Refresh();
  Ref<Object> _cannotBuyTooltip;
  Subscription _bought;
};

// Named after where it leads, and put away while the current restaurant is the only one owned (it would lead back
// to itself).
class GoToPreviousRestaurantButton : public RestaurantButton {
 public:
  void Describe(Fields& fields) override;
  void GoToPreviousRestaurant();
  void ShowCannotGoBackWarning();
  void SetTooltip(Object* tooltip) { _cannotGoBackTooltip.Set(tooltip); }

 protected:
  void Setup() override;

 private:
  bool HasPrevious() const;
  void Refresh();
  Ref<Object> _cannotGoBackTooltip;
  Subscription _bought;
};

}  // namespace bw
