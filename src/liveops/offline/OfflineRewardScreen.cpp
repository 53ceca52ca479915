// The welcome-back popup's opening, its count-up of the earnings, the video that multiplies them, its two ways of
// closing, and the follow-up popup of a paid video.
#include "liveops/offline/OfflineRewardScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/BigNumbersHelper.h"
#include "liveops/offline/OfflineRewardView.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/economy/EconomyModule.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

BW_COMPONENT(OfflineRewardAdSuccessPopUp, "OfflineRewardAdSuccessPopUp");
BW_COMPONENT(OfflineRewardScreen, "OfflineRewardScreen");

namespace {
std::string TimeText(double seconds) { return BigNumbersHelper::FormatAsTime(seconds, false, "{0:0.#}"); }

// The style's text of an amount, with its currency's prefix.
std::string Amount(CurrencyController* currency, double value, bool tint) {
  if (!currency) return BigNumbersHelper::FormatWithSuffix(value, true);
  return tint ? CurrencyView::FormatCurrencyWithTint(*currency, value, true, {}, {})
              : CurrencyView::FormatCurrency(*currency, value, true, {}, {});
}

// Flying coins to the currency's counter, which they credit on landing; the amount itself was paid already.
void FlyToCounter(Engine& engine, CurrencyController* currency, double amount, glm::vec3 from) {
  if (!currency || amount <= 0) return;
  CurrencyView* counter = CurrencyView::Of(engine, currency->Model());
  if (!counter) return;
  counter->CurrencyExplossion(amount, from, nullptr);
  if (auto* audio = GameAudioController::Instance(engine))
    audio->PlayCurrencyExplossionSfx(currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr);
}

void Release(Engine& engine, Object& object) { engine.Service<AssetsHelper>().ReleaseInstance(&object); }
}  // namespace

// --- ad-success popup

void OfflineRewardAdSuccessPopUp::Describe(Fields& f) {
  f.Required("_overlay", _overlay);
  f.Required("_panel", _panel);
  f("_offlineIncomeText", _offlineIncomeText);
  f("_offlineIncomeAdRewardText", _offlineIncomeAdRewardText);
  f.Required("_takeRewardButton", _takeRewardButton);
  f.Required("_multiplierInfo", _multiplierInfo);
  f("_panelContent", _panelContent);
  f.Action("Close", [this] { Close(); });
}

void OfflineRewardAdSuccessPopUp::Awake() {
  if (_panel)
    for (auto& content : _panelContent)
      if (content) content->SetParent(_panel.Get(), true);
  _panel->SetActive(false);
  _overlay->GetObject().SetActive(false);
}

void OfflineRewardAdSuccessPopUp::Show(double originalIncome, float offlineRewardMultiplier, OfflineRewardView& view) {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
  _offlineRewardView.Reset(&view);
  _offlineRewardIncome = offlineRewardMultiplier * originalIncome;
  auto* module = view.GetMergeableGeneratorsModule();
  CurrencyController* currency = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
  _multiplierInfo->SetParameter("MULTIPLIER", fmt::format("{}", offlineRewardMultiplier));
  if (_offlineIncomeText) _offlineIncomeText->SetText(Amount(currency, originalIncome, false));
  if (_offlineIncomeAdRewardText) _offlineIncomeAdRewardText->SetText(Amount(currency, _offlineRewardIncome, false));
  _takeRewardButton->SetInteractable(false);
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  _overlay->GetObject().SetActive(true);
  _overlay->SetAlpha(0);
  sequence.Append(tweens.Fade(*_overlay, 0.8f, 0.2f));
  _panel->SetLocalScale({0, 0});
  _panel->SetActive(true);
  sequence.Append(tweens.Scale(*_panel, 1.f, 0.2f).SetEase(Ease::OutBack));
  sequence.AppendCallback([this] { _takeRewardButton->SetInteractable(true); });
}

