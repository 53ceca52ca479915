// The managers' reward kinds of the reward popup: their reveals and their feedbacks.
#include "managers/ManagerRewardFeedback.h"

#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerLevelUpView.h"
#include "managers/ManagerTokensReward.h"
#include "managers/OpenChestView.h"
#include "presentation/reward/RewardView.h"

namespace bw {

// Plugs three kinds of manager reward into the reward popup. Awake hands the kinds to the view;
// each one recognises its reward by dynamic type in Accepts, picks a reveal and then plays its
// feedback. Token and random-manager rewards share LevelUpFeedback, which celebrates a gained
// level, while content packs open their chests. The continuation next carries the flow on: it runs
// at once when there is nothing to play, and otherwise is left to the celebration's hide event or
// to the chest view.
BW_COMPONENT(ManagerRewardFeedback, "ManagerRewardFeedback");

namespace {

// Celebrates each manager that the reward took up a level, then goes on once the celebration has closed.
class LevelUpFeedback {
 public:
  explicit LevelUpFeedback(ManagerRewardFeedback& owner) : _owner(&owner) {}

  void Play(RewardScreen& screen, std::vector<std::pair<GeneratorManagerController*, int>> gains,
            std::function<void()> next) {
    auto* owner = _owner.Get();
    ManagerLevelUpView* levelUp = owner ? owner->GetManagerLevelUpView() : nullptr;
    bool shown = false;
    for (auto [manager, amount] : gains) {
      // Entries without a manager, and managers still at level 0, are passed over; without a
      // level-up view every entry is, so the flow goes straight on.
      if (!manager || !levelUp || manager->CurrentLevel() < 1) continue;
      // The gain is already part of TokenAmount here, so taking it off gives the level held
      // before. With 50 tokens now and 20 gained, the level for 30 tokens is compared: if that is
      // 2 and the manager is now at 3 the rise is celebrated, if it is already 3 nothing is shown.
      if (manager->GetRealLevelFromTokenAmount(manager->TokenAmount() - amount) >= manager->CurrentLevel()) continue;
      levelUp->Show(*manager, manager->CurrentLevel());
      shown = true;
    }
    if (!shown) {
      next();
      return;
    }
    // An earlier wait is dropped first, so that one hide does not run the continuation of a former
    // reward as well.
    _waiting.Remove();
    _waiting = levelUp->OnHide.Subscribe(screen, [this, next] {
      _waiting.Remove();
      next();
    });
  }

 private:
  Handle<ManagerRewardFeedback> _owner;
  Subscription _waiting;
};

class ManagerTokensKind : public IRewardKind {
 public:
  explicit ManagerTokensKind(ManagerRewardFeedback& owner) : _feedback(owner), _owner(&owner) {}
  // One manager at a time: the popup's title and picture are a single manager's.
  bool Accepts(IRewardController& reward) const override {
    auto* tokens = dynamic_cast<ManagerTokensRewardController*>(&reward);
    return tokens && tokens->RewardAmounts.size() == 1 && tokens->RewardAmounts[0].Manager();
  }
  void Reveal(RewardScreen& screen, IRewardController& reward) override { screen.GenericReveal(reward); }
  void PlayFeedback(RewardView&, RewardScreen& screen, IRewardController& reward, std::function<void()> next) override {
    auto& tokens = dynamic_cast<ManagerTokensRewardController&>(reward);
    auto* owner = _owner.Get();
    auto* module = owner ? owner->ManagersModule() : nullptr;
    // The module set on the component wins and the reward's own is the fallback. With neither, the
    // manager resolves to null and Play moves on without a celebration.
    if (!module) module = tokens.ManagersModule.Get();
    auto* managers = module ? module->Controller() : nullptr;
    std::vector<std::pair<GeneratorManagerController*, int>> gains;
    for (auto& entry : tokens.RewardAmounts)
      gains.emplace_back(managers ? managers->GetManager(entry.Manager()) : nullptr, entry.Amount());
    _feedback.Play(screen, std::move(gains), std::move(next));
  }

 private:
  LevelUpFeedback _feedback;
  Handle<ManagerRewardFeedback> _owner;
};

class RandomManagerKind : public IRewardKind {
 public:
  explicit RandomManagerKind(ManagerRewardFeedback& owner) : _feedback(owner) {}
  // A rarity without managers drew nobody: there is nothing to show.
  bool Accepts(IRewardController& reward) const override {
    auto* random = dynamic_cast<RandomManagerFromRarityRewardController*>(&reward);
    return random && random->SelectedManager();
  }
  void Reveal(RewardScreen& screen, IRewardController& reward) override { screen.GenericReveal(reward); }
  void PlayFeedback(RewardView&, RewardScreen& screen, IRewardController& reward, std::function<void()> next) override {
    auto& random = dynamic_cast<RandomManagerFromRarityRewardController&>(reward);
    _feedback.Play(screen, {{random.SelectedManager(), random.Amount}}, std::move(next));
  }

 private:
  LevelUpFeedback _feedback;
};

class ContentPackKind : public IRewardKind {
 public:
  explicit ContentPackKind(ManagerRewardFeedback& owner) : _owner(&owner) {}
  bool Accepts(IRewardController& reward) const override {
    auto* packs = dynamic_cast<ManagerContentPackRewardController*>(&reward);
    return packs && packs->Reward().ContentPack();
  }
  void Reveal(RewardScreen& screen, IRewardController& reward) override { screen.IconDisplayReveal(reward); }
  void PlayFeedback(RewardView&, RewardScreen& screen, IRewardController& reward, std::function<void()> next) override {
    auto& packs = dynamic_cast<ManagerContentPackRewardController&>(reward);
    auto* owner = _owner.Get();
    OpenChestView* chests = owner ? owner->GetOpenChestView() : nullptr;
    ManagerContentPack* pack = packs.Reward().ContentPack();
    if (!chests || !pack || packs.ContentPackRewardControllers().empty()) {
      next();
      return;
    }
    // The chests share the popup's hold on the reward, which owns them.
    const auto& whole = screen.RewardController();
    std::vector<std::shared_ptr<IRewardController>> taken;
    // The aliasing constructor points at one chest but counts references on the whole reward, so
    // the reward lives as long as a chest is held and no chest is deleted by itself.
    for (auto& chest : packs.ContentPackRewardControllers()) taken.emplace_back(whole, chest.get());
    Handle<RewardScreen> self(&screen);
    // The popup may be gone by the time the chest view reports back; the handle is tested then,
    // and the continuation is skipped if its popup no longer exists.
    chests->Show(*pack, std::move(taken), [self, next] {
      if (self) next();
    });
  }

 private:
  Handle<ManagerRewardFeedback> _owner;
};

}  // namespace

void ManagerRewardFeedback::Awake() {
  auto* view = _rewardView.Get();
  if (!view) return;
  view->AddKind(std::make_unique<ContentPackKind>(*this));
  view->AddKind(std::make_unique<ManagerTokensKind>(*this));
  view->AddKind(std::make_unique<RandomManagerKind>(*this));
}

}  // namespace bw
