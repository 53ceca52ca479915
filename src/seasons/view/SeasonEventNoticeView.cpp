// When the season notice may open, its yearly mark, and its texts.
#include "seasons/view/SeasonEventNoticeView.h"

#include <chrono>

#include "engine/text/Localization.h"
#include "framework/context/FrameworkContext.h"
#include "framework/time/TimeHelper.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SeasonEventView.h"

namespace bw {

// Opens the notice for the running season once per season key and local year. Start waits in turn
// for the seasons module, the first-time flow and, where there is one, the modules manager; Init
// then subscribes to season starts and makes the first try. Each try runs after a short delay, and
// one that finds something in the way leaves behind a subscription or a timer that tries again.
// When the way is free, the view has the screen created and filled, and writes the mark to the
// preferences.
BW_COMPONENT(SeasonEventNoticeScreen, "SeasonEventNoticeScreen");
BW_COMPONENT(SeasonEventNoticeView, "SeasonEventNoticeView");

namespace {
constexpr double kUnixFrom1900 = 2208988800.0;
}

void SeasonEventNoticeScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_seasonTitle", _seasonTitle);
  f("_dateText", _dateText);
  f.Action("OpenSeasonEventScreen", [this] { OpenSeasonEventScreen(); });
}

bool SeasonEventNoticeScreen::Show(SeasonEvent& season) {
  // A notice already up keeps its texts, and the false result tells the view that nothing was
  // opened.
  if (IsVisible()) return false;
  const std::string language = GetEngine().Service<Localization>().Language();
  if (_seasonTitle) _seasonTitle->SetParameter("VALUE", std::to_string(season.SeasonNumber()));
  // With an end of 8 June at 00:00, one tick less falls on 7 June, and that is the day shown.
  if (_dateText) {
    // The window ends at the midnight after its last day.
    const DateTicks last{season.GetDateRange().EndDate().ticks - 1};
    _dateText->SetParameter("START_VALUE",
                            SeasonEventNoticeView::ShortDate(season.GetDateRange().BeginDate(), language));
    _dateText->SetParameter("END_VALUE", SeasonEventNoticeView::ShortDate(last, language));
  }
  return Show();
}

void SeasonEventNoticeScreen::OpenSeasonEventScreen() {
  // A tap while the notice is still opening or already closing is ignored.
  if (!IsFullyVisible()) return;
  if (auto* view = _view.Get()) view->OpenSeasonEventScreen();
  Hide();
}

void SeasonEventNoticeView::Describe(Fields& f) {
  View<SeasonEventNoticeScreen>::Describe(f);
  f("_modulesManager", _modulesManager);
  f.Required("_seasonEventsModule", _seasonEventsModule);
  f.Required("_seasonEventsStylesheet", _seasonEventsStylesheet);
  f("_gameStateModule", _gameStateModule);
  f("_afterTutorial", _afterTutorial);
  f("_seasonEventView", _seasonEventView);
}

// The key "spring" in 2024 gives "spring2024", so a season that returns the next year is announced
// again. A season running over New Year also gets a new key on 1 January.
std::string SeasonEventNoticeView::NoticeKey(const std::string& seasonKey, int localYear) {
  return seasonKey + std::to_string(localYear);
}

std::string SeasonEventNoticeView::ShortDate(DateTicks date, const std::string& language) {
  using namespace std::chrono;
  // Ticks are counted from 1970 and cut to whole seconds, the form the calendar types below take.
  const int64_t unixSeconds = (date.ticks - DateTicks::FromFields(1970, 1, 1).ticks) / DateTicks::kPerSecond;
  const year_month_day day{floor<days>(sys_seconds{seconds{unixSeconds}})};
  const auto d = static_cast<unsigned>(day.day()), m = static_cast<unsigned>(day.month());
  const int y = static_cast<int>(day.year());
  // Spanish puts the day first and other languages the month: 7 June 2024 becomes 7/6/2024 or
  // 6/7/2024, without leading zeros.
  if (language == "Spanish") return std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y);
  return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

void SeasonEventNoticeView::Start() {
  _stepAside.Watch(*this, [this]() -> Object* { return Screen() ? &Screen()->GetObject() : nullptr; });
  auto* module = _seasonEventsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _moduleReady, [this] {
    _flow.WhenFlowEnded(*this, _gameStateModule.Get(), [this] {
      if (auto* modules = _modulesManager.Get()) {
        _loaded = modules->WhenLoaded(*this, [this] { Init(); });
      } else {
        Init();
      }
    });
  });
}

