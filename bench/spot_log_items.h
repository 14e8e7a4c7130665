#pragma once

#include "platform/files/files.h"
#include "platform/runtime/errors.h"

#include <cstdint>

// A spot log's items read alone, as the reload reads them (the first item
// and items 2, 4 and 6 read past), without showing or drawing anything: the
// floor that the layer's reading sets under a reload. Needs a layer
// installed; stops at the first error, which stays pending.
struct SpotLogItems {
  int64_t records = 0;
  int64_t snr_sum = 0;
};

inline SpotLogItems spot_log_items_read(const TextValue &log_path) {
  SpotLogItems read;
  TextValue call_sign, time_text;
  file_open(log_path, file_mode_input, 0, 0, 1, 0, {});
  file_input_skip(1);
  while (!error_pending() && file_at_end(1) != truth_true) {
    file_input_text(1, call_sign);
    file_input_skip(1);
    file_input_text(1, time_text);
    file_input_skip(1);
    read.snr_sum += static_cast<int16_t>(file_input_number(1, number_type_int16));
    file_input_skip(1);
    ++read.records;
  }
  file_close(1, file_number_given);
  return read;
}
