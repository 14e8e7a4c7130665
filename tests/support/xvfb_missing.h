#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

// A test that needs an X server of its own, when Xvfb could not be started.
// In CI (CI set, as CI services set it) that is a failure: a skip would keep
// the run green with none of the real-window tests run. On a developer's
// machine the test is skipped, saying why.
inline void xvfb_missing() {
  const char *ci = std::getenv("CI");
  if (ci != nullptr && *ci != '\0' && std::string_view(ci) != "false" && std::string_view(ci) != "0")
    GTEST_FAIL() << "Xvfb could not be started, and CI must run the real-window tests: install it "
                    "(scripts/install-deps --tests)";
  GTEST_SKIP() << "Xvfb could not be started: this real-window test is skipped (install Xvfb to run it)";
}
