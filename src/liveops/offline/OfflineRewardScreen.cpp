// The welcome-back popup's opening, its count-up of the earnings, the video that multiplies them, its two ways of
// closing, the follow-up popup of a paid video, and the deal area beside the earnings.
#include "liveops/offline/OfflineRewardScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/BigNumbersHelper.h"
#include "liveops/offline/OfflineRewardView.h"
#include "monetisation/deals/DealRewardPanel.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/actions/MultipleActions.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/random/RandomHelper.h"
#include "primitives/rewards/MultipleRewards.h"
#include "production/actions/RestaurantActions.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

// Runs the welcome-back popup from a recorded earning to the coins that fly to the counter. One
// Setup binds the context, the other records time and reward, then Show opens the window and
// RewardAnimation counts the amount up. Hide closes it with a burst of coins, while a rewarded
// video goes through Close to the follow-up popup, which sends the multiplied amount instead. The
// balance is paid apart from what the counter shows: _kept holds amounts back from the counter
// until their coins leave. Deals bought meanwhile top up the same reward.
BW_COMPONENT(OfflineRewardAdSuccessPopUp, "OfflineRewardAdSuccessPopUp");
BW_COMPONENT(OfflineRewardScreen, "OfflineRewardScreen");

namespace {
std::string TimeText(double seconds) { return BigNumbersHelper::FormatAsTime(seconds, false, "{0:0.#}"); }

// The style's text of an amount, with its currency's prefix.
std::string Amount(CurrencyController* currency, double value, bool tint) {
  // Without a currency there is neither prefix nor tint, so the bare number with its suffix is
  // returned.
  if (!currency) return BigNumbersHelper::FormatWithSuffix(value, true);
  return tint ? CurrencyView::FormatCurrencyWithTint(*currency, value, true, {}, {})
              : CurrencyView::FormatCurrency(*currency, value, true, {}, {});
}

// Flying coins to the currency's counter, which they credit on landing; the amount itself was paid already.
void FlyToCounter(Engine& engine, CurrencyController* currency, double amount, glm::vec3 from) {
  if (!currency || amount <= 0) return;
  // With no counter to fly to, both the coins and their sound are left out.
  CurrencyView* counter = CurrencyView::Of(engine, currency->Model());
  if (!counter) return;
  counter->CurrencyExplossion(amount, from, nullptr);
  if (auto* audio = GameAudioController::Instance(engine))
    audio->PlayCurrencyExplossionSfx(currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr);
}

void Release(Engine& engine, Object& object) { engine.Service<AssetsHelper>().ReleaseInstance(&object); }
}  // namespace

// --- ad-success popup

void OfflineRewardAdSuccessPopUp::Describe(Fields& f) {
  f.Required("_overlay", _overlay);
  f.Required("_panel", _panel);
  f("_offlineIncomeText", _offlineIncomeText);
  f("_offlineIncomeAdRewardText", _offlineIncomeAdRewardText);
  f.Required("_takeRewardButton", _takeRewardButton);
  f.Required("_multiplierInfo", _multiplierInfo);
  f("_panelContent", _panelContent);
  f.Action("Close", [this] { Close(); });
}

// The content moves under the panel so that it scales and hides with it. Panel and overlay then
// stay off until Show.
void OfflineRewardAdSuccessPopUp::Awake() {
  if (_panel)
    for (auto& content : _panelContent)
      if (content) content->SetParent(_panel.Get(), true);
  _panel->SetActive(false);
  _overlay->GetObject().SetActive(false);
}

// Takes the income before the video and multiplies it here, so the caller must not pass an amount
// already multiplied: 600 with a multiplier of 3 shows 600 in one text and 1800 in the other.
// Nothing is paid here; the video's share was added to the balance earlier.
void OfflineRewardAdSuccessPopUp::Show(double originalIncome, float offlineRewardMultiplier, OfflineRewardView& view) {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
  _offlineRewardView.Reset(&view);
  _offlineRewardIncome = offlineRewardMultiplier * originalIncome;
  auto* module = view.GetMergeableGeneratorsModule();
  CurrencyController* currency = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
  // The whole multiplied amount is held off the counter until Close sends the coins.
  if (currency) _kept.Add(CurrencyView::Of(GetEngine(), currency->Model()), _offlineRewardIncome);
  _multiplierInfo->SetParameter("MULTIPLIER", BigNumbersHelper::FormatGeneral(offlineRewardMultiplier));
  if (_offlineIncomeText) _offlineIncomeText->SetText(Amount(currency, originalIncome, false));
  if (_offlineIncomeAdRewardText) _offlineIncomeAdRewardText->SetText(Amount(currency, _offlineRewardIncome, false));
  // The button stays locked until the opening sequence ends, and Close reads that same lock to
  // refuse a call that comes too early.
  _takeRewardButton->SetInteractable(false);
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  _overlay->GetObject().SetActive(true);
  _overlay->SetAlpha(0);
  sequence.Append(tweens.Fade(*_overlay, 0.8f, 0.2f));
  // The scale drops to zero before the panel is switched on, so it does not flash at full size.
  _panel->SetLocalScale({0, 0});
  _panel->SetActive(true);
  sequence.Append(tweens.Scale(*_panel, 1.f, 0.2f).SetEase(Ease::OutBack));
  sequence.AppendCallback([this] { _takeRewardButton->SetInteractable(true); });
}

