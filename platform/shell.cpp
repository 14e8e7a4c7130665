/*
 * Hands the backend the command, or an empty text when not given, unless an error is pending.
 */
#include "platform/shell.h"

#include "platform/layer.h"

void shell_run(const TextValue &command, int32_t presence) {
  Layer &l = layer();
  if (l.words.pending_error != 0) return;
  l.backend->shell_command((presence & shell_command_given) != 0 ? command : TextValue());
}
