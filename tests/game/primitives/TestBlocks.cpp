// Registration of the test blocks, so holders can carry them.
#include "TestBlocks.h"

namespace bw::test {
BW_REGISTER_BLOCK_WITH_STRUCT(IReward, TallyReward, "test");
}  // namespace bw::test
