// Building the season's track, keeping its header current, and closing when the season ends.
#include "seasons/view/SeasonEventScreen.h"

#include <algorithm>

#include "framework/format/BigNumbersHelper.h"
#include "presentation/audio/GameAudioController.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGamesPanel.h"
#include "seasons/view/SeasonEventView.h"
#include "seasons/view/SeasonPassView.h"
#include "seasons/view/SeasonRewardTierPanel.h"
#include "seasons/view/SkipTierView.h"

namespace bw {

// Shows a season as a ladder of tier panels with a progress header and a skip bar that climbs the
// ladder. Show clears the last season, subscribes to the new one and queues the tier loads; the
// first panel to arrive starts the scroll, and the last one allows the bar to move. The bar then
// climbs one tier per tween until it reaches the tiers available, recording each step in the
// season's progress. _lastAnimatedTierAmount ties these parts together: it is the count of tiers
// the bar has passed, so the bar stands at that count minus one. Dispose takes everything down and
// runs again at the start of each Show.
BW_COMPONENT(SeasonEventScreen, "SeasonEventScreen");

namespace {
// Time already past is shown as zero, not as a negative span.
std::string FormatTime(double seconds) {
  return BigNumbersHelper::FormatAsTime(seconds > 0 ? seconds : 0, true, "{0:0.#}", "s", "m", "h", "d");
}
// The shortest text that reads back as the same number: 40, 12.5.
std::string General(double value) { return BigNumbersHelper::FormatGeneral(value); }
}  // namespace

void SeasonEventScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_tiersParent", _tiersParent);
  f("_scrollView", _scrollView);
  f.Required("_rewardViewModelStylesheet", _rewardViewModelStylesheet);
  f("_progressText", _progressText);
  f("_levelText", _levelText);
  f("_progressFill", _progressFill);
  f("_nextLevelPanel", _nextLevelPanel);
  f("_remainingTimeText", _remainingTimeText);
  f.Required("_skipTierPanel", _skipTierPanel);
  f("_nonUnlockedSeasonRewardTierTooltip", _nonUnlockedSeasonRewardTierTooltip);
  f("_raycastBlocker", _raycastBlocker);
  f("_skipTierPanelMovementTimePerTierPanel", _skipTierPanelMovementTimePerTierPanel);
  f("_skipTierPanelOffset", _skipTierPanelOffset);
  f("_seasonPassButton", _seasonPassButton);
  f("_seasonPassOwned", _seasonPassOwned);
  f("_eventGamesSlot", _eventGamesSlot);
  f("_tierPanelSpacing", _tierPanelSpacing);
  f.Action("ShowSeasonPass", [this] { ShowSeasonPass(); });
}

void SeasonEventScreen::Setup(SeasonEventView& view) { _view.Reset(&view); }

