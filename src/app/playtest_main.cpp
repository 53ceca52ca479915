// The game without a window, on a virtual clock, driven by a script.
#include <cstdio>

int main() {
  std::fprintf(stderr, "brasswick-playtest: not available yet\n");
  return 1;
}
