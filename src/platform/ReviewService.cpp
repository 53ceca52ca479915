// The names of the review's error codes, as the log writes them.
#include "platform/ReviewService.h"

namespace bw {

const char* ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::NetworkError:
      return "NetworkError";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::Internal:
      return "Internal";
  }
  return "Unknown";
}

}  // namespace bw
