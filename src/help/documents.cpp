// The built-in documents, read from the program's resources.
#include "documents.h"

#include <QFile>

namespace {

QString ReadDocument(const QString &path)
{
    QFile file(path);
    // A resource compiled into the program cannot fail to open; an empty view would show it did.
    [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    // Qt's HTML import would add the file's final line break to the last paragraph as a space.
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

QString RulesDocument(pilkar::Language language)
{
    return ReadDocument(QLatin1String(Documents[language].rules));
}

QString InfoDocument(pilkar::Language language)
{
    return ReadDocument(QLatin1String(Documents[language].info));
}
