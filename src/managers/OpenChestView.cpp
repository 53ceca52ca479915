// The chest opening's sequence: set-up and queue, the drop, each card with its token count, the empty chest, the
// summary, the close; and its view, which opens it for the assignment screen, the reward popup and the shop.
#include "managers/OpenChestView.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"
#include "managers/Chest.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerLevelUpView.h"
#include "managers/ManagerPanel.h"
#include "managers/RewardTokenPanel.h"
#include "managers/TokenPackReward.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

// Plays the opening of chests one after another as a chain of tweens whose completion callbacks
// start the next step. The view passes rewards to the screen, which queues one chest per reward;
// TakeNextChest gets the chest and lists its cards, the chest drops, taps lead through the cards,
// and a summary follows. A further tap moves to the next queued chest or closes the screen. The
// running step is held in _chestTween, which a tap completes early. Rewards are expected to be
// taken already, since card progress is worked out backwards from the manager's present total.
BW_COMPONENT(OpenChestScreen, "OpenChestScreen");
BW_COMPONENT(OpenChestView, "OpenChestView");

namespace {
// Where the chest waits above the screen, lands, rests while the summary shows, and leaves to, on a canvas 1920
// high; a taller one stretches them (Heights).
constexpr float kChestAbove = 3000, kChestLanded = 0, kChestEmptied = 800, kChestGone = 2500;
// Where a card settles, above the chest.
constexpr float kCardShown = -840;
constexpr float kAuthoredHeight = 1920;
// A flash ease that does not flash is a quad.
constexpr Ease kInFlash = Ease::InQuad, kOutFlash = Ease::OutQuad;

void SetAnchoredY(Object& object, float y) { object.SetAnchoredPosition({object.AnchoredPosition().x, y}); }
GameAudioController* Sounds(Engine& engine) { return GameAudioController::Instance(engine); }
}  // namespace

void OpenChestScreen::Describe(Fields& f) {
  f.Required("_background", _background);
  f.Required("_foreground", _foreground);
  f.Required("_pattern", _pattern);
  f.Required("_panel", _panel);
  f.Required("_nextTrigger", _nextTrigger);
  f.Required("_tapToContinueText", _tapToContinueText);
  f.Required("_chestContainer", _chestContainer);
  f.Required("_shadowTransform", _shadowTransform);
  f.Required("_shadowImage", _shadowImage);
  f.Required("_managerPanel", _managerPanel);
  f.Required("_rewardOverlay", _rewardOverlay);
  f.Required("rewardParticles", rewardParticles);
  f.Required("_rewardCounterPanel", _rewardCounterPanel);
  f.Required("_rewardCounterText", _rewardCounterText);
  f.Required("_rewardResumePanel", _rewardResumePanel);
  f.Required("_rewardResumeContainer", _rewardResumeContainer);
  f("_tokenPanelPrefix", _tokenPanelPrefix);
  f.Action("Next", [this] { Next(); });
}

// --- set-up

void OpenChestScreen::Queue(ManagerContentPack& pack, std::vector<std::shared_ptr<IRewardController>>& rewards) {
  // Each reward becomes a chest of its own under the pack's key; null ones are skipped, and the
  // pointers are moved out of the caller's vector.
  for (auto& reward : rewards)
    if (reward) contentPackRewardsToShow.push_back({pack.ViewKey(), std::move(reward)});
}

bool OpenChestScreen::Show(ManagerContentPack& pack, std::vector<std::shared_ptr<IRewardController>> rewards) {
  // While the screen is open, more rewards only join the queue, and Next reaches them after the
  // summary. False means that no new opening began, which also holds for an empty list.
  if (_isVisible) {
    Queue(pack, rewards);
    return false;
  }
  contentPackRewardsToShow.clear();
  Queue(pack, rewards);
  if (contentPackRewardsToShow.empty()) return false;
  TakeNextChest();
  return Show();
}

