// Form1::Turns: the window's side of a move - follow each change, run the one timer, open and
// close the end message.
#include "form1turns.h"

#include <QMessageBox>

void Form1::Turns::Announce(const pilkar::Announcement &announcement)
{
    form_.Follow(announcement);
    emit form_.changed(announcement);
}

void Form1::Turns::Schedule(std::chrono::milliseconds delay)
{
    form_.step_->start(delay);
}

void Form1::Turns::CancelSchedule()
{
    form_.step_->stop();
}

void Form1::Turns::OpenMessage(const pilkar::EndMessage &message)
{
    form_.OpenEndMessage(message);
}

void Form1::Turns::CloseMessage()
{
    form_.CloseEndMessage();
}

QMessageBox *Form1::ShowMessageBox(const QString &text, const QString &title)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to this window, so no command reaches the game while it is open, without a loop of
    // its own.
    box->open();
    return box;
}

void Form1::OpenEndMessage(const pilkar::EndMessage &message)
{
    CloseEndMessage();
    // Counted before the box shows: a game whose end the player saw is in the record.
    RecordResult(message);
}

void Form1::ShowEndMessage(const QString &text, const QString &title)
{
    QMessageBox *box = ShowMessageBox(text, title);
    endMessage_ = box;
    // OK, Escape, Enter and a window manager's close all end here, once.
    connect(box, &QDialog::finished, this, [this] { match_.MessageClosed(); });
}

void Form1::CloseEndMessage()
{
    ++endMessages_;
    endWaiting_ = false;
    if (!endMessage_)
        return;
    QMessageBox *box = endMessage_;
    endMessage_.clear();
    disconnect(box, &QDialog::finished, this, nullptr);
    box->hide();
    box->deleteLater();
}
