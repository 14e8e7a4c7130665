#pragma once

#include "platform/files/detail/input_file.h"
#include "platform/text/text.h"

#include <cstdint>

// The item readers as they were before they learnt to scan their buffer:
// byte by byte through `peek` and `take`. Kept as the model that the
// readers of the layer must agree with, item for item.

// As file_input_text on an open file.
void reference_input_text(InputFile &file, TextValue &variable);

// As file_input_number on an open file.
long double reference_input_number(InputFile &file, int32_t type_code);
