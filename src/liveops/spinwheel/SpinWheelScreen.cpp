// The wheel popup's spins, set changes, sectors and skins. A prize the reward popup cannot present ends the spin
// at once, so the wheel never stays stuck with its buttons off and the back key refused.
#include "liveops/spinwheel/SpinWheelScreen.h"

#include <cmath>

#include "framework/format/BigNumbersHelper.h"
#include "liveops/spinwheel/SpinWheelView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/prices/CurrencyPrice.h"

namespace bw {

// Drives the wheel from the controller's active set: Setup subscribes to the controller, builds
// the panels and the skin and starts the countdown. FreeSpin and PaidSpin first get a sector from
// the controller and only then start SpinAnimation, which turns the wheel to that settled result
// and hands its reward to the popup; EndSpin gives the controls back. A new set starts
// ChangeActiveSet, which waits out a running spin and then swaps panels and skin behind a fade.
// The flags _spinning and _changingActiveSet are shared by these paths, and the button handlers,
// Back and the refreshes consult them.
BW_COMPONENT(SpinWheelScreen, "SpinWheelScreen");

namespace {
// Empty tags: ClassEvent is keyed by type, so each tag gives its event an identity of its own.
struct PaidSpinEvent {};
struct CanWatchAdEvent {};
// 360 / 8. Panel placement, the spin's target angle and the tick all use it, so it must agree with
// the number of sectors.
constexpr float kSectorAngle = 45;
}  // namespace

Event<IPrice&>& SpinWheelScreen::OnPaidSpin(Engine& engine) { return engine.ClassEvent<PaidSpinEvent, IPrice&>(); }
Event<std::string, std::string>& SpinWheelScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

// _spinZone and _sectorsParent are dereferenced without a check later, so they have to stay
// Required. The fields bound without Required are tested for null wherever they are used.
void SpinWheelScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_costText", _costText);
  f("_timeToChangeSetParams", _timeToChangeSetParams);
  f("_freeSpinsParams", _freeSpinsParams);
  f.Required("_freeSpinButton", _freeSpinButton);
  f.Required("_paidSpinButton", _paidSpinButton);
  f("_cannotFreeSpinArea", _cannotFreeSpinArea);
  f.Required("_spinZone", _spinZone);
  f.Required("_sectorsParent", _sectorsParent);
  f("_fade", _fade);
  f("_character0Icon", _character0Icon);
  f("_character1Icon", _character1Icon);
  f("_spinWheelBaseIcon", _spinWheelBaseIcon);
  f("_spinWheelRingIcon", _spinWheelRingIcon);
  f("_specialDayTitleText", _specialDayTitleText);
  f("_specialDayDescriptionText", _specialDayDescriptionText);
  f("_spinWheelArea", _spinWheelArea);
  f("_specialDayTargetPosition", _specialDayTargetPosition);
  f.Required("_priceViewModelStylesheet", _priceViewModelStylesheet);
  f.Required("_spinWheelStylesheet", _spinWheelStylesheet);
  f.Action("FreeSpin", [this] { FreeSpin(); });
  f.Action("PaidSpin", [this] { PaidSpin(); });
  f.Action("ShowCannotFreeSpin", [this] { ShowCannotFreeSpin(); });
}

// Looked up afresh on each call through the view's handle, so callers must accept null. A non-null
// result also proves that the view and its module exist.
SpinWheelController* SpinWheelScreen::Controller() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetSpinWheelModule() : nullptr;
  return module ? module->Controller() : nullptr;
}

