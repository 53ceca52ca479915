// The shared reward popup.
#include "presentation/reward/RewardView.h"

#include <algorithm>

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tween.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/reward/RewardPanel.h"
#include "presentation/tooltip/Header.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/rewards/MultipleRewards.h"

namespace bw {

// Shows claimed rewards in one popup, a part at a time, then plays what each part gives as
// feedback. The view decides what can be shown and queues further rewards while one is open; the
// screen flattens a reward into parts and steps through them with Next. After the last claim it
// lets touches through and runs the feedback chain, where each step calls the next, until the
// chain hides the popup. The end of hiding frees the view to open the next queued reward.
BW_COMPONENT(RewardScreen, "RewardScreen");
BW_COMPONENT(RewardView, "RewardView");

namespace {
CurrencyRewardController* AsCurrency(IRewardController* reward) {
  // Gives null for another type of reward and for a null pointer, so callers can use it as a test.
  return dynamic_cast<CurrencyRewardController*>(reward);
}

// Leaf parts in order: nested multiples opened, selections taken.
void Flatten(IRewardController* reward, std::vector<IRewardController*>& out) {
  if (auto* multiple = dynamic_cast<MultipleRewardsController*>(reward)) {
    for (auto& part : multiple->RewardControllers()) Flatten(part.get(), out);
    return;
  }
  // A selection with nothing chosen resolves to null and adds no part.
  if (IRewardController* presented = RewardView::Presented(reward)) out.push_back(presented);
}
}  // namespace

// --- the view

void RewardView::Describe(Fields& fields) {
  View::Describe(fields);
  fields("_canvas", _canvas);
  fields("_header", _header);
}

// Follows a selection inside a selection down to the chosen reward. Null passes through as null.
IRewardController* RewardView::Presented(IRewardController* reward) {
  if (auto* selective = dynamic_cast<SelectiveRewardController*>(reward))
    return Presented(selective->SelectedRewardController());
  return reward;
}

// The first kind that accepts the reward wins, so the order of _kinds matters when two could take
// it.
IRewardKind* RewardView::KindOf(IRewardController& reward) const {
  for (auto& kind : _kinds)
    if (kind->Accepts(reward)) return kind.get();
  return nullptr;
}

bool RewardView::CanShowReward(IRewardController* reward) const {
  if (!reward) return false;
  if (auto* multiple = dynamic_cast<MultipleRewardsController*>(reward)) {
    // One showable part is enough to open the popup; the screen leaves out the others. Each part's
    // selection is resolved before the question is asked.
    for (auto& part : multiple->RewardControllers())
      if (CanShowReward(Presented(part.get()))) return true;
    return false;
  }
  // A selection handed in directly is refused; callers resolve it with Presented first.
  if (dynamic_cast<SelectiveRewardController*>(reward)) return false;
  return AsCurrency(reward) || KindOf(*reward);
}

// True means shown or queued, not yet visible. False means nothing here can draw the reward, and
// the caller has to carry on without the popup.
bool RewardView::Show(std::shared_ptr<IRewardController> reward, bool movementLockedOnHide) {
  if (!CanShowReward(reward.get())) {
    _movementLockedOnHide = movementLockedOnHide;
    return false;
  }
  if (_busy) {
    // One reward at a time: a second claim waits, so its amount still reaches the counter.
    _queued.emplace_back(std::move(reward), movementLockedOnHide);
    return true;
  }
  Open(std::move(reward), movementLockedOnHide);
  return true;
}

void RewardView::Open(std::shared_ptr<IRewardController> reward, bool movementLockedOnHide) {
  // Set before the screen is asked for, since its creation may finish later and a second claim in
  // between must queue.
  _busy = true;
  _movementLockedOnHide = movementLockedOnHide;
  ExecuteWhenScreenIsCreate([this, reward] {
    if (Screen() && Screen()->Show(reward)) OnScreenShown(ViewManager::EScreen::Reward);
  });
}

void RewardView::Start() {
  // The screen is looked up at each call, because it may not exist yet when the view starts.
  _stepAside.Watch(*this, [this]() -> Object* { return Screen() ? &Screen()->GetObject() : nullptr; });
}

void RewardView::InitializeScreen(RewardScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
  SetSendHideEnd(false);
  _stepAside.Apply(screen.GetObject());
}

void RewardView::HideEnd() {
  // Popups beneath hold the camera themselves; the flag of the caller asks for nothing more.
  (void)_movementLockedOnHide;
  View::HideEnd();
  // Cleared before the queue is looked at; Open sets it again for the next reward, and claims come
  // out in the order they went in.
  _busy = false;
  if (!_queued.empty()) {
    auto next = std::move(_queued.front());
    _queued.pop_front();
    Open(std::move(next.first), next.second);
  }
}

void RewardView::DisableScreen() {
  if (Screen()) Screen()->GetObject().SetActive(false);
}
void RewardView::EnableScreen() {
  if (Screen()) Screen()->GetObject().SetActive(true);
}

// --- the screen

void RewardScreen::Describe(Fields& fields) {
  fields.Required("_rewardViewModelStylesheet", _rewardViewModelStylesheet);
  fields("_delayHeader", _delayHeader);
  fields.Required("_overlayImage", _overlayImage);
  fields.Required("_halo", _halo);
  fields.Required("_rewardText", _rewardText);
  fields("_rewardIconTransform", _rewardIconTransform);
  fields.Required("_rewardIcon", _rewardIcon);
  fields.Required("_claimRewardTrigger", _claimRewardTrigger);
  fields.Required("_titleText", _titleText);
  fields.Required("_infoText", _infoText);
  fields.Action("Next", [this] { Next(); });
}

// The handle tells whether the view still lives, the pointer gives access to it; View() answers
// with the pointer only while the handle holds.
void RewardScreen::Setup(RewardView& context) {
  _contextOwner.Reset(&context);
  _context = &context;
}

RewardView* RewardScreen::View() const { return _contextOwner ? _context : nullptr; }

// The flag and the button change together: the button shows whether a tap counts, and Next, which
// can also be reached as an action, checks the flag.
void RewardScreen::SetTrigger(bool on) {
  _awaitingClaim = on;
  _claimRewardTrigger->SetInteractable(on);
}

void RewardScreen::SetTextsActive(bool active) {
  _rewardText->GetObject().SetActive(active);
  _titleText->GetObject().SetActive(active);
  _infoText->SetActive(active);
}

bool RewardScreen::Show(std::shared_ptr<IRewardController> reward) {
  if (_isVisible) return false;
  // The parts below are plain pointers into this reward, so the shared pointer must be held for as
  // long as they are used.
  _rewardController = std::move(reward);
  _parts.clear();
  Flatten(_rewardController.get(), _parts);
  if (auto* view = View())
    std::erase_if(_parts, [view](IRewardController* part) { return !view->CanShowReward(part); });
  _currentRewardIndex = 0;
  SetTextsActive(false);
  // The first part is prepared before the overlay fades in, which gives its icon that time to
  // load.
  if (!_parts.empty()) SetReward(*_parts[0]);
  return Show();
}

bool RewardScreen::Show() {
  if (_isVisible) return false;
  _isVisible = true;
  SetTouchThrough(false);
  _overlayImage->SetColor(Color{0, 0, 0, 0});
  _overlayImage->GetObject().SetActive(true);
  _halo->SetActive(true);
  auto revealed = [this] {
    SetFullyVisible(true);
    // With nothing to show, the popup still opens and then hides, so the usual hide steps run.
    if (_parts.empty()) {
      Hide();
      return;
    }
    ShowReward();
  };
  if (_overlayImage) {
    GetEngine().Service<Tweens>().Fade(*_overlayImage, 0.8f, 0.2f).OnComplete(revealed);
  } else {
    GetEngine().Service<Routines>().Delay(GetObject(), 0.2, revealed);
  }
  OnShow.Raise();
  return true;
}

// Handles an icon in any state: a load on its way is cancelled, an arrived sprite or display is
// released. Each field is cleared, so a repeated call does nothing.
void RewardScreen::ReleaseIcon() {
  if (_iconLoad && !_iconLoad->Completed()) _iconLoad->Cancel();
  _iconLoad.reset();
  if (_loadedIcon) {
    // The image lets go of the sprite before the release, but only if it still shows this one;
    // another sprite set since then is left alone.
    if (_rewardIcon && _rewardIcon->GetSprite() == _loadedIcon) _rewardIcon->SetSprite(nullptr);
    GetEngine().Service<AssetsHelper>().ReleaseObject(_loadedIcon);
  }
  _loadedIcon = nullptr;
  if (_iconDisplayLoad && !_iconDisplayLoad->Completed()) _iconDisplayLoad->Cancel();
  _iconDisplayLoad.reset();
  if (auto* display = _rewardIconDisplay.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(display);
  _rewardIconDisplay.Reset();
}

void RewardScreen::LoadIcon(const std::string& address, bool hideObject) {
  // The old icon and its load go first, or a late arrival could replace the new picture.
  ReleaseIcon();
  if (address.empty()) return;
  auto& helper = GetEngine().Service<AssetsHelper>();
  // With hideObject the whole object goes, children included, until the sprite arrives; otherwise
  // just the image is switched off.
  Object* holder = hideObject ? &_rewardIcon->GetObject() : nullptr;
  if (holder) holder->SetActive(false);
  _rewardIcon->SetEnabled(false);
  Handle<Image> icon(_rewardIcon.Get());
  _iconLoad = helper.GetObject<Sprite>(*this, address, [this, icon](Sprite* sprite) {
    _iconLoad.reset();
    // On a failed load the image stays hidden, and the texts alone present the reward.
    if (!sprite || !icon) return;
    _loadedIcon = sprite;
    icon->SetSprite(sprite);
    icon->SetEnabled(true);
    icon->GetObject().SetActive(true);
  });
}

void RewardScreen::SetTexts(Color titleColor, const std::string& amount, const std::string& titleTerm) {
  _rewardText->SetText(amount);
  _titleText->SetTerm(titleTerm);
  if (auto* text = _titleText->GetObject().GetComponent<Text>()) text->SetColor(titleColor);
}

// The reveal for rewards with a plain sprite; an amount text of "50" is shown as "x50".
void RewardScreen::GenericReveal(IRewardController& reward) {
  auto& viewModel = _rewardViewModelStylesheet->GetViewModel(reward);
  LoadIcon(viewModel.GetSelectedRewardIconKey(reward), false);
  SetTexts(viewModel.GetColor(reward), "x" + viewModel.GetAmountText(reward), viewModel.GetTitleKey(reward));
  // Remembered so that WriteNumbers can write the same amount again.
  _amountReward = &reward;
}

void RewardScreen::WriteNumbers() {
  // Only a part still on display: the list is rebuilt for each reward shown.
  if (!_amountReward || !_rewardText || std::find(_parts.begin(), _parts.end(), _amountReward) == _parts.end()) return;
  _rewardText->SetText("x" + _rewardViewModelStylesheet->GetViewModel(*_amountReward).GetAmountText(*_amountReward));
}

void RewardScreen::IconDisplayReveal(IRewardController& reward) {
  auto& viewModel = _rewardViewModelStylesheet->GetViewModel(reward);
  ReleaseIcon();
  SetTexts(viewModel.GetColor(reward), "x" + viewModel.GetAmountText(reward), viewModel.GetTitleKey(reward));
  _amountReward = &reward;
  // Only the image component is switched off: its object must stay active as the parent of the
  // display being loaded.
  _rewardIcon->SetEnabled(false);
  _iconDisplayLoad = GetEngine().Service<AssetsHelper>().Instantiate<RewardIconDisplay>(
      *this, viewModel.GetIconDisplayKey(reward), &_rewardIcon->GetObject(), [this](RewardIconDisplay* display) {
        _iconDisplayLoad.reset();
        if (!display) return;
        Object& object = display->GetObject();
        object.SetAnchors({0, 0}, {1, 1});
        object.SetSizeDelta({0, 0});
        object.SetAnchoredPosition({0, 0});
        // Keeps the display's object, not the component, as that is what ReleaseIcon hands back.
        _rewardIconDisplay.Reset(&object);
      });
}

// Puts a part in its hidden first pose: icon at scale zero, black, with claims closed. ShowReward
// must follow to bring it out.
void RewardScreen::SetReward(IRewardController& reward) {
  if (_rewardIconTransform) {
    _rewardIconTransform->SetLocalScale({0, 0});
    _rewardIconTransform->SetLocalRotation(0);
  }
  _rewardIcon->SetColor(Color{0, 0, 0, 1});
  SetTrigger(false);
  // Cleared before the reveal, so a kind that writes no amount of its own does not leave the
  // previous part's reward to be rewritten.
  _amountReward = nullptr;
  if (AsCurrency(&reward)) {
    GenericReveal(reward);
  } else if (auto* view = View()) {
    if (auto* kind = view->KindOf(reward)) kind->Reveal(*this, reward);
  }
}

void RewardScreen::ShowReward() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlaySuccessSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  // The icon was painted black in SetReward; this lights it up from a silhouette to its own
  // colours.
  tweens.ToColor(*_rewardIcon, Color{1, 1, 1, 1}, 0.6f).SetEase(Ease::Linear);
  // Without a transform there is no growth to wait for, so the texts and the claim come at once.
  if (!_rewardIconTransform) {
    SetTextsActive(true);
    SetTrigger(true);
    return;
  }
  // 5760 degrees is 16 full turns, so the icon spins fast and ends upright.
  tweens.LocalRotate(*_rewardIconTransform, 5760, 0.6f, RotateMode::FastBeyond360);
  // Claims open when the growth ends, so a tap during the entrance cannot skip the part.
  tweens.Scale(*_rewardIconTransform, 1.f, 0.6f).OnComplete([this] {
    SetTextsActive(true);
    SetTrigger(true);
  });
}

void RewardScreen::Next() {
  // A claim counts only while the popup waits for one.
  if (!_awaitingClaim) return;
  // Closed at once, so a second tap during the shrink does not advance twice.
  SetTrigger(false);
  SetTextsActive(false);
  // With three parts, claims at index 0 and 1 lead to the next part, and the one at index 2 goes
  // on to the feedback. Adding to the index rather than subtracting from the size keeps an empty
  // list from wrapping below zero.
  if (_currentRewardIndex + 1 < _parts.size()) {
    ++_currentRewardIndex;
    // The next part replaces the old one only after the shrink has ended, so the swap is not seen.
    auto reveal = [this] {
      SetReward(*_parts[_currentRewardIndex]);
      ShowReward();
    };
    if (_rewardIconTransform) {
      GetEngine().Service<Tweens>().Scale(*_rewardIconTransform, 0.f, 0.2f).SetEase(Ease::InBack).OnComplete(reveal);
    } else {
      reveal();
    }
    return;
  }
  ShowRewardFeedback();
}

// Passing touches through takes all three: the screen's own block, the overlay as a raycast
// target, and the claim button.
void RewardScreen::SetTouchThrough(bool through) {
  GetObject().SetBlocksInput(!through);
  _overlayImage->SetRaycastTarget(!through);
  _claimRewardTrigger->SetActive(!through);
}

void RewardScreen::ShowRewardFeedback() {
  SetTrigger(false);
  // The popup stays open, unseen, while a feedback plays: the chest or the celebration above it takes the taps.
  SetTouchThrough(true);
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Fade(*_overlayImage, 0.f, 0.2f);
  if (_rewardIconTransform)
    tweens.Scale(*_rewardIconTransform, 0.f, 0.2f).SetEase(Ease::InBack).OnComplete([this] {
      _halo->SetActive(false);
    });
  // The feedback of each part in turn; the chain always ends in a hide.
  _currentRewardIndex = static_cast<size_t>(-1);
  NextFeedback();
}

// Plays one part's feedback and passes itself on as the continuation, so parts follow one another
// without a loop.
void RewardScreen::NextFeedback() {
  ++_currentRewardIndex;
  if (_currentRewardIndex >= _parts.size()) {
    Hide();
    return;
  }
  IRewardController& part = *_parts[_currentRewardIndex];
  // A feedback may finish after the screen is gone; the handle lets the late call end quietly.
  Handle<RewardScreen> self(this);
  auto next = [self] {
    if (self) self->NextFeedback();
  };
  if (auto* currency = AsCurrency(&part)) {
    CurrencyController* controller = currency->Currency();
    CurrencyView* counter = controller ? CurrencyView::Of(GetEngine(), controller->Model()) : nullptr;
    // Without a counter there is nothing to fly to: the currency is already paid, so go on.
    if (!counter) {
      next();
      return;
    }
    // The coins start from the icon, or from the screen's own position when there is no icon
    // transform.
    const glm::vec3 from = _rewardIconTransform ? _rewardIconTransform->Position() : GetObject().Position();
    counter->CurrencyExplossion(currency->CurrencyValue(), from, nullptr);
    if (auto* audio = GameAudioController::Instance(GetEngine()))
      audio->PlayCurrencyExplossionSfx(controller->Model() ? controller->Model()->GetCurrencyStyle() : nullptr);
    HeaderToFront();
    // The header goes back before the next part starts, so a following currency part saves its
    // normal state and not the raised one.
    GetEngine().Service<Routines>().Delay(GetObject(), _delayHeader, [this, next] {
      HeaderToBack();
      next();
    });
    return;
  }
  if (auto* view = View())
    if (auto* kind = view->KindOf(part)) {
      // The kind must call next when it is done, or the chain halts and the popup does not hide.
      kind->PlayFeedback(*view, *this, part, next);
      return;
    }
  next();  // a part without feedback does not stop the chain
}

void RewardScreen::HeaderToFront() {
  Header* header = View() ? View()->GetHeader() : nullptr;
  // A second call while raised would save the raised state as the one to restore.
  if (!header || _headerInFront) return;
  _headerInFront = true;
  // Links, shown elements and canvas order are saved before the lines below change them.
  _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
  _previousShowingElements = header->ChildrenAddedActive();
  if (header->Canvas()) _previousHeaderSortingOrder = header->Canvas()->Order();
  header->DisableAllLinksToStore();
  header->HideAllElementsAdded();
  // One above the popup: with the popup at order 50 the header is drawn at 51, so its counters
  // show over the overlay.
  if (header->Canvas() && View()->Canvas()) header->Canvas()->SetOrder(View()->Canvas()->Order() + 1);
}

// Does nothing unless the header was raised, so it can be called from any exit.
void RewardScreen::HeaderToBack() {
  Header* header = View() ? View()->GetHeader() : nullptr;
  if (!header || !_headerInFront) return;
  _headerInFront = false;
  if (header->Canvas()) header->Canvas()->SetOrder(_previousHeaderSortingOrder);
  header->EnableLinksToStore(_previousLinksToStoreStates);
  header->ShowAllElementsAdded(_previousShowingElements);
}

void RewardScreen::Hide() {
  if (!_isVisible) return;
  SetFullyVisible(false);
  // Cleared before the fade, so a second Hide during it returns early and the finish runs once.
  _isVisible = false;
  ContextHideStart();
  auto finish = [this] {
    _overlayImage->GetObject().SetActive(false);
    _halo->SetActive(false);
    OnHide.Raise();
    ContextHideEnd();
  };
  // An overlay already switched off has nothing to fade, so the ending runs at once.
  if (_overlayImage->GetObject().ActiveSelf()) {
    GetEngine().Service<Tweens>().Fade(*_overlayImage, 0.f, 0.2f).OnComplete(finish);
  } else {
    finish();
  }
}

void RewardScreen::OnDestroy() {
  // If the screen is destroyed while a currency feedback waits, its delayed restore may not come,
  // so the header is put back here.
  HeaderToBack();
  ReleaseIcon();
}

}  // namespace bw
