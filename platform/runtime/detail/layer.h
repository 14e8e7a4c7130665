#pragma once

#include "platform/files/detail/file_table.h"
#include "platform/input/keyboard.h"
#include "platform/page/detail/page.h"
#include "platform/runtime/detail/backend.h"
#include "platform/runtime/errors.h"
#include "platform/winapi/detail/menus.h"
#include "platform/winapi/library.h"

#include <cassert>
#include <memory>
#include <mutex>
#include <string>

// The layer's shared state: one per process in the tool, one per test case in
// the tests. The operations are free functions acting on the current layer.
struct Layer {
  explicit Layer(std::unique_ptr<Backend> backend_in);

  ErrorWords words;
  Page page;
  FileTable files;
  KeyQueue keys;
  MenuStore menus;
  LibraryLookup library;

  // The window title: a copy of the title's bytes, read by the window thread.
  mutable std::mutex title_lock;
  std::string title;
  bool title_set = false;

  std::unique_ptr<Backend> backend;
};

namespace layer_detail {
extern Layer *current;
}

// The current layer. Inline: every operation asks for it, the file readers once an item.
inline Layer &layer() {
  assert(layer_detail::current != nullptr);
  return *layer_detail::current;
}

// Makes `current` the layer that the operations act on (nullptr: none).
void layer_install(Layer *current);
