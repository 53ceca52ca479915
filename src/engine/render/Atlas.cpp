// Atlas pages: packing with padding and edge extrusion, and the derived looks of sprites.
#include "engine/render/Atlas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bw {

Atlas::Atlas(Textures& textures, int pageSize, int largestTexture)
    : _textures(textures), _pageSize(std::max(pageSize, 1)), _largestTexture(std::max(largestTexture, 0)) {
  while (_largestTexture > 0 && _pageSize > _largestTexture && _pageSize > 1) _pageSize /= 2;
}

Atlas::Atlas(Engine& engine) : Atlas(engine.Service<Textures>()) {}

namespace {
// A box-filtered copy that fits within `largest` on both sides, for a picture the device could not hold.
std::vector<uint32_t> Shrunk(int width, int height, const uint32_t* rgba, int largest, int& outW, int& outH) {
  const double scale = static_cast<double>(largest) / std::max(width, height);
  outW = std::clamp(static_cast<int>(std::lround(width * scale)), 1, largest);
  outH = std::clamp(static_cast<int>(std::lround(height * scale)), 1, largest);
  std::vector<uint32_t> out(static_cast<size_t>(outW) * outH, 0u);
  if (!rgba) return out;
  for (int y = 0; y < outH; ++y) {
    const int y0 = y * height / outH, y1 = std::max(y0 + 1, (y + 1) * height / outH);
    for (int x = 0; x < outW; ++x) {
      const int x0 = x * width / outW, x1 = std::max(x0 + 1, (x + 1) * width / outW);
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint32_t p = rgba[static_cast<size_t>(sy) * width + sx];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
        }
      const uint64_t n = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
      uint32_t p = 0;
      for (int c = 0; c < 4; ++c) p |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (8 * c);
      out[static_cast<size_t>(y) * outW + x] = p;
    }
  }
  return out;
}
}  // namespace

void Atlas::Place(int width, int height, const uint32_t* rgba, Sprite& sprite) {
  const Region where = PlaceResident(width, height, rgba, {Handle<Sprite>(&sprite), {}, kNoRegion});
  sprite.texture = where.texture;
  sprite.uv = where.uv;
}

Atlas::RegionId Atlas::PlaceRegion(int width, int height, const uint32_t* rgba) {
  RegionId id;
  if (!_unusedRegions.empty()) {
    id = _unusedRegions.back();
    _unusedRegions.pop_back();
  } else {
    id = static_cast<RegionId>(_regions.size());
    _regions.emplace_back();
  }
  // The slot is taken before placing, which may open a page and so must not see it as free.
  _regions[id].live = true;
  _regions[id].region = PlaceResident(width, height, rgba, {{}, {}, id});
  return id;
}

void Atlas::FreeRegion(RegionId id) {
  if (id < _regions.size()) _regions[id].live = false;
}

void Atlas::ReserveRegions(size_t count) {
  _reservedRegions = std::max(_reservedRegions, count);
  _regions.reserve(_reservedRegions);
  _unusedRegions.reserve(_reservedRegions);
  for (Page& page : _pages)
    if (!page.own) {
      page.sprites.reserve(page.sprites.size() + _reservedRegions);
      page.free.reserve(page.free.size() + _reservedRegions);
    }
}

Atlas::Region Atlas::PlaceResident(int width, int height, const uint32_t* rgba, Resident resident) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Page* page = nullptr;
  int x = 0, y = 0;
  if (!Reserve(width, height, page, x, y)) {
    // Shrunk to what the device can hold: blurred beats missing.
    std::vector<uint32_t> shrunk = Shrunk(width, height, rgba, _largestTexture, width, height);
    _pages.push_back({_textures.Create(width, height, shrunk.data()), AtlasPacker(width, height), {}, {}, true});
    page = &_pages.back();
    page->packer.Insert(width, height, x, y);  // full, so nothing else lands on it
  } else if (page->own) {
    if (rgba) _textures.Update(page->texture, 0, 0, width, height, rgba);
  } else if (rgba) {
    // The image in the middle of its block, its outermost rows and columns repeated into the padding.
    _textures.UpdatePadded(page->texture, x, y, width, height, rgba, kPadding);
  } else {
    const int paddedW = width + 2 * kPadding, paddedH = height + 2 * kPadding;
    const std::vector<uint32_t> clear(static_cast<size_t>(paddedW) * paddedH, 0u);
    _textures.Update(page->texture, x, y, paddedW, paddedH, clear.data());
  }
  return Settle(*page, x, y, width, height, resident);
}

