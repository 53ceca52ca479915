// Gathering the premium row by kind and the popup's open and close motion.
#include "seasons/view/SeasonEventPassRewardsPopup.h"

#include <cmath>

#include "engine/text/Localization.h"
#include "engine/ui/LinearLayout.h"
#include "managers/GeneratorManagerModel.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerInfoView.h"
#include "managers/ManagerTokensReward.h"
#include "presentation/audio/GameAudioController.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyModel.h"
#include "seasons/domain/RestaurantReward.h"
#include "seasons/domain/SeasonReward.h"
#include "seasons/view/SeasonEventPassRewardPanel.h"

namespace bw {

// Sums the premium rewards of the given tiers into one slot per kind, makes a panel for each
// filled slot and animates the popup open and shut. Setup gathers first and then loads the panels,
// and its callback tells the caller that the loads have answered, so Show can measure the finished
// rows. Hide plays the closing motion and then releases the popup's own instance, so a popup is
// used for one opening. The slots only refer to their controllers, which the popup keeps alive
// beside them.
BW_COMPONENT(SeasonEventPassRewardsPopup, "SeasonEventPassRewardsPopup");

std::string SeasonEventPassRewardData::Text(const Localization& terms) const {
  return "<style=Strong>x" + std::to_string(_quantity) + "</style> " +
         terms.Translate(_viewModel.GetTitleKey(_controller));
}

std::string ManagerSeasonEventPassRewardData::Text(const Localization& terms) const {
  std::string text = terms.Translate("SeasonEventPassRewardsPopup_ManagerDescription");
  const std::string name = terms.Translate(_viewModel.GetTitleKey(_controller));
  const std::string key = "{[MANAGER_NAME]}";
  // The search resumes after the inserted name, so a name that itself held the key could not loop
  // for ever: a 5-letter name put in at 4 moves the search on to 9.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + name.size()))
    text.replace(at, key.size(), name);
  return text;
}

void SeasonEventPassRewardsPopup::Describe(Fields& f) {
  f.Required("_content", _content);
  f.Required("_rewardViewModelStylesheet", _rewardViewModelStylesheet);
  f.Required("_popUpPanel", _popUpPanel);
  f.Required("_overlayImage", _overlayImage);
  f.Required("_closeEventTrigger", _closeEventTrigger);
  f.Required("_seasonEventPassRewardPanelTemplate", _seasonEventPassRewardPanelTemplate);
  f.Required("_seasonEventPassManagerRewardPanelTemplate", _seasonEventPassManagerRewardPanelTemplate);
  f.Action("Hide", [this] { Hide(); });
}

void SeasonEventPassRewardsPopup::Awake() {
  _closeClick = _closeEventTrigger->Click.Subscribe(*this, [this](PointerEventData&) { Hide(); });
}

void SeasonEventPassRewardsPopup::Setup(const std::vector<SeasonRewardTier*>& seasonRewardTiers,
                                        std::function<void()> callback, ManagerInfoView* managerInfoView) {
  // A repeated call changes nothing and does not run its callback.
  if (_isSetup) return;
  _isSetup = true;
  _managerInfoView.Reset(managerInfoView);
  // Flat in height and with a clear overlay, the state from which Show starts its motion.
  _popUpPanel->SetLocalScale({1, 0});
  Color color = _overlayImage->GetColor();
  color.a = 0;
  _overlayImage->SetColor(color);
  _popUpPanel->SetActive(false);
  GatherRewards(seasonRewardTiers);
  CreatePanels(std::move(callback));
}

// The first reward of a kind makes the slot and lends it its controller and view model; later ones
// add only their amount. Amounts of 10 and 20 give one slot of 30 and raise _count once.
void SeasonEventPassRewardsPopup::Fill(std::unique_ptr<ISeasonEventPassRewardData>& slot, IRewardController& controller,
                                       IRewardViewModel& viewModel, int amount) {
  if (slot) {
    slot->AddQuantity(amount);
    return;
  }
  slot = std::make_unique<SeasonEventPassRewardData>(controller, viewModel, amount);
  ++_count;
}

void SeasonEventPassRewardsPopup::GatherRewards(const std::vector<SeasonRewardTier*>& tiers) {
  _count = 0;
  auto& sheet = *_rewardViewModelStylesheet;
  for (auto* tier : tiers) {
    if (!tier) continue;
    const auto& shared = CurrentRewardController(tier->PremiumReward().SharedRewardController());
    IRewardController* controller = shared.get();
    if (!controller || !sheet.HasViewModel(*controller)) continue;
    // The slots and panels hold plain references to the controller, so shared ownership is kept
    // here for as long as they may read it.
    _controllers.push_back(shared);
    IRewardViewModel& viewModel = sheet.GetViewModel(*controller);
    // The fraction is dropped, not rounded: 2.9 counts as 2.
    const int amount = static_cast<int>(std::trunc(viewModel.GetAmount(*controller)));
    // The concrete controller type picks the branch, and a key inside it picks the slot. A missing
    // model, rarity or currency gives an empty key, which matches no slot and is logged.
    if (auto* pack = dynamic_cast<ManagerContentPackRewardController*>(controller)) {
      auto* model = pack->Reward().ContentPack();
      const std::string key = model ? model->ViewKey() : std::string();
      if (key == "RareContentPack") {
        Fill(_rareChefPacksReward, *controller, viewModel, amount);
      } else if (key == "EpicContentPack") {
        Fill(_epicChefPacksReward, *controller, viewModel, amount);
      } else if (key == "LegendaryContentPack") {
        Fill(_legendaryChefPacksReward, *controller, viewModel, amount);
      } else {
        Log::Error("SeasonEventPassRewardsPopup", "Rarity " + key + " is not valid");
      }
    } else if (auto* tokens = dynamic_cast<RandomManagerFromRarityRewardController*>(controller)) {
      const std::string key = tokens->Rarity() ? tokens->Rarity()->Key() : std::string();
      if (key == "Rare") {
        Fill(_rareChefTokensReward, *controller, viewModel, amount);
      } else if (key == "Epic") {
        Fill(_epicChefTokensReward, *controller, viewModel, amount);
      } else if (key == "Legendary") {
        Fill(_legendaryChefTokensReward, *controller, viewModel, amount);
      } else {
        Log::Error("SeasonEventPassRewardsPopup", "Rarity " + key + " is not valid");
      }
    } else if (auto* currency = dynamic_cast<CurrencyRewardController*>(controller)) {
      const std::string key = currency->Currency() ? currency->Currency()->Model()->Key() : std::string();
      if (key == "SpinWheelTickets") {
        Fill(_spinWheelTicketsReward, *controller, viewModel, amount);
      } else {
        Log::Error("SeasonEventPassRewardsPopup", "Key " + key + " is not valid");
      }
    } else if (dynamic_cast<ManagerTokensRewardController*>(controller)) {
      // Only the first of these makes an entry. Its text shows no amount, so further tiers of the
      // same kind add nothing, and _count rises once.
      if (!_exclusiveLegendaryChefReward) {
        _exclusiveLegendaryChefReward = std::make_unique<ManagerSeasonEventPassRewardData>(*controller, viewModel);
        ++_count;
      }
    }
  }
}

// The pointers stay owned by the slots. CreatePanels uses a reward's place in this list as its
// panel's index, so reordering the list reorders the rows.
std::vector<ISeasonEventPassRewardData*> SeasonEventPassRewardsPopup::Rewards() const {
  std::vector<ISeasonEventPassRewardData*> out;
  for (auto* slot :
       {&_exclusiveLegendaryChefReward, &_legendaryChefPacksReward, &_epicChefPacksReward, &_rareChefPacksReward,
        &_legendaryChefTokensReward, &_epicChefTokensReward, &_rareChefTokensReward, &_spinWheelTicketsReward})
    if (*slot) out.push_back(slot->get());
  return out;
}

void SeasonEventPassRewardsPopup::CreatePanels(std::function<void()> callback) {
  const auto rewards = Rewards();
  // Sized before any load starts, so each callback can write to its own index whatever the order
  // of arrival.
  _seasonEventPassRewardPanels.assign(rewards.size(), {});
  if (rewards.empty()) {
    // With no loads there is no arrival to report the end, so the callback runs here.
    callback();
    return;
  }
  // One counter shared by the callbacks of all the loads.
  auto arrived = std::make_shared<size_t>(0);
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < rewards.size(); ++i) {
    // The exclusive manager is known by its slot's address and gets the template that can be
    // tapped.
    const bool manager = rewards[i] == _exclusiveLegendaryChefReward.get();
    _panelLoads.push_back(helper.Instantiate<SeasonEventPassRewardPanel>(
        *this, manager ? _seasonEventPassManagerRewardPanelTemplate : _seasonEventPassRewardPanelTemplate,
        _content.Get(), [this, i, data = rewards[i], arrived, callback](SeasonEventPassRewardPanel* panel) {
          if (panel) {
            panel->GetObject().SetName("Reward" + std::to_string(i));
            panel->Setup(*data, _managerInfoView.Get());
            _seasonEventPassRewardPanels[i].Reset(panel);
          }
          // A failed load counts too, so it cannot hold the popup back: with three rewards and one
          // failure, the third answer still runs the callback. The total is fixed beforehand, so a
          // load that answers at once cannot end the count early.
          if (++*arrived == _seasonEventPassRewardPanels.size()) callback();
        }));
  }
}