bool SeasonEventScreen::Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin) {
  // A second tap while the screen opens or closes must not build a second track.
  if (IsVisible() || !season || season->Ended()) return false;
  // Must come before the new season is stored, because Dispose resets _season.
  Dispose();
  _season = std::move(season);
  _skin = skin;
  auto& progress = _season->GetSeasonProgress();
  _subscriptions.push_back(progress.OnGainSeasonProgress.Subscribe(*this, [this](double) { RefreshProgress(); }));
  _subscriptions.push_back(progress.OnLevelUp.Subscribe(*this, [this] { RefreshProgress(); }));
  _subscriptions.push_back(progress.OnTiersMadeAvailable.Subscribe(*this, [this] { TryStartPanelAnimation(); }));
  auto& skip = _season->GetSkipTier();
  _subscriptions.push_back(skip.OnCanSkipTierChange.Subscribe(*this, [this] { TryUpdateSkipTierButton(); }));
  // Buying the pass while the track is open: the button gives way to the owned mark, and the
  // premium panels that have arrived play their unlocking before the tiers are refreshed.
  _subscriptions.push_back(_season->GetSeasonPass().OnObtain.Subscribe(*this, [this] {
    RefreshPass();
    for (auto& tier : _tierPanels)
      if (auto* panel = tier.Get())
        if (auto* premium = panel->GetPremiumSeasonRewardPanel()) premium->LockHideAnimation();
    RefreshTiers();
  }));
  _subscriptions.push_back(_season->OnEnd.Subscribe(*this, [this] { OnSeasonEnd(); }));
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->Setup(skip);
  _skipTierPanel->Setup(_season, _view ? _view->GetSkipTierView() : nullptr);
  _skipTierPanel->GetObject().SetActive(false);
  if (auto* button = _seasonPassButton.Get())
    button->Setup(_season, _season->GetSeasonPass(), _view ? _view->GetSeasonPassView() : nullptr, skip, _skin);
  if (_raycastBlocker) _raycastBlocker->SetActive(false);
  RefreshProgress();
  RefreshPass();
  RefreshTimes();
  // Real time, ten times a second, until Hide or Dispose stops it.
  _clock = GetEngine().Service<Routines>().Every(
      *this, 0.1, [this] { RefreshTimes(); }, TimeKind::Real);
  // Hide puts these objects back from the states the view remembers.
  if (auto* view = _view.Get())
    for (auto& object : view->ObjectsToDisable())
      if (object) object->SetActive(false);
  BuildTiers();
  if (auto* games = _eventGamesSlot ? _eventGamesSlot->GetComponent<EventGamesPanel>() : nullptr)
    games->Setup(*this, _season);
  return PopupScreen::Show();
}

void SeasonEventScreen::BuildTiers() {
  const auto& tiers = _season->SeasonRewardTiers();
  // Sized up front, so an index stays valid whatever has arrived; an empty handle means that tier
  // is not there yet.
  _tierPanels.assign(tiers.size(), {});
  _tierLoads.assign(tiers.size(), {});
  _tiersArrived = 0;
  _ladderHeight = 0;
  _tierStep = 0;
  _panelsReady = false;
  auto& progress = _season->GetSeasonProgress();
  // Kept between 1 and the number of tiers, because the count minus one is used as an index: a
  // stored 0 becomes 1, and 40 with 30 tiers becomes 30. The inner max keeps the bounds in order
  // when there are no tiers.
  _lastAnimatedTierAmount = std::clamp(progress.LastLevelFeedback(), 1, std::max(1, progress.TierAmount()));
  // The top tier first: the track opens at the top and scrolls down, so each tier stands in place before the
  // scroll reaches it, and each arrives below those already on the ladder.
  for (size_t i = tiers.size(); i-- > 0;) _pacer.Add(*this, GetEngine(), [this, i] { RequestTier(i); });
  // With nothing to load, no arrival would ever finish the build.
  if (tiers.empty()) OnTiersArrived();
}

void SeasonEventScreen::RequestTier(size_t i) {
  if (!_season || i >= _tierLoads.size()) return;
  _tierLoads[i] = GetEngine().Service<AssetsHelper>().Instantiate<SeasonRewardTierPanel>(
      *this, _skin.SeasonRewardTierPanel(), _tiersParent.Get(),
      [this, i](SeasonRewardTierPanel* panel) { OnTierArrived(i, panel); });
}