void OpenChestScreen::TakeNextChest() {
  _current = std::move(contentPackRewardsToShow.front());
  contentPackRewardsToShow.pop_front();
  // A chest with the same key is reused, as is one still on its way; a load is started only for
  // another key or when there is neither.
  if (_current.viewKey != _chestKey || (!_chest && !_chestLoad)) {
    // Another pack's chest replaces this one; the old object goes at once, so none is left behind.
    auto& assets = GetEngine().Service<AssetsHelper>();
    if (_chestLoad && !_chestLoad->Completed()) _chestLoad->Cancel();
    if (auto* old = _chest.Get()) assets.ReleaseInstance(&old->GetObject());
    _chest.Reset();
    _chestKey = _current.viewKey;
    _chestLoad = assets.Instantiate<Chest>(*this, _chestKey, _chestContainer.Get(), [this](Chest* chest) {
      _chestLoad.reset();
      _chest.Reset(chest);
      if (!chest) return;
      ChestFirstState();
      // Chest and screen may be ready in either order. If the screen was waiting, the drop starts
      // here; if not, WaitForChest finds the chest later and starts it.
      if (_waitingForChest) {
        _waitingForChest = false;
        DropChest();
      }
    });
    if (_chestLoad)
      _chestLoad->OnComplete.Subscribe(*this, [this](AssetLoadOperation& load) {
        if (load.Succeed() || load.Cancelled()) return;
        // Without its chest the cards are still dealt, so the opening never stalls.
        _chestLoad.reset();
        if (_waitingForChest) {
          _waitingForChest = false;
          ChestLanded();
        }
      });
  }
  SetCurrentCards();
}

void OpenChestScreen::SetCurrentCards() {
  _currentRewardIndex = 0;
  _nextChestOnNext = false;
  _tokens.clear();
  IRewardController* reward = _current.reward.get();
  if (auto* fixed = dynamic_cast<ManagerTokensRewardController*>(reward)) {
    // Copied from the controller, not from the authored reward, so amounts changed by Multiply are
    // the ones shown.
    _tokens = fixed->RewardAmounts;
  } else if (auto* pack = dynamic_cast<TokenPackRewardController*>(reward)) {
    for (auto& pair : pack->ManagerTokensRewardAmountControllers()) _tokens.push_back(pair.GetModel());
  }
  // Other kinds bring no cards: their chest opens empty.
  UpdateRewardCounterPanel(_tokens.size());
}

// Puts the chest closed and unscaled above the screen. It runs both on the chest's arrival and at
// each show, so a reused chest starts afresh too.
void OpenChestScreen::ChestFirstState() {
  auto* chest = _chest.Get();
  if (!chest) return;
  SetAnchoredY(chest->GetObject(), Heights(kChestAbove));
  chest->GetObject().SetLocalScale({1, 1});
  chest->Close();
}

float OpenChestScreen::Heights(float y) const {
  // A phone taller than the reference spreads the stage out; a wider one keeps the authored height.
  const float height = GetObject().IsRect() ? GetObject().Size().y : kAuthoredHeight;
  // At a height of 2400 the factor is 1.25, so 3000 becomes 3750 and -840 becomes -1050; at 1600
  // the value stays as it is.
  return height > kAuthoredHeight ? y * height / kAuthoredHeight : y;
}

void OpenChestScreen::UpdateRewardCounterPanel(size_t n) {
  if (n > 0) {
    _rewardCounterText->SetText(fmt::format("{}+", n));
    _rewardCounterPanel->SetActive(true);
    return;
  }
  // The badge shrinks before it is switched off. The handle covers the case of its object being
  // gone when the tween ends.
  Handle<Object> badge(_rewardCounterPanel.Get());
  GetEngine().Service<Tweens>().Scale(*_rewardCounterPanel, 0.f, 0.1f).OnComplete([badge] {
    if (badge) badge->SetActive(false);
  });
}

// --- opening

