#pragma once

#include "platform/page/detail/frame.h"

#include <string>

// A screen against a committed picture (a PNG under tests/fixtures/), pixel
// for pixel: the first differing pixels are reported, and the screen shown
// is written beside the test as failed-pages/NAME-actual.png to look at.
// With VELKARO_UPDATE_GOLDEN set, the picture is written anew instead: for
// a change that is meant to alter the screen.
void expect_fixture_picture(const Frame &shown, const std::string &fixture_name);

// The path of a file of the source tree.
std::string source_path(const std::string &name);
