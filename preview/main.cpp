// bvpreview: not built yet beyond its host options.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("Usage: bvpreview %s\n", "NAME[.FRM] [--png FILE]");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("bvpreview %s\n", BV_VERSION);
      return 0;
    }
  }
  std::fprintf(stderr, "bvpreview: not available yet\n");
  return 1;
}
