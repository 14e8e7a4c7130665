#include "platform/page.h"

Page::Page() : pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}
