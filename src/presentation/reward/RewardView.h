// RewardView and RewardScreen: the shared popup that presents a reward its feature has already taken: a spinning
// reveal per part, one tap each, then each part's feedback in turn (flying currency, or what a feature plugs in:
// the chest opening, the manager level-up), and always a hide at the end.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SortGroup.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/format/INumberTexts.h"
#include "presentation/screens/View.h"
#include "presentation/screens/WelcomeBackStepAside.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class Header;
class RewardScreen;
class RewardView;

// A reward kind that a feature presents beyond the framework's own (time jumps, boosts, chests, managers).
class IRewardKind {
 public:
  virtual ~IRewardKind() = default;
  virtual bool Accepts(IRewardController& reward) const = 0;
  // Sets the reveal up on the screen; the screen's generic reveal serves most kinds.
  virtual void Reveal(RewardScreen& screen, IRewardController& reward) = 0;
  // Plays the feedback and calls next when it is over.
  virtual void PlayFeedback(RewardView& view, RewardScreen& screen, IRewardController& reward,
                            std::function<void()> next) = 0;
};

class RewardScreen : public ScreenBehaviour, public INumberTexts {
 public:
  static constexpr Color GenericColor{0.9764706f, 0.27058825f, 0.5019608f, 1};

  void Describe(Fields& fields) override;
  bool IsVisible() const override { return _isVisible; }
  bool Show() override;
  bool Show(std::shared_ptr<IRewardController> reward);
  void Hide() override;
  // The back key never closes it.
  bool Back() override { return false; }
  void Next();
  void Setup(RewardView& context);

  // The generic reveal: the view model's large icon, colour, amount and title.
  void GenericReveal(IRewardController& reward);
  void SetTexts(Color titleColor, const std::string& amount, const std::string& titleTerm);
  // The revealed amount again, in the decimals of now.
  void WriteNumbers() override;
  void LoadIcon(const std::string& address, bool hideObject);
  // The reveal of a reward drawn by a template of its own (a chest): the view model names it, it fills the icon.
  void IconDisplayReveal(IRewardController& reward);
  // The reward on display; its parts live as long as it does.
  const std::shared_ptr<IRewardController>& RewardController() const { return _rewardController; }
  Object* IconHolder() const { return _rewardIconTransform.Get(); }
  float DelayHeader() const { return _delayHeader; }
  // Draws the header above the popup while coins fly, and puts it back.
  void HeaderToFront();
  void HeaderToBack();

 protected:
  void OnDestroy() override;

 private:
  void SetReward(IRewardController& reward);
  void ShowReward();
  void ShowRewardFeedback();
  void NextFeedback();
  void ReleaseIcon();
  void SetTextsActive(bool active);
  void SetTrigger(bool on);
  void SetTouchThrough(bool through);
  RewardView* View() const;

  AssetRef<RewardViewModelStylesheet> _rewardViewModelStylesheet;
  // The coins' flight before the popup goes on; it outlasts their 1.05 s.
  float _delayHeader = 1.1f;
  Ref<Graphic> _overlayImage;
  Ref<Object> _halo;
  Ref<Text> _rewardText;
  Ref<Object> _rewardIconTransform;
  Ref<Image> _rewardIcon;
  Ref<Object> _claimRewardTrigger;
  Ref<LocalizedText> _titleText;
  Ref<Object> _infoText;

  Handle<Component> _contextOwner;
  RewardView* _context = nullptr;
  bool _isVisible = false;
  std::shared_ptr<IRewardController> _rewardController;
  // The parts to reveal: nested multiples flattened, selective parts replaced by their selection, parts that
  // cannot be presented left out.
  std::vector<IRewardController*> _parts;
  size_t _currentRewardIndex = 0;
  // The part whose amount the generic reveal wrote; none when a kind wrote its own texts.
  IRewardController* _amountReward = nullptr;
  Sprite* _loadedIcon = nullptr;
  OperationPtr _iconLoad;
  Handle<Object> _rewardIconDisplay;
  OperationPtr _iconDisplayLoad;
  std::vector<bool> _previousLinksToStoreStates;
  bool _previousShowingElements = true;
  int _previousHeaderSortingOrder = 0;
  bool _headerInFront = false;
  bool _awaitingClaim = false;
};

class RewardView : public View<RewardScreen> {
 public:
  void Describe(Fields& fields) override;
  // Presents a reward already taken; false, and nothing opens, for a kind it cannot present. A request while a
  // reward is on display waits until the popup has hidden.
  bool Show(std::shared_ptr<IRewardController> reward, bool movementLockedOnHide);
  bool CanShowReward(IRewardController* reward) const;
  // The part the popup reveals for a reward: a selective reward's selection, or none.
  static IRewardController* Presented(IRewardController* reward);
  IRewardKind* KindOf(IRewardController& reward) const;
  void AddKind(std::unique_ptr<IRewardKind> kind) { _kinds.push_back(std::move(kind)); }

  Header* GetHeader() const { return _header.Get(); }
  SortGroup* Canvas() const { return _canvas.Get(); }
  void DisableScreen();
  void EnableScreen();
  void HideEnd() override;

 protected:
  void Start() override;
  void InitializeScreen(RewardScreen& screen) override;

 private:
  void Open(std::shared_ptr<IRewardController> reward, bool movementLockedOnHide);
  Ref<SortGroup> _canvas;
  Ref<Header> _header;
  bool _movementLockedOnHide = false;
  std::vector<std::unique_ptr<IRewardKind>> _kinds;
  std::deque<std::pair<std::shared_ptr<IRewardController>, bool>> _queued;
  bool _busy = false;
  // The welcome-back screen takes the stage: the popup steps aside until it has gone.
  WelcomeBackStepAside _stepAside;
};

}  // namespace bw
