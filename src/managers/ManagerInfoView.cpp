// The info screen's set-up for a manager, its level-up buttons and what a level-up refreshes.
#include "managers/ManagerInfoView.h"

#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/ui/LinearLayout.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerLevelUpView.h"
#include "managers/ManagerPanel.h"
#include "managers/ManagerStatPanel.h"
#include "managers/ManagerTokensReward.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/deals/DealRewardPanel.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

BW_COMPONENT(ManagerInfoScreen, "ManagerInfoScreen");
BW_COMPONENT(ManagerInfoView, "ManagerInfoView");

namespace {
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& ManagerInfoScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void ManagerInfoScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_nameText", _nameText);
  f.Required("_classText", _classText);
  f.Required("_managerPanel", _managerPanel);
  f("_skillStatPanels", _skillStatPanels);
  f.Required("_activeTimeStatPanel", _activeTimeStatPanel);
  f.Required("_coolDownStatPanel", _coolDownStatPanel);
  f.Required("_descriptionText", _descriptionText);
  f.Required("_watchVideoButton", _watchVideoButton);
  f.Required("_watchVideoNotifyIcon", _watchVideoNotifyIcon);
  f.Required("_purchaseButton", _purchaseButton);
  f.Required("_purchaseNotifyIcon", _purchaseNotifyIcon);
  f.Required("_purchaseCostText", _purchaseCostText);
  f.Required("_adIcon", _adIcon);
  f("_watchVideoLabel", _watchVideoLabel);
  f.Required("_purchaseButtonsSlot", _purchaseButtonsSlot);
  f.Required("_lockedText", _lockedText);
  f.Action("WatchAd", [this] { WatchAd(); });
  f.Action("Purchase", [this] { Purchase(); });
  f.Action("ShowActionFailed", [this] { ShowActionFailed(); });
}

bool ManagerInfoScreen::Show(GeneratorManagerController& manager) {
  if (IsVisible()) return false;
  SetupFor(manager);
  return Show();
}

std::string ManagerInfoScreen::PriceText() const {
  auto* manager = _managerController.Get();
  auto* managers = manager ? manager->Context() : nullptr;
  auto* currency = managers ? managers->LevelUpCurrency() : nullptr;
  auto* model = currency ? currency->Model() : nullptr;
  auto* style = model ? model->GetCurrencyStyle() : nullptr;
  return style && manager ? style->FormatCurrencyWithTint(manager->UpgradeCurrencyCost()) : std::string();
}

void ManagerInfoScreen::SetupFor(GeneratorManagerController& manager) {
  _tokens.Remove();
  _level.Remove();
  _managerController.Reset(&manager);
  auto& l = GetEngine().Service<Localization>();
  const auto& model = manager.Model();
  if (auto* title = _nameText ? _nameText->GetObject().GetComponent<LocalizedText>() : nullptr) {
    title->SetTerm(model.NameTerm());
  } else if (_nameText) {
    _nameText->SetText(model.Name(GetEngine()));
  }
  const std::string group = model.Group() ? model.Group()->Key() : std::string();
  _classText->SetText(l.Translate("Manager_" + group + "_NarrativeName") + " - " +
                      (model.Rarity() ? model.Rarity()->Name(GetEngine()) : std::string()));
  _managerPanel->Setup(manager);
  _managerPanel->SyncValues();
  _descriptionText->SetText(model.Sentence(GetEngine()));
  _purchaseCostText->SetText(PriceText());
  UpdateLevelUpButtons();
  TrySendOnCanWatchAd();
  const int level = manager.CurrentLevel();
  _activeTimeStatPanel->Initialize(manager, nullptr, level);
  _coolDownStatPanel->GetObject().SetActive(!model.Passive());
  if (!model.Passive()) _coolDownStatPanel->Initialize(manager, nullptr, level);
  std::vector<IActionController*> actions;
  if (auto* mechanic = manager.ActionController())
    for (auto& action : mechanic->ActionControllers()) actions.push_back(action.get());
  for (size_t i = 0; i < _skillStatPanels.size(); ++i) {
    auto* stat = _skillStatPanels[i].Get();
    if (!stat) continue;
    stat->GetObject().SetActive(i < actions.size());
    if (i < actions.size()) stat->Initialize(manager, actions[i], level);
  }
  FitToSkillLines();
  _tokens = manager.OnTokenAmountChange.Subscribe(*this,
                                                  [this](GeneratorManagerController&, int) { UpdateLevelUpButtons(); });
  _level = manager.OnLevelChange.Subscribe(*this, &ManagerInfoScreen::OnLevelChange);
  // The texts set here follow a change of language while the screen is open.
  if (!_language.Active())
    _language = GetEngine().Service<Localization>().OnLanguageChanged.Subscribe(*this, [this](const std::string&) {
      if (auto* current = _managerController.Get()) SetupFor(*current);
    });
}