// Without a controller this stops early: no subscriptions, panels, skin or countdown. The price is
// written here and nowhere else in the class.
void SpinWheelScreen::Setup(SpinWheelView& context) {
  _context.Reset(&context);
  auto* controller = Controller();
  if (!controller) return;
  if (auto* price = controller->SpinPrice(); price && _costText && _priceViewModelStylesheet) {
    auto& stylesheet = *_priceViewModelStylesheet.Get();
    _costText->SetText(stylesheet.GetViewModel(*price).GetPriceString(*price, stylesheet));
  }
  _setChange = controller->OnActiveSetChange.Subscribe(*this, [this](SpinWheelSet&) {
    GetEngine().Service<Routines>().Start(*this, ChangeActiveSet(), "SpinWheelScreen.ChangeActiveSet");
  });
  // A refill during a spin or a set change can be ignored, because both end with UpdateFreeSpins
  // and pick up the new count then.
  _refill = controller->OnRefillFreeSpins.Subscribe(*this, [this] {
    if (!_spinning && !_changingActiveSet) UpdateFreeSpins();
  });
  // The close trigger follows the current screen only while the wheel is idle; during a spin or
  // set change it has to stay off until that routine turns it back on.
  _screenChange = GetEngine().Service<ViewManager>().OnScreenAfterChange.Subscribe(*this, [this](ViewManager::EScreen) {
    if (!_spinning && !_changingActiveSet)
      SetCloseActive(GetEngine().Service<ViewManager>().CurrentScreenType() == ViewManager::EScreen::SpinWheel);
  });
  UpdateFreeSpins();
  SetupSectors();
  TrySendOnCanWatchAd();
  if (auto* module = context.GetSpinWheelModule()) SetGraphics(module->CurrentDate().DayOfWeek());
  GetEngine().Service<Routines>().Start(*this, Countdown(), "SpinWheelScreen.Countdown");
}

// Safe to call mid-spin for the numbers alone: the button is touched only when the wheel is idle,
// so a refresh cannot re-enable it early. The cannot-spin area needs both no free spin and no
// running spin.
void SpinWheelScreen::UpdateFreeSpins() {
  auto* controller = Controller();
  if (!controller) return;
  const auto spins = controller->FreeSpins();
  if (_freeSpinsParams) {
    _freeSpinsParams->SetParameter("CURRENT_AMOUNT", std::to_string(spins.CurrentValue()));
    _freeSpinsParams->SetParameter("MAX_AMOUNT", std::to_string(spins.MaxValue()));
  }
  if (_freeSpinButton && !_spinning && !_changingActiveSet)
    _freeSpinButton->SetInteractable(controller->CanUseFreeSpin());
  if (_cannotFreeSpinArea) _cannotFreeSpinArea->SetActive(!controller->CanUseFreeSpin() && !_spinning);
}

// Runs at Setup and after each spin, so the offer is announced again for as long as a free spin
// remains.
void SpinWheelScreen::TrySendOnCanWatchAd() {
  if (auto* controller = Controller(); controller && controller->CanUseFreeSpin())
    OnCanWatchAd(GetEngine()).Raise(AdKey, AdView::RewardedAdTypeKey);
}

// Gives an empty string when the view, controller or calendar is absent. The module is used
// unchecked because Controller() has already gone through it.
std::string SpinWheelScreen::TimeToChangeText() const {
  auto* controller = Controller();
  auto* view = _context.Get();
  if (!controller || !view || !controller->SpinWheelCalendar()) return {};
  const float seconds = controller->SpinWheelCalendar()->GetTimeToChange(view->GetSpinWheelModule()->CurrentDate());
  return BigNumbersHelper::FormatAsTime(seconds, true, "{0:0.#}", "s", "m", "h", "d");
}

// Has no exit of its own and rewrites the text ten times a second, so it picks up a replaced
// calendar or set without being restarted.
Routine SpinWheelScreen::Countdown() {
  while (true) {
    if (_timeToChangeSetParams) _timeToChangeSetParams->SetParameter("TIME", TimeToChangeText());
    co_await Seconds(0.1);
  }
}

bool SpinWheelScreen::Show() {
  if (IsVisible()) return false;
  if (auto* view = _context.Get())
    for (auto& object : view->ObjectsToDisable())
      if (object) object->SetActive(false);
  PopupScreen::Show();
  return true;
}