void OfflineRewardAdSuccessPopUp::Close() {
  if (!_takeRewardButton->Interactable()) return;
  _takeRewardButton->SetInteractable(false);
  auto* view = _offlineRewardView.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  CurrencyController* currency = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
  FlyToCounter(GetEngine(), currency, _offlineRewardIncome, _takeRewardButton->GetObject().Position());
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Join(tweens.Fade(*_overlay, 0.f, 0.1f));
  sequence.Join(tweens.Scale(*_panel, 0.f, 0.1f));
  sequence.AppendCallback([this] {
    _offlineRewardIncome = 0;
    if (_offlineIncomeText) _offlineIncomeText->SetText("");
    if (_offlineIncomeAdRewardText) _offlineIncomeAdRewardText->SetText("");
    _offlineRewardView.Reset();
    if (OnClose.RaiseFrom(*this)) Release(GetEngine(), GetObject());
  });
}

// --- screen

namespace {
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& OfflineRewardScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void OfflineRewardScreen::Describe(Fields& f) {
  f.Required("_overlayImage", _overlayImage);
  f.Required("_rewardPanel", _rewardPanel);
  f.Required("_currentOfflineTimeBoostSlider", _currentOfflineTimeBoostSlider);
  f("_offlineTimeLocalizeText", _offlineTimeLocalizeText);
  f("_maxOfflineTimeLocalizeText", _maxOfflineTimeLocalizeText);
  f.Required("_rewardText", _rewardText);
  f.Required("_watchVideoButton", _watchVideoButton);
  f("_watchVideoButtonLocalizeText", _watchVideoButtonLocalizeText);
  f.Required("_hideButton", _hideButton);
  f.Required("_hideTrigger", _hideTrigger);
  f("_offlineRewardAdSuccessPopUpKey", _offlineRewardAdSuccessPopUpKey);
  f("_panelContent", _panelContent);
  f.Action("Hide", [this] { Hide(); });
  f.Action("WatchVideo", [this] { WatchVideo(); });
}

void OfflineRewardScreen::Awake() {
  if (_rewardPanel)
    for (auto& content : _panelContent)
      if (content) content->SetParent(_rewardPanel.Get(), true);
  _rewardPanel->SetActive(false);
  _overlayImage->GetObject().SetActive(false);
  _hideButton->GetObject().SetActive(false);
  // Under the window, over the backdrop: a tap beside the window closes, one on it does not.
  if (_rewardPanel && _hideTrigger->GetObject().Parent() == _rewardPanel->Parent())
    _hideTrigger->GetObject().SetSiblingIndex(_rewardPanel->SiblingIndex());
  _hideTrigger->SetInteractable(false);
}

void OfflineRewardScreen::Setup(OfflineRewardView& context) { _context.Reset(&context); }

CurrencyController* OfflineRewardScreen::CollectCurrency() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  return module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
}

float OfflineRewardScreen::MaxOfflineTime() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  if (module && module->Offline()) return module->Offline()->MaxOfflineTime();
  return module && module->Settings() ? module->Settings()->MaxOfflineTime() : 0.f;
}

float OfflineRewardScreen::VideoMultiplier() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  return module && module->Settings() ? module->Settings()->OfflineRewardVideoMultiplier() : 1.f;
}

void OfflineRewardScreen::Burst(double amount, glm::vec3 from) {
  FlyToCounter(GetEngine(), CollectCurrency(), amount, from);
}

bool OfflineRewardScreen::Setup(double offlineTime, double offlineReward) {
  if (_isVisible || IsSpent()) {
    Burst(offlineReward, _rewardText ? _rewardText->GetObject().Position() : GetObject().Position());
    return false;
  }
  // A second earning before the show takes the popup's place; the first still reaches the counter.
  if (_holdsUnshownReward && _offlineReward > 0)
    if (auto* currency = CollectCurrency())
      if (auto* counter = CurrencyView::Of(GetEngine(), currency->Model())) counter->Add(_offlineReward);
  _offlineTime = offlineTime;
  _offlineReward = offlineReward;
  _holdsUnshownReward = true;
  return true;
}

void OfflineRewardScreen::SetHideButtonInteractable(bool interactable) {
  _hideButton->SetInteractable(interactable);
  _hideTrigger->SetInteractable(interactable);
}

