// Building the season's track, keeping its header current, and closing when the season ends.
#include "seasons/view/SeasonEventScreen.h"

#include <fmt/format.h>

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

BW_COMPONENT(SeasonEventScreen, "SeasonEventScreen");

namespace {
std::string FormatTime(double seconds) {
  return BigNumbersHelper::FormatAsTime(seconds > 0 ? seconds : 0, true, "{0:0.#}", "s", "m", "h", "d");
}
// The shortest text that reads back as the same number: 40, 12.5.
std::string General(double value) { return fmt::format("{}", value); }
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
  f("_skipTierButton", _skipTierButton);
  f("_nonUnlockedSeasonRewardTierTooltip", _nonUnlockedSeasonRewardTierTooltip);
  f("_seasonPassButton", _seasonPassButton);
  f("_seasonPassOwned", _seasonPassOwned);
  f("_eventGamesSlot", _eventGamesSlot);
  f("_tierPanelSpacing", _tierPanelSpacing);
  f.Action("ShowSkipTier", [this] { ShowSkipTier(); });
  f.Action("ShowCannotSkipTier", [this] { ShowCannotSkipTier(); });
  f.Action("ShowSeasonPass", [this] { ShowSeasonPass(); });
}

void SeasonEventScreen::Setup(SeasonEventView& view) { _view.Reset(&view); }

bool SeasonEventScreen::Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin) {
  // A second tap while the screen opens or closes must not build a second track.
  if (IsVisible() || !season || season->Ended()) return false;
  Dispose();
  _season = std::move(season);
  _skin = skin;
  auto& progress = _season->GetSeasonProgress();
  _subscriptions.push_back(progress.OnGainSeasonProgress.Subscribe(*this, [this](double) { RefreshProgress(); }));
  _subscriptions.push_back(progress.OnLevelUp.Subscribe(*this, [this] { RefreshProgress(); }));
  _subscriptions.push_back(progress.OnTiersMadeAvailable.Subscribe(*this, [this] { RefreshTiers(); }));
  auto& skip = _season->GetSkipTier();
  _subscriptions.push_back(skip.OnCanSkipTierChange.Subscribe(*this, [this] { RefreshSkip(); }));
  _subscriptions.push_back(skip.OnCurrentPriceChange.Subscribe(*this, [this] { RefreshSkip(); }));
  _subscriptions.push_back(_season->GetSeasonPass().OnObtain.Subscribe(*this, [this] {
    RefreshPass();
    for (auto& tier : _tierPanels)
      if (auto* panel = tier.Get())
        if (auto* premium = panel->GetPremiumSeasonRewardPanel()) premium->LockHideAnimation();
    RefreshTiers();
  }));
  _subscriptions.push_back(_season->OnEnd.Subscribe(*this, [this] { OnSeasonEnd(); }));
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->Setup(skip);
  RefreshProgress();
  RefreshSkip();
  RefreshPass();
  RefreshTimes();
  _clock = GetEngine().Service<Routines>().Every(
      *this, 0.1, [this] { RefreshTimes(); }, TimeKind::Real);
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
  _tierPanels.assign(tiers.size(), {});
  _tierLoads.assign(tiers.size(), {});
  _tiersArrived = 0;
  _panelsReady = false;
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < tiers.size(); ++i) {
    _tierLoads[i] = helper.Instantiate<SeasonRewardTierPanel>(
        *this, _skin.SeasonRewardTierPanel(), _tiersParent.Get(), [this, i](SeasonRewardTierPanel* panel) {
          if (!panel || !_season || i >= _season->SeasonRewardTiers().size()) return;
          panel->GetObject().SetName("Tier" + std::to_string(i));
          panel->Setup(*this, _season, *_season->SeasonRewardTiers()[i], static_cast<int>(i));
          _tierPanels[i].Reset(panel);
          if (++_tiersArrived == static_cast<int>(_tierPanels.size())) OnTiersArrived();
        });
  }
  if (tiers.empty()) OnTiersArrived();
}

void SeasonEventScreen::OnTiersArrived() {
  // Highest tier at the top, as a ladder the player climbs.
  float y = 0;
  for (size_t i = _tierPanels.size(); i-- > 0;) {
    auto* panel = _tierPanels[i].Get();
    if (!panel) continue;
    Object& object = panel->GetObject();
    object.SetAnchoredPosition({0, -y});
    y += object.Size().y + _tierPanelSpacing;
  }
  if (_tiersParent) _tiersParent->SetSizeDelta({_tiersParent->SizeDelta().x, y});
  _panelsReady = true;
  RefreshTiers();
  ScrollToCurrentTier();
}