// Puts each object back to its recorded state, pairing the two lists by index and stopping at the
// shorter. An object that something else has switched on meanwhile is left alone. The store links
// are saved and disabled here, then restored in OnHideAnimationEnd, so they stay off throughout
// the closing animation.
void SpinWheelScreen::Hide() {
  if (!IsVisible()) return;
  if (auto* view = _context.Get()) {
    const auto& previous = view->PreviousObjectsToDisableActive();
    const auto& objects = view->ObjectsToDisable();
    for (size_t i = 0; i < objects.size() && i < previous.size(); ++i)
      if (objects[i] && !objects[i]->ActiveSelf()) objects[i]->SetActive(previous[i]);
    if (auto* header = view->GetHeader()) {
      _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
      header->DisableAllLinksToStore();
    }
  }
  PopupScreen::Hide();
}

void SpinWheelScreen::OnHideAnimationEnd() {
  auto* view = _context.Get();
  if (auto* header = view ? view->GetHeader() : nullptr) header->EnableLinksToStore(_previousLinksToStoreStates);
}

bool SpinWheelScreen::Back() {
  if (_spinning || _changingActiveSet) return false;
  return PopupScreen::Back();
}

void SpinWheelScreen::FreeSpin() {
  auto* controller = Controller();
  auto* view = _context.Get();
  if (!controller || !view || !controller->CanUseFreeSpin() || _spinning || _changingActiveSet || _watchingAd) return;
  auto* ads = view->GetAdView();
  if (!ads) return;
  // Set before the ad is requested because the callback clears it; set afterwards, it would stay
  // true if the callback ran at once, and both kinds of spin would be refused from then on.
  _watchingAd = true;
  ads->ShowRewardedAd(
      AdKey,
      [this, self = Handle<SpinWheelScreen>(this)](bool rewarded) {
        // The ad may outlive the screen, so the handle is tested before any member is touched.
        if (!self) return;
        _watchingAd = false;
        if (!rewarded) return;
        SpinWheelSector* sector = nullptr;
        auto* wheel = Controller();
        // The free spin is taken only now, after a rewarded ad; closing the ad early costs the
        // player nothing.
        if (!wheel || !wheel->FreeSpin(sector)) {
          Log::Error("SpinWheelScreen", "Watched ad but roulette free spin failed");
          return;
        }
        GetEngine().Service<Routines>().Start(*this, SpinAnimation(sector), "SpinWheelScreen.Spin");
      },
      false);
}

void SpinWheelScreen::PaidSpin() {
  auto* controller = Controller();
  auto* view = _context.Get();
  if (!controller || !view || _spinning || _changingActiveSet || _watchingAd) return;
  SpinWheelSector* sector = nullptr;
  // Null when the price is of another kind. The spin still goes ahead, but the paid event, the
  // counter change and the not-enough tooltip are all skipped.
  auto* price = dynamic_cast<CurrencyPrice*>(controller->SpinPrice());
  if (!controller->PaidSpin(sector)) {
    if (auto* tooltip = view->CannotBuyTooltip(); tooltip && price && price->Currency() && price->Currency()->Model())
      tooltip->ShowNotEnoughCurrency({price->Currency()->Model()->GetCurrencyStyle()});
    return;
  }
  if (price) {
    OnPaidSpin(GetEngine()).Raise(*price);
    if (auto* currency = price->Currency())
      if (auto* counter = CurrencyView::Of(GetEngine(), currency->Model())) counter->Substract(price->Ammount());
  }
  GetEngine().Service<Routines>().Start(*this, SpinAnimation(sector), "SpinWheelScreen.Spin");
}

void SpinWheelScreen::ShowCannotFreeSpin() {
  if (_spinning) return;
  auto* view = _context.Get();
  if (auto* tooltip = view ? view->CannotBuyTooltip() : nullptr) tooltip->ShowComeBackInTime(TimeToChangeText());
}

void SpinWheelScreen::SetCloseActive(bool active) {
  if (_closeTrigger) _closeTrigger->SetActive(active);
}

