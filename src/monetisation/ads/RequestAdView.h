// RequestAdView and RequestAdScreen: the popup over the game while a rewarded ad is awaited: a countdown once
// the wait passes 5 s, and a failure message with a confirm button. The game's sound is muted meanwhile.
#pragma once
#include "engine/render/Graphic.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/screens/View.h"

namespace bw {

class AdView;
class RequestAdView;

class RequestAdScreen : public ScreenBehaviour {
 public:
  void Describe(Fields& fields) override;
  bool IsVisible() const override { return _isLoadingVisible || _isFailVisible; }
  bool Show() override;
  // After an ad closed; nothing once the failure panel has replaced the requesting one.
  void Hide() override;
  // Dismisses a failure, or asks the ad to end: a request never holds the screens under it.
  bool Back() override;
  void Setup(RequestAdView& context);
  void StartAdRequest();
  void EndTimeout();
  void ShowRequestFail(const std::string& failMessageTerm);
  void HideRequestFail();
  bool IsFailVisible() const { return _isFailVisible; }
  bool TimeoutShown() const { return _timeoutText && _timeoutText->GetObject().ActiveSelf(); }
  const std::string& FailTerm() const { return _failTerm; }

 private:
  void StartTimeout();
  void UpdateTimeout();
  RequestAdView* View() const;

  Ref<Object> _requestingAdPanel;
  Ref<Graphic> _overlayImage;
  Ref<Text> _timeoutText;
  Ref<Object> _requestAdFailPanel;
  Ref<Object> _contentPanel;
  Ref<LocalizedText> _failMessageTextLocalize;
  Ref<Object> _confirmButton;
  Handle<Component> _contextOwner;
  RequestAdView* _context = nullptr;
  bool _isLoadingVisible = false;
  bool _isFailVisible = false;
  RoutineHandle _updateTimeoutRoutine;
  double _timeoutEnd = 0;
  std::string _failTerm;
};

class RequestAdView : public View<RequestAdScreen> {
 public:
  void Describe(Fields& fields) override;
  void Show();
  void HideEnd() override;
  AdView* GetAdView() const { return _adView.Get(); }
  void SetAdView(AdView* adView) { _adView.Set(adView); }

 protected:
  void InitializeScreen(RequestAdScreen& screen) override;

 private:
  Ref<AdView> _adView;
};

}  // namespace bw
