// Form5: built from its design table; it follows the network game through the offer or the join
// until the game starts, and says in its own message line what went wrong.
#include "form5.h"

#include "design/announcer.h"
#include "form5design.h"
#include "language/qttext.h"
#include "network/protocol.h"
#include "settings/form3frame.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace form5design;
using Failure = net::NetworkGame::Failure;

namespace {

// What the item of a found game holds: the address as it is typed to join it.
constexpr int TypedAddressRole = Qt::UserRole;

} // namespace

namespace form5design {

QWidget *FieldCaption(const Row &, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QWidget *Message(const Row &, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    // Addresses and names from the network are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget *AddressList(const Row &, QWidget *parent)
{
    auto *view = new QPlainTextEdit(parent);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setTabChangesFocus(true);
    return view;
}

QWidget *ShownCode(const Row &, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    QFont font = field->font();
    font.setBold(true);
    // Large beside the desktop's font, whatever its size.
    font.setPixelSize(qRound(15 * design::DesktopFontScale(parent)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    field->setFont(font);
    return field;
}

QWidget *GameList(const Row &, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QWidget *AddressField(const Row &, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // Longer than any host name with a port and an IPv6 address with its interface.
    field->setMaxLength(300);
    return field;
}

QWidget *CodeField(const Row &, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setMaxLength(net::CodeDigits);
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(net::CodeDigits)), field));
    return field;
}

} // namespace form5design

Form5::Form5(net::NetworkGame &game, net::ServiceAnnouncer &announcer, const Player &player,
             pilkar::Language language, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      game_(game), announcer_(announcer), player_(player), language_(language)
{
    setObjectName(QStringLiteral("Form5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(pilkar::QtText(Title, language));
    BuildControls();
    // The designed size is the least; a larger desktop font widens what its texts need, those
    // of the status lines and the fields included.
    setFixedSize(design::FitToTexts(controls_, Controls, QSize(ClientWidth, ClientHeight), 0,
                                    RunningTexts()));
    WireGame();
    ShowPhase(Phase::Idle);

    connect(&browser_, &net::ServiceBrowser::stateChanged, this, &Form5::ShowSearch);
    connect(&browser_, &net::ServiceBrowser::gamesChanged, this, &Form5::ShowGames);
    connect(&announcer_, &net::ServiceAnnouncer::stateChanged, this, &Form5::ShowOfferState);
    // The game's owner went first (a main window destroyed with the dialog open): the dialog
    // goes with it and touches nothing of it any more.
    connect(&game_, &QObject::destroyed, this, [this] {
        phase_ = Phase::Closed;
        delete this;
    });
    browser_.Start();
    ShowSearch();
    address_->setFocus();
}

Form5::~Form5()
{
    // Deleted without Abbrechen: nothing of an offer may outlive the dialog.
    if (phase_ == Phase::Offering || phase_ == Phase::Joining)
        game_.End();
}

std::vector<design::MoreTexts> Form5::RunningTexts()
{
    using T = pilkar::TextId;
    // What an address, a port or a count in them is like.
    const QString address = QStringLiteral("192.168.178.100:47150");
    constexpr quint16 port = 65535;
    const QString tries = QString::number(net::NetworkGame::MaxWrongCodes);
    const QMetaEnum failures = QMetaEnum::fromType<Failure>();
    // The fields hold one of each as typed.
    std::vector<design::MoreTexts> texts{
        {SearchRow, {}},
        {MessageRow, {}},
        {AddressRow, {address}},
        {CodeRow, {QStringLiteral("000000")}},
        {ShownCodeRow, {QStringLiteral("000000")}},
        // Three games seen at once without scrolling.
        {ListRow,
         {address + QStringLiteral(" \u2013 Anna Berg"), address + QStringLiteral(" \u2013 Bert"),
          address + QStringLiteral(" \u2013 Carla")}}};
    for (const pilkar::Language language : pilkar::AllLanguages) {
        for (const T search : {T::NetworkSearching, T::NetworkNoneFound, T::NetworkChooseGame,
                               T::NetworkNotFindable})
            texts[0].texts.append(Filled(search, language));
        // Every failure as the dialog tells it, and what it says while it waits or connects.
        for (int i = 0; i < failures.keyCount(); ++i)
            texts[1].texts.append(
                FailureText(Failure(failures.value(i)), language, address, port, address));
        for (const T message :
             {T::NetworkWaiting, T::NetworkWaitingNotAnnounced, T::TooManyWrongCodesText})
            texts[1].texts.append(Filled(message, language));
        texts[1].texts << Filled(T::NetworkWrongCodeTried, language, {tries, tries})
                       << Filled(T::NetworkConnecting, language, {address});
    }
    return texts;
}

void Form5::BuildControls()
{
    controls_ = design::BuildFromTable(this, Controls, language_);
    localBegins_ = controls_.Get<QRadioButton>(LocalBeginsRow);
    peerBegins_ = controls_.Get<QRadioButton>(PeerBeginsRow);
    offer_ = controls_.Get<QPushButton>(OfferRow);
    voice_ = new Announcer(this);
    addresses_ = controls_.Get<QPlainTextEdit>(AddressesRow);
    shownCode_ = controls_.Get<QLineEdit>(ShownCodeRow);
    search_ = controls_.Get<QLabel>(SearchRow);
    list_ = controls_.Get<QListWidget>(ListRow);
    address_ = controls_.Get<QLineEdit>(AddressRow);
    code_ = controls_.Get<QLineEdit>(CodeRow);
    join_ = controls_.Get<QPushButton>(JoinRow);
    message_ = controls_.Get<QLabel>(MessageRow);
    for (const auto &[caption, field] : Captions)
        controls_.Get<QLabel>(caption)->setBuddy(controls_.Widget(field));

    localBegins_->setChecked(true);
    connect(offer_, &QPushButton::clicked, this, &Form5::NetzAnbietenClick);
    connect(join_, &QPushButton::clicked, this, &Form5::NetzBeitretenClick);
    connect(controls_.Get<QPushButton>(CancelRow), &QPushButton::clicked, this,
            &Form5::NetzAbbrechenClick);
    connect(list_, &QListWidget::itemSelectionChanged, this, &Form5::NetzListeSelected);
    // A game chosen with a double click or Enter in the list wants its code next.
    connect(list_, &QListWidget::itemActivated, this, [this] { code_->setFocus(); });
    // Enter in the address or the code field joins, as the button does.
    connect(address_, &QLineEdit::returnPressed, this, &Form5::NetzBeitretenClick);
    connect(code_, &QLineEdit::returnPressed, this, &Form5::NetzBeitretenClick);
}

void Form5::WireGame()
{
    connect(&game_, &net::NetworkGame::waiting, this,
            [this](const QStringList &addresses, quint16, const QString &code) {
                if (phase_ != Phase::Offering)
                    return;
                waiting_ = true;
                addresses_->setPlainText(addresses.join(u'\n'));
                shownCode_->setText(code);
                ShowOfferState();
                // The focus stays on the button, so the offer's news is said: what to tell the
                // other player, the code digit by digit, as it is read out to be typed.
                QStringList digits;
                for (const QChar digit : code)
                    digits << QString(digit);
                voice_->Say(
                    message_->text() + u' ' + Text(pilkar::TextId::NetworkAddressesCaption) + u' ' +
                    addresses.join(QStringLiteral(", ")) + QStringLiteral(". ") +
                    Text(pilkar::TextId::NetworkCodeCaption) + u' ' + digits.join(u' ') + u'.');
            });
    connect(&game_, &net::NetworkGame::wrongCode, this, [this](int count) {
        if (phase_ == Phase::Offering)
            ShowMessage(Text(pilkar::TextId::NetworkWrongCodeTried,
                             {QString::number(count),
                              QString::number(net::NetworkGame::MaxWrongCodes)}));
    });
    connect(&game_, &net::NetworkGame::olderPeer, this, [this] {
        if (phase_ == Phase::Offering)
            ShowMessage(Text(pilkar::TextId::OlderPeerTriedText));
    });
    connect(&game_, &net::NetworkGame::offerEnded, this, [this] {
        if (phase_ != Phase::Offering)
            return;
        ShowPhase(Phase::Idle);
        ShowMessage(Text(pilkar::TextId::TooManyWrongCodesText));
    });
    connect(&game_, &net::NetworkGame::failed, this, [this](Failure failure, const QString &detail) {
        if (phase_ != Phase::Offering && phase_ != Phase::Joining)
            return;
        const bool joining = phase_ == Phase::Joining;
        ShowPhase(Phase::Idle);
        ShowFailure(failure, detail);
        // The field to put right next has the focus, its text selected to type over: selected
        // first, so that a screen reader hears it once, with the focus.
        if (joining) {
            QLineEdit *field = failure == Failure::WrongCode || failure == Failure::BadCode
                                   ? code_
                                   : address_;
            field->selectAll();
            field->setFocus();
        }
    });
    // Before a game began the other side went away: the dialog stays for another try.
    connect(&game_, &net::NetworkGame::peerEnded, this, [this] {
        if (phase_ != Phase::Joining)
            return;
        ShowPhase(Phase::Idle);
        ShowMessage(Text(pilkar::TextId::UnreachableText, {joining_}));
    });
    connect(&game_, &net::NetworkGame::connectionLost, this, [this] {
        if (phase_ != Phase::Joining)
            return;
        ShowPhase(Phase::Idle);
        ShowMessage(Text(pilkar::TextId::UnreachableText, {joining_}));
    });
    // The game has begun: the main window plays it from here.
    connect(&game_, &net::NetworkGame::started, this, [this] {
        if (phase_ != Phase::Offering && phase_ != Phase::Joining)
            return;
        phase_ = Phase::Closed;
        game_.disconnect(this);
        QDialog::done(Accepted);
    });
}

void Form5::NetzAnbietenClick()
{
    if (phase_ == Phase::Offering) {
        // Withdrawn: the port closes, the announcement goes, and the dialog stays.
        game_.End();
        ShowPhase(Phase::Idle);
        return;
    }
    if (phase_ != Phase::Idle)
        return;
    ShowPhase(Phase::Offering);
    game_.setAnnouncer(&announcer_);
    game_.Host(player_.port, QString(), localBegins_->isChecked(), player_.name);
}

void Form5::NetzBeitretenClick()
{
    if (phase_ != Phase::Idle)
        return;
    joining_ = address_->text().trimmed();
    const QString code = code_->text();
    // The two that need no connection are said at once, and the field that is wrong has the
    // focus.
    if (!net::ParsePeerAddress(joining_)) {
        ShowFailure(Failure::BadAddress, joining_);
        address_->selectAll();
        address_->setFocus();
        return;
    }
    if (!net::IsValidCode(code)) {
        ShowFailure(Failure::BadCode, code);
        code_->selectAll();
        code_->setFocus();
        return;
    }
    ShowPhase(Phase::Joining);
    ShowMessage(Text(pilkar::TextId::NetworkConnecting, {joining_}));
    game_.Join(joining_, player_.port, code, player_.name);
}

void Form5::NetzAbbrechenClick()
{
    if (phase_ == Phase::Closed)
        return;
    const bool underWay = phase_ == Phase::Offering || phase_ == Phase::Joining;
    phase_ = Phase::Closed;
    game_.disconnect(this);
    // The offer is withdrawn and its port closed, a join under way is given up.
    if (underWay)
        game_.End();
    browser_.Stop();
    QDialog::done(Rejected);
}

void Form5::done(int)
{
    NetzAbbrechenClick();
}

void Form5::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Hidden by some other means than a start or Abbrechen: that is Abbrechen too.
    if (phase_ != Phase::Closed && !event->spontaneous())
        NetzAbbrechenClick();
}

void Form5::NetzListeSelected()
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    address_->setText(selected.front()->data(TypedAddressRole).toString());
    address_->setCursorPosition(0);
}

void Form5::ShowPhase(Phase phase)
{
    phase_ = phase;
    const bool idle = phase == Phase::Idle;
    if (idle) {
        waiting_ = false;
        addresses_->clear();
        shownCode_->clear();
        ShowMessage(QString());
    }
    localBegins_->setEnabled(idle);
    peerBegins_->setEnabled(idle);
    // While offering, the same button withdraws the offer.
    offer_->setText(Text(phase == Phase::Offering ? pilkar::TextId::NetworkWithdraw
                                                  : pilkar::TextId::NetworkOffer));
    offer_->setEnabled(idle || phase == Phase::Offering);
    controls_.Widget(JoinFrameRow)->setEnabled(idle);
    ShowSearch();
}

void Form5::ShowSearch()
{
    using net::DnsSdState;
    const DnsSdState state = browser_.state();
    const bool findable = state != DnsSdState::NotAvailable && state != DnsSdState::Failed;
    pilkar::TextId text = pilkar::TextId::NetworkSearching;
    if (!findable)
        text = pilkar::TextId::NetworkNotFindable;
    else if (state == DnsSdState::Working)
        text = list_->count() > 0 ? pilkar::TextId::NetworkChooseGame
                                  : pilkar::TextId::NetworkNoneFound;
    search_->setText(Text(text));
    list_->setEnabled(findable && phase_ == Phase::Idle);
    if (!findable)
        list_->clear();
}

void Form5::ShowGames()
{
    const QString typed = address_->text();
    // Rebuilt without touching the address field; the game typed there stays selected.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const net::FoundGame &found : browser_.games()) {
        const QString address = net::FormatPeerAddress(found.address, found.port);
        // The name comes from the network: cleaned as a peer's name is before it is shown, and
        // after the address, which the announcer cannot choose, so that a name written like
        // an entry of this list ("Fake (10.0.0.1:47150)") never stands where the address does.
        auto *item = new QListWidgetItem(
            address + QStringLiteral(" \u2013 ") + net::CleanName(found.name), list_);
        item->setData(TypedAddressRole, address);
        item->setToolTip(found.host);
        if (address == typed)
            item->setSelected(true);
    }
    ShowSearch();
}

void Form5::ShowOfferState()
{
    if (phase_ != Phase::Offering || !waiting_)
        return;
    const net::DnsSdState state = announcer_.state();
    const bool announced =
        state != net::DnsSdState::NotAvailable && state != net::DnsSdState::Failed;
    ShowMessage(Text(announced ? pilkar::TextId::NetworkWaiting
                               : pilkar::TextId::NetworkWaitingNotAnnounced));
}

void Form5::ShowMessage(const QString &text)
{
    message_->setText(text);
}

void Form5::ShowFailure(Failure failure, const QString &detail)
{
    ShowMessage(FailureText(failure, language_, detail, player_.port, joining_));
}

QString Form5::FailureText(Failure failure, pilkar::Language language, const QString &detail,
                           quint16 port, const QString &joining)
{
    using T = pilkar::TextId;
    switch (failure) {
    case Failure::ListenFailed:
        return Filled(T::NetworkListenFailed, language, {QString::number(port)});
    case Failure::BadAddress:
        return Filled(T::NetworkBadAddress, language, {detail});
    case Failure::BadCode:
        return Filled(T::NetworkBadCode, language);
    case Failure::Unreachable:
        return Filled(T::UnreachableText, language, {joining});
    case Failure::HandshakeTimeout:
        return Filled(T::NetworkHandshakeTimeout, language);
    case Failure::WrongCode:
        return Filled(T::WrongCodeText, language);
    case Failure::HostNotProven:
        return Filled(T::NetworkHostNotProven, language);
    case Failure::Busy:
        return Filled(T::BusyText, language);
    case Failure::OtherVersion:
        return Filled(T::NetworkOtherVersion, language);
    case Failure::PeerTooOld:
        return Filled(T::PeerTooOldText, language);
    case Failure::Tampered:
        return Filled(T::TamperedText, language);
    case Failure::ProtocolError:
    case Failure::MoveRefused:
        break;
    }
    return Filled(T::NetworkProtocolError, language);
}

QString Form5::Text(pilkar::TextId id, std::initializer_list<QString> arguments) const
{
    return Filled(id, language_, arguments);
}

QString Form5::Filled(pilkar::TextId id, pilkar::Language language,
                      std::initializer_list<QString> arguments)
{
    return pilkar::QtText(id, language, QStringList(arguments));
}

void Form5::CentreOnScreen(QScreen *screen)
{
    design::CentreOnScreen(this, screen);
}