// The button's interactable state doubles as the guard: a call during the opening, or a second one
// during the closing, does nothing.
void OfflineRewardAdSuccessPopUp::Close() {
  if (!_takeRewardButton->Interactable()) return;
  _takeRewardButton->SetInteractable(false);
  // The view is held by a handle and may be gone by now; the currency is then null and the popup
  // closes without coins.
  auto* view = _offlineRewardView.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  CurrencyController* currency = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
  // The hold ends just as the coins set off, because they credit the counter when they land.
  _kept.Release();
  FlyToCounter(GetEngine(), currency, _offlineRewardIncome, _takeRewardButton->GetObject().Position());
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Join(tweens.Fade(*_overlay, 0.f, 0.1f));
  sequence.Join(tweens.Scale(*_panel, 0.f, 0.1f));
  sequence.AppendCallback([this] {
    _offlineRewardIncome = 0;
    if (_offlineIncomeText) _offlineIncomeText->SetText("");
    if (_offlineIncomeAdRewardText) _offlineIncomeAdRewardText->SetText("");
    _offlineRewardView.Reset();
    // The listeners run before the instance is given back, and it is given back only if RaiseFrom
    // returns true. The popup's own state is cleared before either.
    if (OnClose.RaiseFrom(*this)) Release(GetEngine(), GetObject());
  });
}

// --- screen

namespace {
// An empty tag whose only use is to tell this class event of the engine from others with their own
// tag.
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& OfflineRewardScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

// Parts registered without Required may be absent, and the code below tests each of them before
// use. The actions at the end tie names to the methods that buttons call.
void OfflineRewardScreen::Describe(Fields& f) {
  f.Required("_overlayImage", _overlayImage);
  f.Required("_rewardPanel", _rewardPanel);
  f.Required("_currentOfflineTimeBoostSlider", _currentOfflineTimeBoostSlider);
  f("_nextOfflineTimeBoostSlider", _nextOfflineTimeBoostSlider);
  f("_separator", _separator);
  f("_currentMaxOfflineTimeText", _currentMaxOfflineTimeText);
  f("_nextMaxOfflineTimeText", _nextMaxOfflineTimeText);
  f("_offlineMaxTimeLocalizeText", _offlineMaxTimeLocalizeText);
  f("_upgradeOfflineTimeDealImage", _upgradeOfflineTimeDealImage);
  f("_doubleGoldDealImage", _doubleGoldDealImage);
  f("_lockImage", _lockImage);
  f("_offlineTimeDealPanel", _offlineTimeDealPanel);
  f("_allOfflineTimeDealsBoughtPanel", _allOfflineTimeDealsBoughtPanel);
  f("_showDoubleIncomeDealButton", _showDoubleIncomeDealButton);
  f("_offerwallPanel", _offerwallPanel);
  f("_offerwallPicture", _offerwallPicture);
  f("_offerwallInfoText", _offerwallInfoText);
  f("_offlineTimeLocalizeText", _offlineTimeLocalizeText);
  f("_maxOfflineTimeLocalizeText", _maxOfflineTimeLocalizeText);
  f.Required("_rewardText", _rewardText);
  f.Required("_watchVideoButton", _watchVideoButton);
  f("_watchVideoButtonLocalizeText", _watchVideoButtonLocalizeText);
  f.Required("_hideButton", _hideButton);
  f.Required("_hideTrigger", _hideTrigger);
  f("_offlineRewardAdSuccessPopUpKey", _offlineRewardAdSuccessPopUpKey);
  f("_panelContent", _panelContent);
  f.Action("Hide", [this] { Hide(); });
  f.Action("WatchVideo", [this] { WatchVideo(); });
  f.Action("ShowMultiplyIncomeDealScreen", [this] { ShowMultiplyIncomeDealScreen(); });
  f.Action("ShowImproveOfflineMaxTimeDealScreen", [this] { ShowImproveOfflineMaxTimeDealScreen(); });
  f.Action("ShowOfferwallDeal", [this] { ShowOfferwallDeal(); });
}

// Leaves the window, backdrop and hide button off, so nothing shows before Show. The panel takes
// the content as children so that one scale tween moves it all.
void OfflineRewardScreen::Awake() {
  if (_rewardPanel)
    for (auto& content : _panelContent)
      if (content) content->SetParent(_rewardPanel.Get(), true);
  _rewardPanel->SetActive(false);
  _overlayImage->GetObject().SetActive(false);
  _hideButton->GetObject().SetActive(false);
  // Under the window, over the backdrop: a tap beside the window closes, one on it does not.
  if (_rewardPanel && _hideTrigger->GetObject().Parent() == _rewardPanel->Parent())
    _hideTrigger->GetObject().SetSiblingIndex(_rewardPanel->SiblingIndex());
  // The area beside the window stays dead until the hide button appears; SetHideButtonInteractable
  // then switches the two together.
  _hideTrigger->SetInteractable(false);
  if (_offerwallPanel) _offerwallPanel->SetActive(false);
}

// Binds the screen to its view and follows purchases. It has to come before the Setup that records
// an earning, since currency, limits and improvement levels are all reached through _context.
void OfflineRewardScreen::Setup(OfflineRewardView& context) {
  _context.Reset(&context);
  if (DealPurchasedView* purchased = context.GetDealPurchasedView())
    _dealPurchasedHide = purchased->OnHide.Subscribe(*this, [this] {
      // Purchases only mark the deals dirty; the redraw waits until the purchase view has closed,
      // so the player sees the raised amount count up. A purchase that changed neither improvement
      // leaves the flag off and replays nothing.
      if (!_dealsDirty || !_isVisible) return;
      _dealsDirty = false;
      SetupDealArea();
      RewardAnimation();
    });
  DealsModule* deals = context.GetDealsModule();
  if (DealsController* controller = deals ? deals->Controller() : nullptr)
    _dealPurchase = controller->OnDealPurchase.Subscribe(*this, &OfflineRewardScreen::OnDealPurchase);
}

namespace {
struct InteractWithDealEvent {};
}  // namespace
Event<DealController&>& OfflineRewardScreen::OnInteractWithDeal(Engine& engine) {
  return engine.ClassEvent<InteractWithDealEvent, DealController&>();
}

// Null if any link from the view to the controller is absent, which callers take as no production.
MergeableGeneratorsController* OfflineRewardScreen::Production() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  return module ? module->Controller() : nullptr;
}

