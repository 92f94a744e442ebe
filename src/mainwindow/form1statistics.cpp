// Form1 keeps the record: each game against the computer or another machine is counted as its
// end message opens, and the statistics window shows the record.
#include "form1.h"

#include "language/qttext.h"
#include "settings/form6.h"

#include <cstdio>
#include <QMessageBox>

// OpenEndMessage calls this after CloseEndMessage has advanced endMessages_. A game without a
// result, or of a type that does not count, gets its message at once. For a counted game the
// message is shown from the callback of Count.
void Form1::RecordResult(const pilkar::EndMessage &message)
{
    const QString text = QString::fromUtf8(message.text.data(), qsizetype(message.text.size()));
    const QString title = QString::fromUtf8(message.title.data(), qsizetype(message.title.size()));
    const std::optional<pilkar::GameResult> &result = match_.result();
    if (!result || !pilkar::Counts(result->type)) {
        ShowEndMessage(text, title);
        return;
    }
    // The window goes on while the file is written and synced; the box waits for it.
    const quint64 opened = endMessages_;
    endWaiting_ = true;
    statistics_.Count(
        *result, this, [this, text, title, opened](const SettingsStore::Outcome &outcome) {
            // CloseEndMessage advances endMessages_, so the numbers differ once this message has
            // been closed or replaced. If 4 was kept and the counter now stands at 5, endWaiting_
            // belongs to someone else and the old box must not appear.
            if (opened == endMessages_)
                endWaiting_ = false;
            if (!outcome)
                ShowStatisticsNotSaved(statistics_.store().fileName(), outcome.reason);
            // The refresh does not depend on the number: an open window shows the record even when
            // the message itself is outdated.
            if (statisticsWindow_)
                statisticsWindow_->Refresh();
            if (opened == endMessages_ && !quitting())
                ShowEndMessage(text, title);
        });
}

// Reached from the callback in RecordResult and from the statistics window's notSaved. An empty
// file name becomes "their file" on standard error and "-" in the box.
void Form1::ShowStatisticsNotSaved(const QString &fileName, const QString &reason)
{
    const pilkar::Language language = session().language;
    std::fprintf(stderr, "pilkar: the statistics were not saved in %s: %s\n",
                 qPrintable(fileName.isEmpty() ? QStringLiteral("their file") : fileName),
                 qPrintable(reason));
    QMessageBox *box =
        ShowMessageBox(pilkar::QtText(pilkar::TextId::StatisticsNotSavedText, language)
                           .arg(fileName.isEmpty() ? QStringLiteral("-") : fileName, reason),
                       pilkar::QtText(pilkar::TextId::StatisticsNotSavedTitle, language));
    box->setObjectName(QStringLiteral("StatistikNichtGespeichert"));
}

void Form1::OpenStatistics()
{
    if (quitting())
        return;
    // A second command brings the open window forward instead of building another one.
    if (statisticsWindow_) {
        statisticsWindow_->raise();
        statisticsWindow_->activateWindow();
        return;
    }
    auto *window = new Form6(statistics_, session().language, this);
    window->setWindowIcon(windowIcon());
    statisticsWindow_ = window;
    connect(window, &Form6::notSaved, this, &Form1::ShowStatisticsNotSaved);
    window->show();
    window->CentreOnScreen();
    window->raise();
    window->activateWindow();
}
