// Whether the internet can be reached, as the phone reports it.
#pragma once

namespace bw {

enum class Reach { NotReachable, ViaCarrier, ViaLocalArea };

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual Reach Current() = 0;
};

}  // namespace bw