bool OfflineRewardScreen::Show() {
  if (_isVisible || IsSpent()) return false;
  auto& engine = GetEngine();
  if (auto* audio = GameAudioController::Instance(engine)) audio->PlayPopupOpenSfx();
  auto* view = _context.Get();
  if (Header* header = view ? view->GetHeader() : nullptr) {
    _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
    _previousShowingElements = header->ChildrenAddedActive();
    header->DisableAllLinksToStore();
    header->HideAllElementsAdded();
  }
  _hideButton->GetObject().SetActive(false);
  _hideButton->GetObject().SetLocalScale({0, 0});
  _hideTrigger->SetInteractable(false);
  _isVisible = true;
  _holdsUnshownReward = false;
  auto& tweens = engine.Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  _overlayImage->SetAlpha(0);
  _overlayImage->GetObject().SetActive(true);
  sequence.Append(tweens.Fade(*_overlayImage, 0.8f, 0.2f));
  _rewardPanel->SetLocalScale({0, 0});
  _rewardPanel->SetActive(true);
  sequence.Append(tweens.Scale(*_rewardPanel, 1.f, 0.2f).SetEase(Ease::OutBack));
  _watchVideoButton->GetObject().SetActive(true);
  _watchVideoButton->SetInteractable(false);
  // The offers of the deals feature would be set up here; until it exists their panels stay hidden.
  ShowReward(0);
  SetTimeTexts();
  sequence.AppendCallback([this] {
    // Opened: the back key may close it from now on, and its video follow-up after it.
    SetFullyVisible(true);
    RewardAnimation();
  });
  OnShow.Raise();
  return true;
}

void OfflineRewardScreen::ShowReward(double value) { _rewardText->SetText(Amount(CollectCurrency(), value, true)); }

void OfflineRewardScreen::SetTimeTexts() {
  if (_offlineTimeLocalizeText) _offlineTimeLocalizeText->SetParameter("TIME", TimeText(_offlineTime));
  if (_maxOfflineTimeLocalizeText)
    _maxOfflineTimeLocalizeText->SetParameter("CURRENT_MAX_TIME", TimeText(MaxOfflineTime()));
}

void OfflineRewardScreen::RewardAnimation() {
  if (!_isVisible) return;
  const float video = VideoMultiplier();
  if (_watchVideoButtonLocalizeText)
    _watchVideoButtonLocalizeText->SetParameter("AD_MULTIPLIER", BigNumbersHelper::FormatFixed(video, "F0"));
  const double max = MaxOfflineTime();
  const float target = max > 0 ? static_cast<float>(std::clamp(_offlineTime / max, 0.0, 1.0)) : 1.f;
  _sliderValue.Remove();
  _currentOfflineTimeBoostSlider->SetRange(0, 1);
  _currentOfflineTimeBoostSlider->SetValue(0);
  auto finished = [this, video] {
    SetTimeTexts();
    ShowReward(_offlineReward);
    _watchVideoButton->SetInteractable(true);
    auto* view = _context.Get();
    GetEngine().Service<Routines>().Delay(*this, view ? view->RedeemDelay() : 0, [this] {
      if (!_isVisible || !_hideButton) return;
      Object& button = _hideButton->GetObject();
      button.SetActive(true);
      SetHideButtonInteractable(!_watchingAd);
      GetEngine().Service<Tweens>().Scale(button, 1.f, 0.2f).SetEase(Ease::OutBack);
    });
    OnCanWatchAd(GetEngine()).Raise(fmt::format("offlineReward_x{}", video), AdView::RewardedAdTypeKey);
  };
  if (target <= 0) return finished();
  // The amount counts up with the bar.
  _sliderValue = _currentOfflineTimeBoostSlider->OnValueChanged.Subscribe(
      *this, [this, target](float value) { ShowReward(_offlineReward * value / target); });
  GetEngine()
      .Service<Tweens>()
      .Float(*this, 0.f, target, 0.6f, [this](float value) { _currentOfflineTimeBoostSlider->SetValue(value); })
      .SetEase(Ease::Linear)
      .OnComplete(finished);
}

