// Application set-up: creates the engine with its services.
#include "app/Application.h"

#include "engine/routines/Routine.h"

namespace bw {

Application::Application(const AppOptions& options, Clock& clock)
    : _options(options), _engine(std::make_unique<Engine>(clock)) {
  _engine->AddService<Routines>(*_engine);
}

Application::~Application() = default;

}  // namespace bw
