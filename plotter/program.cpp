#include "plotter/program.h"

#include "platform/layer.h"

void program_thread_start() { program_main(); }

void program_main() {
  for (;;) layer().backend->sleep_ms(100);
}