bool OpenChestScreen::Show() {
  if (_isVisible) return false;
  if (auto* audio = Sounds(GetEngine())) audio->PlayClickSfx();
  // Must be read before the panel is scaled to zero below: the cards grow back to this size.
  _panelEndScale = _panel->LocalScale();
  _nextTrigger->SetInteractable(false);
  HideTapHint();
  _shadowTransform->SetLocalScale({0, 0});
  _shadowImage->SetAlpha(0);
  _panel->SetLocalScale({0, 0});
  _panel->SetActive(false);
  rewardParticles->Stop(true);
  _rewardOverlay->SetAlpha(1);
  _rewardOverlay->GetObject().SetActive(true);
  _rewardCounterPanel->SetLocalScale({0, 0});
  _rewardResumePanel->SetActive(false);
  _chestContainer->SetActive(true);
  PlayShow([this] { WaitForChest(); });
  OnShow.Raise();
  return true;
}

void OpenChestScreen::SetBackdropActive(bool active) {
  for (Graphic* layer : {_background.Get(), _foreground.Get(), _pattern.Get()})
    if (layer) layer->GetObject().SetActive(active);
}

// Resets the stage for one chest, both for a fresh opening and for the next chest in the queue.
// The continuation runs last, because it may start the drop at once, and the drop relies on the
// chest waiting above and the shadow being gone.
void OpenChestScreen::PlayShow(std::function<void()> then) {
  _isVisible = true;
  _panel->SetLocalScale({0, 0});
  _currentPanelVisible = false;
  ChestFirstState();
  _shadowTransform->SetLocalScale({0, 0});
  _shadowImage->SetAlpha(0);
  HideTapHint();
  _rewardResumePanel->SetActive(false);
  SetBackdropActive(true);
  _nextTrigger->SetInteractable(true);
  SetFullyVisible(true);
  then();
}

void OpenChestScreen::WaitForChest() {
  // Cleared for every chest, since Next takes a tap as a card step only once ChestLanded has set
  // this again.
  _chestOpened = false;
  if (_chest) {
    _waitingForChest = false;
    DropChest();
    return;
  }
  _waitingForChest = true;  // the chest's arrival drops it
}

void OpenChestScreen::DropChest() {
  auto* chest = _chest.Get();
  if (!chest) return;
  auto& tweens = GetEngine().Service<Tweens>();
  Object& object = chest->GetObject();
  // Stretched for the fall. The fall takes 0.4, the squash 0.15 and the settling 0.1, so
  // ChestLanded follows at 0.65.
  object.SetLocalScale({0.8f, 1.5f});
  auto& sequence = tweens.NewSequence(*this);
  sequence.Append(tweens.AnchorMove(object, {object.AnchoredPosition().x, kChestLanded}, 0.4f).SetEase(kInFlash));
  sequence.Join(tweens.Scale(*_shadowTransform, 1.f, 0.4f).SetEase(kInFlash));
  sequence.Join(tweens.Fade(*_shadowImage, 1.f, 0.4f).SetEase(kInFlash));
  sequence.Join(tweens.Scale(*_rewardCounterPanel, 1.f, 0.1f).SetEase(Ease::InQuad));
  sequence.Append(tweens.Scale(object, {1.25f, 0.75f}, 0.15f).SetEase(kOutFlash));
  sequence.Append(tweens.Scale(object, {1.2f, 0.8f}, 0.1f).SetEase(Ease::InQuad));
  // 0.4 of fall plus 0.15 of squash: the sound comes at the squash's end.
  sequence.InsertCallback(0.55f, [this] {
    if (auto* audio = Sounds(GetEngine())) audio->PlayChestDropSfx();
  });
  sequence.OnComplete([this] { ChestLanded(); });
  _chestTween = sequence;
}

void OpenChestScreen::ChestLanded() {
  // Let go before the next step, which stores its own sequence in _chestTween; a later reset would
  // lose that one.
  _chestTween.Reset();
  // There may be no chest here: a failed load comes straight to this method.
  if (auto* opened = _chest.Get()) opened->Open();
  _chestOpened = true;
  if (!_tokens.empty()) {
    ShowCurrentReward();
  } else {
    EmptyChest();
  }
}

