// ReviewService: the store's in-app review as the game uses it, in two steps: ask for the review's details, then
// launch the review with them. Each step answers once, later, on the main thread, with an error code.
#pragma once
#include <functional>

namespace bw {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, InvalidRequest, Internal };
const char* ReviewErrorName(ReviewErrorCode code);

class ReviewService {
 public:
  using Answer = std::function<void(ReviewErrorCode)>;
  virtual ~ReviewService() = default;
  virtual void RequestReviewInfo(Answer answer) = 0;
  // Only after a request that answered NoError.
  virtual void LaunchReviewFlow(Answer answer) = 0;
  // Hands the answers that have come in to their callers; the game calls it at the start of each frame.
  virtual void Deliver() = 0;
};

}  // namespace bw
