// The content test's hooks. A set-up gives its engine the services and loaders the game installs, so content
// is checked as the game reads it. A check runs after every file is loaded, for what a field cannot check
// alone (every term in every language, say); a field that names something checks itself through Fields::Later
// and is reported at its place. Register at namespace scope:
//   BW_CONTENT_SETUP(Text, [](Engine& engine, Assets& assets) { ... })
//   BW_CONTENT_CHECK(TermsInEveryLanguage, [](Assets& assets, std::vector<std::string>& errors) { ... })
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bw {

class Assets;
class Engine;

using ContentSetupFn = std::function<void(Engine& engine, Assets& assets)>;
std::vector<std::pair<std::string, ContentSetupFn>>& ContentSetups();
inline bool AddContentSetup(std::string name, ContentSetupFn setup) {
  ContentSetups().emplace_back(std::move(name), std::move(setup));
  return true;
}
#define BW_CONTENT_SETUP(Name, ...) \
  [[maybe_unused]] static const bool bwContentSetup_##Name = ::bw::AddContentSetup(#Name, __VA_ARGS__)

using ContentCheckFn = std::function<void(Assets& assets, std::vector<std::string>& errors)>;

std::vector<std::pair<std::string, ContentCheckFn>>& ContentChecks();

inline bool AddContentCheck(std::string name, ContentCheckFn check) {
  ContentChecks().emplace_back(std::move(name), std::move(check));
  return true;
}

#define BW_CONTENT_CHECK(Name, ...) \
  [[maybe_unused]] static const bool bwContentCheck_##Name = ::bw::AddContentCheck(#Name, __VA_ARGS__)

}  // namespace bw