// --- one card

GeneratorManagerController* OpenChestScreen::ManagerOf(const ManagerTokensRewardAmount& card) const {
  auto* view = _context.Get();
  auto* module = view ? view->GetGeneratorManagersModule() : nullptr;
  auto* managers = module ? module->Controller() : nullptr;
  return managers && card.Manager() ? managers->GetManager(card.Manager()) : nullptr;
}

int OpenChestScreen::QueuedTokensOf(const GeneratorManagerController& manager) const {
  // The manager's total already holds every card of this opening: those still to come are taken out too.
  int tokens = 0;
  // Starts after the current card, whose amount the caller subtracts itself.
  for (size_t i = static_cast<size_t>(_currentRewardIndex) + 1; i < _tokens.size(); ++i)
    if (ManagerOf(_tokens[i]) == &manager) tokens += _tokens[i].Amount();
  for (auto& chest : contentPackRewardsToShow) {
    if (auto* fixed = dynamic_cast<ManagerTokensRewardController*>(chest.reward.get())) {
      for (auto& card : fixed->RewardAmounts)
        if (ManagerOf(card) == &manager) tokens += card.Amount();
    } else if (auto* pack = dynamic_cast<TokenPackRewardController*>(chest.reward.get())) {
      for (auto& pair : pack->ManagerTokensRewardAmountControllers())
        if (pair.Manager() == &manager) tokens += pair.Amount();
    }
  }
  return tokens;
}

void OpenChestScreen::ShowCurrentReward() {
  auto* chest = _chest.Get();
  // The index must be within the list; ChestLanded and Next both check that before they call.
  const auto& card = _tokens.at(static_cast<size_t>(_currentRewardIndex));
  GeneratorManagerController* manager = ManagerOf(card);
  if (!manager || !_panel || !_managerPanel) {
    // A card of a manager this restaurant does not have shows nothing; the tap moves on.
    ShowTapHint();
    return;
  }
  const int amount = card.Amount();
  // Works back to the total before this card: with 30 tokens now, 5 on this card and 10 still to
  // come, the count starts from 15.
  const double before = manager->TokenAmount() - amount - QueuedTokensOf(*manager);
  // The tokens may be enough for a higher level than the manager has been raised to, so the level
  // shown is capped at the current one.
  const int level = std::clamp(manager->GetRealLevelFromTokenAmount(before), 0, manager->CurrentLevel());
  const double progress = manager->GetLevelTokenProgress(level, before);

  rewardParticles->Stop(true);
  _managerPanel->Setup(*manager);
  // Setup comes first, then the figures from before the card, from which DOTokensValue counts up.
  _managerPanel->SetLevel(level);
  _managerPanel->SetProgress(progress, level);
  _panel->SetLocalScale({0, 0});
  _panel->SetActive(true);
  HideTapHint();

  auto& tweens = GetEngine().Service<Tweens>();
  // The cards left after this one: of 5 cards, the second, at index 1, leaves 3.
  const size_t after = _tokens.size() - static_cast<size_t>(_currentRewardIndex) - 1;
  const std::string rarity = manager->Model().Rarity() ? manager->Model().Rarity()->Key() : std::string();
  auto& sequence = tweens.NewSequence(*this);
  if (chest) {
    sequence.Append(tweens.Scale(chest->GetObject(), {1.2f, 0.8f}, 0.15f).SetEase(kOutFlash));
    sequence.Append(tweens.Scale(chest->GetObject(), {0.8f, 1.2f}, 0.15f));
  }
  sequence.AppendCallback([this, rarity, after] {
    if (auto* audio = Sounds(GetEngine()))
      audio->PlayCardSfx(rarity, [self = Handle<OpenChestScreen>(this)](AudioClip* clip) {
        // Clips are kept for release in OnDestroy; the handle is tested because the clip may come
        // after the screen has gone.
        if (self && clip) self->_cardsSfx.push_back(clip);
      });
    if (auto* opened = _chest.Get()) _panel->SetPosition(opened->RewardPosition());
    _rewardOverlay->SetAlpha(1);
    UpdateRewardCounterPanel(after);
    _panel->SetLocalScale(_panelEndScale * 0.6f);
  });
  sequence.Append(tweens.Scale(*_panel, _panelEndScale, 0.3f).SetEase(Ease::OutBack));
  if (chest) sequence.Join(tweens.Scale(chest->GetObject(), 1.f, 0.3f).SetEase(Ease::OutBack));
  sequence.Join(tweens.AnchorMove(*_panel, {0, Heights(kCardShown)}, 0.3f).SetEase(Ease::OutBack));
  // The overlay's 0.6 outlasts the 0.3 moves, so the particles and the token count wait for it.
  sequence.Join(tweens.Fade(*_rewardOverlay, 0.f, 0.6f).SetEase(Ease::OutBack));
  sequence.AppendCallback([this] {
    rewardParticles->Play();
    _currentPanelVisible = true;
  });
  sequence.Append(DOTokensValue(progress, level, amount, *manager, 1.f));
  sequence.SetEase(kOutFlash);
  sequence.OnComplete([this] {
    _chestTween.Reset();
    ShowTapHint();
  });
  _chestTween = sequence;
}

