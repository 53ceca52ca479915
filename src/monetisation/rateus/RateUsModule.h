// The rate-us facility: when the game may ask the player for a rating (sessions waited, a show condition met
// during play, a limit on prompts), the thank-you reward of the first answer, and the rating itself through the
// store's in-app review or, failing that, its page. Once rated the player is never asked again.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/modules/Condition.h"
#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "platform/ReviewService.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class RateUsModule;
class ReviewService;

// How the game reaches the store's review; the application adds it with the platform's.
class InAppReview : public EngineService {
 public:
  explicit InAppReview(ReviewService& service) : _service(service) {}
  ReviewService& Service() const { return _service; }
  void Frame(FramePhase phase) override;

 private:
  ReviewService& _service;
};

class RateUsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override;
  std::string _androidRateUsUrl;
  std::string _iOsRateUsUrl;
  std::unique_ptr<ICondition> _showCondition;
  int32_t _maxDisplays = 0;
  int32_t _sessionsWithoutPopupNeeded = 0;
  bool _showInFirstSession = false;
  std::unique_ptr<IReward> _reward;
};

class RateUsController : public Owner {
 public:
  enum class ERateState { New = 0, Active = 10, Later = 30, Dislike = 80, Rated = 90, DontShowAnymore = 99 };
  explicit RateUsController(RateUsModule& context);
  ~RateUsController() override { Dispose(); }
  void Init();
  // The player answered a prompt; the reward granted with it, or none.
  std::unique_ptr<IRewardController> AddDisplay();
  void RateUs(bool forceUrl);
  void Dispose();
  // From Dislike up the game asks no more.
  bool Finished() const { return static_cast<int>(_rateState) >= static_cast<int>(ERateState::Dislike); }
  ERateState RateState() const { return _rateState; }
  int SessionsWithoutPopUp() const { return _sessionsWithoutPopUp; }
  int TimesDisplayed() const { return _timesDisplayed; }
  Event<> OnCanShow;
  Event<> OnRate;

 private:
  void ShowConditionComplete();
  void OpenAndroidUrl();
  void Reviewed(ReviewErrorCode code);
  void Save();
  RateUsModule& _context;
  std::unique_ptr<IConditionController> _showConditionController;
  Subscription _showCondition;
  ERateState _rateState = ERateState::New;
  int _sessionsWithoutPopUp = 0;
  int _timesDisplayed = 0;
  // A review under way; its answers find a controller that is gone harmless.
  bool _reviewing = false;
};

struct RateUsSaveData : ISaveData<RateUsModule> {
  int32_t _rateState = 0;
  int32_t _sessionsWithoutPopUp = 0;
  int32_t _timesDisplayed = 0;
  void Fill(RateUsModule& module) override;
  void Describe(Fields& f) override {
    f("_rateState", _rateState);
    f("_sessionsWithoutPopUp", _sessionsWithoutPopUp);
    f("_timesDisplayed", _timesDisplayed);
  }
};

using RateUsPersistenceManager = PersistenceManager<RateUsModule, RateUsSaveData>;

class RateUsModule : public FeatureModule<RateUsModule, RateUsSettings, RateUsPersistenceManager, RateUsController> {
 public:
  RateUsController* Controller() const { return Part<RateUsController>(); }

 protected:
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(RateUsSettings& settings) override;
};

}  // namespace bw