// Needs both the improvements' controller and the model named by the view; without either there is
// no offline-time offer.
SpecialImprovement* OfflineRewardScreen::OfflineTimeImprovement() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetSpecialImprovementsModule() : nullptr;
  auto* controller = module ? module->Controller() : nullptr;
  auto* model = view ? view->ImproveOfflineTimeMaxTime() : nullptr;
  return controller && model ? controller->GetSpecialImprovement(model) : nullptr;
}

SpecialImprovement* OfflineRewardScreen::IncomeImprovement() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetSpecialImprovementsModule() : nullptr;
  auto* controller = module ? module->Controller() : nullptr;
  auto* model = view ? view->MultiplyIncome() : nullptr;
  return controller && model ? controller->GetSpecialImprovement(model) : nullptr;
}

// The restaurant's own action among the improvement's: one offline-time action per restaurant.
OfflineTimeMultiplyActionController* OfflineRewardScreen::FindOfflineTimeAction() const {
  SpecialImprovement* improvement = OfflineTimeImprovement();
  // The improvement must carry a group of actions; with another kind of mechanic no action is
  // found and NextOfflineTimeFactor falls back to 1.
  auto* actions = improvement ? dynamic_cast<MultipleActionsController*>(improvement->MechanicController()) : nullptr;
  auto* view = _context.Get();
  if (!actions || !view) return nullptr;
  for (const auto& action : actions->ActionControllers())
    if (auto* offline = dynamic_cast<OfflineTimeMultiplyActionController*>(action.get()))
      if (offline->Action().GeneratorsModule() == view->GetMergeableGeneratorsModule()) return offline;
  return nullptr;
}

// Open means that a level is left to buy: with a maximum level of 3, levels 0 to 2 are open and 3
// is not.
bool OfflineRewardScreen::OfflineTimeChainOpen() const {
  SpecialImprovement* improvement = OfflineTimeImprovement();
  return improvement && improvement->Model() && improvement->Level() < improvement->Model()->MaxLevel();
}

// Gives what the next purchase multiplies the maximum time by, and 1 when the chain is closed, the
// action is not found or its factor is not positive. Callers can thus multiply without a test: 2
// hours with a factor of 2 announce 4 hours, and a finished chain announces the present maximum.
double OfflineRewardScreen::NextOfflineTimeFactor() const {
  if (!OfflineTimeChainOpen()) return 1;
  auto* action = FindOfflineTimeAction();
  // The level the next purchase applies: going from level L to L + 1 multiplies by the factor of L.
  const double factor = action ? action->GetMultiplier(OfflineTimeImprovement()->Level()) : 1;
  return factor > 0 ? factor : 1;
}

CurrencyView* OfflineRewardScreen::Counter() const {
  CurrencyController* currency = CollectCurrency();
  return currency ? CurrencyView::Of(GetEngine(), currency->Model()) : nullptr;
}

// Credits the balance first and then settles how the counter learns of it. While the screen can
// still send coins the amount is held back with the rest; once it is spent no coins will follow,
// so the counter is raised at once.
void OfflineRewardScreen::PayMore(double amount) {
  CurrencyController* currency = CollectCurrency();
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // amounts.
  if (!currency || !(amount > 0)) return;
  currency->Add(amount);
  if (!IsSpent()) return _kept.Add(Counter(), amount);
  if (CurrencyView* counter = Counter()) counter->Add(amount);
}

void OfflineRewardScreen::SetTimeText(Text* text, double seconds) const {
  if (text) text->SetText(TimeText(seconds));
}

// Redraws the offers for the current levels and pays nothing. It runs on opening and again after a
// purchase, so each part must be able to overwrite its earlier state.
void OfflineRewardScreen::SetupDealArea() {
  auto* view = _context.Get();
  if (!view) return;
  if (_offlineMaxTimeLocalizeText)
    _offlineMaxTimeLocalizeText->SetParameter("CURRENT_MAX_TIME", TimeText(MaxOfflineTime()));
  SetupOfflineTimeOffer();
  if (SpecialImprovement* income = IncomeImprovement(); income && income->Model()) {
    // The income offer counts as bought only at the improvement's maximum level; until then the
    // lock shows and the picture is greyed.
    const bool bought = income->Level() >= income->Model()->MaxLevel();
    DealsModule* deals = view->GetDealsModule();
    DealsController* controller = deals ? deals->Controller() : nullptr;
    DealController* deal = controller ? controller->GetDealControllerByModel(view->MultiplyIncomeDeal()) : nullptr;
    if (_lockImage) _lockImage->SetActive(!bought);
    // Only an offer on sale now opens; bought, the picture shows in full colour.
    if (_showDoubleIncomeDealButton) _showDoubleIncomeDealButton->SetInteractable(!bought && deal && deal->IsActive());
    if (_doubleGoldDealImage) _doubleGoldDealImage->SetColor(bought ? Color{} : Color::Hex("#8a8a8a"));
  }
  SetupPromotedOffer();
}