void SeasonEventScreen::RefreshTiers() {
  if (!_season || !_panelsReady) return;
  const auto& tiers = _season->SeasonRewardTiers();
  for (size_t i = 0; i < tiers.size() && i < _tierPanels.size(); ++i) {
    auto* panel = _tierPanels[i].Get();
    if (!panel) continue;
    if (tiers[i]->Highlighted()) {
      panel->SetHighlighted();
    } else {
      panel->SetNotHighlighted();
    }
  }
  // The track has shown the player every tier reached so far.
  auto& progress = _season->GetSeasonProgress();
  if (progress.AvailableTiers() > progress.LastLevelFeedback())
    progress.SetLastLevelFeedback(progress.AvailableTiers());
  RefreshSkip();
}

void SeasonEventScreen::ScrollToCurrentTier() {
  if (!_season || !_scrollView || !_tiersParent) return;
  const int current = std::max(0, _season->GetSeasonProgress().AvailableTiers() - 1);
  if (current >= static_cast<int>(_tierPanels.size()) || !_tierPanels[static_cast<size_t>(current)]) return;
  Object* viewport = _tiersParent->Parent();
  const float viewportHeight = viewport ? viewport->Size().y : 0;
  const float contentHeight = _tiersParent->Size().y;
  const auto& tier = _tierPanels[static_cast<size_t>(current)]->GetObject();
  const float target = -tier.AnchoredPosition().y - viewportHeight / 2 + tier.Size().y / 2;
  const float y = std::clamp(target, 0.f, std::max(0.f, contentHeight - viewportHeight));
  _tiersParent->SetAnchoredPosition({_tiersParent->AnchoredPosition().x, y});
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
    const float share =
        max ? 1.f : std::clamp(static_cast<float>(cost > 0 ? progress.NotUsedExperience() / cost : 0), 0.f, 1.f);
    _progressFill->SetAnchors(_progressFill->RectSettings().anchorMin,
                              {share, _progressFill->RectSettings().anchorMax.y});
  }
}

void SeasonEventScreen::RefreshSkip() {
  if (!_season || !_skipTierButton) return;
  auto& skip = _season->GetSkipTier();
  const bool done = _season->GetSeasonProgress().MaxLevel();
  _skipTierButton->GetObject().SetActive(!done);
  _skipTierButton->SetEnabled(skip.CanSkipTier());
}

void SeasonEventScreen::RefreshPass() {
  const bool owned = _season && _season->GetSeasonPass().Obtained();
  if (_seasonPassButton) _seasonPassButton->SetActive(!owned);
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

void SeasonEventScreen::ShowSkipTier() {
  if (!IsFullyVisible() || !_season || _season->Ended()) return;
  auto* view = _view.Get();
  if (auto* skipView = view ? view->GetSkipTierView() : nullptr) skipView->Show(_season);
}

void SeasonEventScreen::ShowCannotSkipTier() {
  if (!_season) return;
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->ShowForLimitedTime();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayWarningSfx();
}

void SeasonEventScreen::ShowSeasonPass() {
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
  if (auto* view = _view.Get()) {
    const auto& objects = view->ObjectsToDisable();
    const auto& previous = view->PreviousObjectsToDisableActive();
    for (size_t i = 0; i < objects.size() && i < previous.size(); ++i)
      if (objects[i] && !objects[i]->ActiveSelf()) objects[i]->SetActive(previous[i]);
  }
  PopupScreen::Hide();
}

void SeasonEventScreen::Dispose() {
  for (auto& subscription : _subscriptions) subscription.Remove();
  _subscriptions.clear();
  _clock.Stop();
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->Dispose();
  for (auto& load : _tierLoads)
    if (load && !load->Completed()) load->Cancel();
  _tierLoads.clear();
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (auto& tier : _tierPanels)
    if (auto* panel = tier.Get()) {
      panel->Dispose();
      helper.ReleaseInstance(&panel->GetObject());
    }
  _tierPanels.clear();
  if (auto* games = _eventGamesSlot ? _eventGamesSlot->GetComponent<EventGamesPanel>() : nullptr) games->Dispose();
  _panelsReady = false;
  _season.reset();
}

}  // namespace bw
