// A window's boxes keep the keyboard: a click on the window they block hands it back to them.
#pragma once

class QWidget;

namespace design {

// While `window` is disabled behind a box of its own or blocked by a modal one, a window manager
// activates it when it is clicked; it takes no key then, and no other window of the program has
// the keyboard, so Escape, Return and the box's keys would do nothing. From this call on, such
// an activation is handed back to the box: the modal one, or else the shown window that stands
// above `window` (its transient child). A window that takes input keeps its activation.
void HandActivationToBoxes(QWidget *window);

} // namespace design
