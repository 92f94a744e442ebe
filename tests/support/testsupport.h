// What the window tests share: finding controls and windows by name, the board's pictures,
// the indicator labels shown, answering message boxes, and a main window made for a test.
#pragma once

#include "game/board.h"
#include "mainwindow/form1.h"

#include <chrono>
#include <memory>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMessageBox;

class PictureBox;
class QPushButton;

namespace testsupport {

template <class T = QWidget> T *Find(const QObject *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

// A shown top-level window by its object name; nullptr when there is none.
QWidget *ShownWindow(const char *name);

PictureBox *Element(const Form1 &form, pilkar::Cell cell);
QPushButton *ExecuteButton(const Form1 &form);
// Clicks `count` elements from the right-hand end of `row`, as a player marks a move.
void MarkFromRight(const Form1 &form, int row, int count);

// The names of the indicator labels shown, sorted.
QStringList ShownIndicators(const Form1 &form);

// Present elements left on the board.
int Total(const Form1 &form);
// `count` elements from the right-hand end of `row`, clicked, then executed with the button.
void PlayFromRight(Form1 &form, int row, int count);
// Marked elements in one row.
int MarkedInRow(const Form1 &form, int row);

// The one message box of the window that is open; nullptr when none or more than one is.
QMessageBox *OpenMessageBox(const Form1 &form);

// A main window with a seeded random source and the computer's pause at 0 ms, shown and
// active, ready to play.
std::unique_ptr<Form1> PlayingWindow(std::uint32_t seed = 1,
                                     std::chrono::milliseconds reacting = {},
                                     std::chrono::milliseconds drawingOnly = {});

// Answers every message box that opens while it lives, nested ones included, recording what
// it showed (polled every few milliseconds).
class MessageCatcher : public QObject
{
public:
    struct Seen
    {
        QString title, text;
        bool plainNoIcon;
        int buttons;
    };
    QList<Seen> seen;

    MessageCatcher();

private:
    QTimer timer_;
};

} // namespace testsupport