// Shows either the next offline-time deal or the panel for a completed chain, never both. Without
// the improvement, its model or the view, both panels and the separator are hidden.
void OfflineRewardScreen::SetupOfflineTimeOffer() {
  SpecialImprovement* improvement = OfflineTimeImprovement();
  auto* view = _context.Get();
  if (!improvement || !improvement->Model() || !view) {
    if (_offlineTimeDealPanel) _offlineTimeDealPanel->SetActive(false);
    if (_allOfflineTimeDealsBoughtPanel) _allOfflineTimeDealsBoughtPanel->SetActive(false);
    if (_separator) _separator->SetActive(false);
    return;
  }
  Log::Event("OfflineRewardScreen", "Setup Offline reward deal UI. " + improvement->Model()->Key() + " level " +
                                        std::to_string(improvement->Level()));
  Log::Event("OfflineRewardScreen", "Setup Offline reward deal UI. " + improvement->Model()->Key() + " max level " +
                                        std::to_string(improvement->Model()->MaxLevel()));
  const bool open = OfflineTimeChainOpen();
  const double max = MaxOfflineTime();
  if (_separator) _separator->SetActive(open);
  if (_currentMaxOfflineTimeText) _currentMaxOfflineTimeText->GetObject().SetActive(open);
  if (_offlineTimeDealPanel) _offlineTimeDealPanel->SetActive(open);
  if (_allOfflineTimeDealsBoughtPanel) _allOfflineTimeDealsBoughtPanel->SetActive(!open);
  // The offer opens only while a deal of the chain is on sale.
  if (Button* button = _offlineTimeDealPanel ? _offlineTimeDealPanel->GetComponentInChildren<Button>() : nullptr)
    button->SetInteractable(open && GetActiveUpgradeOfflineTimeDealController());
  if (open) {
    SetTimeText(_currentMaxOfflineTimeText.Get(), max);
    const auto& deals = view->ImproveOfflineMaxTimeDeals();
    // The level is also the index of the next deal: at level 1 the second deal in the view's list
    // supplies the icon. A level past the end of the list leaves the picture as it is.
    const size_t level = static_cast<size_t>(improvement->Level());
    if (Deal* next = level < deals.size() ? deals[level].Get() : nullptr; next && _upgradeOfflineTimeDealImage) {
      // An earlier load still under way is cancelled, or its icon could arrive late and replace
      // the newer one.
      if (_upgradeIconLoad) _upgradeIconLoad->Cancel();
      _upgradeIconLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, next->LargeIconKey(),
                                                                       _upgradeOfflineTimeDealImage.Get());
    }
  }
  SetTimeText(_nextMaxOfflineTimeText.Get(), NextOfflineTimeFactor() * max);
}

// Picks one active deal at random, leaving out those the view excludes, and drops its panel into
// place. It is called again when the chosen deal ends, so it first clears everything the previous
// choice left behind.
void OfflineRewardScreen::SetupPromotedOffer() {
  Object* panel = _offerwallPanel.Get();
  auto* view = _context.Get();
  if (!panel || !view) return;
  // The panel goes off before the search, so finding no controller or no candidate leaves it
  // hidden.
  panel->SetActive(false);
  _offerwallMove.Kill();
  panel->SetLocalScale({1, 1});
  // The subscription to the previous deal goes before a new one is chosen; otherwise the end of a
  // deal no longer shown would replace the current one.
  _offerwallInactive.Remove();
  _offerwallDeal.Reset();
  DealsModule* deals = view->GetDealsModule();
  DealsController* controller = deals ? deals->Controller() : nullptr;
  if (!controller) return;
  std::vector<DealController*> candidates;
  for (DealController* deal : controller->ActiveDeals()) {
    const auto& excluded = view->DealsNotShowOnOfferwall();
    if (deal && std::none_of(excluded.begin(), excluded.end(), [&](auto& d) { return d.Get() == &deal->Model(); }))
      candidates.push_back(deal);
  }
  if (candidates.empty()) return;
  // The list is not empty here, and the index has to stay below its size: with three candidates
  // that means 0, 1 or 2. An index out of range would make at() throw.
  DealController* deal = candidates.at(
      static_cast<size_t>(RandomHelper::Source(GetEngine()).Range(0, static_cast<int>(candidates.size()))));
  _offerwallDeal.Reset(deal);
  // A promoted deal that ends while it shows makes way for another.
  _offerwallInactive = deal->OnInactive.Subscribe(*this, [this](DealController&) { SetupPromotedOffer(); });
  panel->SetActive(true);
  const glm::vec2 at = panel->AnchoredPosition();
  // Only the height is set: x stays where the layout put it, and the panel falls from 430 to 50.
  // Fixed heights make each repeat end in the same place.
  panel->SetAnchoredPosition({at.x, 430});
  _offerwallMove = GetEngine().Service<Tweens>().AnchorMove(*panel, {at.x, 50}, 0.7f).SetEase(Ease::OutBounce);
  if (_offerwallPicture) {
    if (_offerwallLoad) _offerwallLoad->Cancel();
    _offerwallLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, deal->Model().PromotedDealPanelKey(),
                                                                   _offerwallPicture.Get());
  }
  // The term is built from the deal's key, so a key of Gold looks up Deal_Gold_PromotedDealInfo.
  // The value is written once the term is in place.
  if (_offerwallInfoText) _offerwallInfoText->SetTerm("Deal_" + deal->Model().Key() + "_PromotedDealInfo");
  WritePromotedValue();
}

void OfflineRewardScreen::WritePromotedValue() {
  DealController* deal = _offerwallDeal.Get();
  if (!_offerwallInfoText || !deal) return;
  // The line names what the deal's first reward pays, as the deal's own popup does.
  auto* rewards = dynamic_cast<MultipleRewards*>(deal->Model().Reward());
  // If the reward is not a group, is empty or has no value text, the VALUE parameter is left as it
  // was.
  if (rewards && !rewards->Rewards().empty() && rewards->Rewards().front())
    if (auto value = DealRewardPanel::ValueTextOf(*rewards->Rewards().front()))
      _offerwallInfoText->SetParameter("VALUE", *value);
}

