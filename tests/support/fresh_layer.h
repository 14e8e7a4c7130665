/*
 * Gives each test its own headless Layer and installs it as the current layer. The raw backend
 * pointer is taken before the backend moves into the Layer, and TearDown uninstalls the layer
 * before layer_ is destroyed.
 */
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/runtime/detail/layer.h"

#include <gtest/gtest.h>
#include <memory>

// Every test starts from a fresh headless layer.
class FreshLayer : public ::testing::Test {
protected:
  void SetUp() override {
    auto headless = std::make_unique<HeadlessBackend>();
    backend = headless.get();
    layer_ = std::make_unique<Layer>(std::move(headless));
    layer_install(layer_.get());
  }
  void TearDown() override { layer_install(nullptr); }

  ErrorWords &words() { return layer_->words; }

  HeadlessBackend *backend = nullptr;
  std::unique_ptr<Layer> layer_;
};
