/*
 * Keeps the current layer; installing one also points the error words at its words, or at none.
 */
#include "platform/runtime/detail/layer.h"

Layer *layer_detail::current = nullptr;

Layer::Layer(std::unique_ptr<Backend> backend_in) : backend(std::move(backend_in)) {}

void layer_install(Layer *current) {
  layer_detail::current = current;
  errors_detail::words = current != nullptr ? &current->words : nullptr;
}