// Works out what the purchase would have added to this earning and pays the difference. Levels are
// compared with those recorded at Setup, so it does not matter which deal was bought, only whether
// an improvement moved. The two parts build on each other: a reward of 600 raised by 1.5 becomes
// 900, and an income ratio of 2 then makes it 1800, with 300 and 900 paid.
void OfflineRewardScreen::OnDealPurchase(DealController&) {
  CurrencyController* currency = CollectCurrency();
  bool save = false;
  if (SpecialImprovement* offline = OfflineTimeImprovement();
      offline && offline->Level() != _improveOfflineTimeMaxTimeSpecialImprovementLevel) {
    const double max = MaxOfflineTime();
    const double oldMax = _maxOfflineTimeAtLevel;
    // Only a time away beyond the old maximum had earnings left unpaid; a shorter one keeps what it showed.
    if (oldMax > 0 && _offlineTime >= oldMax) {
      // The time counted is capped by the new maximum. Away 3 hours with the maximum raised from 2
      // to 4 hours gives 3 / 2 = 1.5; away 5 hours gives 4 / 2 = 2.
      const double f = std::min(_offlineTime, max) / oldMax;
      if (f > 1 && currency) {
        // Only the part above the old reward is paid, as the rest was credited before. It must be
        // worked out before _offlineReward is scaled on the next line.
        PayMore((f - 1) * _offlineReward);
        _offlineReward *= f;
        save = true;
      }
    }
    // Set even when no money is due, because the offer itself has changed and must be redrawn.
    _dealsDirty = true;
    // The new level and maximum become the baseline, so the next purchase pays only for its own
    // step.
    _improveOfflineTimeMaxTimeSpecialImprovementLevel = offline->Level();
    _maxOfflineTimeAtLevel = max;
  }
  if (SpecialImprovement* income = IncomeImprovement();
      income && income->Level() != _multiplyIncomeSpecialImprovementLevel) {
    // The top-up is the ratio by which the purchase raised the restaurant's income.
    MergeableGeneratorsController* production = Production();
    // Without production the recorded multiplier is used again, so the ratio is 1 and nothing is
    // paid.
    const double now = production ? production->IncomeMultiplier() : _incomeMultiplierAtLevel;
    // A recorded multiplier of 0 or less cannot serve as divisor; the ratio then counts as 1.
    const double m = _incomeMultiplierAtLevel > 0 ? now / _incomeMultiplierAtLevel : 1;
    if (m > 1 && currency) {
      PayMore((m - 1) * _offlineReward);
      _offlineReward *= m;
      save = true;
    }
    _dealsDirty = true;
    _multiplyIncomeSpecialImprovementLevel = income->Level();
    _incomeMultiplierAtLevel = now;
  }
  // One save covers both top-ups, and none is made if neither paid.
  if (save && currency)
    if (auto* economy = currency->Context(); economy && economy->Persistence()) economy->Persistence()->SaveAsync();
}

// Returns the first deal in the view's order that is on sale at the moment, or null. The order of
// that list therefore decides which offer opens.
DealController* OfflineRewardScreen::GetActiveUpgradeOfflineTimeDealController() const {
  auto* view = _context.Get();
  DealsModule* deals = view ? view->GetDealsModule() : nullptr;
  DealsController* controller = deals ? deals->Controller() : nullptr;
  if (!controller) return nullptr;
  const auto& active = controller->ActiveDeals();
  // The view needs no test here, since a controller can only have been reached through it.
  for (const auto& deal : view->ImproveOfflineMaxTimeDeals()) {
    DealController* held = controller->GetDealControllerByModel(deal.Get());
    if (held && std::find(active.begin(), active.end(), held) != active.end()) return held;
  }
  return nullptr;
}

// The three offer buttons all end here, so callers may pass null when they found no deal. The
// event is raised only if the deal's view was really asked to show.
void OfflineRewardScreen::OpenDeal(DealController* deal) {
  auto* view = _context.Get();
  DealView* deals = view ? view->GetDealView() : nullptr;
  // A deal that is locked or off sale has nothing to open.
  if (!deal || !deal->IsActive() || !deals || !_isVisible) return;
  deals->Show(*deal);
  OnInteractWithDeal(GetEngine()).Raise(*deal);
}

void OfflineRewardScreen::ShowMultiplyIncomeDealScreen() {
  auto* view = _context.Get();
  DealsModule* deals = view ? view->GetDealsModule() : nullptr;
  DealsController* controller = deals ? deals->Controller() : nullptr;
  // The view is read only when a controller was found through it, which rules out a null view.
  OpenDeal(controller ? controller->GetDealControllerByModel(view->MultiplyIncomeDeal()) : nullptr);
}

void OfflineRewardScreen::ShowImproveOfflineMaxTimeDealScreen() {
  OpenDeal(GetActiveUpgradeOfflineTimeDealController());
}

void OfflineRewardScreen::ShowOfferwallDeal() { OpenDeal(_offerwallDeal.Get()); }

CurrencyController* OfflineRewardScreen::CollectCurrency() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  return module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
}

// Prefers the offline controller's current maximum over the one in the settings. With no module
// the result is 0, which RewardAnimation treats as a full bar instead of dividing by it.
float OfflineRewardScreen::MaxOfflineTime() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  if (module && module->Offline()) return module->Offline()->MaxOfflineTime();
  return module && module->Settings() ? module->Settings()->MaxOfflineTime() : 0.f;
}

// The fallback of 1 means that a video would add nothing: the extra share is the reward times the
// multiplier minus 1.
float OfflineRewardScreen::VideoMultiplier() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetMergeableGeneratorsModule() : nullptr;
  return module && module->Settings() ? module->Settings()->OfflineRewardVideoMultiplier() : 1.f;
}

void OfflineRewardScreen::Burst(double amount, glm::vec3 from) {
  FlyToCounter(GetEngine(), CollectCurrency(), amount, from);
}

