#include <cstdio>

int main() {
  std::fprintf(stderr, "velkaro: the window is not built yet; nothing to show.\n");
  return 1;
}
