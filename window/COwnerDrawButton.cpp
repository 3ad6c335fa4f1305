// The invisible push button of the title screen.
#include "window/COwnerDrawButton.h"

void COwnerDrawButton::paintEvent(QPaintEvent* /*event*/) {}