bool Atlas::Reserve(int width, int height, Page*& page, int& x, int& y) {
  const int paddedW = width + 2 * kPadding, paddedH = height + 2 * kPadding;
  x = y = 0;
  if (paddedW > _pageSize || paddedH > _pageSize) {
    if (_largestTexture > 0 && (width > _largestTexture || height > _largestTexture)) return false;
    // A page of its own, sized to the picture.
    _pages.push_back({_textures.Create(width, height), AtlasPacker(width, height), {}, {}, true});
    page = &_pages.back();
    page->packer.Insert(width, height, x, y);  // full, so nothing else lands on it
    return true;
  }
  page = nullptr;
  for (auto& p : _pages)
    if (!p.own && TakeFree(p, paddedW, paddedH, x, y)) {
      page = &p;
      return true;
    }
  for (auto& p : _pages)
    if (!p.own && p.packer.Insert(paddedW, paddedH, x, y)) {
      page = &p;
      return true;
    }
  _pages.push_back({_textures.Create(_pageSize, _pageSize), AtlasPacker(_pageSize, _pageSize), {}, {}, false});
  page = &_pages.back();
  // Room for the regions reserved, beside a restaurant's worth of sprites, so placing one never grows the list.
  page->sprites.reserve(kSpritesOnAPage + _reservedRegions);
  page->free.reserve(kSpritesOnAPage + _reservedRegions);
  page->packer.Insert(paddedW, paddedH, x, y);
  return true;
}

void Atlas::GiveBack(Page& page, int x, int y, int width, int height) {
  if (page.own) {
    _textures.Release(page.texture);
    _pages.erase(_pages.begin() + (&page - _pages.data()));
    return;
  }
  page.free.push_back({x, y, width + 2 * kPadding, height + 2 * kPadding});
}

void Atlas::Settle(Page& page, int x, int y, int width, int height, Sprite& sprite) {
  const Region where = Settle(page, x, y, width, height, Resident{Handle<Sprite>(&sprite), {}, kNoRegion});
  sprite.texture = where.texture;
  sprite.uv = where.uv;
}

Atlas::Region Atlas::Settle(Page& page, int x, int y, int width, int height, Resident resident) {
  if (page.own) {
    resident.block = {};
    page.sprites.push_back(resident);
    return {page.texture, {{0, 0}, {1, 1}}};
  }
  resident.block = {x, y, width + 2 * kPadding, height + 2 * kPadding};
  page.sprites.push_back(resident);
  const float size = static_cast<float>(_pageSize);
  return {page.texture,
          {{(x + kPadding) / size, (y + kPadding) / size},
           {(x + kPadding + width) / size, (y + kPadding + height) / size}}};
}

bool Atlas::Book(int width, int height, Booking& booking) {
  if (width <= 0 || height <= 0) return false;
  Page* page = nullptr;
  int x = 0, y = 0;
  if (!Reserve(width, height, page, x, y)) return false;
  size_t stride = 0;
  uint32_t* first = page->own ? nullptr : _textures.Lend(page->texture, x, y, width, height, kPadding, stride);
  if (!first) {
    GiveBack(*page, x, y, width, height);
    return false;
  }
  page->booked.push_back({x, y, width + 2 * kPadding, height + 2 * kPadding});
  booking = {page->texture, x, y, width, height, first, stride};
  return true;
}

