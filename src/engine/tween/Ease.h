// Eases: how a tween's progress maps to its value, from 0 at the start to 1 at the end (some overshoot).
#pragma once
#include <string_view>

#include "engine/core/Fields.h"

namespace bw {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Curve,  // a keyed curve given with the tween
};
BW_ENUM_NAMES(Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
              "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo",
              "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic", "InOutElastic",
              "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "Curve")

// The ease a tween has unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t in [0, 1]; Curve reads as Linear here.
float Evaluate(Ease ease, float t);

}  // namespace bw