void ManagerInfoScreen::Awake() {
  PopupScreen::Awake();
  // Measured before any layout has run: the sizes and places the template gives.
  if (_watchVideoLabel) {
    _watchLabelPosition = _watchVideoLabel->AnchoredPosition();
    _watchLabelSize = _watchVideoLabel->SizeDelta();
  }
  Object* stats = _activeTimeStatPanel ? _activeTimeStatPanel->GetObject().Parent() : nullptr;
  if (!_panel || !stats) return;
  _authoredHeight = _panel->Size().y;
  for (auto& content : _panelContent)
    if (content) _authoredContent.emplace_back(Handle<Object>(content.Get()), content->AnchoredPosition());
}

void ManagerInfoScreen::FitToSkillLines() {
  Object* stats = _activeTimeStatPanel ? _activeTimeStatPanel->GetObject().Parent() : nullptr;
  if (!_panel || !stats || _authoredHeight <= 0) return;
  // Counted from the hidden lines: the screen is still switched off, so no layout has run for it yet.
  auto* layout = stats->GetComponent<VerticalLayout>();
  const float spacing = layout ? layout->Spacing() : 0;
  float spare = 0;
  for (auto& line : stats->Children())
    if (!line->ActiveSelf()) spare += line->Size().y + spacing;
  // A manager not owned yet has no level-up buttons, only the shorter note in their place: the popup is
  // shorter by the difference, and the lore above comes down with the top edge.
  _buttonsShown = _purchaseButtonsSlot->ActiveSelf() ? 1 : 0;
  if (!_buttonsShown) spare += std::max(0.f, _purchaseButtonsSlot->Size().y - _lockedText->Size().y);
  // The room the missing lines leave goes: the window shrinks about its centre, the block above the lines
  // comes down with its top edge and the buttons below go up with its bottom edge.
  _panel->SetSize(1, _authoredHeight - spare);
  for (auto& [handle, authored] : _authoredContent) {
    Object* content = handle.Get();
    if (!content) continue;
    const bool below = content == _purchaseButtonsSlot.Get() || content == _lockedText.Get();
    content->SetAnchoredPosition({authored.x, authored.y + (below ? spare : -spare) / 2});
  }
}

void ManagerInfoScreen::UpdateLevelUpButtons() {
  auto* manager = _managerController.Get();
  if (!manager) return;
  // The buttons block and the note that stands in for it share one place: owned managers level up.
  _purchaseButtonsSlot->SetActive(manager->Owned());
  _lockedText->SetActive(!manager->Owned());
  // A manager bought while its screen is open gets its buttons and the popup grows to hold them.
  if (_buttonsShown >= 0 && _buttonsShown != (manager->Owned() ? 1 : 0)) FitToSkillLines();
  const bool free = manager->CanLevelUp();
  const bool paid = manager->CanPurchaseLevelUp();
  _watchVideoButton->SetEnabled(free);
  _watchVideoNotifyIcon->SetActive(free);
  _purchaseButton->SetEnabled(paid);
  _purchaseNotifyIcon->SetActive(paid);
  _adIcon->SetActive(free);
  if (_watchVideoLabel) {
    // Without the mark the label keeps its right margin on both sides instead of leaving the mark's hole.
    const float right = -(_watchLabelPosition.x + _watchLabelSize.x / 2);
    _watchVideoLabel->SetAnchoredPosition(free ? _watchLabelPosition : glm::vec2{0, _watchLabelPosition.y});
    _watchVideoLabel->SetSizeDelta(free ? _watchLabelSize : glm::vec2{-2 * right, _watchLabelSize.y});
  }
}

