#include "platform/layer.h"

#include <cassert>

namespace {
Layer *current_layer = nullptr;
}

Layer::Layer(std::unique_ptr<Backend> backend_in) : backend(std::move(backend_in)) {}

Layer &layer() {
  assert(current_layer != nullptr);
  return *current_layer;
}

void layer_install(Layer *current) { current_layer = current; }