// The id and a shared hold on the reward are taken before the first wait, since the active set,
// and the sector with it, may be replaced while the wheel turns. The picked pointer must not be
// used after that.
Routine SpinWheelScreen::SpinAnimation(SpinWheelSector* picked) {
  const int id = picked->Id();
  const std::shared_ptr<IRewardController> reward = picked->SharedReward();
  _spinning = true;
  if (_freeSpinButton) _freeSpinButton->SetInteractable(false);
  if (_paidSpinButton) _paidSpinButton->SetInteractable(false);
  SetCloseActive(false);
  auto* view = _context.Get();
  if (auto* header = view ? view->GetHeader() : nullptr) {
    _linksToStoreStates = header->GetLinksToStoreCurrentStates();
    header->DisableAllLinksToStore();
  }
  // With _spinning already true, this updates the counts and hides the cannot-spin area but leaves
  // the button off.
  UpdateFreeSpins();
  co_await Seconds(0.1);

  Object& zone = *_spinZone;
  // The wheel reads back within one turn, so every spin makes its three full turns.
  const float start = std::fmod(std::fmod(zone.LocalRotation(), 360.f) + 360.f, 360.f);
  zone.SetLocalRotation(start);
  _lastTick = static_cast<int>(std::floor(start / kSectorAngle));
  bool done = false;
  auto& tweens = GetEngine().Service<Tweens>();
  // Panel i sits at -45 * i, so turning the wheel by 45 * id brings that panel to the top. For id
  // 3 the panel is at -135 and the wheel stops at 1080 + 135 = 1215; together that is 1080, a
  // whole number of turns. This holds only while a sector's id equals its index in the set, which
  // ScriptableSpinWheelSetModel::Get ensures.
  tweens.LocalRotate(zone, 1080 + kSectorAngle * static_cast<float>(id), kSpinDuration, RotateMode::FastBeyond360)
      .SetEase(Ease::OutQuint)
      .SetLink(*this)
      .OnUpdate([this, &zone] {
        // A tick each time a peg passes the pointer.
        const int passed = static_cast<int>(std::floor(zone.LocalRotation() / kSectorAngle));
        // Compared for inequality, not order, so the step from 7 back to 0 at the end of a turn
        // ticks too. Several pegs passed within one update give a single tick.
        if (passed == _lastTick) return;
        _lastTick = passed;
        if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlaySpinWheelEffect();
      })
      .OnComplete([&done] { done = true; });
  co_await Until([&done] { return done; });
  co_await Seconds(0.3);

  auto* rewards = view ? view->GetRewardView() : nullptr;
  if (!rewards) {
    EndSpin();
    co_return;
  }
  // Subscribed before Show, so a hide raised straight away is not missed. It removes itself on
  // first use, because the popup is shared and later hides have nothing to do with this spin.
  _rewardHide = rewards->OnHide.Subscribe(*this, [this] {
    _rewardHide.Remove();
    EndSpin();
  });
  if (!rewards->Show(reward, true)) {
    _rewardHide.Remove();
    EndSpin();
  }
}

// _spinning has to be cleared first: UpdateFreeSpins leaves the free button untouched while it is
// set.
void SpinWheelScreen::EndSpin() {
  _spinning = false;
  if (_cannotFreeSpinArea) _cannotFreeSpinArea->SetActive(!Controller() || !Controller()->CanUseFreeSpin());
  SetCloseActive(true);
  if (_paidSpinButton) _paidSpinButton->SetInteractable(true);
  auto* view = _context.Get();
  if (auto* header = view ? view->GetHeader() : nullptr) header->EnableLinksToStore(_linksToStoreStates);
  UpdateFreeSpins();
  TrySendOnCanWatchAd();
}