void SeasonEventScreen::OnTierArrived(size_t i, SeasonRewardTierPanel* panel) {
  // An arrival after Dispose finds no season and is ignored.
  if (!panel || !_season || i >= _season->SeasonRewardTiers().size() || i >= _tierPanels.size()) return;
  Object& object = panel->GetObject();
  object.SetName("Tier" + std::to_string(i));
  panel->Setup(*this, _season, *_season->SeasonRewardTiers()[i], static_cast<int>(i));
  _tierPanels[i].Reset(panel);
  // Highest tier at the top, as a ladder the player climbs; drawn bottom up, so a tier's children come in tier order.
  object.SetAnchoredPosition({0, -_ladderHeight});
  // Each panel stands below the ones that arrived before it: with panels 200 high and a spacing of
  // 20, they stand at 0, -220, -440.
  _ladderHeight += object.Size().y + _tierPanelSpacing;
  // The sibling index counts the lower tiers already present. If tier 4 arrives and then tier 3,
  // tier 3 has none below it, takes index 0 and pushes tier 4 to 1.
  size_t below = 0;
  for (size_t j = 0; j < i; ++j)
    if (_tierPanels[j]) ++below;
  object.SetSiblingIndex(below);
  RefreshTier(i);
  const bool first = ++_tiersArrived == 1;
  if (first && _tiersParent) {
    // The ladder's full height from its first tier, so the scroll sets off in the frame the track first shows.
    _tierStep = _ladderHeight;
    // An estimate from one panel: ten tiers with a step of 220 make 2200. OnTiersArrived replaces
    // it with the measured height.
    _tiersParent->SetSizeDelta({_tiersParent->SizeDelta().x, _tierStep * static_cast<float>(_tierPanels.size())});
    InitialScrollAnimation();
  }
  // The bar needs the panel it stands on, so it is placed when that tier arrives. If every tier
  // has been passed there is no need to wait, and the first arrival already hides it.
  if (static_cast<int>(i) == _lastAnimatedTierAmount - 1 ||
      (first && _lastAnimatedTierAmount >= static_cast<int>(_tierPanels.size())))
    PlaceSkipTierPanel();
  if (_tiersArrived == static_cast<int>(_tierPanels.size())) OnTiersArrived();
}

void SeasonEventScreen::OnTiersArrived() {
  if (_tiersParent) _tiersParent->SetSizeDelta({_tiersParent->SizeDelta().x, _ladderHeight});
  _panelsReady = true;
  // An empty ladder had no first arrival to place the bar and start the scroll, so both happen
  // here.
  if (_tierPanels.empty()) {
    PlaceSkipTierPanel();
    InitialScrollAnimation();
    return;
  }
  // Levels gained while the last tiers were on their way slide the bar once the scroll has stopped.
  TryStartPanelAnimation();
}

void SeasonEventScreen::RefreshTiers() {
  for (size_t i = 0; i < _tierPanels.size(); ++i) RefreshTier(i);
}

void SeasonEventScreen::RefreshTier(size_t i) {
  if (!_season || i >= _season->SeasonRewardTiers().size() || i >= _tierPanels.size()) return;
  auto* panel = _tierPanels[i].Get();
  if (!panel) return;
  // A tier reached lights up only once the bar has passed it.
  if (_season->SeasonRewardTiers()[i]->Highlighted() && static_cast<int>(i) < _lastAnimatedTierAmount) {
    panel->SetHighlighted();
  } else {
    panel->SetNotHighlighted();
  }
}

// How far the content must move up to bring a tier into view. For a tier out of range, or before
// the step is known, it returns the present position, so a move there goes nowhere.
float SeasonEventScreen::ContentTargetY(int tier) const {
  if (!_tiersParent || tier < 0 || tier >= static_cast<int>(_tierPanels.size()) || _tierStep <= 0)
    return _tiersParent ? _tiersParent->AnchoredPosition().y : 0;
  Object* viewport = _tiersParent->Parent();
  const float viewportHeight = viewport ? viewport->Size().y : 0;
  const float contentHeight = _tiersParent->Size().y;
  // A tier still on its way takes the step of those above it.
  float top = static_cast<float>(_tierPanels.size() - 1 - static_cast<size_t>(tier)) * _tierStep;
  // The step includes the gap, the height does not. With ten tiers, a step of 220 and a spacing of
  // 20, tier 4 is expected at 1100 from the top with a height of 200.
  float height = _tierStep - _tierPanelSpacing;
  // A panel that has arrived gives its true place; its y runs downward from 0, hence the sign.
  if (auto* panel = _tierPanels[static_cast<size_t>(tier)].Get()) {
    top = -panel->GetObject().AnchoredPosition().y;
    height = panel->GetObject().Size().y;
  }
  // The tier a little below the middle, so the locked ones above it show what comes next.
  const float target = top - viewportHeight * 0.6f + height / 2;
  // In that example a viewport of 1000 gives 1100 - 600 + 100 = 600. The top tier would give -500
  // and is held at 0, and tier 0 would give 1480 and is held at 1200, the end of a content 2200
  // high.
  return std::clamp(target, 0.f, std::max(0.f, contentHeight - viewportHeight));
}

