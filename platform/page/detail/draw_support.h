#pragma once

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"

// Whether a drawing operation goes on: never while an error is pending, and
// not on a text screen, where it raises "Illegal function call" instead.
inline bool drawing_allowed(const Layer &l) {
  if (error_pending()) return false;
  if (!page_is_text_screen(l.page)) return true;
  runtime_error_raise(error_illegal_function_call);
  return false;
}
