// A time jump's panel: affordability against both the saved gems and the counter, the confirmation, and the
// income flying to the coin counter as the gems leave theirs.
#include "shop/TimeJumpPanel.h"

#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/module/MergeableGeneratorsController.h"
#include "shop/ShopView.h"

namespace bw {

// Shows one time jump for sale and carries its purchase through. Setup ties the panel to a screen
// and a time jump, fills the texts and icon, and follows the shop's enabled state. Purchase checks
// that the price can be paid and opens the shared confirmation; Confirm makes the purchase, then
// plays its effects and hides the confirmation. The two confirmation subscriptions are the state
// between those steps: _confirm lets one payment through, and _confirmHide marks the confirmation
// as open until EndConfirmation drops both.
BW_COMPONENT(TimeJumpPanel, "TimeJumpPanel");

namespace {
// An empty type that serves only as the key under which the engine keeps this event.
struct InteractEvent {};
}  // namespace

Event<TimeJump&>& TimeJumpPanel::OnInteract(Engine& engine) { return engine.ClassEvent<InteractEvent, TimeJump&>(); }

void TimeJumpPanel::Describe(Fields& fields) {
  fields("_titleText", _titleText);
  fields("_purchaseButton", _purchaseButton);
  fields("_purchaseCostText", _purchaseCostText);
  fields("_iconImage", _iconImage);
  fields("_nameText", _nameText);
  fields.Action("Purchase", [this] { Purchase(); });
}

// Works the income out afresh on each call, so the title and the confirmation text each show the
// value of their moment. A gap in the chain from screen to production gives an empty text; a
// currency without a style falls back to the plain suffixed number.
std::string TimeJumpPanel::IncomeText() const {
  ShopScreen* screen = _screen.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  ShopModule* shop = view ? view->GetShopModule() : nullptr;
  MergeableGeneratorsModule* generators = shop ? shop->GeneratorsModule() : nullptr;
  MergeableGeneratorsController* production = generators ? generators->Controller() : nullptr;
  TimeJump* timeJump = _timeJump.Get();
  if (!production || !timeJump) return {};
  const double income = production->GetTimeJumpIncome(static_cast<float>(timeJump->Time()));
  CurrencyController* currency = production->CollectCurrency();
  CurrencyModel* model = currency ? currency->Model() : nullptr;
  const CurrencyStyle* style = model ? model->GetCurrencyStyle() : nullptr;
  return style ? style->FormatCurrency(income, true) : BigNumbersHelper::FormatWithSuffix(income, true);
}

// The two handles come first because WriteNumbers reads both through IncomeText; set later, the
// title would come out empty.
void TimeJumpPanel::Setup(ShopScreen& screen, TimeJump& timeJump) {
  _screen.Reset(&screen);
  _timeJump.Reset(&timeJump);
  WriteNumbers();
  if (_nameText) _nameText->SetText(timeJump.Name());
  if (_purchaseCostText) _purchaseCostText->SetText(timeJump.PriceString());
  if (_iconImage) _iconLoad = timeJump.SetIcon(*_iconImage);
  ShopView* view = screen.Context();
  if (!view || !_purchaseButton) return;
  // The event reports only later changes, so the present state is applied by hand first.
  _purchaseButton->SetInteractable(view->Enabled());
  _enableChange = view->OnEnableChange.Subscribe(*this, [this](bool enabled) {
    if (_purchaseButton) _purchaseButton->SetInteractable(enabled);
  });
}

// Only the income is rewritten here; the name and price keep the texts Setup gave them.
void TimeJumpPanel::WriteNumbers() {
  if (_titleText) _titleText->SetText(IncomeText());
}

void TimeJumpPanel::Purchase() {
  ShopScreen* screen = _screen.Get();
  TimeJump* timeJump = _timeJump.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  if (!screen || !screen->IsVisible() || !timeJump || !view) return;
  // A confirmation already asked for: one confirm must pay once.
  if (_confirmHide.Active()) return;
  // Raised before the price is checked, so listeners also hear of taps that end in the tooltip.
  OnInteract(GetEngine()).Raise(*timeJump);
  CurrencyPrice* price = timeJump->Price();
  CurrencyView* counter = view->HardCurrencyView();
  // The counter can lag behind the saved amount: with 100 saved, 40 on the counter and a price of
  // 60, CanPay alone would agree but the purchase is refused. Without a counter, CanPay decides
  // alone.
  const bool affordable = price && price->CanPay() && (!counter || price->Ammount() <= counter->CurrencyValue());
  ConfirmPurchaseView* confirm = view->GetConfirmPurchaseView();
  if (!affordable || !confirm) {
    if (auto* tooltip = view->NotEnoughCurrencyTooltip())
      if (auto styles = ActionFailedTooltip::CurrencyStylesOf(price)) tooltip->ShowNotEnoughCurrency(*styles);
    screen->SnapTo(EStoreGroup::HardCurrencyPacks);
    return;
  }
  // Both subscriptions are in place before Show, so neither a confirm nor a hide can be missed.
  // From here _confirmHide is active and turns further taps away.
  _confirm = confirm->OnConfirm.Subscribe(*this, [this] { Confirm(); });
  _confirmHide = confirm->OnHide.Subscribe(*this, [this] { EndConfirmation(); });
  TermParameters parameters;
  parameters.arguments.push_back(IncomeText());
  confirm->Show(*timeJump,
                GetEngine().Service<Localization>().Translate("Store_TimeJumps_PurchaseDescription", parameters));
}

// Dropping _confirm first means a second press on the same confirmation finds no handler and pays
// nothing. _confirmHide stays until the confirmation hides.
void TimeJumpPanel::Confirm() {
  _confirm.Remove();
  ShopScreen* screen = _screen.Get();
  TimeJump* timeJump = _timeJump.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  ShopModule* shop = view ? view->GetShopModule() : nullptr;
  ShopController* controller = shop ? shop->Controller() : nullptr;
  CurrencyPrice* price = timeJump ? timeJump->Price() : nullptr;
  if (!controller || !price) return;
  const double cost = price->Ammount();
  // The controller's return value is the income the effects show, not the figure written in the
  // confirmation earlier.
  const double income = controller->PurchaseTimeJump(*timeJump);
  Engine& engine = GetEngine();
  MergeableGeneratorsModule* generators = shop->GeneratorsModule();
  CurrencyController* collect =
      generators && generators->Controller() ? generators->Controller()->CollectCurrency() : nullptr;
  if (CurrencyView* coins = collect ? CurrencyView::Of(engine, collect->Model()) : nullptr) {
    // The coins fly from the purchase button, or from the panel itself when it has no button.
    const glm::vec3 from = _purchaseButton ? _purchaseButton->GetObject().Position() : GetObject().Position();
    coins->CurrencyExplossion(income, from, nullptr);
  }
  if (auto* audio = GameAudioController::Instance(engine))
    audio->PlayCurrencyExplossionSfx(collect && collect->Model() ? collect->Model()->GetCurrencyStyle() : nullptr);
  CurrencyController* gems = price->Currency();
  if (CurrencyView* counter = gems ? CurrencyView::Of(engine, gems->Model()) : nullptr) counter->Substract(cost);
  // _confirmHide is still subscribed here, so the hide event runs EndConfirmation and the panel
  // takes taps again.
  if (auto* confirm = view->GetConfirmPurchaseView()) confirm->Hide();
  screen->TimeJumpPurchase(*timeJump);
}

void TimeJumpPanel::EndConfirmation() {
  _confirm.Remove();
  _confirmHide.Remove();
}

// Cancels the icon load and lets go of it, so calling this a second time does nothing.
void TimeJumpPanel::Dispose() {
  if (_iconLoad) _iconLoad->Cancel();
  _iconLoad.reset();
}

void TimeJumpPanel::OnDestroy() {
  Dispose();
  _enableChange.Remove();
  EndConfirmation();
}

}  // namespace bw