Atlas::Page* Atlas::PageOf(TextureId texture) {
  for (Page& page : _pages)
    if (page.texture == texture) return &page;
  return nullptr;
}

Atlas::Page* Atlas::Unbook(const Booking& booking) {
  Page* page = PageOf(booking.texture);
  if (!page) return nullptr;
  const auto found = std::find_if(page->booked.begin(), page->booked.end(),
                                  [&](const Block& b) { return b.x == booking.x && b.y == booking.y; });
  if (found == page->booked.end()) return nullptr;
  page->booked.erase(found);
  return page;
}

void Atlas::Settle(const Booking& booking, Sprite& sprite) {
  Page* page = Unbook(booking);
  if (!page) return;
  _textures.Written(page->texture, booking.x, booking.y, booking.width, booking.height, kPadding);
  Settle(*page, booking.x, booking.y, booking.width, booking.height, sprite);
}

void Atlas::GiveBack(const Booking& booking) {
  Page* page = Unbook(booking);
  if (!page) return;
  const Block block{booking.x, booking.y, booking.width + 2 * kPadding, booking.height + 2 * kPadding};
  page->free.push_back(block);
  // The writer may have touched those rows: they count towards handing page memory back.
  _freedSinceDiscard += static_cast<size_t>(block.width) * block.height;
}

size_t Atlas::BookingCount() const {
  size_t count = 0;
  for (const Page& page : _pages) count += page.booked.size();
  return count;
}

bool Atlas::Share(const Sprite& source, Sprite& sprite) {
  for (auto& page : _pages) {
    if (page.texture != source.texture) continue;
    for (const Resident& r : page.sprites) {
      if (r.sprite.Get() != &source || r.block.width <= 0) continue;
      const Block block = r.block;
      page.sprites.push_back({Handle<Sprite>(&sprite), block});
      sprite.texture = source.texture;
      sprite.uv = source.uv;
      return true;
    }
  }
  return false;
}

void Atlas::Collect() {
  std::erase_if(_looks, [](auto& entry) { return !entry.second.source; });
  std::erase_if(_pages, [this](Page& page) {
    const auto dead =
        std::find_if(page.sprites.begin(), page.sprites.end(), [this](const Resident& r) { return !Shown(r); });
    if (dead == page.sprites.end()) {
      // A page opened for a booking that was given back holds nothing.
      if (!page.sprites.empty() || !page.booked.empty()) return false;
      _textures.Release(page.texture);
      return true;
    }
    // A shared region goes back once, with the last sprite that shows it: the gone blocks, sorted, are freed once
    // each unless a block still shown sits at the same place.
    _shownBlocks.clear();
    _goneBlocks.clear();
    for (const Resident& r : page.sprites)
      if (r.block.width > 0) (Shown(r) ? _shownBlocks : _goneBlocks).push_back({BlockKey(r.block), r.block});
    auto byKey = [](const KeyedBlock& a, const KeyedBlock& b) { return a.key < b.key; };
    std::sort(_shownBlocks.begin(), _shownBlocks.end(), byKey);
    std::sort(_goneBlocks.begin(), _goneBlocks.end(), byKey);
    for (size_t i = 0; i < _goneBlocks.size(); ++i) {
      const KeyedBlock& gone = _goneBlocks[i];
      if (i > 0 && _goneBlocks[i - 1].key == gone.key) continue;
      if (std::binary_search(_shownBlocks.begin(), _shownBlocks.end(), gone, byKey)) continue;
      page.free.push_back(gone.block);
      _freedSinceDiscard += static_cast<size_t>(gone.block.width) * gone.block.height;
    }
    for (auto r = dead; r != page.sprites.end(); ++r)
      if (r->region != kNoRegion && !_regions[r->region].live) _unusedRegions.push_back(r->region);
    page.sprites.erase(std::remove_if(dead, page.sprites.end(), [this](const Resident& r) { return !Shown(r); }),
                       page.sprites.end());
    if (!page.sprites.empty() || !page.booked.empty()) return false;
    _textures.Release(page.texture);
    return true;
  });
  if (_freedSinceDiscard >= kDiscardAfter) {
    _freedSinceDiscard = 0;
    for (Page& page : _pages)
      if (!page.own) {
        Discard(page);
        page.warmedFrom = -1;
      }
    GiveHeapBack();
  }
  WarmAhead();
}

