// The managers' reward view models: names, pictures, amounts and colours by the keys of the managers, their
// rarities and the packs.
#include "managers/ManagerRewardViewModels.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerTokensReward.h"
#include "primitives/holders/Blocks.h"

namespace bw {

// Turns a manager reward controller into the keys, texts, amounts and colours that a reward
// display asks for. As casts the controller to the expected type, and OnlyManager and PackOf go on
// to fetch the manager or the pack, or throw. Amounts run through one chain, from GetAmount to
// GetAmountText to GetFormattedAmountText, so a change to GetAmount reaches both texts. A missing
// rarity or engine has a fallback, while a missing pack stops the answers that need it.
BW_REGISTER_TYPE(IRewardViewModel, RandomManagerFromRarityViewModel, "RandomManagerFromRarityViewModel");
BW_REGISTER_TYPE(IRewardViewModel, ManagerContentPackRewardViewModel, "ManagerContentPackRewardViewModel");
BW_REGISTER_TYPE(IRewardViewModel, ManagerTokensRewardViewModel, "ManagerTokensRewardViewModel");

// The constant's value is not read; initialising it is what makes the registrations run. The chain
// goes on to the next name only while Register returns true.
[[maybe_unused]] static const bool kManagerRewardNames =
    ViewModelTypeNames::Register<RandomManagerFromRarityRewardController>("RandomManagerFromRarityRewardController") &&
    ViewModelTypeNames::Register<ManagerContentPackRewardController>("ManagerContentPackRewardController") &&
    ViewModelTypeNames::Register<ManagerTokensRewardController>("ManagerTokensRewardController");

namespace {

// Another kind of controller is an invalid cast.
template <class T>
T& As(IRewardController& reward) {
  return dynamic_cast<T&>(reward);
}

// No rarity gives an empty key, which leaves the token reward's icon display key with just its
// authored part.
std::string RarityKey(const GeneratorManagerModel& model) { return model.Rarity() ? model.Rarity()->Key() : ""; }

// The callers expect a null result and then give the sentence's term rather than the sentence.
Engine* EngineOf(GeneratorManagersModule* module) { return module ? module->GetEngine() : nullptr; }

// The one manager of a fixed-token reward; several are not supported.
GeneratorManagerModel& OnlyManager(IRewardController& reward) {
  auto& tokens = As<ManagerTokensRewardController>(reward);
  // The size is tested before the first entry is read, so an empty list is refused like one with
  // several managers and is never indexed.
  if (tokens.RewardAmounts.size() != 1 || !tokens.RewardAmounts[0].Manager()) {
    Log::Error("ManagerTokensRewardViewModel", "Multiple managers not supported");
    throw NotImplemented("a token reward for more or less than one manager");
  }
  return *tokens.RewardAmounts[0].Manager();
}

ManagerContentPack& PackOf(IRewardController& reward) {
  auto* pack = As<ManagerContentPackRewardController>(reward).Reward().ContentPack();
  if (!pack) throw std::invalid_argument("a content-pack reward without its pack");
  return *pack;
}

// Cuts towards zero, so 12.9 reads as 12 and Times makes it x12. The amount has to fit a long
// long, as the conversion is undefined outside that range.
std::string Whole(double amount) { return std::to_string(static_cast<long long>(std::trunc(amount))); }
std::string Times(const std::string& amount) { return fmt::format("x{}", amount); }

}  // namespace

// --- a random manager of a rarity

std::string RandomManagerFromRarityViewModel::GetTitleKey(IRewardController& reward) {
  auto& random = As<RandomManagerFromRarityRewardController>(reward);
  if (auto* manager = random.SelectedManager()) return manager->Model().NameTerm();
  // For a rarity whose key is Rare this gives RandomManager_Rare_Name; with no rarity the middle
  // is empty and the key becomes RandomManager__Name.
  return "RandomManager_" + (random.Rarity() ? random.Rarity()->Key() : std::string()) + "_Name";
}

std::string RandomManagerFromRarityViewModel::GetPreviewIconKey(IRewardController& reward) {
  auto& random = As<RandomManagerFromRarityRewardController>(reward);
  return random.Rarity() ? random.Rarity()->MysteryCardAddress() : "CardIconLarge_";
}

std::string RandomManagerFromRarityViewModel::GetSelectedRewardIconKey(IRewardController& reward) {
  auto& random = As<RandomManagerFromRarityRewardController>(reward);
  // Shown only after the draw; before it the rarity's card stands in.
  if (auto* manager = random.SelectedManager()) return manager->Model().LargeIconKey();
  return GetPreviewIconKey(reward);
}

std::string RandomManagerFromRarityViewModel::GetDescription(IRewardController& reward) {
  auto& random = As<RandomManagerFromRarityRewardController>(reward);
  auto* manager = random.SelectedManager();
  Engine* engine = EngineOf(random.ManagersModule());
  // Before the draw there is nobody to describe, so the text is empty.
  if (!manager) return {};
  return engine ? manager->Model().Sentence(*engine) : manager->Model().SentenceTerm();
}

double RandomManagerFromRarityViewModel::GetAmount(IRewardController& reward) {
  return As<RandomManagerFromRarityRewardController>(reward).Amount;
}

std::string RandomManagerFromRarityViewModel::GetFormattedAmountText(IRewardController& reward) {
  return Times(GetAmountText(reward));
}

std::string RandomManagerFromRarityViewModel::GetAmountText(IRewardController& reward) {
  return Whole(GetAmount(reward));
}

Color RandomManagerFromRarityViewModel::GetColor(IRewardController& reward) {
  auto& random = As<RandomManagerFromRarityRewardController>(reward);
  return random.Rarity() ? random.Rarity()->GetColor() : Color{1, 1, 1, 1};
}

std::string RandomManagerFromRarityViewModel::GetIconDisplayKey(IRewardController& reward) {
  // The cast is made only for its check: a controller of another type throws here as in the
  // methods above, though the key itself does not depend on the reward.
  As<RandomManagerFromRarityRewardController>(reward);
  return _iconDisplayKey;
}

// --- a number of content packs

std::string ManagerContentPackRewardViewModel::GetTitleKey(IRewardController& reward) {
  return PackOf(reward).NameTerm();
}

std::string ManagerContentPackRewardViewModel::GetSelectedRewardIconKey(IRewardController& reward) {
  return PackOf(reward).IconKey();
}

std::string ManagerContentPackRewardViewModel::GetDescription(IRewardController& reward) {
  return PackOf(reward).Description();
}

double ManagerContentPackRewardViewModel::GetAmount(IRewardController& reward) {
  // Uses As and not PackOf, so the amount can still be read from a reward that has no pack.
  return As<ManagerContentPackRewardController>(reward).Amount();
}

std::string ManagerContentPackRewardViewModel::GetFormattedAmountText(IRewardController& reward) {
  return Times(GetAmountText(reward));
}

std::string ManagerContentPackRewardViewModel::GetAmountText(IRewardController& reward) {
  return Whole(GetAmount(reward));
}

Color ManagerContentPackRewardViewModel::GetColor(IRewardController& reward) { return PackOf(reward).GetColor(); }

std::string ManagerContentPackRewardViewModel::GetIconDisplayKey(IRewardController& reward) {
  return PackOf(reward).ViewKey() + "Icon";
}

// --- fixed tokens for one manager

std::string ManagerTokensRewardViewModel::GetTitleKey(IRewardController& reward) {
  return OnlyManager(reward).NameTerm();
}

std::string ManagerTokensRewardViewModel::GetSelectedRewardIconKey(IRewardController& reward) {
  return OnlyManager(reward).LargeIconKey();
}

std::string ManagerTokensRewardViewModel::GetDescription(IRewardController& reward) {
  auto& model = OnlyManager(reward);
  Engine* engine = EngineOf(As<ManagerTokensRewardController>(reward).ManagersModule.Get());
  return engine ? model.Sentence(*engine) : model.SentenceTerm();
}

double ManagerTokensRewardViewModel::GetAmount(IRewardController& reward) {
  // Called for its check alone: it throws unless there is exactly one entry with a manager, which
  // is what makes reading index 0 below valid.
  OnlyManager(reward);
  return As<ManagerTokensRewardController>(reward).RewardAmounts[0].Amount();
}

std::string ManagerTokensRewardViewModel::GetFormattedAmountText(IRewardController& reward) {
  return Times(GetAmountText(reward));
}

std::string ManagerTokensRewardViewModel::GetAmountText(IRewardController& reward) { return Whole(GetAmount(reward)); }

Color ManagerTokensRewardViewModel::GetColor(IRewardController& reward) {
  auto& model = OnlyManager(reward);
  return model.Rarity() ? model.Rarity()->GetColor() : Color{1, 1, 1, 1};
}

std::string ManagerTokensRewardViewModel::GetIconDisplayKey(IRewardController& reward) {
  auto& tokens = As<ManagerTokensRewardController>(reward);
  // This does not go through OnlyManager and is more lenient: an empty list or a missing first
  // manager gives the plain key, and with several managers the first decides. A rarity key of Epic
  // and an authored key of Icon would give EpicIcon.
  if (tokens.RewardAmounts.empty() || !tokens.RewardAmounts[0].Manager()) return _iconDisplayKey;
  return RarityKey(*tokens.RewardAmounts[0].Manager()) + _iconDisplayKey;
}

}  // namespace bw
