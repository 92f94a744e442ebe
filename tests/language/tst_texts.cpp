// Tests of the text table as a translator fills it: in every language each text keeps the
// numbers it is given and the access key a menu entry needs, and a pattern is filled in order.
#include "language/texts.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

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
        QTest::newRow("a placeholder without its argument stays")
            << TextId::ElementName << Language::English << QStringList{"4"} << "Row 4, element %2";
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
