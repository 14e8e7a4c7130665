#pragma once

#include <string>

// Real dialog windows for the error boxes: zenity, else xmessage. Each call
// blocks the calling thread until the box is answered.
bool dialog_yes_no(const std::string &caption, const std::string &text);
void dialog_ok(const std::string &caption, const std::string &text);
