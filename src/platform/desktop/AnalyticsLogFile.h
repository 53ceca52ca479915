// The analytics back ends' stand-in: every event, user property and purchase becomes one readable line of
// "analytics.log" in the data folder, in the order sent, each parameter with its type; nothing leaves the
// machine. A test can mark the social SDK as not yet initialised.
#pragma once
#include <string>

#include "platform/AnalyticsService.h"
#include "platform/FileSystem.h"

namespace bw {

class AnalyticsLogFile final : public AnalyticsService {
 public:
  static constexpr const char* kFile = "analytics.log";

  explicit AnalyticsLogFile(FileSystem& files);

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  bool SocialInitialized() const override { return _socialInitialized; }
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const std::vector<AnalyticsParameter>& parameters) override;
  void LogPurchase(double amount, const std::string& currencyCode,
                   const std::vector<AnalyticsParameter>& parameters) override;

  void SetSocialInitialized(bool initialized) { _socialInitialized = initialized; }
  // One line per call; for example:
  //   app event ad_view ad_type:text="REWARDED" ad_state:text="1" is_tutorial:int=0 game_second:int=41
  static std::string Line(const std::string& head, const std::vector<AnalyticsParameter>& parameters);

 private:
  void Append(const std::string& line);

  FileSystem& _files;
  bool _socialInitialized = true;
};

}  // namespace bw
