/*
 * Unless an error is pending, passes the backend the command, or an empty text when absent.
 */
#include "platform/system/shell.h"

#include "platform/runtime/detail/layer.h"

void shell_run(const TextValue &command, ShellPresence presence) {
  if (error_pending()) return;
  Layer &l = layer();
  l.backend->shell_command(has(presence, shell_command_given) ? command : TextValue());
}