void OfflineRewardScreen::WatchVideo() {
  auto* view = _context.Get();
  AdView* ads = view ? view->GetAdView() : nullptr;
  if (!_isVisible || _watchingAd || !ads) return;
  _watchingAd = true;
  SetHideButtonInteractable(false);
  _watchVideoButton->SetInteractable(false);
  ads->ShowRewardedAd(
      AdKey,
      [this, self = Handle<OfflineRewardScreen>(this)](bool rewarded) {
        if (!self) return;
        _watchingAd = false;
        if (!rewarded || !_isVisible) {
          _watchVideoButton->SetInteractable(_isVisible);
          SetHideButtonInteractable(_isVisible);
          return;
        }
        CurrencyController* currency = CollectCurrency();
        if (currency) {
          currency->Add(_offlineReward * static_cast<double>(VideoMultiplier() - 1.f));
          if (auto* economy = currency->Context(); economy && economy->Persistence())
            economy->Persistence()->SaveAsync();
        }
        _mustShowAdSuccessPopUp = true;
        Close(true);
      },
      false);
}

void OfflineRewardScreen::Hide() {
  if (!_isVisible || _watchingAd) return;
  SetFullyVisible(false);
  _watchVideoButton->SetInteractable(false);
  SetHideButtonInteractable(false);
  GetEngine().Service<Tweens>().Scale(_hideButton->GetObject(), 0.f, 0.2f).SetEase(Ease::InBack);
  _isVisible = false;
  _closing = true;
  Burst(_offlineReward, _rewardText ? _rewardText->GetObject().Position() : GetObject().Position());
  GetEngine().Service<Routines>().Delay(*this, 0.5, [this] { Close(false); });
}

void OfflineRewardScreen::Close(bool watchedAd) {
  if (_givenReward) return;
  _givenReward = true;
  _hideTrigger->SetInteractable(false);
  _isVisible = false;
  if (!watchedAd) ContextHideStart();
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Join(tweens.Fade(*_overlayImage, 0.f, 0.2f));
  sequence.Join(tweens.Scale(*_rewardPanel, 0.f, 0.1f));
  sequence.Join(tweens.Scale(_hideButton->GetObject(), 0.f, 0.1f));
  sequence.AppendCallback([this, watchedAd] {
    _overlayImage->GetObject().SetActive(false);
    _rewardPanel->SetActive(false);
    _hideButton->GetObject().SetActive(false);
    if (!watchedAd) return HideEnd();
    ShowAdSuccessPopUp();
  });
}

void OfflineRewardScreen::ShowAdSuccessPopUp() {
  auto* view = _context.Get();
  Object* parent = GetObject().Parent();
  if (!view || !parent || _offlineRewardAdSuccessPopUpKey.empty()) {
    // Without the follow-up popup the multiplied amount still flies to the counter.
    _mustShowAdSuccessPopUp = false;
    Burst(_offlineReward * VideoMultiplier(), GetObject().Position());
    ContextHideStart();
    return HideEnd();
  }
  auto arrived = [this](OfflineRewardAdSuccessPopUp* popup) {
    auto* view = _context.Get();
    if (!popup || !view) return;
    _offlineRewardAdSuccessPopUp.Reset(popup);
    _mustShowAdSuccessPopUp = false;
    GetObject().SetActive(false);
    popup->OnClose.Subscribe(*this, [this] {
      ContextHideStart();
      HideEnd();
    });
    popup->Show(_offlineReward, VideoMultiplier(), *view);
  };
  GetEngine().Service<AssetsHelper>().Instantiate<OfflineRewardAdSuccessPopUp>(*this, _offlineRewardAdSuccessPopUpKey,
                                                                               parent, arrived);
}

void OfflineRewardScreen::HideEnd() {
  auto* view = _context.Get();
  if (Header* header = view ? view->GetHeader() : nullptr) {
    header->ShowAllElementsAdded(_previousShowingElements);
    header->EnableLinksToStore(_previousLinksToStoreStates);
  }
  if (OnHide.RaiseFrom(*this)) ContextHideEnd();
}

bool OfflineRewardScreen::Back() {
  if (_mustShowAdSuccessPopUp) return false;
  if (auto* popup = _offlineRewardAdSuccessPopUp.Get()) {
    popup->Close();
  } else {
    Hide();
  }
  return true;
}

void OfflineRewardScreen::OnDestroy() { _sliderValue.Remove(); }

}  // namespace bw