void Atlas::WarmAhead() {
  if (!_textures.Warming()) return;
  for (Page& page : _pages) {
    if (page.own) continue;
    const int top = page.packer.LowestTop();
    if (top == page.warmedFrom) continue;
    page.warmedFrom = top;
    _textures.Warm(page.texture, top, kWarmRows);
  }
}

void Atlas::GiveHeapBack() {
#if defined(__GLIBC__)
  // What loading those pictures left free in the heap (rasterising works in large buffers) goes back too.
  malloc_trim(0);
#endif
}

void Atlas::Compact() {
  Collect();
  bool moved = false;
  for (Page& page : _pages)
    if (!page.own && Repack(page)) {
      moved = true;
      page.warmedFrom = -1;
    }
  if (moved) ++_moves;
  _freedSinceDiscard = 0;
  GiveHeapBack();
  WarmAhead();
}

bool Atlas::Repack(Page& page) {
  // Rows being written elsewhere cannot move.
  if (!page.booked.empty()) return false;
  // Each region once, however many sprites show it.
  _shownBlocks.clear();
  for (const Resident& r : page.sprites)
    if (r.block.width > 0) _shownBlocks.push_back({BlockKey(r.block), r.block});
  auto byKey = [](const KeyedBlock& a, const KeyedBlock& b) { return a.key < b.key; };
  std::sort(_shownBlocks.begin(), _shownBlocks.end(), byKey);
  _shownBlocks.erase(std::unique(_shownBlocks.begin(), _shownBlocks.end(),
                                 [](const KeyedBlock& a, const KeyedBlock& b) { return a.key == b.key; }),
                     _shownBlocks.end());
  // Tallest first, the order a skyline packs tightest; the plan is made whole before any pixel moves.
  std::vector<size_t> order(_shownBlocks.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    const Block &x = _shownBlocks[a].block, &y = _shownBlocks[b].block;
    return x.height != y.height ? x.height > y.height : x.width > y.width;
  });
  AtlasPacker packer(_pageSize, _pageSize);
  std::vector<Block> placed(_shownBlocks.size());
  size_t area = 0;
  for (size_t i : order) {
    const Block& from = _shownBlocks[i].block;
    placed[i] = {0, 0, from.width, from.height};
    if (!packer.Insert(from.width, from.height, placed[i].x, placed[i].y)) return false;
    area += static_cast<size_t>(from.width) * from.height;
  }
  // The pictures are copied aside, the whole page's memory goes back, and they are written at their new places.
  const TextureData* data = _textures.Get(page.texture);
  if (!data) return false;
  const auto stride = static_cast<size_t>(data->width);
  // Left unset, the copy's memory is touched only as it fills; copied from the top down, the rows above every block
  // not yet copied go back as the copy goes, so the page's memory and the copy never both hold all of what stays.
  const auto kept = std::make_unique_for_overwrite<uint32_t[]>(area);
  std::vector<size_t> at(_shownBlocks.size());
  std::vector<size_t> byTop(_shownBlocks.size());
  for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
  std::sort(byTop.begin(), byTop.end(),
            [this](size_t a, size_t b) { return _shownBlocks[a].block.y < _shownBlocks[b].block.y; });
  size_t next = 0, givenBack = 0;
  for (size_t k = 0; k < byTop.size(); ++k) {
    const Block& from = _shownBlocks[byTop[k]].block;
    at[byTop[k]] = next;
    for (int row = 0; row < from.height; ++row)
      std::copy_n(&data->pixels[static_cast<size_t>(from.y + row) * stride + static_cast<size_t>(from.x)], from.width,
                  &kept[next + static_cast<size_t>(row) * static_cast<size_t>(from.width)]);
    next += static_cast<size_t>(from.width) * from.height;
    const size_t free = k + 1 < byTop.size() ? static_cast<size_t>(_shownBlocks[byTop[k + 1]].block.y) * stride : 0;
    if (free > givenBack) {
      _textures.Discard(page.texture, {{givenBack, free}});
      givenBack = free;
    }
  }
  _textures.Discard(page.texture, {{0, stride * static_cast<size_t>(data->height)}});
  for (size_t i = 0; i < _shownBlocks.size(); ++i)
    _textures.Update(page.texture, placed[i].x, placed[i].y, placed[i].width, placed[i].height, &kept[at[i]]);
  const float size = static_cast<float>(_pageSize);
  for (Resident& r : page.sprites) {
    if (r.block.width <= 0) continue;
    const KeyedBlock probe{BlockKey(r.block), r.block};
    const auto found = std::lower_bound(_shownBlocks.begin(), _shownBlocks.end(), probe, byKey);
    const Block& to = placed[static_cast<size_t>(found - _shownBlocks.begin())];
    r.block = to;
    const Rect uv{{(to.x + kPadding) / size, (to.y + kPadding) / size},
                  {(to.x + to.width - kPadding) / size, (to.y + to.height - kPadding) / size}};
    if (r.region != kNoRegion)
      _regions[r.region].region.uv = uv;
    else if (Sprite* sprite = r.sprite.Get())
      sprite->uv = uv;
  }
  page.packer = std::move(packer);
  page.free.clear();
  return true;
}

