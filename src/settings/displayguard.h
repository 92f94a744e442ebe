// The window system opened without Qt's abort: a display that cannot be opened ends the program
// in one line.
#pragma once

#include <QString>

// Lives while the QApplication is made. Without a display to open, the toolkit aborts with
// advice to reinstall; with this guard the program says `line` instead ("pilkar: cannot open
// the display; ...") on standard error and ends with 1. A platform plugin that is not installed
// at all is the toolkit's own failure and keeps its own messages. What the toolkit says while
// the guard lives is held back and handed on once the window system is open.
class DisplayGuard
{
public:
    explicit DisplayGuard(const QString &line);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

// The line in the stored language, or English when none is stored.
QString NoDisplayLine();
