// The start without a usable home folder: no hopeless launch of a D-Bus session bus.
#include "startenvironment.h"

#include "settingsstore.h"

#include <cstdlib>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// The bus launcher notes the address under ~/.dbus/session-bus, making the folders it lacks.
bool CanNoteBusAddress(const QString &home)
{
    for (const QString &folder :
         {home + QStringLiteral("/.dbus/session-bus"), home + QStringLiteral("/.dbus"), home}) {
        const QFileInfo info(folder);
        if (info.exists())
            return info.isDir() &&
                   ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    }
    return false;
}

} // namespace

void PrepareStartEnvironment()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(QFile::decodeName(runtime + "/bus")))
        return; // the bus of the login session, found without any launch
    // The launcher takes $HOME as it is, and the user database's home without it.
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = SettingsStore::UserHome();
    if (home.isEmpty() || !CanNoteBusAddress(home))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