// Waits for a running spin to end before it takes the controls, so the panels are not replaced
// under a turning wheel. Fading in takes one second and fading out another; the swap happens
// between them, when the fade image is opaque.
Routine SpinWheelScreen::ChangeActiveSet() {
  if (_timeToChangeSetParams) _timeToChangeSetParams->GetObject().SetActive(false);
  while (_spinning) co_await NextFrame();
  _changingActiveSet = true;
  if (_freeSpinButton) _freeSpinButton->SetInteractable(false);
  if (_paidSpinButton) _paidSpinButton->SetInteractable(false);
  if (_freeSpinsParams) _freeSpinsParams->GetObject().SetActive(false);
  SetCloseActive(false);
  auto* view = _context.Get();
  if (auto* header = view ? view->GetHeader() : nullptr) {
    _linksToStoreStates = header->GetLinksToStoreCurrentStates();
    header->DisableAllLinksToStore();
  }
  auto& tweens = GetEngine().Service<Tweens>();
  if (_fade) {
    _fade->GetObject().SetActive(true);
    _fade->SetAlpha(0);
    tweens.Fade(*_fade, 1.f, 1.f).SetLink(*this);
  }
  co_await Seconds(1);
  DisposeSectors();
  SetupSectors();
  if (auto* module = view ? view->GetSpinWheelModule() : nullptr) SetGraphics(module->CurrentDate().DayOfWeek());
  if (_fade) tweens.Fade(*_fade, 0.f, 1.f).SetLink(*this);
  co_await Seconds(1);
  if (_fade) _fade->GetObject().SetActive(false);
  // Cleared before UpdateFreeSpins, which would otherwise leave the free button disabled.
  _changingActiveSet = false;
  SetCloseActive(true);
  if (_freeSpinsParams) _freeSpinsParams->GetObject().SetActive(true);
  if (_paidSpinButton) _paidSpinButton->SetInteractable(true);
  UpdateFreeSpins();
  if (auto* header = view ? view->GetHeader() : nullptr) header->EnableLinksToStore(_linksToStoreStates);
  if (_timeToChangeSetParams) _timeToChangeSetParams->GetObject().SetActive(true);
}

// A rarity keyed "Rare" gives "SpinWheelRareSector"; no rarity gives "SpinWheelSector".
std::string SpinWheelScreen::SectorAddress(const ISpinWheelRarity* rarity) {
  return "SpinWheel" + (rarity ? rarity->Key() : std::string()) + "Sector";
}

void SpinWheelScreen::SetupSectors() {
  auto* controller = Controller();
  auto* set = controller ? controller->ActiveSet() : nullptr;
  if (!set) return;
  const auto& sectors = set->Sectors();
  if (sectors.size() != ScriptableSpinWheelSetModel::kSectors) {
    Log::Error("SpinWheelScreen", "Sector amount is less than 8");
    return;
  }
  // Every slot exists, empty, before the first load starts, so panels can arrive in any order and
  // each lands at its own index.
  _sectors.assign(sectors.size(), {});
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < sectors.size(); ++i) {
    SpinWheelSector* sector = sectors[i]->Pick();
    auto* rarity = sector->Rarity();
    const int priority = rarity ? rarity->Priority() : 0;
    // Groups are kept across set changes and made again only if their object has gone.
    auto& group = _sectorPriorityGroups[priority];
    if (!group) {
      Object* made = _sectorsParent->CreateChild(std::to_string(priority), true);
      // Stretched over the whole parent, so a panel's position means the same in whichever group
      // it sits.
      made->SetAnchors({0, 0}, {1, 1});
      made->SetSizeDelta({0, 0});
      // Counts the live groups of lower priority to keep siblings in ascending order. With groups
      // 0 and 2 present, a new group 1 finds one below it and goes in between them.
      size_t below = 0;
      for (auto& [p, g] : _sectorPriorityGroups)
        if (p < priority && g) ++below;
      made->SetSiblingIndex(below);
      group.Reset(made);
    }
    const std::string address = SectorAddress(rarity);
    _sectorLoads.push_back(helper.Instantiate<SpinWheelSectorPanel>(
        *this, address, group.Get(), [this, i, sector, set](SpinWheelSectorPanel* panel) {
          if (!panel) return;
          auto* now = Controller();
          // A set replaced while the panel loaded has panels of its own on the way.
          if (!now || now->ActiveSet() != set || i >= _sectors.size()) {
            GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel->GetObject());
            return;
          }
          Object& object = panel->GetObject();
          // Turns the template's position about the centre by the same angle as the panel itself.
          // For i = 2 the angle is -90, so (0, 100) moves to (100, 0), a quarter turn clockwise.
          const float angle = -kSectorAngle * static_cast<float>(i);
          const float radians = angle * 3.14159265f / 180.f;
          const glm::vec2 p = object.AnchoredPosition();
          object.SetAnchoredPosition(
              {p.x * std::cos(radians) - p.y * std::sin(radians), p.x * std::sin(radians) + p.y * std::cos(radians)});
          object.SetLocalRotation(angle);
          _sectors[i].Reset(panel);
          panel->Setup(*sector);
        }));
  }
}

