// The marker's registration, so content can put it on a picture.
#include "tutorials/view/ArrowFace.h"

namespace bw {

BW_COMPONENT(ArrowFace, "ArrowFace");

}  // namespace bw
