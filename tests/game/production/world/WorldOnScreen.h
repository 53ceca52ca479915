// What the world's checks share: boxes on the reference screen, which of the dump's objects are the HUD's side
// buttons, and where a world sprite or rectangle stands on the reference screen.
#pragma once
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace bw::test {

// A box in reference pixels, from the top left.
struct Box {
  long x, y, w, h;
  long Overlap(const Box& o) const {
    const long w0 = std::min(x + w, o.x + o.w) - std::max(x, o.x), h0 = std::min(y + h, o.y + o.h) - std::max(y, o.y);
    return w0 > 0 && h0 > 0 ? w0 * h0 : 0;
  }
  Box Union(const Box& o) const {
    const long x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
  }
};

inline Box BoxOf(const nlohmann::json& o) {
  const auto& r = o["rect"];
  return {r[0].get<long>(), r[1].get<long>(), r[2].get<long>(), r[3].get<long>()};
}

// The HUD's buttons down the screen's sides: the boost, the wheel, the daily reward, the managers' collection, the
// season, and each gift's and deal's button in its column.
inline bool IsSideButton(const std::string& path) {
  for (const char* end : {"Boost/BoostButton", "SpinWheel/SpinWheelButton", "DailyReward/DailyRewardButton",
                          "Managers/CollectionButton", "Seasons/SeasonButton"})
    if (path.starts_with("Hud/") && path.ends_with(end)) return true;
  for (const std::string column : {"Gifts/SidePanel/Gifts/", "Deals/SidePanel/Buttons/"})
    if (const auto at = path.find(column); at != std::string::npos)
      return path.find('/', at + column.size()) == std::string::npos;
  return false;
}

// A world rectangle on the reference screen.
inline Box OnScreen(const Camera& camera, const Rect& world) {
  const glm::vec2 a = camera.WorldToReference(world.min), b = camera.WorldToReference(world.max);
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {std::lround(lo.x), std::lround(lo.y), std::lround(hi.x - lo.x), std::lround(hi.y - lo.y)};
}

// What a world object draws, as its sprite or its rectangle, while it is active.
inline bool DrawnBounds(const Object& o, Rect& out) {
  if (!o.ActiveInHierarchy()) return false;
  if (o.IsRect()) {
    out = o.WorldBounds();
    return true;
  }
  const auto* sprite = o.GetComponent<SpriteRenderer>();
  return sprite && sprite->DrawBounds(out);
}

}  // namespace bw::test
