// The HUD's column of active deals: one button each, in the deals' order, as many as the column holds, with its
// icon, its time left and a badge until the deal has been viewed; a tap opens its popup. Buttons pop in when a deal
// becomes active and out when it stops.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "monetisation/deals/DealView.h"

namespace bw {

class DealsSidePanel;

// A deal's side-panel icon: it bobs up and down, squashing a little at the bottom, for as long as it is shown.
class DealIcon : public UiBehaviour {
 public:
  void Describe(Fields& fields) override { fields("_dealIcon", _dealIcon); }

 protected:
  void Start() override;

 private:
  Ref<Object> _dealIcon;
  float _originalPosY = 0;
};

class DealButton : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(DealsSidePanel& view, DealController& deal);
  DealController* Deal() const { return _deal.Get(); }
  void GoToDeal();
  // Pops out, then tells the panel, which releases it.
  void Hide();
  bool Hiding() const { return _hiding; }
  // Raised when the player taps a deal button; analytics listens.
  static Event<DealController&>& OnInteract(Engine& engine);

 protected:
  void OnDestroy() override;

 private:
  void RefreshTime();
  void RefreshBadge();

  Ref<Object> _iconContainer;
  Ref<Object> _timerContainer;
  Ref<Text> _timeInfoText;
  Ref<Object> _notify;
  Handle<DealsSidePanel> _view;
  Handle<DealController> _deal;
  Handle<Object> _icon;
  RoutineHandle _timeRoutine;
  Subscription _viewShow;
  OperationPtr _iconLoad;
  bool _hiding = false;
};

class DealsSidePanel : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  DealView* GetDealView() const { return _dealView.Get(); }
  void OnDealButtonHide(DealButton& button);
  size_t ButtonCount() const { return _dealButtons.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void Request(DealController& deal);
  void OnDealInactive(DealController& deal);
  void Place(DealButton& button);
  // Only the first _maxShown buttons in the column's order show; the others wait for one of them to end.
  void ShowFirst();
  void UpdateActiveState();
  void Rebuild();
  bool Shows(const DealController& deal) const;

  AssetRef<DealsModule> _dealsModule;
  Ref<DealView> _dealView;
  Ref<Object> _sidePanel;
  Ref<Object> _dealsParent;
  std::string _dealButtonKey;
  int _maxShown = 0;   // none: every active deal shows
  float _spacing = 0;  // between two buttons of the column
  std::vector<Handle<DealButton>> _dealButtons;
  std::vector<Handle<DealController>> _requested;
  Subscription _initialize, _active, _inactive;
};

}  // namespace bw
