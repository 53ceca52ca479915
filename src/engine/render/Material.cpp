// Materials are data assets, named in content like any other look.
#include "engine/render/Material.h"

namespace bw {

BW_REGISTER_TYPE(Asset, Material, "Material");

}  // namespace bw