void SeasonEventScreen::InitialScrollAnimation() {
  if (!_tiersParent) return;
  _scrollAnimationKilled = false;
  // Touches are blocked during the scroll; its completion, or StopScrollAnimation, lifts the
  // block.
  if (_raycastBlocker) _raycastBlocker->SetActive(true);
  Object& content = *_tiersParent;
  _scrollTween = GetEngine()
                     .Service<Tweens>()
                     .AnchorMove(content, {content.AnchoredPosition().x, ContentTargetY(_lastAnimatedTierAmount - 1)},
                                 _skipTierPanelMovementTimePerTierPanel)
                     .SetLink(*this)
                     .OnComplete([this] {
                       if (_raycastBlocker) _raycastBlocker->SetActive(false);
                       TryStartPanelAnimation();
                     });
}

void SeasonEventScreen::StopScrollAnimation() {
  if (_scrollAnimationKilled) return;
  // The flag outlasts this call: PanelAnimationStep reads it and no longer moves the ladder along
  // with the bar.
  _scrollAnimationKilled = true;
  _scrollTween.Kill();
  // The moves made by PanelAnimationStep are not kept in _scrollTween, so they are ended through
  // the object they move.
  if (_tiersParent) GetEngine().Service<Tweens>().Kill(_tiersParent.Get());
  if (_raycastBlocker) _raycastBlocker->SetActive(false);
}

// True when the bar lags behind the tiers available: 7 available and 5 passed means two steps to
// go. Before the whole ladder is there it is false, so a step does not look for a panel still
// loading.
bool SeasonEventScreen::NeedsPanelAnimation() const {
  if (!_season || !_panelsReady) return false;
  const auto& progress = _season->GetSeasonProgress();
  return std::min(progress.AvailableTiers(), static_cast<int>(_tierPanels.size())) > _lastAnimatedTierAmount;
}

void SeasonEventScreen::TryStartPanelAnimation() {
  // While the scroll or a step is running the request is dropped, not queued: the end of either
  // one checks again for tiers to climb.
  if (_scrollTween.IsActive() || _skipTierPanelTween.IsActive() || !NeedsPanelAnimation()) return;
  // During the climb the button stays visible but cannot be pressed; EndPanelAnimation restores
  // it.
  _skipTierPanel->SetButtonInteractable(false);
  _skipTierPanel->SetButtonEnabled(true);
  if (_raycastBlocker) _raycastBlocker->SetActive(true);
  PanelAnimationStep();
}

