// The built-in documents, read from the program's resources.
#include "documents.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString ReadDocument(const QString &path, qreal scale)
{
    QFile file(path);
    // A resource compiled into the program cannot fail to open; an empty view would show it did.
    [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    // Qt's HTML import would add the file's final line break to the last paragraph as a space.
    QString document = QString::fromUtf8(file.readAll()).trimmed();
    if (scale == 1)
        return document;
    // The documents give every size in points in their style attributes.
    static const QRegularExpression size(QStringLiteral("font-size:\\s*([0-9.]+)pt"));
    QString scaled;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : size.globalMatch(document)) {
        scaled += QStringView(document).mid(from, match.capturedStart() - from);
        scaled +=
            QStringLiteral("font-size: %1pt").arg(match.captured(1).toDouble() * scale, 0, 'f', 2);
        from = match.capturedEnd();
    }
    scaled += QStringView(document).mid(from);
    return scaled;
}

} // namespace

QString RulesDocument(pilkar::Language language, qreal scale)
{
    return ReadDocument(QLatin1String(Documents[language].rules), scale);
}

QString InfoDocument(pilkar::Language language, qreal scale)
{
    return ReadDocument(QLatin1String(Documents[language].info), scale);
}
