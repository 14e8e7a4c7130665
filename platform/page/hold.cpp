/*
 * Each hold's lifetime and between() forward to the current layer's page.
 */
#include "platform/page/hold.h"

#include "platform/runtime/detail/layer.h"

PageHold::PageHold() { layer().page.hold_begin(); }

PageHold::~PageHold() { layer().page.hold_end(); }

void PageHold::between() const { layer().page.hold_between(); }
