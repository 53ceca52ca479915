// The easing functions themselves; every OutIn member is its Out half followed by its In half.
#include "primitives/equations/EasingCurves.h"

#include <cmath>
#include <numbers>

namespace bw {
namespace {

// Computes eased values from elapsed time t, start b, total change c and duration d. Evaluate
// turns the curve's number into an index into a table of plain functions that share one signature
// and keep no state. Most curves first scale t to a fraction of d; the InOut ones scale to 0..2,
// so that 1 is the middle and each half has its own formula. The OutIn curves are built from an
// Out and an In function by one template.
constexpr double kPi = std::numbers::pi;
using Fn = double (*)(double, double, double, double);

double Linear(double t, double b, double c, double d) { return c * t / d + b; }
// The power term never quite vanishes: at t = d it would leave the result at b + 0.999c, so the
// end is returned exactly. ExpoIn has the same gap at its start.
double ExpoOut(double t, double b, double c, double d) {
  return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double ExpoIn(double t, double b, double c, double d) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }
double ExpoInOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
  return c / 2 * (-std::pow(2, -10 * (t - 1)) + 2) + b;
}
// Shifting t to -1..0 follows a quarter circle up to its top. The root needs t within 0..2d;
// outside that it is NaN.
double CircOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
double CircIn(double t, double b, double c, double d) {
  t /= d;
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double CircInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
double QuadOut(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
// Halfway through, this has covered 0.25c, and QuadOut 0.75c.
double QuadIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double QuadInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
double SineOut(double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }
double SineIn(double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }
double SineInOut(double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }
// Plain multiplication keeps the sign of a negative t for odd n, which PowOut and PowInOut rely
// on.
double Power(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
template <int N>
double PowOut(double t, double b, double c, double d) {
  t = t / d - 1;
  // Here t runs from -1 to 0, so an odd power is negative and an even one positive; the two forms
  // make both rise from b to b + c. Halfway, N = 3 gives 0.875c and N = 4 gives 0.9375c.
  return N % 2 ? c * (Power(t, N) + 1) + b : -c * (Power(t, N) - 1) + b;
}
template <int N>
double PowIn(double t, double b, double c, double d) {
  return c * Power(t / d, N) + b;
}
template <int N>
double PowInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * Power(t, N) + b;
  t -= 2;
  return N % 2 ? c / 2 * (Power(t, N) + 2) + b : -c / 2 * (Power(t, N) - 2) + b;
}
// A sine of period 0.3d under a decaying power of two. The quarter-period shift s makes the sine
// start at -1, which cancels c and begins the curve at b. It overshoots: at t = 0.15d the result
// is about b + 1.354c.
double ElasticOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3, s = p / 4;
  return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double ElasticIn(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3, s = p / 4;
  t -= 1;
  return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double ElasticInOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d / 2;
  // t now runs to 2, so the end test is against 2, not 1.
  if (t == 2) return b + c;
  double p = d * 0.45, s = p / 4;
  t -= 1;
  if (t < 0) return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
  return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5 + c + b;
}
// Four arcs of one parabola, each reaching b + c at its edges. 7.5625 is 2.75 squared, so the
// first arc arrives at t = 1/2.75; the later ones dip to 0.75c, 0.9375c and 0.984375c above b.
double BounceOut(double t, double b, double c, double d) {
  t /= d;
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + 0.75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + 0.9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + 0.984375) + b;
}
// BounceOut played backwards: time is mirrored and the result taken from c. The inner call starts
// at 0 so that b is added once.
double BounceIn(double t, double b, double c, double d) { return c - BounceOut(d - t, 0, c, d) + b; }
double BounceInOut(double t, double b, double c, double d) {
  if (t < d / 2) return BounceIn(t * 2, 0, c, d) * 0.5 + b;
  return BounceOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}
// Sets how far the Back curves overshoot: BackIn first dips to about 0.1c below b, and BackOut
// passes b + c by as much.
constexpr double kBack = 1.70158;
double BackOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * ((kBack + 1) * t + kBack) + 1) + b;
}
double BackIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * ((kBack + 1) * t - kBack) + b;
}
double BackInOut(double t, double b, double c, double d) {
  constexpr double s = kBack * 1.525;
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  t -= 2;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
// Each half runs its function over the full duration with half the change, so they meet at b +
// c/2. For QuadOut and QuadIn, t = d/4 gives b + 0.375c.
template <Fn Out, Fn In>
double OutIn(double t, double b, double c, double d) {
  if (t < d / 2) return Out(t * 2, b, c / 2, d);
  return In(t * 2 - d, b + c / 2, c / 2, d);
}

// Indexed by the value of Curve, so the order must match that enum exactly.
constexpr Fn kCurves[] = {
    Linear,
    ExpoOut,
    ExpoIn,
    ExpoInOut,
    OutIn<ExpoOut, ExpoIn>,
    CircOut,
    CircIn,
    CircInOut,
    OutIn<CircOut, CircIn>,
    QuadOut,
    QuadIn,
    QuadInOut,
    OutIn<QuadOut, QuadIn>,
    SineOut,
    SineIn,
    SineInOut,
    OutIn<SineOut, SineIn>,
    PowOut<3>,
    PowIn<3>,
    PowInOut<3>,
    OutIn<PowOut<3>, PowIn<3>>,
    PowOut<4>,
    PowIn<4>,
    PowInOut<4>,
    OutIn<PowOut<4>, PowIn<4>>,
    PowOut<5>,
    PowIn<5>,
    PowInOut<5>,
    OutIn<PowOut<5>, PowIn<5>>,
    ElasticOut,
    ElasticIn,
    ElasticInOut,
    OutIn<ElasticOut, ElasticIn>,
    BounceOut,
    BounceIn,
    BounceInOut,
    OutIn<BounceOut, BounceIn>,
    BackOut,
    BackIn,
    BackInOut,
    OutIn<BackOut, BackIn>,
};
// Catches a missing or extra entry, but not two entries swapped.
static_assert(std::size(kCurves) == 41);

}  // namespace

// t is not clamped: Linear at t = 2d gives b + 2c.
double EasingCurves::Evaluate(Curve curve, double t, double b, double c, double d) {
  const auto index = static_cast<int>(curve);
  if (index < 0 || index >= static_cast<int>(std::size(kCurves))) return 0;
  return kCurves[index](t, b, c, d);
}

}  // namespace bw
