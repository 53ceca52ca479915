// The backdrop's title and countdown.
#include "runner/EndlessRunnerGameTittleBackground.h"

#include "engine/scene/Engine.h"
#include "framework/format/BigNumbersHelper.h"
#include "runner/EndlessRunnerGameTitleView.h"
#include "runner/EndlessRunnerHost.h"

namespace bw {

// Sets the game's name once, then rewrites the remaining time from a routine until the season ends
// or the title view is gone.
BW_COMPONENT(EndlessRunnerGameTittleBackground, "EndlessRunnerGameTittleBackground");

void EndlessRunnerGameTittleBackground::Setup(EndlessRunnerGameTitleView& context) {
  _context = &context;
  // The countdown tests this handle before it touches the raw pointer, because the view may vanish
  // between two ticks.
  _contextOwner.Reset(&context);
  IEndlessRunnerHost* host = context.Host();
  if (!host) return;
  // With an empty term the label keeps the text it has.
  if (_gameTitle && !host->TitleTerm().empty()) _gameTitle->SetTerm(host->TitleTerm());
  _updateRemainingTimeTextHandle = GetEngine().Service<Routines>().Start(*this, Countdown(), "runner title countdown");
}

Routine EndlessRunnerGameTittleBackground::Countdown() {
  while (_contextOwner && _context->Host() && !_context->Host()->SeasonEnded()) {
    _gameRemainingTime->SetParameter(
        "TIME", BigNumbersHelper::FormatAsTime(_context->Host()->RemainingTime(), true, "{0:0.#}"));
    co_await Seconds(0.1);
  }
}

}  // namespace bw
