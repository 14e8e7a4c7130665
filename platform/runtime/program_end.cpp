#include "platform/runtime/program_end.h"

#include "platform/files/files.h"
#include "platform/page/detail/page.h"
#include "platform/page/print.h"
#include "platform/runtime/detail/layer.h"
#include "platform/runtime/detail/shutdown.h"

void program_end() {
  Layer &l = layer();
  file_close(0, {});
  // The prompt stands alone on the last row: a one-row text window there,
  // scrolled once, is that row filled with the background.
  page_text_window_set(l.page.text_rows, l.page.text_rows);
  print_text("", 1);
  print_text("Press any key to continue", 0);
  // Only a key pressed after the prompt counts.
  while (l.keys.pop()) {
  }
  for (;;) {
    l.backend->wait_for([&] { return l.words.stop_all_flag != 0 || !l.keys.empty(); }, 100, wait_unlimited);
    if (l.words.stop_all_flag != 0) program_thread_stop(l);
    if (l.keys.pop()) break;
  }
  l.words.stop_flag = 1;
  program_thread_stop(l);
}
