// Announcer and its accessible interface, a notification named by the text said last.
#include "announcer.h"

#include <QAccessibleWidget>

namespace {

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *AnnouncerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing of it is drawn: it has no size, no background and no paint of its own.
    setFixedSize(0, 0);
    hide();
    show_.setSingleShot(true);
    show_.setInterval(0);
    connect(&show_, &QTimer::timeout, this, &Announcer::Show);
}

void Announcer::Say(const QString &text)
{
    if (text.isEmpty())
        return;
    pending_ << text;
    show_.start();
}

void Announcer::Show()
{
    hide();
    text_ = pending_.join(QLatin1Char(' '));
    pending_.clear();
    show();
    emit said(text_);
}
