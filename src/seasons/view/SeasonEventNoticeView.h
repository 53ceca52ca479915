// The notice that a season has begun: once per season and calendar year, when no other popup is up, with the
// season's number and its first and last day, and a button that opens the season popup.
#pragma once
#include <memory>

#include "engine/text/LocalizedText.h"
#include "framework/modules/ModulesManager.h"
#include "framework/modules/TutorialModule.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/screens/WelcomeBackStepAside.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/view/FirstTimeFlowGate.h"
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

class SeasonEventNoticeView;
class SeasonEventView;

class SeasonEventNoticeScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(SeasonEventNoticeView& view) { _view.Reset(&view); }
  bool Show(SeasonEvent& season);
  void OpenSeasonEventScreen();

 private:
  bool Show() override { return PopupScreen::Show(); }
  Ref<LocalizedText> _seasonTitle;
  Ref<LocalizedText> _dateText;
  Handle<SeasonEventNoticeView> _view;
};

class SeasonEventNoticeView : public View<SeasonEventNoticeScreen> {
 public:
  void Describe(Fields& f) override;
  std::string AssetKey() const override { return _assetKey; }
  // The preference that marks a season's notice as shown this (local) year.
  static std::string NoticeKey(const std::string& seasonKey, int localYear);
  // "1/3/2026" in Spanish, "3/1/2026" in English.
  static std::string ShortDate(DateTicks date, const std::string& language);
  void TryShowSeasonEventNotice(bool checkPersistence);
  void OpenSeasonEventScreen();

 protected:
  void Start() override;
  void InitializeScreen(SeasonEventNoticeScreen& screen) override;
  void OnDestroy() override;

 private:
  void Init();
  void Show(SeasonEvent& season, const SeasonEventViewModel& skin);

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<SeasonEventsModule> _seasonEventsModule;
  AssetRef<SeasonEventsStylesheet> _seasonEventsStylesheet;
  AssetRef<GameStateModule> _gameStateModule;
  // A tutorial that follows the first-time flow (the wheel's), finished before the notice may open.
  AssetRef<TutorialModule> _afterTutorial;
  Ref<Component> _seasonEventView;
  bool _initialized = false;
  WelcomeBackStepAside _stepAside;
  FirstTimeFlowGate _flow;
  Subscription _moduleReady, _loaded, _hideEnd, _start, _end, _tutorialDone;
  RoutineHandle _try;
};

}  // namespace bw