// Pending loads are cancelled before the slots are cleared. A slot whose panel never arrived is
// empty and is skipped.
void SpinWheelScreen::DisposeSectors() {
  for (auto& load : _sectorLoads)
    if (load) load->Cancel();
  _sectorLoads.clear();
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (auto& panel : _sectors) {
    if (!panel) continue;
    panel->Dispose();
    helper.ReleaseInstance(&panel->GetObject());
  }
  _sectors.clear();
}

// The old skin goes first, even when the stylesheet has no style for the day. Images with an empty
// key are not loaded.
void SpinWheelScreen::SetGraphics(int today) {
  if (_loadedFirstSkin) DisposeSkin();
  auto* stylesheet = _spinWheelStylesheet.Get();
  const SpinWheelStyle* style = stylesheet ? stylesheet->GetStyle(today) : nullptr;
  if (!style) return;
  auto& helper = GetEngine().Service<AssetsHelper>();
  auto load = [&](const Ref<Image>& image, const std::string& key) {
    if (image && !key.empty())
      _skinLoadOperations.push_back(helper.SetSprite(*this, key, image.Get(), SetSpriteDisableMode::WholeObject));
  };
  load(_character0Icon, style->Character0ViewKey());
  load(_character1Icon, style->Character1ViewKey());
  load(_spinWheelBaseIcon, style->BaseViewKey());
  load(_spinWheelRingIcon, style->RingViewKey());
  const bool special = style->IsSpecialDay();
  // An ordinary day writes (0, 0) explicitly, which undoes the shift left by a special day.
  if (_spinWheelArea)
    _spinWheelArea->SetAnchoredPosition(
        special && _specialDayTargetPosition ? _specialDayTargetPosition->AnchoredPosition() : glm::vec2{0, 0});
  for (auto [text, term] : {std::pair{_specialDayTitleText.Get(), style->TitleKey()},
                            std::pair{_specialDayDescriptionText.Get(), style->DescriptionKey()}}) {
    if (!text) continue;
    if (special) text->SetTerm(term);
    text->GetObject().SetActive(special);
  }
  if (!style->BackgroundViewKey().empty() && _panel) {
    _backgroundLoad =
        helper.Instantiate<Component>(*this, style->BackgroundViewKey(), _panel.Get(), [this](Component* made) {
          if (!made) return;
          _background.Reset(&made->GetObject());
          // Moved to the front of the sibling list so that it sits behind the panel's other
          // content, whenever it arrives.
          made->GetObject().SetAsFirstSibling();
        });
  }
  _loadedFirstSkin = true;
}

// Leaves everything empty, so calling it again, or before any skin has loaded, does nothing.
void SpinWheelScreen::DisposeSkin() {
  for (auto& operation : _skinLoadOperations)
    if (operation) operation->Cancel();
  _skinLoadOperations.clear();
  if (_backgroundLoad) _backgroundLoad->Cancel();
  _backgroundLoad.reset();
  if (auto* background = _background.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(background);
  _background.Reset();
}

void SpinWheelScreen::OnDestroy() {
  DisposeSkin();
  DisposeSectors();
  _setChange.Remove();
  _refill.Remove();
  _screenChange.Remove();
  _rewardHide.Remove();
  PopupScreen::OnDestroy();
}

}  // namespace bw
