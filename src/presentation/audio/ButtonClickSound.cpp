// Playing the game's click for the plain button beside it.
#include "presentation/audio/ButtonClickSound.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

BW_COMPONENT(ButtonClickSound, "ButtonClickSound");

void ButtonClickSound::Start() {
  auto* button = GetObject().GetComponent<Button>();
  if (!button) return;
  button->OnClick.Subscribe(*this, [this] {
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  });
}

}  // namespace bw
