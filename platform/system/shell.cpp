#include "platform/system/shell.h"

#include "platform/runtime/detail/layer.h"

void shell_run(const TextValue &command, int32_t presence) {
  if (error_pending()) return;
  Layer &l = layer();
  l.backend->shell_command((presence & shell_command_given) != 0 ? command : TextValue());
}
