// The review stand-in's queue of answers.
#include "platform/desktop/StandInReviewService.h"

#include <string>

#include "engine/core/Log.h"

namespace bw {

void StandInReviewService::RequestReviewInfo(Answer answer) {
  Log::Notice("Review", "review stand-in: asked for the review's details");
  _pending.emplace_back(std::move(answer), _requestAnswer);
}

void StandInReviewService::LaunchReviewFlow(Answer answer) {
  ++_launches;
  Log::Notice("Review", "review stand-in: would show the store's review card");
  _pending.emplace_back(std::move(answer), _launchAnswer);
}

void StandInReviewService::Deliver() {
  // An empty queue is left alone: taking even an empty deque over allocates.
  if (_stalled || _pending.empty()) return;
  // Answers that arrive while these run wait for the next frame.
  auto due = std::move(_pending);
  _pending.clear();
  for (auto& [answer, code] : due)
    if (answer) answer(code);
}

}  // namespace bw
