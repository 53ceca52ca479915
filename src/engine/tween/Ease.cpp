// The ease functions, on normalised time.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace bw {

namespace {
// Turns linear progress into eased progress. Evaluate settles the ends first, then picks one of
// the in curves written as small lambdas; Out and InOut build the other two forms by mirroring, so
// a family mostly needs one formula. Bounce runs the other way: its out form is written out and
// the in form is its mirror. Nothing here keeps state between calls.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola that meet at 1. After the first, which climbs from 0, each arc dips to
// its added constant midway: the second falls from 1 to 0.75 at t = 1.5 / 2.75 and returns to 1.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// An in ease mirrored into its out and in-out forms.
template <class F>
float Out(F in, float t) {
  return 1 - in(1 - t);
}
template <class F>
float InOut(F in, float t) {
  // The first half plays the ease at double speed and half height, the second half its mirror.
  // With quad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0 && ease != Ease::Curve) return 0;
  if (t >= 1) return 1;
  auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  auto quad = [](float x) { return Power(x, 2); };
  auto cubic = [](float x) { return Power(x, 3); };
  auto quart = [](float x) { return Power(x, 4); };
  auto quint = [](float x) { return Power(x, 5); };
  // The power alone is about 0.001 at x = 0, so zero is returned outright to start exactly at the
  // start value.
  auto expo = [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); };
  auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
  auto elastic = [](float x) {
    return x <= 0 ? 0.f : -std::pow(2.f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
  };
  auto back = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
  auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear:
    case Ease::Curve:
      return t;
    case Ease::InSine:
      return sine(t);
    case Ease::OutSine:
      return Out(sine, t);
    case Ease::InOutSine:
      return InOut(sine, t);
    case Ease::InQuad:
      return quad(t);
    case Ease::OutQuad:
      return Out(quad, t);
    case Ease::InOutQuad:
      return InOut(quad, t);
    case Ease::InCubic:
      return cubic(t);
    case Ease::OutCubic:
      return Out(cubic, t);
    case Ease::InOutCubic:
      return InOut(cubic, t);
    case Ease::InQuart:
      return quart(t);
    case Ease::OutQuart:
      return Out(quart, t);
    case Ease::InOutQuart:
      return InOut(quart, t);
    case Ease::InQuint:
      return quint(t);
    case Ease::OutQuint:
      return Out(quint, t);
    case Ease::InOutQuint:
      return InOut(quint, t);
    case Ease::InExpo:
      return expo(t);
    case Ease::OutExpo:
      return Out(expo, t);
    case Ease::InOutExpo:
      return InOut(expo, t);
    case Ease::InCirc:
      return circ(t);
    case Ease::OutCirc:
      return Out(circ, t);
    case Ease::InOutCirc:
      return InOut(circ, t);
    case Ease::InElastic:
      return elastic(t);
    case Ease::OutElastic:
      return Out(elastic, t);
    case Ease::InOutElastic:
      return InOut(elastic, t);
    case Ease::InBack:
      return back(t);
    case Ease::OutBack:
      return Out(back, t);
    case Ease::InOutBack: {
      // The in-out back overshoots further, by the common convention.
      auto b = [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; };
      return InOut(b, t);
    }
    case Ease::InBounce:
      return bounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(bounce, t);
  }
  return t;
}

}  // namespace bw
