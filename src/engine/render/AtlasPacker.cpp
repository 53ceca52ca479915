// Skyline packing: each rectangle goes where its top would be lowest, then leftmost.
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <climits>

namespace bw {

AtlasPacker::AtlasPacker(int width, int height) : _width(width), _height(height) {
  // Room for a skyline of pictures a few pixels wide all across, so placing a glyph never grows it.
  _skyline.reserve(static_cast<size_t>(std::max(width / 8, 1)));
  _skyline.push_back({0, 0, width});
}

bool AtlasPacker::Insert(int width, int height, int& x, int& y) {
  if (width <= 0 || height <= 0 || width > _width || height > _height) return false;
  int bestY = INT_MAX, bestX = 0;
  size_t bestIndex = SIZE_MAX;
  for (size_t i = 0; i < _skyline.size(); ++i) {
    const int left = _skyline[i].x;
    if (left + width > _width) break;
    // The rectangle rests on the highest segment it spans.
    int top = 0, spanned = 0;
    for (size_t j = i; j < _skyline.size() && spanned < width; ++j) {
      top = std::max(top, _skyline[j].y);
      spanned += _skyline[j].width;
    }
    if (top + height > _height) continue;
    if (top < bestY) {
      bestY = top;
      bestX = left;
      bestIndex = i;
    }
  }
  if (bestIndex == SIZE_MAX) return false;
  x = bestX;
  y = bestY;
  // Replace the covered segments with one at the new height, keeping what sticks out on the right.
  const Segment placed{bestX, bestY + height, width};
  size_t i = bestIndex;
  int right = bestX + width;
  while (i < _skyline.size() && _skyline[i].x < right) {
    Segment& s = _skyline[i];
    const int end = s.x + s.width;
    if (end <= right) {
      _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      s.width = end - right;
      s.x = right;
      break;
    }
  }
  _skyline.insert(_skyline.begin() + static_cast<std::ptrdiff_t>(bestIndex), placed);
  // Neighbours at the same height merge, so the skyline stays short.
  for (size_t k = 0; k + 1 < _skyline.size();) {
    if (_skyline[k].y == _skyline[k + 1].y) {
      _skyline[k].width += _skyline[k + 1].width;
      _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(k + 1));
    } else {
      ++k;
    }
  }
  _used += static_cast<long long>(width) * height;
  return true;
}

int AtlasPacker::LowestTop() const {
  int lowest = _height;
  for (const Segment& s : _skyline) lowest = std::min(lowest, s.y);
  return lowest;
}

float AtlasPacker::Occupancy() const {
  return static_cast<float>(static_cast<double>(_used) / (static_cast<double>(_width) * _height));
}

}  // namespace bw