Tween& OpenChestScreen::DOTokensValue(double progress, int level, int amount, GeneratorManagerController& manager,
                                      float duration) {
  struct Count {
    int shownLevel;
    double q = 0;
    bool celebrated = false;
  };
  // Shared because the tween's callback outlives this call and changes the count from one update
  // to the next.
  auto count = std::make_shared<Count>(Count{level});
  const int p = static_cast<int>(progress);
  Handle<GeneratorManagerController> handle(&manager);
  // Counts from 0 to the card's amount and adds it to the progress before the card. A tap that
  // completes the tween jumps to the end, so the unlock is tested as level 1 or above and not as
  // an exact token count.
  auto& tween = GetEngine().Service<Tweens>().Float(
      *this, 0.f, static_cast<float>(amount), duration, [this, count, p, level, handle](float value) {
        auto* m = handle.Get();
        auto* card = _managerPanel.Get();
        if (!m || !card) return;
        const int v = static_cast<int>(value);
        // The unlock is the one level-up a chest makes by itself: celebrate it as the bar crosses it.
        if (!count->celebrated && level == 0 && m->Unlocked() && m->GetRealLevelFromTokenAmount(v + p) >= 1) {
          // Set before the celebration opens, so later updates of the same count do not repeat it.
          count->celebrated = true;
          if (auto* view = _context.Get())
            if (auto* levelUp = view->GetManagerLevelUpView()) {
              // The count of cards left would show through the celebration's dim below its window: it waits too.
              const bool counting = _rewardCounterPanel->ActiveSelf();
              _rewardCounterPanel->SetActive(false);
              // The subscription doubles as the sign that a celebration is open, which ShowTapHint
              // checks; it is made before Show so that the close cannot be missed.
              _celebration = levelUp->OnHide.Subscribe(*this, [this, counting] {
                _celebration.Remove();
                if (_hintDue) _tapToContinueText->SetActive(true);
                // The badge returns only if cards remain: at index 1 of 3 it does, at index 2 it
                // stays hidden.
                if (counting && _currentRewardIndex + 1 < static_cast<int>(_tokens.size()))
                  _rewardCounterPanel->SetActive(true);
              });
              levelUp->Show(*m, 1);
            }
          count->shownLevel = 1;
          // From here the bar measures level 1, so the cost of unlocking is taken off. With 4
          // tokens before, a card of 8 and an unlock at a cost of 10, the bar climbs towards 10,
          // restarts at 0 and ends at 2.
          count->q = m->GetLevelTokenCost(0);
          card->SetLevel(1);
        }
        card->SetProgress(v + p - count->q, count->shownLevel);
      });
  tween.SetEase(Ease::Linear);
  return tween;
}