// Records an earning for the next Show and returns whether the popup took it. The caller needs the
// result, because an earning that was not taken has already had its coins sent and must not be
// shown again.
bool OfflineRewardScreen::Setup(double offlineTime, double offlineReward) {
  // Too late to change the amount on screen, so the coins fly at once.
  if (_isVisible || IsSpent()) {
    Burst(offlineReward, _rewardText ? _rewardText->GetObject().Position() : GetObject().Position());
    return false;
  }
  // A second earning before the show takes the popup's place; the first still reaches the counter.
  if (_holdsUnshownReward && _offlineReward > 0) {
    _kept.Release();
    if (CurrencyView* counter = Counter()) counter->Add(_offlineReward);
  }
  _offlineTime = offlineTime;
  _offlineReward = offlineReward;
  // The counter leaves this amount out until the coins fly.
  _kept.Add(Counter(), offlineReward);
  _holdsUnshownReward = true;
  // The levels, maximum time and income multiplier recorded from here on are the baseline that
  // OnDealPurchase measures a purchase against.
  if (SpecialImprovement* offline = OfflineTimeImprovement())
    _improveOfflineTimeMaxTimeSpecialImprovementLevel = offline->Level();
  if (SpecialImprovement* income = IncomeImprovement()) _multiplyIncomeSpecialImprovementLevel = income->Level();
  _maxOfflineTimeAtLevel = MaxOfflineTime();
  if (MergeableGeneratorsController* production = Production())
    _incomeMultiplierAtLevel = production->IncomeMultiplier();
  return true;
}

void OfflineRewardScreen::SetHideButtonInteractable(bool interactable) {
  _hideButton->SetInteractable(interactable);
  _hideTrigger->SetInteractable(interactable);
}

// Opens the popup once; a visible or spent screen returns false and changes nothing. The rest of
// the opening runs in a tween sequence, so the method returns, and OnShow is raised, before the
// window is fully open.
bool OfflineRewardScreen::Show() {
  if (_isVisible || IsSpent()) return false;
  auto& engine = GetEngine();
  if (auto* audio = GameAudioController::Instance(engine)) audio->PlayPopupOpenSfx();
  auto* view = _context.Get();
  if (Header* header = view ? view->GetHeader() : nullptr) {
    // The header's state is read before it is changed, because HideEnd puts back exactly what is
    // stored here.
    _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
    _previousShowingElements = header->ChildrenAddedActive();
    header->DisableAllLinksToStore();
    header->HideAllElementsAdded();
  }
  // The way out starts hidden at scale zero; the end of RewardAnimation brings it in after the
  // view's delay.
  _hideButton->GetObject().SetActive(false);
  _hideButton->GetObject().SetLocalScale({0, 0});
  _hideTrigger->SetInteractable(false);
  _isVisible = true;
  // From here the amount belongs to an open popup, so a second earning goes straight to the
  // counter instead of taking its place.
  _holdsUnshownReward = false;
  auto& tweens = engine.Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  _overlayImage->SetAlpha(0);
  _overlayImage->GetObject().SetActive(true);
  sequence.Append(tweens.Fade(*_overlayImage, 0.8f, 0.2f));
  _rewardPanel->SetLocalScale({0, 0});
  _rewardPanel->SetActive(true);
  sequence.Append(tweens.Scale(*_rewardPanel, 1.f, 0.2f).SetEase(Ease::OutBack));
  _watchVideoButton->GetObject().SetActive(true);
  // Locked until the count-up has finished, so that no video starts over a half-counted amount.
  _watchVideoButton->SetInteractable(false);
  SetupDealArea();
  // Starts the text at zero so the full amount does not appear before the count-up.
  ShowReward(0);
  SetTimeTexts();
  sequence.AppendCallback([this] {
    // Opened: the back key may close it from now on, and its video follow-up after it.
    SetFullyVisible(true);
    RewardAnimation();
  });
  OnShow.Raise();
  return true;
}

// Remembers the value as well as writing it, so WriteNumbers can format the same figure again in
// the middle of a count-up.
void OfflineRewardScreen::ShowReward(double value) {
  _shownReward = value;
  _rewardText->SetText(Amount(CollectCurrency(), value, true));
}

// Writes the present figures again without restarting the bars or paying anything. A hidden screen
// is skipped, as Show writes its texts anyway.
void OfflineRewardScreen::WriteNumbers() {
  if (!_isVisible) return;
  ShowReward(_shownReward);
  SetTimeTexts();
  const double max = MaxOfflineTime();
  if (_offlineMaxTimeLocalizeText) _offlineMaxTimeLocalizeText->SetParameter("CURRENT_MAX_TIME", TimeText(max));
  if (SpecialImprovement* improvement = OfflineTimeImprovement(); improvement && improvement->Model()) {
    if (OfflineTimeChainOpen()) SetTimeText(_currentMaxOfflineTimeText.Get(), max);
    SetTimeText(_nextMaxOfflineTimeText.Get(), NextOfflineTimeFactor() * max);
  }
  WritePromotedValue();
}

void OfflineRewardScreen::SetTimeTexts() {
  if (_offlineTimeLocalizeText) _offlineTimeLocalizeText->SetParameter("TIME", TimeText(_offlineTime));
  if (_maxOfflineTimeLocalizeText)
    _maxOfflineTimeLocalizeText->SetParameter("CURRENT_MAX_TIME", TimeText(MaxOfflineTime()));
}

