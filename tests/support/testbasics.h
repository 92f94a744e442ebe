// What tests of any part share without a main window: writing a file, the shown preferences
// dialog, deleting closed windows, and an X server of their own.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

class QWidget;

namespace testsupport {

// The whole of `bytes` in the file, replacing what it held; a failure fails the test.
void WriteFile(const QString &path, const QByteArray &bytes);

// The preferences dialog while it is shown; nullptr when it is not.
QWidget *OpenDialog();

// Runs the deletions that closed windows (and other deleteLater() calls) wait for.
void DeleteClosedWindows();

// An Xvfb server on a display number of its own choosing, for as long as it lives.
class XServer
{
public:
    XServer();
    ~XServer() { Stop(); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    QString display() const { return display_; } // ":N"; empty when Xvfb did not start
    void Stop();

private:
    QProcess process_;
    QString display_;
};

} // namespace testsupport
