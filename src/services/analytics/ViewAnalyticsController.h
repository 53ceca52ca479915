// ViewAnalyticsController: every change of the current screen as a screen view named by its screen type, and the
// touches on offers as "ui_interact" with the place and the key of what was touched.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

class ViewAnalyticsController : public Component {
 public:
  static constexpr const char* UI_INTERACT_EVENT = "ui_interact";
  static constexpr const char* INTERACTION_ID_PARAM = "interaction_id";

  void Describe(Fields& f) override { f.Required("_analyticsManager", _analyticsManager); }

 protected:
  void Start() override;

 private:
  void SendInteraction(const std::string& id);
  Ref<AnalyticsManager> _analyticsManager;
};

}  // namespace bw
