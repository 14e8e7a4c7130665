/*
 * Sets up the plotter's process state and runs its sections in order. The floating-point mode and
 * the SIGFPE handler come first, then the user32 functions that menu_bar_build calls, then
 * start-up, the menu, the screen and the main loop, which never returns.
 */
#include "plotter/program.h"

#include "platform/runtime/errors.h"
#include "platform/winapi/library.h"
#include "plotter/sections.h"

#include <csignal>
#include <fpu_control.h>

namespace {

// Non-whole arithmetic runs in the 80-bit format with its full 64-bit significand.
void select_extended_precision() {
  fpu_control_t control = 0;
  _FPU_GETCW(control);
  // Setting the precision-control bits to extended keeps intermediate results at 64 significand
  // bits instead of rounding them to double.
  control = static_cast<fpu_control_t>((control & ~_FPU_EXTENDED) | _FPU_EXTENDED);
  _FPU_SETCW(control);
}

template <typename Function> Function look_up(HMODULE library, const char *name) {
  FARPROC address = GetProcAddress(library, name);
  // A missing function raises the runtime error here instead of returning a null pointer to be
  // called later.
  if (address == nullptr) runtime_error_raise(error_function_missing);
  return reinterpret_cast<Function>(address);
}

} // namespace

void user32_load(User32Functions &functions) {
  HMODULE library = LoadLibraryA("user32.dll");
  if (library == nullptr) runtime_error_raise(error_library_missing);
  functions.CreateMenu = look_up<CreateMenuFunction>(library, "CreateMenu");
  functions.SetMenu = look_up<SetMenuFunction>(library, "SetMenu");
  functions.InsertMenuItemA = look_up<InsertMenuItemAFunction>(library, "InsertMenuItemA");
  functions.GetMenuItemCount = look_up<GetMenuItemCountFunction>(library, "GetMenuItemCount");
  functions.GetMenuItemInfoA = look_up<GetMenuItemInfoAFunction>(library, "GetMenuItemInfoA");
}

void program_main() {
  PlotterState s;
  program_run(s);
}

void program_run(PlotterState &s) {
  select_extended_precision();
  std::signal(SIGFPE, runtime_fpe_handler);
  user32_load(s.user32);

  plotter_start_up(s);
  menu_bar_build(s);
  screen_set_up(s);
  main_loop(s);
}
