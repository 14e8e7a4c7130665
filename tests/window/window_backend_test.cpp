// The real backend's sleeps end on the change they wait for, made on
// another thread, however the two meet; a lost wake-up hangs the test.

#include "platform/input/keyboard.h"
#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"
#include "platform/window/detail/window_backend.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

class WindowBackendWaits : public ::testing::Test {
protected:
  void SetUp() override {
    auto owned = std::make_unique<WindowBackend>();
    backend = owned.get();
    layer_ = std::make_unique<Layer>(std::move(owned));
    layer_install(layer_.get());
  }
  void TearDown() override { layer_install(nullptr); }

  WindowBackend *backend = nullptr;
  std::unique_ptr<Layer> layer_;
};

TEST_F(WindowBackendWaits, AnUnlimitedWaitEndsWhenAnotherThreadChangesWhatItWaitsFor) {
  for (int round = 0; round < 200; ++round) {
    std::atomic<bool> flag{false};
    std::thread changer([&] {
      flag = true;
      backend->words_changed();
    });
    backend->wait_for([&] { return flag.load(); }, 0, wait_unlimited);
    changer.join();
  }
}

TEST_F(WindowBackendWaits, APauseHeldInTheCheckEndsWithTheNextKeyWhichIsNotQueued) {
  key_press({0, Key::pause, 0});
  std::thread program([] { statement_check(298); });
  // Pressed whether the check already sleeps or not yet.
  key_press({'k', Key::none, 0});
  program.join();
  EXPECT_EQ(layer_->words.suspend_flag, 0);
  EXPECT_TRUE(layer_->keys.empty());
}

TEST_F(WindowBackendWaits, ThePacingThreadsWakeIsKeptUntilItSleeps) {
  backend->pacing_wake();
  backend->pacing_wait(wait_unlimited);
  std::thread waker([this] { backend->pacing_wake(); });
  backend->pacing_wait(wait_unlimited);
  waker.join();
  // A wait with nothing to wake it ends at its limit.
  backend->pacing_wait(1);
}

} // namespace