void OpenChestScreen::ShowTapHint() {
  // The celebration over the card says "tap to continue" itself: the chest's line waits until it has closed.
  _hintDue = true;
  if (!_celebration.Active()) _tapToContinueText->SetActive(true);
}

void OpenChestScreen::HideTapHint() {
  _hintDue = false;
  _tapToContinueText->SetActive(false);
}

// --- the empty chest and the summary

void OpenChestScreen::EmptyChest() {
  auto* chest = _chest.Get();
  rewardParticles->Stop();
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  if (chest) {
    tweens.Scale(chest->GetObject(), 1.f, 0.15f).SetEase(Ease::InQuad);
    chest->Empty();
  }
  sequence.Append(tweens.Scale(*_panel, 0.f, 0.3f));
  if (chest)
    sequence.Join(
        tweens.AnchorMove(chest->GetObject(), {chest->GetObject().AnchoredPosition().x, Heights(kChestEmptied)}, 0.5f));
  sequence.Join(tweens.Scale(*_shadowTransform, 0.5f, 0.4f).SetEase(Ease::InQuad));
  sequence.Join(tweens.Fade(*_shadowImage, 0.5f, 0.4f).SetEase(Ease::InQuad));
  sequence.OnComplete([this] { SetRewardResume(); });
  _chestTween = sequence;
}

void OpenChestScreen::SetRewardResume() {
  _chestTween.Reset();
  _panel->SetActive(false);
  _rewardResumePanel->SetLocalScale({1, 1});
  _rewardResumePanel->SetActive(true);
  if (auto* audio = Sounds(GetEngine())) audio->PlayCardResumeSfx();
  // From here a tap means the next chest or the close, and Back may work too.
  _nextChestOnNext = true;
  // Numbers this summary, so callbacks that arrive late from an earlier one can tell they are
  // stale.
  const int summary = ++_summary;
  const size_t n = _tokens.size();
  auto remaining = std::make_shared<size_t>(n);
  auto panelDone = [this, summary, remaining, n] {
    // Only the call that brings the counter to zero goes on: with 3 panels, the third. The zero
    // test comes before the decrement because the counter is unsigned and would wrap on an extra
    // call.
    if (summary != _summary || *remaining == 0 || --*remaining > 0) return;
    _instantiatingResumePanels = false;
    for (size_t i = 0; i < _rewardTokenPanels.size(); ++i)
      if (auto* panel = _rewardTokenPanels[i].panel.Get()) {
        // Loads can finish in any order; the sibling index puts the panels back in card order as
        // they appear together.
        panel->GetObject().SetSiblingIndex(i);
        panel->GetObject().SetActive(i < n);
      }
  };
  // With no cards nothing would ever call panelDone, so the flag that holds back taps is not
  // raised.
  _instantiatingResumePanels = n > 0;
  if (_rewardTokenPanels.size() < n) _rewardTokenPanels.resize(n);
  auto& assets = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < n; ++i) {
    const ManagerTokensRewardAmount card = _tokens[i];
    auto* model = card.Manager();
    const std::string rarity = model && model->Rarity() ? model->Rarity()->Key() : std::string();
    KeptPanel& kept = _rewardTokenPanels[i];
    if (auto* panel = kept.panel.Get(); panel && kept.rarity == rarity) {
      // Same rarity, same frame: the panel is set up anew and lets its old portrait go.
      panel->GetObject().SetActive(false);
      panel->Setup(card, panelDone);
      continue;
    }
    // The rarity is part of the panel's asset name, so another rarity needs another panel and the
    // old one is released.
    if (auto* panel = kept.panel.Get()) assets.ReleaseInstance(&panel->GetObject());
    kept = {Handle<RewardTokenPanel>(), rarity};
    auto arrived = [this, i, card, summary, panelDone](RewardTokenPanel* panel) {
      if (!panel) return;
      // A panel that arrives for an earlier summary has no place in this one and is released.
      if (summary != _summary || i >= _rewardTokenPanels.size()) {
        GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel->GetObject());
        return;
      }
      _rewardTokenPanels[i].panel.Reset(panel);
      panel->GetObject().SetActive(false);
      panel->Setup(card, panelDone);
    };
    auto load =
        assets.Instantiate<RewardTokenPanel>(*this, _tokenPanelPrefix + rarity, _rewardResumeContainer.Get(), arrived);
    // A panel that cannot be made is counted as done, so the summary still completes.
    if (load)
      load->OnComplete.Subscribe(*this, [panelDone](AssetLoadOperation& made) {
        if (!made.Succeed() && !made.Cancelled()) panelDone();
      });
  }
  // Panels kept from a longer summary are hidden, not released: after 5 cards, a summary of 3
  // hides those at 3 and 4.
  for (size_t i = n; i < _rewardTokenPanels.size(); ++i)
    if (auto* panel = _rewardTokenPanels[i].panel.Get()) panel->GetObject().SetActive(false);
}