void Atlas::Discard(const Page& page) {
  // Rows in bands between the blocks' top and bottom edges see the same blocks; each row's gaps, laid end to end
  // with the next row's, are the runs whose memory holds nothing.
  std::vector<int> edges{0, _pageSize};
  for (const Resident& r : page.sprites)
    if (r.block.width > 0) {
      edges.push_back(r.block.y);
      edges.push_back(r.block.y + r.block.height);
    }
  for (const Block& b : page.booked) {
    edges.push_back(b.y);
    edges.push_back(b.y + b.height);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<size_t, size_t>> runs;
  std::vector<std::pair<int, int>> used;
  const auto width = static_cast<size_t>(_pageSize);
  auto gap = [&](size_t from, size_t to) {
    if (from >= to) return;
    if (!runs.empty() && runs.back().second == from)
      runs.back().second = to;
    else
      runs.emplace_back(from, to);
  };
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    const int top = edges[band], bottom = edges[band + 1];
    if (top >= _pageSize) break;
    used.clear();
    for (const Resident& r : page.sprites)
      if (r.block.width > 0 && r.block.y <= top && r.block.y + r.block.height > top)
        used.emplace_back(r.block.x, r.block.x + r.block.width);
    for (const Block& b : page.booked)
      if (b.y <= top && b.y + b.height > top) used.emplace_back(b.x, b.x + b.width);
    std::sort(used.begin(), used.end());
    for (int y = top; y < std::min(bottom, _pageSize); ++y) {
      const size_t row = static_cast<size_t>(y) * width;
      size_t x = 0;
      for (const auto& [from, to] : used) {
        gap(row + x, row + static_cast<size_t>(from));
        x = std::max(x, static_cast<size_t>(to));
      }
      gap(row + x, row + width);
    }
  }
  _textures.Discard(page.texture, runs);
}