void ManagerInfoScreen::TrySendOnCanWatchAd() {
  if (auto* manager = _managerController.Get(); manager && manager->CanLevelUp())
    OnCanWatchAd(GetEngine()).Raise(AdKey, AdView::RewardedAdTypeKey);
}

void ManagerInfoScreen::WatchAd() {
  auto* view = _context.Get();
  auto* ads = view ? view->GetAdView() : nullptr;
  if (!ads || !_managerController) return;
  Handle<GeneratorManagerController> manager = _managerController;
  ads->ShowRewardedAd(
      AdKey,
      [manager](bool rewarded) {
        if (rewarded && manager) manager->TryLevelUp();
      },
      true);
}

void ManagerInfoScreen::Purchase() {
  auto* manager = _managerController.Get();
  if (!manager) return;
  const double price = manager->UpgradeCurrencyCost();
  auto* currency = manager->Context() ? manager->Context()->LevelUpCurrency() : nullptr;
  Handle<ManagerInfoScreen> self(this);
  if (!manager->TryPurchaseLevel()) return;
  if (currency)
    if (auto* counter = CurrencyView::Of(GetEngine(), currency->Model())) counter->Substract(price);
  // The level event came before the charge: the buttons are refreshed on the charged balance now.
  if (self) {
    UpdateLevelUpButtons();
    _purchaseCostText->SetText(PriceText());
  }
}

void ManagerInfoScreen::ShowActionFailed() {
  auto* manager = _managerController.Get();
  auto* view = _context.Get();
  auto* tooltip = view ? view->GetActionFailedTooltip() : nullptr;
  if (!manager || !tooltip) return;
  if (!manager->CanLevelUp()) {
    tooltip->ShowNotEnoughManagerTokens(manager->Model().Name(GetEngine()));
    return;
  }
  auto* currency = manager->Context() ? manager->Context()->LevelUpCurrency() : nullptr;
  auto* style = currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
  if (style) tooltip->ShowNotEnoughCurrency(std::vector<const CurrencyStyle*>{style});
}

void ManagerInfoScreen::OnLevelChange(GeneratorManagerController& manager, int level) {
  _purchaseCostText->SetText(PriceText());
  UpdateLevelUpButtons();
  for (auto& stat : _skillStatPanels)
    if (stat && stat->GetObject().ActiveSelf()) stat->UpdateText(level);
  // The time lines read the level's own times, which a level-up changes.
  _activeTimeStatPanel->UpdateText(level);
  if (_coolDownStatPanel->GetObject().ActiveSelf()) _coolDownStatPanel->UpdateText(level);
  if (auto* view = _context.Get())
    if (auto* levelUp = view->GetManagerLevelUpView()) levelUp->Show(manager, level);
  TrySendOnCanWatchAd();
}

void ManagerInfoScreen::OnDestroy() {
  _tokens.Remove();
  _level.Remove();
}

void ManagerInfoView::Describe(Fields& f) {
  View<ManagerInfoScreen>::Describe(f);
  f.Required("_generatorManagersModule", _generatorManagersModule);
  f.Required("_adView", _adView);
  f.Required("_managerLevelUpView", _managerLevelUpView);
  f.Required("_actionFailedTooltip", _actionFailedTooltip);
}

void ManagerInfoView::InitializeScreen(ManagerInfoScreen& screen) {
  View<ManagerInfoScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void ManagerInfoView::Start() {
  // A deal's line of manager tokens opens the first of its managers.
  _dealRewardInfo = DealRewardPanel::OnShowInfo(GetEngine()).Subscribe(*this, [this](IReward& reward) {
    auto* tokens = dynamic_cast<ManagerTokensReward*>(&reward);
    if (!tokens) return;
    auto managers = tokens->GetManagerControllers();
    if (!managers.empty() && managers.front()) Show(*managers.front());
  });
}

void ManagerInfoView::OnDestroy() {
  _dealRewardInfo.Remove();
  View<ManagerInfoScreen>::OnDestroy();
}

void ManagerInfoView::Show(GeneratorManagerController& manager) {
  Handle<GeneratorManagerController> handle(&manager);
  ExecuteWhenScreenIsCreate([this, handle] {
    auto* screen = Screen();
    if (!screen || !handle || !screen->Show(*handle.Get())) return;
    handle->OnCheck();
    OnScreenShown(ViewManager::EScreen::ManagerInfo);
  });
}

}  // namespace bw