void SeasonEventPassRewardsPopup::Show() {
  if (_isVisible) return;
  _isVisible = true;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
  // The list is exactly as tall as its rows, so the title above and the closing line below keep their room.
  float rows = 0;
  int shown = 0;
  for (auto& panel : _seasonEventPassRewardPanels)
    if (panel) {
      rows += panel->GetObject().Size().y;
      ++shown;
    }
  if (shown > 0) {
    if (auto* layout = _content->GetComponent<VerticalLayout>())
      rows += layout->Spacing() * static_cast<float>(shown - 1);
    // Three rows of 100 with a spacing of 10 make 320; if the content's size delta is -200 in
    // height, the panel becomes 520 high. With no panel arrived the height is left as it was.
    _popUpPanel->SetSizeDelta({_popUpPanel->SizeDelta().x, rows - _content->SizeDelta().y});
  }
  _popUpPanel->SetLocalScale({1, 0});
  Color color = _overlayImage->GetColor();
  color.a = 0;
  _overlayImage->SetColor(color);
  _popUpPanel->SetActive(true);
  // Taps on the closing area count only once the opening motion has ended.
  static_cast<Component&>(*_closeEventTrigger).SetEnabled(false);
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Fade(*_overlayImage, 0.8f, 0.2f).SetLink(*this);
  _scaleTween = tweens.Scale(*_popUpPanel, 1.f, 0.3f).SetEase(Ease::OutBack).SetLink(*this).OnComplete([this] {
    _closeEventTrigger->SetEnabled(true);
  });
}

void SeasonEventPassRewardsPopup::Hide() {
  // Also stops a second tap from starting the closing motion and the release again.
  if (!_isVisible) return;
  _isVisible = false;
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Fade(*_overlayImage, 0.f, 0.3f).SetLink(*this);
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  _closeEventTrigger->SetEnabled(false);
  // Otherwise an opening motion still running would pull against this one and switch the trigger
  // back on when it completed.
  _scaleTween.Kill();
  _scaleTween = tweens.Scale(*_popUpPanel, 0.f, 0.3f).SetEase(Ease::InBack).SetLink(*this).OnComplete([this] {
    // Called before the release, while the popup still exists for the listener.
    if (onHidden) onHidden();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&GetObject());
  });
}

void SeasonEventPassRewardsPopup::OnDestroy() {
  // The callbacks hold this popup, so loads still on their way are cancelled with it.
  for (auto& load : _panelLoads)
    if (load && !load->Completed()) load->Cancel();
  _panelLoads.clear();
}

}  // namespace bw
