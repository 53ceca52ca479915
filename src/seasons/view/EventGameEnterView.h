// The popup an event game is entered through: its title and energy, and a play button that makes it the season's
// playing game and changes to its scene. After the first play its buttons do nothing more, and a season that
// ended under it enters nothing: play then only closes it.
#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class EventGame;
class EventGameEnterView;
class EventGameViewModel;
class SeasonEvent;

class EventGameEnterScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(EventGameEnterView& context) { _context.Reset(&context); }
  bool Show(std::shared_ptr<SeasonEvent> seasonEvent, EventGame& eventGame, const EventGameViewModel& skin);
  void Hide() override;
  void OpenEventGameScene();
  Object* PlayButton() const { return _playButton.Get(); }
  bool Entered() const { return _entered; }

 protected:
  void OnHideAnimationEnd() override;

 private:
  bool Show() override { return PopupScreen::Show(); }
  Ref<Object> _playButton;
  Ref<LocalizedText> _title;
  Ref<Text> _energyText;
  Ref<Image> _preview;
  Handle<EventGameEnterView> _context;
  std::shared_ptr<SeasonEvent> _seasonEvent;
  EventGame* _eventGame = nullptr;
  bool _entered = false;
};

class EventGameEnterView : public View<EventGameEnterScreen> {
 public:
  void Show(std::shared_ptr<SeasonEvent> seasonEvent, EventGame& eventGame, const EventGameViewModel& skin);

 protected:
  void InitializeScreen(EventGameEnterScreen& screen) override;
};

}  // namespace bw