std::vector<RewardTokenPanel*> OpenChestScreen::SummaryPanels() const {
  // Kept panels that are switched off are left out, so the list is empty while a summary is still
  // being made.
  std::vector<RewardTokenPanel*> shown;
  for (auto& kept : _rewardTokenPanels)
    if (auto* panel = kept.panel.Get(); panel && panel->GetObject().ActiveSelf()) shown.push_back(panel);
  return shown;
}

// --- taps, back and close

void OpenChestScreen::Next() {
  // A tap is dropped when the screen is closed, while summary panels are being made, or while the
  // chest is awaited: there is no finished step to go on from.
  if (!_isVisible || _instantiatingResumePanels || _waitingForChest) return;
  if (_chestTween || !_chestOpened) {
    // The first tap completes what moves; the completion itself may start the next step.
    auto running = _chestTween;
    // Order matters: completing the tween can start the next step, which stores its own sequence
    // in _chestTween, so the old handle is copied aside and the field cleared first.
    _chestTween.Reset();
    running.Kill(true);
    return;
  }
  if (_nextChestOnNext) {
    if (contentPackRewardsToShow.empty()) {
      Hide();
      return;
    }
    // Show would refuse here, as the screen is already visible, so the next chest goes through
    // PlayShow directly and skips the first-time set-up.
    TakeNextChest();
    PlayShow([this] { WaitForChest(); });
    return;
  }
  ++_currentRewardIndex;
  if (static_cast<size_t>(_currentRewardIndex) < _tokens.size()) {
    ShowCurrentReward();
  } else {
    EmptyChest();
  }
}

bool OpenChestScreen::Back() {
  // Back closes only at the last chest's summary once its panels are ready; earlier it would cut
  // off cards not yet shown.
  if (!_nextChestOnNext || _instantiatingResumePanels || !contentPackRewardsToShow.empty()) return false;
  return ScreenBehaviour::Back();
}

void OpenChestScreen::Hide() {
  if (!_isVisible) return;
  // Cleared first, so taps and a second Hide during the fade do nothing.
  _isVisible = false;
  _nextTrigger->SetInteractable(false);
  HideTapHint();
  SetFullyVisible(false);
  if (auto* audio = Sounds(GetEngine())) audio->PlayPopupCloseSfx();
  ContextHideStart();
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  for (Graphic* layer : {_background.Get(), _foreground.Get(), _pattern.Get()})
    if (layer) sequence.Join(tweens.Fade(*layer, 0.f, 0.2f));
  sequence.Join(tweens.Fade(*_shadowImage, 0.f, 0.15f).SetEase(Ease::OutBack));
  sequence.Join(tweens.Scale(*_shadowTransform, 0.f, 0.15f).SetEase(Ease::OutBack));
  if (auto* chest = _chest.Get())
    sequence.Join(
        tweens.AnchorMove(chest->GetObject(), {chest->GetObject().AnchoredPosition().x, Heights(kChestGone)}, 0.2f));
  sequence.Join(tweens.Scale(*_rewardResumePanel, 0.f, 0.2f).SetEase(Ease::OutBack));
  sequence.OnComplete([this] {
    SetBackdropActive(false);
    _rewardResumePanel->SetActive(false);
    // The release comes first; the notice after it, as the instance is only destroyed at the frame's end.
    ContextHideEnd();
    OnHide.Raise();
  });
  _chestTween = sequence;
}

