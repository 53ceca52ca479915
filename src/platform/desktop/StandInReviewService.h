// The review's stand-in on the desktop: it says what it would do in the log and answers each step a frame later,
// or with the error, or never, that a test asks of it.
#pragma once
#include <deque>
#include <utility>

#include "platform/ReviewService.h"

namespace bw {

class StandInReviewService final : public ReviewService {
 public:
  void RequestReviewInfo(Answer answer) override;
  void LaunchReviewFlow(Answer answer) override;
  void Deliver() override;

  void FailRequestWith(ReviewErrorCode code) { _requestAnswer = code; }
  void FailLaunchWith(ReviewErrorCode code) { _launchAnswer = code; }
  // A stalled stand-in keeps its answers until it is let go.
  void Stall(bool stalled) { _stalled = stalled; }
  int Launches() const { return _launches; }

 private:
  ReviewErrorCode _requestAnswer = ReviewErrorCode::NoError;
  ReviewErrorCode _launchAnswer = ReviewErrorCode::NoError;
  bool _stalled = false;
  int _launches = 0;
  std::deque<std::pair<Answer, ReviewErrorCode>> _pending;
};

}  // namespace bw
