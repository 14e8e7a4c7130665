/*
 * The current layer, and a layer that owns its backend.
 */
#include "platform/layer.h"

Layer *layer_current = nullptr;

Layer::Layer(std::unique_ptr<Backend> backend_in) : backend(std::move(backend_in)) {}
