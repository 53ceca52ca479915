// Lays pictures out on one sheet, a few to a row, each scaled to the same height, so a run of screenshots can be
// judged at a glance.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
int Usage() {
  std::fprintf(stderr, "usage: contactsheet OUT.png COLUMNS HEIGHT PICTURE.png...\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  const int columns = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (columns < 1 || height < 16) return Usage();
  std::vector<SDL_Surface*> pictures;
  int widest = 0;
  for (int i = 4; i < argc; ++i) {
    SDL_Surface* loaded = IMG_Load(argv[i]);
    if (!loaded) {
      std::fprintf(stderr, "contactsheet: cannot read %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 1;
    widest = std::max(widest, rgba->w * height / std::max(rgba->h, 1));
    pictures.push_back(rgba);
  }
  // Every cell is as wide as the widest picture, so window shapes line up in their columns.
  constexpr int kGap = 12;
  const int count = static_cast<int>(pictures.size());
  const int rows = (count + columns - 1) / columns;
  const int across = std::min(columns, count);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, across * (widest + kGap) + kGap, rows * (height + kGap) + kGap,
                                                      32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return 1;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0x4a, 0x2c, 0x1a, 0xff));
  for (int i = 0; i < count; ++i) {
    SDL_Surface* picture = pictures[static_cast<size_t>(i)];
    const int w = picture->w * height / std::max(picture->h, 1);
    SDL_Rect cell{kGap + (i % columns) * (widest + kGap) + (widest - w) / 2, kGap + (i / columns) * (height + kGap), w,
                  height};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture, nullptr, sheet, &cell);
    SDL_FreeSurface(picture);
  }
  const int saved = IMG_SavePNG(sheet, argv[1]);
  SDL_FreeSurface(sheet);
  if (saved != 0) {
    std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  return 0;
}
