// The discount notice: which begin is announced, the yearly mark, the wait for an empty screen stack, and the
// time a discount has left.
#include "monetisation/store/DiscountNoticeView.h"

#include <chrono>

#include "framework/context/FrameworkContext.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/time/TimeHelper.h"
#include "presentation/screens/ShopLink.h"

namespace bw {

// Carries a beginning discount from the purchases module to a popup. The view listens once the
// module is set up, holds the discount in _discountToShow, and tries to show it after the modules
// have loaded and the screen stack is empty. Every attempt goes through TryShowDiscountNotice,
// which checks the conditions again after a short delay. The screen then shows the title and a
// countdown, and closes when the discount ends or the player goes to the shop.
BW_COMPONENT(DiscountRemainingTimeText, "DiscountRemainingTimeText");
BW_COMPONENT(DiscountNoticeScreen, "DiscountNoticeScreen");
BW_COMPONENT(DiscountNoticeView, "DiscountNoticeView");

namespace {
// Seconds from the start of 1900 to the start of 1970: 70 years with 17 leap days are 25567 days
// of 86400 seconds.
constexpr double kUnixFrom1900 = 2208988800.0;

// The end of a discount's run on the real-time clock, or none.
std::optional<double> EndOf(Engine& engine, Discount& discount) {
  // A range that is not a DateRangeCondition, or a begin condition without an end timer, has no
  // known end; the text then shows its last-chance term.
  switch (discount.ActivationMode()) {
    case EActivationMode::DateTimeRange:
      if (auto* range = dynamic_cast<DateRangeCondition*>(discount.DateRangeCondition()))
        return engine.Service<TimeHelper>().TimestampToRealTime(range->EndDate().EndTimestamp());
      return std::nullopt;
    case EActivationMode::BeginsWithCondition:
      if (Timer* timer = discount.EndTimer()) return timer->EndTime();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}
}  // namespace

void DiscountRemainingTimeText::Setup(Discount& discount) {
  _discount = &discount;
  _routine.Stop();
  Refresh();
  // Real time, to match the realtimeSinceStartup that Refresh compares with. The text keeps a
  // plain pointer, so the discount must outlive the routine.
  _routine = GetEngine().Service<Routines>().Every(
      *this, 0.1, [this] { Refresh(); }, TimeKind::Real);
}

void DiscountRemainingTimeText::Refresh() {
  if (!_discount || !_paramsManager) return _routine.Stop();
  const auto end = EndOf(GetEngine(), *_discount);
  const double now = GetEngine().GetTime().realtimeSinceStartup;
  // With an end at 130, a refresh at 100 shows 30 seconds left; at exactly 130 the term changes
  // and the routine stops.
  if (!end || *end <= now) {
    _paramsManager->SetTerm("Discount_LastChance");
    return _routine.Stop();
  }
  // Puts the countdown term back if the text last showed another one, such as the last-chance term
  // of an earlier discount. An empty _localize leaves the term alone.
  if (!_localize.empty() && _paramsManager->Term() != _localize) _paramsManager->SetTerm(_localize);
  _paramsManager->SetParameter("TIME", BigNumbersHelper::FormatAsTime(*end - now, true, "{0:0.#}"));
}

void DiscountNoticeScreen::Describe(Fields& fields) {
  PopupScreen::Describe(fields);
  fields("_titleText", _titleText);
  fields("_remainingTime", _remainingTime);
  fields.Action("OpenShop", [this] { OpenShop(); });
}

// The shop opens from OnHide, so the subscription must exist before Hide is called. _openedShop is
// also set first: it mutes the close sound and turns away a second press.
void DiscountNoticeScreen::OpenShop() {
  if (!IsVisible() || _openedShop) return;
  _openedShop = true;
  _toShop = OnHide.Subscribe(*this, [this] {
    _toShop.Remove();
    ShopLink::GoTo(GetEngine(), EStoreGroup::None);
  });
  Hide();
}

// A visible notice refuses a second discount and keeps its own. For the key "spring" the title
// term is "Discount_spring_Title".
bool DiscountNoticeScreen::Show(DiscountController& discount, const DiscountStyle&) {
  if (IsVisible()) return false;
  _discount.Reset(&discount);
  if (_titleText) _titleText->SetTerm("Discount_" + discount.Model().Key() + "_Title");
  if (_remainingTime) _remainingTime->Setup(discount.Model());
  _end.Remove();
  // A discount that ends while its notice is open closes it.
  _end = discount.OnDiscountEnd.Subscribe(*this, [this](DiscountController&) { Hide(); });
  return Show();
}

void DiscountNoticeScreen::OnDestroy() {
  _end.Remove();
  _toShop.Remove();
  PopupScreen::OnDestroy();
}

void DiscountNoticeView::Describe(Fields& fields) {
  View<DiscountNoticeScreen>::Describe(fields);
  fields("_modulesManager", _modulesManager);
  fields("_inAppPurchasesModule", _inAppPurchasesModule);
  fields("_discountsStylesheet", _discountsStylesheet);
}

// The timestamp counts seconds from 1900 in local time. For the key "spring", 3913056000 less the
// offset is 1704067200, the first second of 2024, giving "spring2024"; one second earlier gives
// "spring2023".
std::string DiscountNoticeView::GetNoticeShownKey(const DiscountController& discount, double localTimestamp) {
  using namespace std::chrono;
  const sys_seconds at{seconds{static_cast<long long>(localTimestamp - kUnixFrom1900)}};
  const year_month_day day{floor<days>(at)};
  return discount.Model().Key() + std::to_string(static_cast<int>(day.year()));
}

void DiscountNoticeView::Start() {
  _stepAside.Watch(*this, [this]() -> Object* { return Screen() ? &Screen()->GetObject() : nullptr; });
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  if (!module) return;
  if (module->IsSetup()) return Listen();
  _setup = module->OnSetup.Subscribe(*this, [this] {
    _setup.Remove();
    Listen();
  });
}

void DiscountNoticeView::Listen() {
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  // Subscribed before waiting for the modules, so a discount that begins during loading is held
  // until Initialize shows it.
  if (auto* discounts = module ? module->DiscountsController() : nullptr)
    _begin = discounts->OnDiscountBegin.Subscribe(*this, &DiscountNoticeView::OnDiscountBegin);
  if (auto* modules = _modulesManager.Get()) {
    _loaded = modules->WhenLoaded(*this, [this] { Initialize(); });
  } else {
    Initialize();
  }
}

void DiscountNoticeView::Initialize() {
  _initialized = true;
  if (_discountToShow) TryShowDiscountNotice(true);
}

const DiscountStyle* DiscountNoticeView::VisibleStyle() const {
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  auto* discounts = module ? module->DiscountsController() : nullptr;
  auto* sheet = _discountsStylesheet.Get();
  if (!discounts || !sheet || !module->Settings()) return nullptr;
  return sheet->GetActiveStyle(discounts->GetCurrentDiscounts(), module->Settings()->Discounts());
}

void DiscountNoticeView::OnDiscountBegin(DiscountController& discount) {
  auto* sheet = _discountsStylesheet.Get();
  const DiscountStyle* own = sheet ? sheet->GetDiscountStyle(discount.Model().Key()) : nullptr;
  // Only the discount that shows, and one with a style, is announced.
  if (!own || own != VisibleStyle()) return;
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  // Finds the shared pointer for the raised reference, so the controller stays alive while its
  // notice waits. A later announced discount replaces one still waiting.
  for (const auto& held : module->DiscountsController()->DiscountsControllers())
    if (held.get() == &discount) _discountToShow = held;
  TryShowDiscountNotice(true);
}

void DiscountNoticeView::TryShowDiscountNotice(bool checkPersistence) {
  if (!_initialized) return;
  _hideEnd.Remove();
  _try.Stop();
  // Starting again cancels the earlier delay and hide watch, so several calls within 0.1 seconds
  // lead to one attempt.
  _try = GetEngine().Service<Routines>().Delay(*this, 0.1, [this, checkPersistence] {
    auto* modules = _modulesManager.Get();
    if (!_discountToShow || (modules && !modules->IsLoaded())) return;
    // One that ended while it waited is not announced, and leaves this year's mark unused.
    if (!_discountToShow->IsActive()) {
      _discountToShow.reset();
      return;
    }
    if (!GetEngine().Service<ViewManager>().CurrentScreens().empty()) {
      // Comes back through the delay after a screen hides, so if another popup has opened by then,
      // the notice waits again.
      _hideEnd = GetEngine().Service<ViewManager>().OnCurrentScreenHideEnd.Subscribe(
          *this, [this] { TryShowDiscountNotice(true); });
      return;
    }
    auto& prefs = GetEngine().Service<FrameworkContext>().Prefs();
    const std::string key = GetNoticeShownKey(*_discountToShow, GetEngine().Service<TimeHelper>().LocalNowTimestamp());
    // The year is that of the attempt, not of the begin: a discount that begins in December and
    // waits into January is checked and marked under the new year.
    if (checkPersistence && prefs.GetInt(key, 0) == 1) return;
    auto* sheet = _discountsStylesheet.Get();
    const DiscountStyle* style = sheet ? sheet->GetDiscountStyle(_discountToShow->Model().Key()) : nullptr;
    if (!style) return;
    Show(std::exchange(_discountToShow, nullptr), *style);
    prefs.SetInt(key, 1);
  });
}

void DiscountNoticeView::Show(const std::shared_ptr<DiscountController>& discount, const DiscountStyle& style) {
  // AssetKey returns this key, so it must be set before the screen is requested.
  _screenKey = style.NoticeScreenKey();
  // The screen may be created after this call returns, so the callback owns a copy of the style
  // and a share of the controller.
  DiscountStyle copy = style;
  ExecuteWhenScreenIsCreate([this, discount, copy] {
    DiscountNoticeScreen* screen = Screen();
    if (screen && discount && screen->Show(*discount, copy)) OnScreenShown(ViewManager::EScreen::DiscountNotice);
  });
}

void DiscountNoticeView::InitializeScreen(DiscountNoticeScreen& screen) {
  View<DiscountNoticeScreen>::InitializeScreen(screen);
  // The watch set up in Start finds no object until a screen exists, so each new screen is handed
  // over here.
  _stepAside.Apply(screen.GetObject());
}

void DiscountNoticeView::OnDestroy() {
  _setup.Remove();
  _begin.Remove();
  _loaded.Remove();
  _hideEnd.Remove();
  View<DiscountNoticeScreen>::OnDestroy();
}

}  // namespace bw