void OpenChestScreen::OnDestroy() {
  // What still moves stops where it is: its completion would start steps on a screen that is going.
  _chestTween.Kill(false);
  auto& assets = GetEngine().Service<AssetsHelper>();
  if (_chestLoad && !_chestLoad->Completed()) _chestLoad->Cancel();
  if (auto* chest = _chest.Get()) assets.ReleaseInstance(&chest->GetObject());
  for (AudioClip* clip : _cardsSfx) assets.ReleaseObject(clip);
  _cardsSfx.clear();
}

// --- the view

void OpenChestView::Describe(Fields& f) {
  View<OpenChestScreen>::Describe(f);
  f.Required("_generatorManagersModule", _generatorManagersModule);
  f.Required("_managerLevelUpView", _managerLevelUpView);
}

void OpenChestView::Start() {
  _stepAside.Watch(*this, [this]() -> Object* { return Screen() ? &Screen()->GetObject() : nullptr; });
}

void OpenChestView::InitializeScreen(OpenChestScreen& screen) {
  View<OpenChestScreen>::InitializeScreen(screen);
  screen.Setup(*this);
  _stepAside.Apply(screen.GetObject());
}

void OpenChestView::Show(ManagerContentPack& pack, std::vector<std::shared_ptr<IRewardController>> rewards,
                         std::function<void()> onHide) {
  // The pack is held by handle because the screen may be created later than this call.
  Handle<ManagerContentPack> handle(&pack);
  ExecuteWhenScreenIsCreate([this, handle, rewards = std::move(rewards), onHide = std::move(onHide)]() mutable {
    auto* screen = Screen();
    // onHide is called even when nothing can open, so a caller waiting on it still goes on.
    if (!screen || !handle) {
      if (onHide) onHide();
      return;
    }
    // Read before Show, whose false has two meanings: with the screen visible the rewards were
    // queued and the callback waits for the close, otherwise there was nothing to open.
    const bool queued = screen->IsVisible();
    const bool shown = screen->Show(*handle.Get(), std::move(rewards));
    if (!shown && !queued) {
      // Nothing to open: the caller goes on at once.
      if (onHide) onHide();
      return;
    }
    if (onHide) _onHideOnce.push_back(std::move(onHide));
    if (shown) OnScreenShown(ViewManager::EScreen::OpenChest);
  });
}

void OpenChestView::OpenChests(ManagerContentPack& pack, std::vector<std::unique_ptr<IRewardController>> rewards,
                               std::function<void()> onHide) {
  std::vector<std::shared_ptr<IRewardController>> shared;
  // Shared pointers keep the deferred lambda in Show copyable, which unique ones would not.
  for (auto& reward : rewards) shared.emplace_back(std::move(reward));
  Show(pack, std::move(shared), std::move(onHide));
}

void OpenChestView::HideEnd() {
  View<OpenChestScreen>::HideEnd();
  // Moved to a local first: a callback may open chests again and add to _onHideOnce, which must
  // not change while it is walked. The new entry then waits for its own close.
  auto callbacks = std::move(_onHideOnce);
  _onHideOnce.clear();
  for (auto& callback : callbacks) Guarded("OpenChestView.OnHide", callback);
}

}  // namespace bw
