// The marker's registration, so content can put it on a picture.
#include "tutorials/view/ArrowGround.h"

namespace bw {

BW_COMPONENT(ArrowGround, "ArrowGround");

}  // namespace bw
