// Form6: the record in a table whose headers name every cell, so that a screen reader reads it
// a cell at a time with the game, the level and the figure.
#include "form6.h"

#include "form6design.h"
#include "language/qttext.h"

#include <algorithm>
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

using namespace form6design;
using pilkar::TextId;

namespace form6design {

QWidget *FigureTable(const Row &, QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

QWidget *Notice(const Row &, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    // The reason may hold a file name: never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace form6design

namespace {

// The figures of a line, in the order of the columns.
constexpr TextId Columns[] = {TextId::StatisticsWon, TextId::StatisticsLost,
                              TextId::StatisticsWonWithHelp, TextId::StatisticsStreak,
                              TextId::StatisticsBestStreak};
constexpr int ColumnCount = int(std::size(Columns));
constexpr int RowCount =
    int(pilkar::ComputerGameTypes.size() * pilkar::AllLevels.size()) + 1; // and the network games

QString WithoutAccessKey(TextId id, pilkar::Language language)
{
    return pilkar::QtText(id, language).remove(QLatin1Char('&'));
}

TextId TypeText(pilkar::GameType type)
{
    return type == pilkar::GameType::MC ? TextId::TypeHumanVsComputer : TextId::TypeComputerVsHuman;
}

TextId LevelText(pilkar::Level level)
{
    return level == pilkar::Level::Leicht   ? TextId::MenuEasy
           : level == pilkar::Level::Mittel ? TextId::MenuMedium
                                            : TextId::MenuHard;
}

void SetFigure(QTableWidget *table, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // A screen reader that reads a whole line as the cursor comes to it reads its cells alone,
    // without the line's header: the first cell says which line it is.
    if (column == 0)
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("%1: %2").arg(table->verticalHeaderItem(row)->text(), text));
    table->setItem(row, column, item);
}

} // namespace

Form6::Form6(StatisticsWriter &writer, pilkar::Language language, QWidget *parent)
    : QDialog(parent), writer_(writer), language_(language)
{
    setObjectName(QStringLiteral("Form6"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(pilkar::QtText(Title, language));
    controls_ = design::BuildFromTable(this, Controls, language);
    table_ = controls_.Get<QTableWidget>(TableRow);
    notice_ = controls_.Get<QLabel>(NoticeRow);
    table_->setRowCount(RowCount);
    table_->setColumnCount(ColumnCount);
    FillHeaders();
    connect(controls_.Get<QPushButton>(ResetRow), &QPushButton::clicked, this,
            &Form6::ZuruecksetzenClick);
    connect(controls_.Get<QPushButton>(CloseRow), &QPushButton::clicked, this, &QDialog::accept);
    controls_.Get<QPushButton>(CloseRow)->setDefault(true);
    Refresh();
    table_->setFocus();
    table_->setCurrentCell(0, 0);
}

void Form6::FillHeaders()
{
    QStringList columns;
    for (const TextId column : Columns)
        columns << pilkar::QtText(column, language_);
    table_->setHorizontalHeaderLabels(columns);
    QStringList rows;
    for (const pilkar::GameType type : pilkar::ComputerGameTypes)
        for (const pilkar::Level level : pilkar::AllLevels)
            rows << pilkar::QtText(TextId::StatisticsRow, language_)
                        .arg(pilkar::QtText(TypeText(type), language_),
                             WithoutAccessKey(LevelText(level), language_));
    rows << pilkar::QtText(TextId::TypeNetworkGame, language_);
    table_->setVerticalHeaderLabels(rows);
}

void Form6::Refresh()
{
    const StatisticsStore::Loaded loaded = writer_.store().Load();
    const pilkar::Statistics &figures = loaded.statistics;
    int row = 0;
    for (const pilkar::GameType type : pilkar::ComputerGameTypes)
        for (const pilkar::Level level : pilkar::AllLevels) {
            const pilkar::Tally &tally = figures.Of(type, level);
            const unsigned values[] = {tally.won, tally.lost, tally.wonWithHelp, tally.streak,
                                       tally.bestStreak};
            for (int column = 0; column < ColumnCount; ++column)
                SetFigure(table_, row, column, QString::number(values[column]));
            ++row;
        }
    // A network game is won or lost; it has no help and no streak.
    SetFigure(table_, row, 0, QString::number(figures.networkWon));
    SetFigure(table_, row, 1, QString::number(figures.networkLost));
    for (int column = 2; column < ColumnCount; ++column)
        SetFigure(table_, row, column, QString());

    notice_->setVisible(!loaded.usable);
    notice_->setText(loaded.usable ? QString()
                                   : pilkar::QtText(TextId::StatisticsDamaged, language_)
                                         .arg(writer_.store().fileName(), loaded.reason));
    FitTable();
}

void Form6::FitTable()
{
    // The designed places first, then what the texts need at the desktop's font.
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        const Row &design = Controls[row];
        controls_.Widget(row)->setGeometry(design.x, design.y, design.width, design.height);
    }
    QSize size = design::FitToTexts(controls_, Controls, QSize(ClientWidth, ClientHeight));
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    const int frame = 2 * table_->frameWidth();
    // The headers' hints, since before the window is shown their widgets have no size yet.
    const int needWidth =
        table_->verticalHeader()->sizeHint().width() + table_->horizontalHeader()->length() + frame;
    const int needHeight = table_->horizontalHeader()->sizeHint().height() +
                           table_->verticalHeader()->length() + frame;
    const int wider = std::max(0, needWidth - table_->width());
    const int higher = std::max(0, needHeight - table_->height());
    table_->resize(table_->width() + wider, table_->height() + higher);
    // What lies below the table moves down, what lies at its right edge moves along.
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        QWidget *widget = controls_.Widget(row);
        if (widget == table_)
            continue;
        QRect place = widget->geometry();
        place.translate(0, higher);
        if (row == NoticeRow)
            place.setWidth(place.width() + wider);
        else if (row == CloseRow)
            place.translate(wider, 0);
        widget->setGeometry(place);
    }
    // A shown notice is as high as its lines; the buttons below it move down.
    const int taller =
        notice_->isVisibleTo(this)
            ? std::max(0, notice_->heightForWidth(notice_->width()) - notice_->height())
            : 0;
    notice_->resize(notice_->width(), notice_->height() + taller);
    for (const std::size_t row : {ResetRow, CloseRow})
        controls_.Widget(row)->move(controls_.Widget(row)->pos() + QPoint(0, taller));
    size += QSize(wider, higher + taller);
    setFixedSize(size);
}

void Form6::ZuruecksetzenClick()
{
    // One question at a time; an answered one may not be gone yet.
    if (question_ && question_->isVisible())
        return;
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, pilkar::QtText(TextId::StatisticsResetTitle, language_),
        pilkar::QtText(TextId::StatisticsResetQuestion, language_), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("StatistikFrage"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowIcon(windowIcon());
    QPushButton *reset =
        box->addButton(pilkar::QtText(TextId::StatisticsReset, language_), QMessageBox::AcceptRole);
    reset->setObjectName(QStringLiteral("StatistikFrageJa"));
    QPushButton *cancel =
        box->addButton(pilkar::QtText(TextId::Cancel, language_), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("StatistikFrageNein"));
    // Enter keeps the figures: clearing them takes a choice.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [this, reset](QAbstractButton *button) {
        if (button == reset)
            Reset();
    });
    question_ = box;
    // Modal to this window, without a loop of its own.
    box->open();
}

void Form6::Reset()
{
    writer_.Replace({}, this, [this](const SettingsStore::Outcome &outcome) {
        if (!outcome)
            emit notSaved(writer_.store().fileName(), outcome.reason);
        Refresh();
    });
}

void Form6::CentreOnScreen()
{
    design::CentreOnScreen(this);
}
