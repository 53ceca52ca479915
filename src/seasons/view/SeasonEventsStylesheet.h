// The skins of the seasons: for each season key, the view key that names the folder of its screens, notice,
// tier panel and HUD icon.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"

namespace bw {

struct SeasonEventViewModel : Describable {
  void Describe(Fields& f) override { f("_viewKey", _viewKey); }
  const std::string& ViewKey() const { return _viewKey; }
  std::string SeasonEventScreen() const { return "SeasonEvents/" + _viewKey + "/SeasonEventScreen"; }
  std::string SeasonPassScreen() const { return "SeasonEvents/" + _viewKey + "/SeasonPassScreen"; }
  std::string SeasonRewardTierPanel() const { return "SeasonEvents/" + _viewKey + "/SeasonRewardTierPanel"; }
  std::string NoticeScreen() const { return "SeasonEvents/" + _viewKey + "/SeasonEventNoticeScreen"; }
  std::string IconKey() const { return "SeasonEvents/" + _viewKey + "/Icon"; }
  std::string _viewKey;
};

class SeasonEventsStylesheet : public Asset {
 public:
  void Describe(Fields& f) override { f("_skins", _skins); }
  // Throws std::out_of_range for a season without a skin.
  const SeasonEventViewModel& GetSkin(const std::string& key) const { return _skins.at(key); }
  bool HasSkin(const std::string& key) const { return _skins.contains(key); }
  OrderedMap<SeasonEventViewModel> _skins;
};

}  // namespace bw
