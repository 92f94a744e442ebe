// What the environment of a session without a usable home folder needs before Qt starts.
#pragma once

// To be called before the QApplication is made, while no other thread runs. Without a session
// bus, D-Bus tries to launch one for the X display, and with no home folder to note its
// address in, that attempt gives up only after 3 s, holding up the start. Where it cannot
// succeed it is not made: the session bus is then marked as disabled for this program.
void PrepareStartEnvironment();
