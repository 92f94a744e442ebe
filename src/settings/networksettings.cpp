// The network preferences checked as they are read; the default name from the user database.
#include "networksettings.h"

#include "network/protocol.h"

#include <pwd.h>
#include <QByteArray>
#include <unistd.h>

namespace pilkar {

QString DefaultNetworkName()
{
    QString name;
    if (const passwd *entry = getpwuid(getuid())) {
        // The GECOS field: the full name comes first, then comma-separated office details.
        if (entry->pw_gecos)
            name = net::CleanName(QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0));
        if (name.isEmpty() && entry->pw_name)
            name = net::CleanName(QString::fromLocal8Bit(entry->pw_name));
    }
    if (name.isEmpty())
        name = net::CleanName(qEnvironmentVariable("USER"));
    if (name.isEmpty())
        name = QStringLiteral("Pilkar");
    return name;
}

QString NetworkNameFromText(const QString &text)
{
    const QString name = net::CleanName(text);
    return name.isEmpty() ? DefaultNetworkName() : name;
}

quint16 NetworkPortFromText(const QString &text)
{
    return net::ParsePort(text).value_or(net::DefaultPort);
}

QString NetworkPortText(quint16 port)
{
    return QString::number(port);
}

NetworkSettings ReadNetworkSettings(const SettingsStore &store)
{
    return {NetworkNameFromText(store.ReadSetting(NetworkNameKey)),
            NetworkPortFromText(store.ReadSetting(NetworkPortKey))};
}

} // namespace pilkar
