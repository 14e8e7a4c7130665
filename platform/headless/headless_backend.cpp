/*
 * Runs the program thread on a virtual clock: each sleep only advances now_ms_, fires the scripted
 * events now due in time order, then checks whether the shutdown should begin. Keys, close-button
 * presses and menu highlights are scheduled as such events. Boxes and shell commands are recorded,
 * and box answers come from the scripted queue.
 */
#include "platform/headless/headless_backend.h"

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/detail/shutdown.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cstdio>

void HeadlessBackend::sleep_ms(uint32_t ms) {
  now_ms_ += ms;
  run_due_events();
  pace();
}

void HeadlessBackend::wait_for(const std::function<bool()> &ready, uint32_t step_ms, uint32_t limit_ms) {
  uint64_t waited = 0;
  do {
    // The last step is cut to what remains of the limit; for example, step 10 and limit 25 sleep
    // 10, 10, then 5. ready() is checked only after a step.
    const uint32_t step = static_cast<uint32_t>(std::min<uint64_t>(step_ms, limit_ms - waited));
    sleep_ms(step);
    waited += step;
  } while (!ready() && waited < limit_ms);
}

void HeadlessBackend::sleep_interruptible_ms(uint32_t ms) {
  const uint64_t end = now_ms_ + ms;
  // Step from one moment at which the shutdown may begin to the next: a
  // scripted event, the time limit, the end of the sleep.
  while (!shutdown_began_ms && now_ms_ < end) {
    // The next stop is the earliest of the sleep's end, the time limit and the first scheduled
    // event. A zero step still runs due events and pace.
    uint64_t step_end = std::min(end, time_limit_ms);
    if (!events_.empty()) step_end = std::min(step_end, events_.begin()->first);
    sleep_ms(static_cast<uint32_t>(step_end > now_ms_ ? step_end - now_ms_ : 0));
  }
}

void HeadlessBackend::at(uint64_t at_ms, std::function<void()> event) { events_.emplace(at_ms, std::move(event)); }

void HeadlessBackend::key_at(uint64_t at_ms, KeyStroke press) {
  at(at_ms, [press] { key_press(press); });
}

void HeadlessBackend::close_button_at(uint64_t at_ms) {
  at(at_ms, [this] { close_requested_ = true; });
}

void HeadlessBackend::highlight_at(uint64_t at_ms, int32_t position) {
  at(at_ms, [position] { menu_bar_highlight(layer().menus, position); });
}

void HeadlessBackend::pace() {
  if (shutdown_began_ms) return;
  // The shutdown begins once, when a stop was asked for, when the close button was pressed, or
  // when virtual time reached the limit.
  if (!shutdown_requested(layer()) && !close_requested_ && now_ms_ < time_limit_ms) return;
  shutdown_begin(layer());
}

void HeadlessBackend::run_program(const std::function<void()> &routine) {
  try {
    program_thread_run(routine);
  } catch (const ProgramStopped &) {
  }
  // A routine that returns without being stopped still gets the shutdown begun before it is
  // finished.
  if (!shutdown_began_ms) shutdown_begin(layer());
  exit_code = shutdown_finish(layer());
}

void HeadlessBackend::run_due_events() {
  while (!events_.empty() && events_.begin()->first <= now_ms_) {
    // The event is moved out and erased before it runs, so one it schedules at or before now runs
    // in this same loop.
    auto event = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    event();
  }
}

bool HeadlessBackend::error_box(const std::string &caption, const std::string &text) {
  bool answer = true;
  if (!box_answers.empty()) {
    answer = box_answers.front();
    box_answers.pop_front();
  }
  boxes.push_back({caption, text, false, answer});
  if (on_box) on_box(boxes.back());
  return answer;
}

void HeadlessBackend::critical_box(const std::string &caption, const std::string &text) {
  boxes.push_back({caption, text, true, true});
  if (on_box) on_box(boxes.back());
  // The process ends next; a death test reads the box here.
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void HeadlessBackend::program_thread_stopped() { throw ProgramStopped{}; }

uint32_t HeadlessBackend::find_window(std::string_view title) {
  const Layer &l = layer();
  std::lock_guard<std::mutex> guard(l.title_lock);
  return l.title_set && l.title == title ? window_handle() : 0;
}

void HeadlessBackend::shell_command(const TextValue &command) { shell_commands.emplace_back(command.view()); }
