// AnalyticsService: the two analytics back ends the game reports to, the app-services SDK (events with ordered
// parameters of three kinds, user properties) and the social SDK (app events and purchases, used for
// attribution). The game decides what to send; a back end only carries it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// One parameter as handed over. The app SDK knows text (which may be null), 64-bit integers and doubles; the
// social SDK keeps each value's own type.
struct AnalyticsParameter {
  enum class Type { Text, Null, Bool, Int, Long, Float, Double };
  std::string name;
  Type type = Type::Text;
  std::string text;
  int64_t integer = 0;  // Bool, Int, Long
  double number = 0;    // Float (widened), Double
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // --- the app-services SDK
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
  // --- the social SDK
  virtual bool SocialInitialized() const = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void LogPurchase(double amount, const std::string& currencyCode,
                           const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace bw
