// Announcer and its accessible interface, a notification named by the text it says.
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
            return static_cast<Announcer *>(widget())->spoken();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *AnnouncerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

// Enough for a screen reader that is a few texts behind.
constexpr int Voices = 4;

} // namespace

Announcer::Announcer(QWidget *parent, Twin) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing of it is drawn: it has no size, no background and no paint of its own.
    setFixedSize(0, 0);
    hide();
}

Announcer::Announcer(QWidget *parent) : Announcer(parent, Twin{})
{
    setObjectName(QStringLiteral("Announcer"));
    voices_.push_back(this);
    for (int i = 2; i <= Voices; ++i) {
        auto *twin = new Announcer(parent, Twin{});
        twin->setObjectName(QStringLiteral("Announcer%1").arg(i));
        voices_.push_back(twin);
    }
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
    text_ = pending_.join(QLatin1Char(' '));
    pending_.clear();
    Announcer *voice = voices_[next_];
    next_ = (next_ + 1) % voices_.size();
    voice->hide();
    voice->spoken_ = text_;
    voice->show();
    emit said(text_);
}
