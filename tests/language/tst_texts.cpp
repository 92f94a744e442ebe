// Tests of the text table as a translator fills it: in every language each text keeps the
// numbers it is given and the access key a menu entry needs, and a pattern is filled in order,
// refusing arguments that do not match its placeholders.
#include "language/texts.h"

#include <optional>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <array>
#include <vector>

using pilkar::Language;
using pilkar::TextId;

Q_DECLARE_METATYPE(TextId)
Q_DECLARE_METATYPE(Language)

namespace {

QString Cell(TextId id, Language language)
{
    const std::string_view text = pilkar::Text(id, language);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString LanguageName(Language language)
{
    return QString::number(int(pilkar::Column(language)));
}

// The placeholders %1 ... %9 a text holds.
QSet<QString> Placeholders(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// The access keys a menu caption marks: every '&' that is not the first of "&&".
int AccessKeys(const QString &text)
{
    int keys = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                ++keys;
        }
    return keys;
}

bool IsMenuCaption(TextId id)
{
    return id >= TextId::MenuProgram && id <= TextId::MenuStatistics;
}

// A text of the table as a pattern of what it shows: each placeholder stands for anything.
QRegularExpression Shown(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList pieces = text.split(placeholder);
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QString pattern = pieces.join(QLatin1String(".+"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The rows of the translators' tables in docs/latin-draft.md whose German, English and Latin
// cells each hold one text: as the program shows it, with `\r`, `\n` and `<name>` read back.
// A cell that names no text ("the same", "–", a list) is left empty.
using DocumentedRow = std::array<QString, 3>;
std::vector<DocumentedRow> DocumentedRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression oneText(QStringLiteral("^`([^`]*)`$"));
    std::vector<DocumentedRow> rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("| ")))
            continue;
        const QStringList cells = line.mid(2, line.size() - 4).split(QLatin1String(" | "));
        if (cells.size() != 4)
            continue;
        DocumentedRow row;
        for (int column = 0; column < 3; ++column) {
            const QRegularExpressionMatch text = oneText.match(cells[column + 1].trimmed());
            if (text.hasMatch())
                row[column] = text.captured(1)
                                  .replace(QLatin1String("\\r"), QLatin1String("\r"))
                                  .replace(QLatin1String("\\n"), QLatin1String("\n"))
                                  .replace(QLatin1String("<name>"), QLatin1String("%1"));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

class TextsTest : public QObject
{
    Q_OBJECT

private slots:
    // One row for every text in every language other than the first, which is the source.
    void everyCell_data()
    {
        QTest::addColumn<TextId>("id");
        QTest::addColumn<Language>("language");
        for (std::size_t i = 0; i < pilkar::TextCount; ++i)
            for (const Language language : pilkar::AllLanguages)
                QTest::addRow("text %zu (%s), language %s", i,
                              qPrintable(Cell(TextId(i), Language::German).left(24).simplified()),
                              qPrintable(LanguageName(language)))
                    << TextId(i) << language;
    }
    void everyCell()
    {
        QFETCH(TextId, id);
        QFETCH(Language, language);
        const QString text = Cell(id, language);
        const QString source = Cell(id, Language::German);
        QVERIFY(!text.trimmed().isEmpty());
        // A pattern keeps every number it is filled with, whatever the word order.
        QCOMPARE(Placeholders(text), Placeholders(source));
        // A menu entry has exactly one access key; other texts show an '&' as it is, so none.
        QCOMPARE(AccessKeys(text), IsMenuCaption(id) ? 1 : 0);

        // The one way of filling a text takes exactly as many arguments as it shows, numbered
        // without a gap, and shows each of them; one more or one fewer is refused.
        const std::size_t count = pilkar::PlaceholderCount(pilkar::Text(id, language));
        QSet<QString> numbered;
        for (std::size_t n = 1; n <= count; ++n)
            numbered.insert(QStringLiteral("%%1").arg(n));
        QCOMPARE(Placeholders(text), numbered);
        std::vector<std::string> kept;
        for (std::size_t n = 0; n <= count; ++n)
            kept.push_back("<argument " + std::to_string(n + 1) + ">");
        const std::vector<std::string_view> views(kept.begin(), kept.end());
        const std::span<const std::string_view> all(views);
        const std::optional<std::string> filled =
            pilkar::FillPlaceholders(pilkar::Text(id, language), all.first(count));
        QVERIFY(filled);
        for (std::size_t n = 0; n < count; ++n)
            QVERIFY(filled->find(kept[n]) != std::string::npos);
        QVERIFY(!pilkar::FillPlaceholders(pilkar::Text(id, language), all));
        if (count > 0)
            QVERIFY(!pilkar::FillPlaceholders(pilkar::Text(id, language), all.first(count - 1)));
    }

    // Filling refuses what does not match, whatever the text.
    void refusing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("filled"); // null: refused
        QTest::newRow("no placeholders, no arguments") << "Ihr Zug" << QStringList{} << "Ihr Zug";
        QTest::newRow("an argument no placeholder shows")
            << "Ihr Zug" << QStringList{"Anna"} << QString();
        QTest::newRow("a third argument dropped by the text")
            << "%1 and %2" << QStringList{"a", "b", "c"} << QString();
        QTest::newRow("a placeholder without its argument")
            << "Row %1, element %2" << QStringList{"4"} << QString();
        QTest::newRow("a gap in the numbers") << "%1 %3" << QStringList{"a", "b", "c"} << QString();
        QTest::newRow("a placeholder twice")
            << "%1, %1 and %2" << QStringList{"a", "b"} << "a, a and b";
        QTest::newRow("the order of another language") << "%2 %1" << QStringList{"a", "b"} << "b a";
        QTest::newRow("a percent that is no placeholder")
            << "100% %1" << QStringList{"x"} << "100% x";
    }
    void refusing()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, arguments);
        QFETCH(QString, filled);
        std::vector<std::string> kept;
        for (const QString &argument : arguments)
            kept.push_back(argument.toStdString());
        const std::vector<std::string_view> views(kept.begin(), kept.end());
        const std::string text = pattern.toStdString();
        const std::optional<std::string> result = pilkar::FillPlaceholders(text, views);
        QCOMPARE(result.has_value(), !filled.isNull());
        if (result)
            QCOMPARE(QString::fromStdString(*result), filled);
    }

    // The translators' file and the table cannot drift apart: every Latin text the file gives
    // is one the program shows, beside the German and English texts of the same row, and every
    // text of the table is in the file. Names that read the same in every language (styles,
    // languages, the maker) and the documents' file names are no texts of the table.
    void translatorsFileAgreesWithTable()
    {
        const std::vector<DocumentedRow> rows =
            DocumentedRows(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../docs/latin-draft.md"));
        QVERIFY(rows.size() > 100);
        std::vector<bool> documented(pilkar::TextCount, false);
        QStringList problems;
        for (const DocumentedRow &row : rows) {
            const QString &latin = row[2];
            if (latin.isEmpty() || (row[0] == latin && row[1] == latin) ||
                latin.endsWith(QLatin1String(".html")))
                continue;
            bool found = false;
            for (std::size_t i = 0; i < pilkar::TextCount; ++i) {
                const auto shows = [&](Language language, const QString &cell) {
                    return cell.isEmpty() ||
                           Shown(Cell(TextId(i), language)).match(cell).hasMatch();
                };
                if (shows(Language::Latin, latin) && shows(Language::German, row[0]) &&
                    shows(Language::English, row[1])) {
                    found = true;
                    if (Cell(TextId(i), Language::Latin) == latin.simplified() ||
                        Cell(TextId(i), Language::Latin) == latin)
                        documented[i] = true;
                }
            }
            if (!found)
                problems.append(QStringLiteral("the file gives \"%1\" / \"%2\" / \"%3\", which "
                                               "the table does not hold")
                                    .arg(row[0], row[1], latin));
        }
        for (std::size_t i = 0; i < pilkar::TextCount; ++i)
            if (!documented[i] &&
                (Cell(TextId(i), Language::German) != Cell(TextId(i), Language::Latin) ||
                 Cell(TextId(i), Language::English) != Cell(TextId(i), Language::Latin)))
                problems.append(QStringLiteral("the file lacks a row: | ? | `%1` | `%2` | `%3` |")
                                    .arg(Cell(TextId(i), Language::German),
                                         Cell(TextId(i), Language::English),
                                         Cell(TextId(i), Language::Latin))
                                    .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                                    .replace(QLatin1Char('\n'), QLatin1String("\\n")));
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "the translators' file and the table differ (above)");
    }

    void filling_data()
    {
        QTest::addColumn<TextId>("id");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("filled");
        QTest::newRow("two numbers") << TextId::ElementName << Language::German
                                     << QStringList{"2", "3"} << "Reihe 2, Element 3";
        QTest::newRow("numbers of two digits")
            << TextId::ComputerTakesSeveral << Language::English << QStringList{"12", "10"}
            << "The computer takes 12 elements from row 10.";
        QTest::newRow("an argument holding a placeholder is not filled again")
            << TextId::RowSummary << Language::English << QStringList{"%2", "5"} << "Row %2: 5";
        QTest::newRow("text and line breaks around the placeholders")
            << TextId::NotSavedText << Language::English << QStringList{"a.ini", "full"}
            << "The preferences (language, style and whether this window opens at every start) "
               "could not be saved. They apply until the program ends.\n\nFile: a.ini\nReason: "
               "full";
    }
    void filling()
    {
        QFETCH(TextId, id);
        QFETCH(Language, language);
        QFETCH(QStringList, arguments);
        QFETCH(QString, filled);
        std::vector<std::string> kept;
        for (const QString &argument : arguments)
            kept.push_back(argument.toStdString());
        std::vector<std::string_view> views(kept.begin(), kept.end());
        std::string result;
        switch (views.size()) {
        case 1:
            result = pilkar::Text(id, language, {views[0]});
            break;
        case 2:
            result = pilkar::Text(id, language, {views[0], views[1]});
            break;
        }
        QCOMPARE(QString::fromStdString(result), filled);
    }
};

QTEST_MAIN(TextsTest)
#include "tst_texts.moc"
