// Checks the content test runs after loading every file, for what a field cannot check alone (every term in
// every language, say). A field that names something checks itself through Fields::Later and is reported at
// its place; a check here adds whole-content errors. Register at namespace scope:
//   BW_CONTENT_CHECK(TermsInEveryLanguage, [](Assets& assets, std::vector<std::string>& errors) { ... })
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bw {

class Assets;

using ContentCheckFn = std::function<void(Assets& assets, std::vector<std::string>& errors)>;

std::vector<std::pair<std::string, ContentCheckFn>>& ContentChecks();

inline bool AddContentCheck(std::string name, ContentCheckFn check) {
  ContentChecks().emplace_back(std::move(name), std::move(check));
  return true;
}

#define BW_CONTENT_CHECK(Name, ...) \
  [[maybe_unused]] static const bool bwContentCheck_##Name = ::bw::AddContentCheck(#Name, __VA_ARGS__)

}  // namespace bw
