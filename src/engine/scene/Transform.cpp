// Affine arithmetic for the scene's transforms.
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

namespace bw {

// Scales first, then rotates, then moves: 90 degrees with scale (2, 3) gives about a = 0, b = 2, c
// = -3, d = 0.
Affine Affine::Compose(glm::vec2 position, float degrees, glm::vec2 scale) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

// The right operand is applied first, so a parent goes on the left.
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // A zero scale on either axis has no inverse, so the identity comes back.
  if (det == 0) return {};
  const float inv = 1.f / det;
  Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine::Rotation() const { return std::atan2(b, a) * 180.f / std::numbers::pi_v<float>; }

// The determinant's sign goes to y, so a scale of (-2, 3) comes back as (2, -3), with Rotation
// reporting the half turn.
glm::vec2 Affine::Scale() const {
  const float sx = std::sqrt(a * a + b * b);
  const float det = a * d - b * c;
  return {sx, sx == 0 ? 0 : det / sx};
}

}  // namespace bw