// Fills the bars from zero, counts the amount up with them, and then unlocks the video and the way
// out. It runs after opening and again after a purchase, so anything left from an earlier run is
// removed first.
void OfflineRewardScreen::RewardAnimation() {
  if (!_isVisible) return;
  const float video = VideoMultiplier();
  if (_watchVideoButtonLocalizeText)
    _watchVideoButtonLocalizeText->SetParameter("AD_MULTIPLIER", BigNumbersHelper::FormatFixed(video, "F0"));
  // While the chain is open the bar spans the next maximum: its first half is the current one.
  const bool open = OfflineTimeChainOpen();
  const double max = NextOfflineTimeFactor() * MaxOfflineTime();
  // Away 3 hours with a maximum of 2 and a next factor of 2 gives 3 / 4 = 0.75: the first bar
  // stops at 0.5 and the second runs on to 0.75. Away 1 hour gives 0.25 for both, and the second
  // bar stays empty.
  const double p = max > 0 ? _offlineTime / max : 1;
  const float target1 = static_cast<float>(std::clamp(p, 0.0, open ? 0.5 : 1.0));
  const float target2 = static_cast<float>(std::clamp(p, 0.0, 1.0));
  // The old handler must go before the slider is reset, or setting it to 0 would write the amount
  // through the previous run's target.
  _sliderValue.Remove();
  _currentOfflineTimeBoostSlider->SetRange(0, 1);
  _currentOfflineTimeBoostSlider->SetValue(0);
  if (_nextOfflineTimeBoostSlider) {
    _nextOfflineTimeBoostSlider->SetRange(0, 1);
    _nextOfflineTimeBoostSlider->SetValue(0);
  }
  // Shared by both paths: called directly when there is nothing to animate, or as the last step of
  // the sequence. It writes the exact reward, whatever the last tween step showed.
  auto finished = [this, video] {
    SetTimeTexts();
    ShowReward(_offlineReward);
    // A replay may end while a video is running, and the button must then stay locked.
    _watchVideoButton->SetInteractable(!_watchingAd);
    auto* view = _context.Get();
    // Stops a delay left by an earlier run, so the hide button is brought in only once.
    _redeem.Stop();
    _redeem = GetEngine().Service<Routines>().Delay(*this, view ? view->RedeemDelay() : 0, [this] {
      // The screen may have closed during the delay; its hide button must not come back then.
      if (!_isVisible || !_hideButton) return;
      Object& button = _hideButton->GetObject();
      button.SetActive(true);
      SetHideButtonInteractable(!_watchingAd);
      GetEngine().Service<Tweens>().Scale(button, 1.f, 0.2f).SetEase(Ease::OutBack);
    });
    // Raised at the end of each run; a multiplier of 2 names the offer offlineReward_x2.
    OnCanWatchAd(GetEngine()).Raise(fmt::format("offlineReward_x{}", video), AdView::RewardedAdTypeKey);
  };
  // No time to show means no count-up, and it also keeps the division by target1 below away from
  // zero.
  if (target1 <= 0) return finished();
  // The amount counts up with the bar of the time that paid.
  _sliderValue = _currentOfflineTimeBoostSlider->OnValueChanged.Subscribe(
      *this, [this, target1](float value) { ShowReward(_offlineReward * value / target1); });
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Append(
      tweens.Float(*this, 0.f, target1, 0.6f, [this](float value) { _currentOfflineTimeBoostSlider->SetValue(value); })
          .SetEase(Ease::Linear));
  // Taken only when the time away went past the current maximum. A second target of 0.75 fills
  // from 0.5 in 0.75 * 0.6 = 0.45 seconds.
  if (_nextOfflineTimeBoostSlider && target1 < target2) {
    // What the next deal would have paid fills the bar's second half.
    sequence.AppendCallback([this] { _nextOfflineTimeBoostSlider->SetValue(0.5f); });
    sequence.Append(tweens
                        .Float(*this, 0.5f, target2, target2 * 0.6f,
                               [this](float value) { _nextOfflineTimeBoostSlider->SetValue(value); })
                        .SetEase(Ease::Linear));
  }
  sequence.AppendCallback(finished);
}

// Locks every way out while the ad runs: _watchingAd makes Hide and a second WatchVideo return
// early, and the buttons are disabled to match.
void OfflineRewardScreen::WatchVideo() {
  auto* view = _context.Get();
  AdView* ads = view ? view->GetAdView() : nullptr;
  if (!_isVisible || _watchingAd || !ads) return;
  _watchingAd = true;
  SetHideButtonInteractable(false);
  _watchVideoButton->SetInteractable(false);
  ads->ShowRewardedAd(
      AdKey,
      [this, self = Handle<OfflineRewardScreen>(this)](bool rewarded) {
        // The ad may outlast the screen, so the handle is tested before any member is touched.
        if (!self) return;
        _watchingAd = false;
        // Without a reward the popup stays open as it was, and the buttons come back only if it is
        // still visible.
        if (!rewarded || !_isVisible) {
          _watchVideoButton->SetInteractable(_isVisible);
          SetHideButtonInteractable(_isVisible);
          return;
        }
        CurrencyController* currency = CollectCurrency();
        if (currency) {
          // The reward itself was credited before, so only the rest is added: 600 with a
          // multiplier of 3 pays 1200 more. _offlineReward stays at 600, because the follow-up
          // popup multiplies it itself.
          PayMore(_offlineReward * static_cast<double>(VideoMultiplier() - 1.f));
          if (auto* economy = currency->Context(); economy && economy->Persistence())
            economy->Persistence()->SaveAsync();
        }
        // Must be set before Close: it marks the stretch until the follow-up arrives, in which
        // Back does nothing, and lets the fallback run if it does not come.
        _mustShowAdSuccessPopUp = true;
        Close(true);
      },
      false);
}

// Closes without a video. It does nothing while an ad runs or once the screen is no longer
// visible, so a second tap sends no second burst.
void OfflineRewardScreen::Hide() {
  if (!_isVisible || _watchingAd) return;
  SetFullyVisible(false);
  _watchVideoButton->SetInteractable(false);
  SetHideButtonInteractable(false);
  GetEngine().Service<Tweens>().Scale(_hideButton->GetObject(), 0.f, 0.2f).SetEase(Ease::InBack);
  _isVisible = false;
  _closing = true;
  // The hold goes first, since the coins that follow bring the amount to the counter.
  _kept.Release();
  Burst(_offlineReward, _rewardText ? _rewardText->GetObject().Position() : GetObject().Position());
  // The window stays for half a second while the coins set off, and only then fades.
  GetEngine().Service<Routines>().Delay(*this, 0.5, [this] { Close(false); });
}

