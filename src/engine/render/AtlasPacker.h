// AtlasPacker: places rectangles on a fixed-size page with the skyline method (no rotation).
#pragma once
#include <vector>

namespace bw {

class AtlasPacker {
 public:
  AtlasPacker(int width, int height);
  // Finds room for a width x height rectangle; false when the page is full.
  bool Insert(int width, int height, int& x, int& y);
  int Width() const { return _width; }
  int Height() const { return _height; }
  // The top of the lowest free room: where the next rectangles that fit there go.
  int LowestTop() const;
  // The fraction of the page's area handed out.
  float Occupancy() const;

 private:
  struct Segment {
    int x, y, width;
  };
  int _width, _height;
  long long _used = 0;
  std::vector<Segment> _skyline;
};

}  // namespace bw
