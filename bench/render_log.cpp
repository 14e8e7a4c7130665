// Renders a spot log as the tool does at its first reload, on the headless
// layer, and writes the page as a PNG picture: the tool's side of the
// side-by-side run against gnuplot (bench/gnuplot-side-by-side).
//
//   velkaro_render_log FOLDER PICTURE [--items]
//
// FOLDER holds "Velkaro.SET" and the log it names; prints the seconds that
// the reload took, the error boxes it met and the seconds of the picture.
// With --items it then also reads the log's items alone, as the reload reads
// them, and prints their seconds: the process then does more than the tool
// would, so it is timed as a whole without it.

#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/page/detail/page_png.h"
#include "platform/runtime/detail/layer.h"
#include "plotter/program.h"
#include "plotter/state.h"
#include "spot_log_items.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the log's items alone, as the reload does.
double items_seconds(const TextValue &log_path) {
  Layer l(std::make_unique<HeadlessBackend>());
  layer_install(&l);
  const auto start = std::chrono::steady_clock::now();
  spot_log_items_read(log_path);
  const double seconds = seconds_since(start);
  layer_install(nullptr);
  return seconds;
}

} // namespace

int main(int argc, char **argv) {
  const bool items = argc == 4 && std::string_view(argv[3]) == "--items";
  if (argc != 3 && !items) {
    std::fprintf(stderr, "usage: %s FOLDER PICTURE [--items]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path picture = std::filesystem::absolute(argv[2]);
  std::filesystem::current_path(argv[1]);
  auto owned = std::make_unique<HeadlessBackend>();
  HeadlessBackend &backend = *owned;
  Layer l(std::move(owned));
  layer_install(&l);

  // Start-up waits one virtual second; the first sleep after it follows the
  // first reload, which takes real time only.
  std::chrono::steady_clock::time_point reload_start;
  double reload_seconds = 0;
  backend.at(1000, [&] { reload_start = std::chrono::steady_clock::now(); });
  backend.at(1001, [&] { reload_seconds = seconds_since(reload_start); });
  backend.close_button_at(1001);
  PlotterState s;
  backend.run_program([&s] { program_run(s); });

  const auto picture_start = std::chrono::steady_clock::now();
  if (!page_png_write(l.page, picture.string())) {
    std::fprintf(stderr, "cannot write %s\n", picture.c_str());
    return 1;
  }
  const double picture_seconds = seconds_since(picture_start);
  const TextValue log_path = s.settings.log_path;
  const size_t boxes = backend.boxes.size();
  layer_install(nullptr);
  std::printf("reload_seconds %.4f\nerror_boxes %zu\npicture_seconds %.4f\n", reload_seconds, boxes, picture_seconds);
  if (items) std::printf("items_seconds %.4f\n", items_seconds(log_path));
  return 0;
}
