// The game in a real window.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("brasswick %s\n", BRASSWICK_VERSION);
      return 0;
    }
  }
  std::fprintf(stderr, "brasswick: the window is not available yet\n");
  return 1;
}