void SeasonEventScreen::PanelAnimationStep() {
  // The count of tiers passed is also the index of the next one: with 5 passed, the bar goes from
  // panel 4 to panel 5. NeedsPanelAnimation has ensured that this index exists.
  const auto next = static_cast<size_t>(_lastAnimatedTierAmount);
  auto* from = _tierPanels[next - 1].Get();
  auto* to = _tierPanels[next].Get();
  if (!from || !to) return EndPanelAnimation();
  auto& tweens = GetEngine().Service<Tweens>();
  const float time = _skipTierPanelMovementTimePerTierPanel;
  if (!_scrollAnimationKilled && _tiersParent)
    tweens.AnchorMove(*_tiersParent, {_tiersParent->AnchoredPosition().x, ContentTargetY(static_cast<int>(next))}, time)
        .SetLink(*this);
  // The ladder climbs: the next tier stands one step above this one.
  const float step = to->GetObject().AnchoredPosition().y - from->GetObject().AnchoredPosition().y;
  // The bar stays tied to the old tier while its offset grows: from a tier at -1100 to one at -880
  // it runs from 0 to 220.
  _skipTierPanelTween =
      tweens
          .Float(*this, 0.f, step, time,
                 [this](float value) {
                   _skipTierPanel->GetSnapToUIObject().SetOffset(_skipTierPanelOffset + glm::vec2(0, value));
                 })
          .OnComplete([this, next] {
            // Cleared first, so the finished step no longer counts as a running one.
            _skipTierPanelTween = {};
            if (auto* panel = _tierPanels[next].Get()) {
              panel->SetHighlighted();
              auto& snap = _skipTierPanel->GetSnapToUIObject();
              // The target and the offset change together. The new tier with the plain offset is
              // the very place the slide ended, so the bar does not jump.
              snap.SetTarget(&panel->GetObject());
              snap.SetOffset(_skipTierPanelOffset);
            }
            ++_lastAnimatedTierAmount;
            // Recorded after each tier, so a climb cut short resumes from the last tier reached
            // when BuildTiers reads the value again.
            if (_season) _season->GetSeasonProgress().SetLastLevelFeedback(_lastAnimatedTierAmount);
            if (NeedsPanelAnimation()) {
              PanelAnimationStep();
            } else {
              EndPanelAnimation();
            }
          });
}

void SeasonEventScreen::EndPanelAnimation() {
  // Past the top tier there is nothing left to skip to.
  if (_lastAnimatedTierAmount >= static_cast<int>(_tierPanels.size())) HideSkipTierPanel();
  _skipTierPanelTween = {};
  _skipTierPanel->SetButtonInteractable(true);
  // Catches up on the changes that TryUpdateSkipTierButton passed over during the climb.
  _skipTierPanel->UpdateSkipTierButtonEnabled();
  if (_raycastBlocker) _raycastBlocker->SetActive(false);
}

void SeasonEventScreen::PlaceSkipTierPanel() {
  if (_lastAnimatedTierAmount >= static_cast<int>(_tierPanels.size())) return HideSkipTierPanel();
  auto* panel = _tierPanels[static_cast<size_t>(_lastAnimatedTierAmount - 1)].Get();
  if (!panel) return HideSkipTierPanel();
  _skipTierPanel->GetObject().SetActive(true);
  auto& snap = _skipTierPanel->GetSnapToUIObject();
  snap.SetTarget(&panel->GetObject());
  snap.SetOffset(_skipTierPanelOffset);
  TryUpdateSkipTierButton();
}

void SeasonEventScreen::HideSkipTierPanel() {
  // Untied from its tier as well as hidden, so the bar does not keep following a panel.
  _skipTierPanel->GetSnapToUIObject().SetTarget(nullptr);
  _skipTierPanel->GetObject().SetActive(false);
}

void SeasonEventScreen::TryUpdateSkipTierButton() {
  if (!_skipTierPanelTween.IsActive()) _skipTierPanel->UpdateSkipTierButtonEnabled();
}

void SeasonEventScreen::RefreshProgress() {
  if (!_season) return;
  auto& progress = _season->GetSeasonProgress();
  const bool max = progress.MaxLevel();
  if (_progressText)
    _progressText->SetText(max ? "MAX"
                               : General(progress.NotUsedExperience()) + "/" + General(progress.NextLevelCost()));
  if (_nextLevelPanel) _nextLevelPanel->SetActive(!max);
  if (_levelText) _levelText->SetText(std::to_string(progress.Level()));
  if (_progressFill) {
    const double cost = progress.NextLevelCost();
    // A cost of 40 with 12.5 gained fills 0.3125 of the bar. A cost of zero gives an empty bar
    // instead of a division by zero, and the top level a full one.
    const float share =
        max ? 1.f : std::clamp(static_cast<float>(cost > 0 ? progress.NotUsedExperience() / cost : 0), 0.f, 1.f);
    // The fill grows by moving only its right anchor; the other anchors keep their values.
    _progressFill->SetAnchors(_progressFill->RectSettings().anchorMin,
                              {share, _progressFill->RectSettings().anchorMax.y});
  }
}

