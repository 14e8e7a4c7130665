#pragma once

#include "platform/runtime/errors.h"

#include <cstdint>

// The frame of every plotter statement: run it, then, when the layer's event
// flag is up, check under the statement's line number, which reports an
// error the statement raised and answers pause and stop requests.
template <typename Body> void statement(int32_t number, Body &&body) {
  body();
  statement_end(number);
}

// A statement without an operation: only its check.
inline void empty_statement(int32_t number) { statement_end(number); }

// Whether the condition of a test or a loop counts as true: when it holds or
// when evaluating it left an error pending; then it is checked under the
// test's line number.
inline bool condition_holds(int32_t number, bool condition) {
  if (!condition && !error_pending()) return false;
  statement_end(number);
  return true;
}