// Both ways of closing meet here, and _givenReward lets only the first call through.
void OfflineRewardScreen::Close(bool watchedAd) {
  if (_givenReward) return;
  _givenReward = true;
  _hideTrigger->SetInteractable(false);
  // The promoted deal leaves with the popup, and no longer opens.
  _offerwallMove.Kill();
  if (_offerwallPanel) _offerwallPanel->SetActive(false);
  _isVisible = false;
  // A plain close reports its start now. After a video the popup's closing counts as the end of
  // the whole screen, so the report waits until then.
  if (!watchedAd) ContextHideStart();
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Join(tweens.Fade(*_overlayImage, 0.f, 0.2f));
  sequence.Join(tweens.Scale(*_rewardPanel, 0.f, 0.1f));
  sequence.Join(tweens.Scale(_hideButton->GetObject(), 0.f, 0.1f));
  // The parts are switched off only after their tweens, and the path splits: a plain close is
  // finished, while a watched video goes on to its follow-up.
  sequence.AppendCallback([this, watchedAd] {
    _overlayImage->GetObject().SetActive(false);
    _rewardPanel->SetActive(false);
    _hideButton->GetObject().SetActive(false);
    if (!watchedAd) return HideEnd();
    ShowAdSuccessPopUp();
  });
}

// Loads the follow-up popup beside this screen and hands the closing over to it. The screen is not
// finished until that popup raises OnClose, which runs the remaining hide steps.
void OfflineRewardScreen::ShowAdSuccessPopUp() {
  auto* view = _context.Get();
  Object* parent = GetObject().Parent();
  if (!view || !parent || _offlineRewardAdSuccessPopUpKey.empty()) return CloseWithoutAdSuccessPopUp();
  auto arrived = [this](OfflineRewardAdSuccessPopUp* popup) {
    // Looked up again because the popup may arrive much later than it was asked for.
    auto* view = _context.Get();
    if (!popup || !view) return CloseWithoutAdSuccessPopUp();
    _offlineRewardAdSuccessPopUp.Reset(popup);
    // Clearing the flag marks the follow-up as arrived: Back now closes the popup, and the
    // fallback can no longer run.
    _mustShowAdSuccessPopUp = false;
    GetObject().SetActive(false);
    popup->OnClose.Subscribe(*this, [this] {
      ContextHideStart();
      HideEnd();
    });
    // The follow-up keeps the multiplied amount off the counter from here on.
    _kept.Release();
    // Passes the reward before the video, as the popup applies the multiplier itself.
    popup->Show(_offlineReward, VideoMultiplier(), *view);
  };
  OperationPtr load = GetEngine().Service<AssetsHelper>().Instantiate<OfflineRewardAdSuccessPopUp>(
      *this, _offlineRewardAdSuccessPopUpKey, parent, arrived);
  // A follow-up that never comes must not leave the screen on the stack and its coins off the counter.
  load->OnComplete.Subscribe(*this, [this](AssetLoadOperation& done) {
    // The flag tells a load that failed from one already dealt with when the popup arrived.
    if (!done.Succeed() && _mustShowAdSuccessPopUp) CloseWithoutAdSuccessPopUp();
  });
}

// Finishes the closing when there is no view, parent, key or popup to go on with. Both the arrival
// and the completion of the load can lead here; the first call clears the flag, so the coins fly
// and the hide steps run only once.
void OfflineRewardScreen::CloseWithoutAdSuccessPopUp() {
  if (!_mustShowAdSuccessPopUp) return;
  // Without the follow-up popup the multiplied amount still flies to the counter.
  _mustShowAdSuccessPopUp = false;
  _kept.Release();
  // Sends the reward and the video's share together: 600 with a multiplier of 3 flies as 1800.
  Burst(_offlineReward * VideoMultiplier(), GetObject().Position());
  ContextHideStart();
  HideEnd();
}

// The last step of each way of closing. The header gets back the state saved in Show before OnHide
// is raised, so listeners find it restored.
void OfflineRewardScreen::HideEnd() {
  auto* view = _context.Get();
  if (Header* header = view ? view->GetHeader() : nullptr) {
    header->ShowAllElementsAdded(_previousShowingElements);
    header->EnableLinksToStore(_previousLinksToStoreStates);
  }
  // The context hears of the end only if RaiseFrom returns true after the listeners have run.
  if (OnHide.RaiseFrom(*this)) ContextHideEnd();
}

// Returns false only between a rewarded video and its follow-up, when there is nothing to close
// yet. Otherwise it closes the popup or hides the screen, and returns true even if that call
// declined, as Hide does during an ad.
bool OfflineRewardScreen::Back() {
  if (_mustShowAdSuccessPopUp) return false;
  if (auto* popup = _offlineRewardAdSuccessPopUp.Get()) {
    popup->Close();
  } else {
    Hide();
  }
  return true;
}

// Cancels the icon loads still under way and drops the subscriptions to the slider and deals, so
// they bring nothing more to a destroyed screen.
void OfflineRewardScreen::OnDestroy() {
  _sliderValue.Remove();
  if (_upgradeIconLoad) _upgradeIconLoad->Cancel();
  if (_offerwallLoad) _offerwallLoad->Cancel();
  _offerwallInactive.Remove();
  _offerwallDeal.Reset();
  _dealPurchase.Remove();
  _dealPurchasedHide.Remove();
}

}  // namespace bw