void SeasonEventNoticeView::Init() {
  auto* module = _seasonEventsModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  if (!controller) return;
  // A further call of Init must not subscribe twice, but it still makes a new try.
  if (!_initialized) {
    _initialized = true;
    _start = controller->OnStartEvent.Subscribe(*this, [this](SeasonEvent&) { TryShowSeasonEventNotice(true); });
    // A season that ends takes its waiting notice with it; one already open stays.
    _end = controller->OnEndEvent.Subscribe(*this, [this](SeasonEvent&) { _try.Stop(); });
  }
  TryShowSeasonEventNotice(true);
}

void SeasonEventNoticeView::TryShowSeasonEventNotice(bool checkPersistence) {
  if (!_initialized) return;
  // Each call drops the waits left by the one before, so several triggers close together end in a
  // single try.
  _hideEnd.Remove();
  _tutorialDone.Remove();
  _try.Stop();
  _try = GetEngine().Service<Routines>().Delay(*this, 0.2, [this, checkPersistence] {
    auto* modules = _modulesManager.Get();
    auto* season = _seasonEventsModule ? _seasonEventsModule->CurrentEvent() : nullptr;
    auto* sheet = _seasonEventsStylesheet.Get();
    // Nothing is left waiting here; without a season, the next start event brings the next try.
    if (!season || !sheet || (modules && !modules->IsLoaded())) return;
    auto& screens = GetEngine().Service<ViewManager>();
    // Waits until a screen has finished hiding, then goes through the delay and all the checks
    // again, as another screen may have opened meanwhile.
    if (!screens.CurrentScreens().empty() || _stepAside.Aside()) {
      _hideEnd = screens.OnCurrentScreenHideEnd.Subscribe(*this, [this] { TryShowSeasonEventNotice(true); });
      return;
    }
    // A tutorial that guides the player now is not interrupted; the notice looks again a little later.
    if (auto* tutorial = _afterTutorial.Get(); tutorial && !tutorial->IsCompleted()) {
      _tutorialDone = tutorial->OnComplete.Subscribe(*this, [this] {
        _tutorialDone.Remove();
        TryShowSeasonEventNotice(true);
      });
      return;
    }
    // This check is repeated every second through _try, so the end of the season also stops the
    // repeats.
    if (GameStateManager::IsTutorialActive(GetEngine())) {
      _try = GetEngine().Service<Routines>().Delay(*this, 1.0, [this] { TryShowSeasonEventNotice(true); });
      return;
    }
    using namespace std::chrono;
    // The time helper's seconds count from 1900 and the calendar types' from 1970. The difference
    // is 25,567 days of 86,400 seconds, or 2,208,988,800.
    const double local = GetEngine().Service<TimeHelper>().LocalNowTimestamp() - kUnixFrom1900;
    const year_month_day today{floor<days>(sys_seconds{seconds{static_cast<long long>(local)}})};
    const std::string key = NoticeKey(season->Key(), static_cast<int>(today.year()));
    auto& prefs = GetEngine().Service<FrameworkContext>().Prefs();
    if (checkPersistence && prefs.GetInt(key, 0) == 1) return;
    // Checked before the mark is written, so a season that has no skin yet is not counted as
    // announced.
    if (!sheet->HasSkin(season->Key())) return;
    Show(*season, sheet->GetSkin(season->Key()));
    prefs.SetInt(key, 1);
  });
}

void SeasonEventNoticeView::Show(SeasonEvent& season, const SeasonEventViewModel& skin) {
  _assetKey = skin.NoticeScreen();
  // The screen may be created later, and the season may be gone by then; the handle is tested
  // again before use.
  Handle<SeasonEvent> held(&season);
  ExecuteWhenScreenIsCreate([this, held] {
    auto* screen = Screen();
    if (screen && held && screen->Show(*held.Get())) OnScreenShown(ViewManager::EScreen::SeasonEventNotice);
  });
}

void SeasonEventNoticeView::OpenSeasonEventScreen() {
  if (auto* view = dynamic_cast<SeasonEventView*>(_seasonEventView.Get())) view->ShowCurrent();
}

void SeasonEventNoticeView::InitializeScreen(SeasonEventNoticeScreen& screen) {
  View<SeasonEventNoticeScreen>::InitializeScreen(screen);
  screen.Setup(*this);
  // A screen created after Start has to be given the present step-aside state here, since Watch
  // had no screen to act on at that time.
  _stepAside.Apply(screen.GetObject());
}

void SeasonEventNoticeView::OnDestroy() {
  _moduleReady.Remove();
  _flow.Remove();
  _tutorialDone.Remove();
  _loaded.Remove();
  _hideEnd.Remove();
  _start.Remove();
  _end.Remove();
  View<SeasonEventNoticeScreen>::OnDestroy();
}

}  // namespace bw