bool Atlas::TakeFree(Page& page, int width, int height, int& x, int& y) {
  // The snuggest block, so large ones stay whole for large pictures.
  auto best = page.free.end();
  for (auto it = page.free.begin(); it != page.free.end(); ++it)
    if (it->width >= width && it->height >= height &&
        (best == page.free.end() || it->width * it->height < best->width * best->height))
      best = it;
  if (best == page.free.end()) return false;
  const Block block = *best;
  page.free.erase(best);
  x = block.x;
  y = block.y;
  // What is left splits along the longer leftover side: a strip beside the picture and one below it.
  const int right = block.width - width, below = block.height - height;
  Block side{block.x + width, block.y, right, right > below ? block.height : height};
  Block under{block.x, block.y + height, right > below ? width : block.width, below};
  if (side.width > 0 && side.height > 0) page.free.push_back(side);
  if (under.width > 0 && under.height > 0) page.free.push_back(under);
  return true;
}

const Sprite& Atlas::Look(const Sprite& sprite, Variant variant) {
  // Every graphic drawn grey or outlined asks each frame, so a known look is one search; gone sources are swept by
  // Collect, and one gone since is made again for whatever sprite lives at its address now.
  auto key = std::make_pair(&sprite, variant);
  if (auto it = _looks.find(key); it != _looks.end()) {
    if (it->second.source) return *it->second.sprite;
    _looks.erase(it);
  }

  const TextureData* data = _textures.Get(sprite.texture);
  auto derived = std::make_unique<Sprite>();
  derived->pixelSize = sprite.pixelSize;
  derived->border = sprite.border;
  derived->pixelsPerUnit = sprite.pixelsPerUnit;
  derived->pivot = sprite.pivot;
  if (data && data->width > 0 && data->height > 0) {
    const int x0 = static_cast<int>(sprite.uv.min.x * data->width + 0.5f);
    const int y0 = static_cast<int>(sprite.uv.min.y * data->height + 0.5f);
    const int x1 = static_cast<int>(sprite.uv.max.x * data->width + 0.5f);
    const int y1 = static_cast<int>(sprite.uv.max.y * data->height + 0.5f);
    const int w = std::max(x1 - x0, 1), h = std::max(y1 - y0, 1);
    // Reads the source's pixels where they lie, which no write of the look's room can reach.
    auto shade = [variant](uint32_t p) {
      const uint32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff, a = p >> 24;
      if (variant == Variant::Grey) {
        // Rec. 601 luma on premultiplied values stays premultiplied.
        const uint32_t l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
        return l | (l << 8) | (l << 16) | (a << 24);
      }
      return a | (a << 8) | (a << 16) | (a << 24);
    };
    // A row that lies whole on the source is read straight, a loop the compiler can widen; only a sprite reaching
    // past its texture's edge repeats the edge pixel.
    const bool inside = x0 >= 0 && x0 + w <= data->width;
    auto paint = [&](uint32_t* first, size_t stride) {
      for (int y = 0; y < h; ++y) {
        const uint32_t* row = data->pixels.data() + static_cast<size_t>(std::clamp(y0 + y, 0, data->height - 1)) *
                                                        static_cast<size_t>(data->width);
        uint32_t* out = first + static_cast<size_t>(y) * stride;
        if (inside) {
          const uint32_t* from = row + x0;
          for (int x = 0; x < w; ++x) out[x] = shade(from[x]);
        } else {
          for (int x = 0; x < w; ++x) out[x] = shade(row[std::clamp(x0 + x, 0, data->width - 1)]);
        }
      }
      return true;
    };
    // Straight onto the page; through a buffer only when the look must be shrunk for the device.
    if (!PlaceWith(w, h, paint, *derived)) {
      std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
      paint(pixels.data(), static_cast<size_t>(w));
      Place(w, h, pixels.data(), *derived);
    }
  }
  Derived entry{Handle<Sprite>(const_cast<Sprite*>(&sprite)), std::move(derived)};
  Sprite& result = *entry.sprite;
  _looks.emplace(key, std::move(entry));
  return result;
}

}  // namespace bw
