#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TextValue;

inline constexpr uint32_t wait_unlimited = UINT32_MAX;

// What the real window and the test harness do differently. The layer's
// operations reach the clock, the boxes, the window and the shell only
// through this seam, so the program cannot tell the two apart.
class Backend {
public:
  virtual ~Backend() = default;

  // Milliseconds on the backend's clock, and sleeping on it; a sleep of 0
  // at most yields the processor.
  virtual uint64_t clock_ms() = 0;
  virtual void sleep_ms(uint32_t ms) = 0;
  // Sleeps as sleep_ms does, but no longer than until the shutdown begins:
  // once it has, the sleep ends at once.
  virtual void sleep_interruptible_ms(uint32_t ms) = 0;
  // The shutdown has begun: interruptible sleeps end, and so do the waits of
  // wait_for, to look at the words again.
  virtual void shutdown_begun() = 0;

  // Waits until `ready` holds, `limit_ms` at most (wait_unlimited: no limit).
  // The window's wait wakes whenever the layer's shared words change (see
  // words_changed and shutdown_begun), so it answers a pause, a stop, the
  // shutdown or a key at once; the headless backend looks at `ready` after every `step_ms` of its
  // virtual clock, the steps in which the layer's waits are specified.
  virtual void wait_for(const std::function<bool()> &ready, uint32_t step_ms, uint32_t limit_ms) = 0;
  // Whether wait_for wakes at once on a change, so that a timed wait needs
  // no slices to answer a pause or a stop within a slice.
  virtual bool waits_wake_on_change() const = 0;
  // A shared word that a wait may be looking at changed: a key was queued,
  // a pause began or ended, the end was asked for.
  virtual void words_changed() = 0;

  // The Yes/No box of a run-time error: true for Yes.
  virtual bool error_box(const std::string &caption, const std::string &text) = 0;
  // The OK box of a critical error; returns once it has been closed.
  virtual void critical_box(const std::string &caption, const std::string &text) = 0;

  // The program thread stops for good; the shutdown then ends the process.
  [[noreturn]] virtual void program_thread_stopped() = 0;

  // The window's title, its menu bar or its page changed.
  virtual void title_changed() = 0;
  virtual void menu_changed() = 0;
  virtual void frame_wanted() = 0;
  // The handle of the window whose title is `title`, or 0.
  virtual uint32_t find_window(std::string_view title) = 0;
  // The handle of the layer's window, or 0 while there is none.
  virtual uint32_t window_handle() = 0;

  // Carries out a shell command that the layer has decided to run.
  virtual void shell_command(const TextValue &command) = 0;
};