void SeasonEventScreen::RefreshPass() {
  // Without a season the pass counts as not owned.
  const bool owned = _season && _season->GetSeasonPass().Obtained();
  if (_seasonPassButton) _seasonPassButton->GetObject().SetActive(!owned);
  if (_seasonPassOwned) _seasonPassOwned->SetActive(owned);
}

void SeasonEventScreen::RefreshTimes() {
  if (!_season) return;
  if (_remainingTimeText) _remainingTimeText->SetParameter("TIME", FormatTime(_season->RemainingTime()));
}

void SeasonEventScreen::OnShowAnimationEnd() {
  _animationEnded = true;
  if (_season) _season->ClearWasPlayingAnEventGame();
}

void SeasonEventScreen::ShowSeasonPass() {
  // Ignored while the screen is still opening or closing, and once the season is over.
  if (!IsFullyVisible() || !_season || _season->Ended()) return;
  auto* view = _view.Get();
  if (auto* passView = view ? view->GetSeasonPassView() : nullptr) passView->Show(_season, _skin);
}

void SeasonEventScreen::OnSeasonEnd() {
  // The popups over this one close first, top first, so each gives the camera back in the order it took it.
  if (auto* view = _view.Get()) {
    if (auto* pass = view->GetSeasonPassView()) pass->HideIfVisible();
    if (auto* skip = view->GetSkipTierView()) skip->HideIfVisible();
  }
  Hide();
}

void SeasonEventScreen::Hide() {
  if (!IsVisible()) return;
  _clock.Stop();
  // Also lifts the touch block, which an unfinished scroll would leave on.
  StopScrollAnimation();
  if (auto* view = _view.Get()) {
    const auto& objects = view->ObjectsToDisable();
    const auto& previous = view->PreviousObjectsToDisableActive();
    // Only objects still inactive get their earlier state back; one that something else has
    // switched on meanwhile is left alone.
    for (size_t i = 0; i < objects.size() && i < previous.size(); ++i)
      if (objects[i] && !objects[i]->ActiveSelf()) objects[i]->SetActive(previous[i]);
  }
  PopupScreen::Hide();
}

void SeasonEventScreen::Dispose() {
  // First, so that no season event reaches a screen half taken down.
  for (auto& subscription : _subscriptions) subscription.Remove();
  _subscriptions.clear();
  _clock.Stop();
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->Dispose();
  _skipTierPanelTween.Kill();
  _skipTierPanelTween = {};
  _scrollTween.Kill();
  if (_tiersParent) GetEngine().Service<Tweens>().Kill(_tiersParent.Get());
  if (auto* bar = _skipTierPanel.Get()) {
    // Lets go of the tier panel before the panels are released below.
    bar->GetSnapToUIObject().SetTarget(nullptr);
    bar->Dispose();
  }
  if (auto* button = _seasonPassButton.Get()) button->Dispose();
  // The queue goes before the loads, so no new request starts after the running ones are
  // cancelled.
  _pacer.Clear();
  for (auto& load : _tierLoads)
    if (load && !load->Completed()) load->Cancel();
  _tierLoads.clear();
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (auto& tier : _tierPanels)
    if (auto* panel = tier.Get()) {
      // Each panel drops its own ties before its instance is handed back.
      panel->Dispose();
      helper.ReleaseInstance(&panel->GetObject());
    }
  _tierPanels.clear();
  if (auto* games = _eventGamesSlot ? _eventGamesSlot->GetComponent<EventGamesPanel>() : nullptr) games->Dispose();
  _panelsReady = false;
  // RequestTier, OnTierArrived and the refreshes test _season, so with it empty a late call does
  // nothing.
  _season.reset();
}

}  // namespace bw
