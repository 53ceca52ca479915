// Registration of the test blocks, so holders can carry them.
#include "TestBlocks.h"

namespace bw::test {
BW_REGISTER_BLOCK(IReward, TallyReward, "test");
}  // namespace bw::test
