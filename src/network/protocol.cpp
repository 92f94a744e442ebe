// Reading and writing the network game's messages, names and addresses.
#include "network/protocol.h"

#include <cmath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRandomGenerator>

namespace net {

namespace {

using namespace Qt::Literals::StringLiterals;

// A result without a message is how callers recognise a failure: PeerLink::ReadAvailable tests the
// message, and uses the error and detail only for its report.
ParseResult Failure(ParseError error, const QString &detail)
{
    return ParseResult{std::nullopt, error, detail};
}

// Reads one field of the object into the typed value, or says what is wrong with it.
class FieldReader
{
public:
    explicit FieldReader(const QJsonObject &object) : object_(object) {}

    // Writes out only on success. JSON has one number type, so 3 and 3.0 both pass as 3, while 2.5
    // fails the floor comparison and the text "3" fails as a wrong type.
    bool Integer(const QString &key, int min, int max, int &out)
    {
        const QJsonValue value = Present(key);
        // Ok() covers earlier fields too: once one read has failed, each later read on the same
        // reader returns false even if its own field is fine.
        if (!Ok())
            return false;
        if (!value.isDouble())
            return Fail(ParseError::WrongFieldType, key + u" is not a number"_s);
        const double number = value.toDouble();
        // The range check comes first, so that the conversion below is always defined.
        if (!std::isfinite(number) || number != std::floor(number) || number < min || number > max)
            return Fail(ParseError::OutOfRange,
                        u"%1 is not a whole number from %2 to %3"_s.arg(key).arg(min).arg(max));
        out = static_cast<int>(number);
        return true;
    }

    bool Boolean(const QString &key, bool &out)
    {
        const QJsonValue value = Present(key);
        if (!Ok())
            return false;
        if (!value.isBool())
            return Fail(ParseError::WrongFieldType, key + u" is not true or false"_s);
        out = value.toBool();
        return true;
    }

    bool String(const QString &key, QString &out)
    {
        const QJsonValue value = Present(key);
        if (!Ok())
            return false;
        if (!value.isString())
            return Fail(ParseError::WrongFieldType, key + u" is not a text"_s);
        out = value.toString();
        return true;
    }

    // The size must match exactly, so out never holds a shortened or padded value and later code
    // can rely on NonceBytes, ElementBytes or ProofBytes.
    bool Bytes(const QString &key, qsizetype size, QByteArray &out)
    {
        QString text;
        if (!String(key, text))
            return false;
        // Anything longer cannot be the base64 of `size` bytes; the decoder never sees it.
        if (text.size() > (size + 2) / 3 * 4)
            return Fail(ParseError::OutOfRange, key + u" is too long"_s);
        const auto decoded = QByteArray::fromBase64Encoding(
            text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The length test above is only an upper bound: 24 characters without padding decode to 18
        // bytes, so the decoded size has to be compared as well.
        if (!decoded || decoded.decoded.size() != size)
            return Fail(ParseError::OutOfRange,
                        u"%1 is not %2 bytes in base64"_s.arg(key).arg(size));
        out = decoded.decoded;
        return true;
    }

    bool Ok() const { return error_ == ParseError::None; }
    ParseResult Result() const { return Failure(error_, detail_); }

private:
    // Only an absent key counts as missing. An explicit JSON null is a value of its own, so it
    // gets past here and fails the caller's type check as WrongFieldType.
    QJsonValue Present(const QString &key)
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined())
            Fail(ParseError::MissingField, key + u" is missing"_s);
        return value;
    }

    // Keeps the first error, so the report names the field that went wrong first. Always returns
    // false so that a reader can fail and return in one statement.
    bool Fail(ParseError error, const QString &detail)
    {
        if (Ok()) {
            error_ = error;
            detail_ = detail;
        }
        return false;
    }

    // A reference, not a copy: the object must outlive the reader, as the local one in
    // ParseMessage does.
    const QJsonObject &object_;
    ParseError error_ = ParseError::None;
    QString detail_;
};

struct EndReasonName
{
    EndReason reason;
    QLatin1StringView name;
};
// Used in both directions, by Fields(const End &) for writing and by Read for parsing, so a reason
// needs just one entry here to be sent and understood.
constexpr EndReasonName EndReasonNames[] = {
    {EndReason::Quit, "quit"_L1},
    {EndReason::Refused, "refused"_L1},
    {EndReason::WrongCode, "wrongcode"_L1},
    {EndReason::Error, "error"_L1},
    {EndReason::Tampered, "tampered"_L1},
};

// Left undefined on purpose of the lookup: a message type in the variant without a specialization
// stops EncodeMessage from compiling. Read has no such guard; a type without a branch there is
// answered with UnknownType.
template<typename T>
struct TypeName;
template<> struct TypeName<Hello> { static constexpr QLatin1StringView value = "hello"_L1; };
template<> struct TypeName<Share> { static constexpr QLatin1StringView value = "share"_L1; };
template<> struct TypeName<Proof> { static constexpr QLatin1StringView value = "proof"_L1; };
template<> struct TypeName<Name> { static constexpr QLatin1StringView value = "name"_L1; };
template<> struct TypeName<Begin> { static constexpr QLatin1StringView value = "begin"_L1; };
template<> struct TypeName<Move> { static constexpr QLatin1StringView value = "move"_L1; };
template<> struct TypeName<Rematch> { static constexpr QLatin1StringView value = "rematch"_L1; };
template<> struct TypeName<End> { static constexpr QLatin1StringView value = "end"_L1; };
template<> struct TypeName<Heartbeat> { static constexpr QLatin1StringView value = "heartbeat"_L1; };
template<> struct TypeName<Busy> { static constexpr QLatin1StringView value = "busy"_L1; };

// One overload per message type gives the fields without the type, which EncodeMessage adds. The
// keys and value kinds must match what Read asks for, or the peer rejects the line.
QJsonObject Fields(const Hello &m)
{
    return {{u"version"_s, m.version}, {u"nonce"_s, QString::fromLatin1(m.nonce.toBase64())}};
}
QJsonObject Fields(const Share &m)
{
    return {{u"element"_s, QString::fromLatin1(m.element.toBase64())}};
}
QJsonObject Fields(const Proof &m) { return {{u"mac"_s, QString::fromLatin1(m.mac.toBase64())}}; }
// Cleaning before sending bounds the name to MaxNameLength characters, which also keeps the
// encoded line far below MaxMessageBytes.
QJsonObject Fields(const Name &m) { return {{u"name"_s, CleanName(m.name)}}; }
QJsonObject Fields(const Begin &m) { return {{u"youBegin"_s, m.youBegin}}; }
QJsonObject Fields(const Move &m) { return {{u"row"_s, m.row}, {u"count"_s, m.count}}; }
QJsonObject Fields(const Rematch &m) { return {{u"accept"_s, m.accept}}; }
QJsonObject Fields(const End &m)
{
    for (const auto &entry : EndReasonNames)
        if (entry.reason == m.reason)
            return {{u"reason"_s, QString(entry.name)}};
    // Reached only by a reason that has no entry in the table; the peer then still gets a word it
    // can parse.
    return {{u"reason"_s, u"error"_s}};
}
QJsonObject Fields(const Heartbeat &) { return {}; }
QJsonObject Fields(const Busy &) { return {}; }

// Compares the type with each known name in turn. Fields that a branch does not ask for are
// ignored, so extra keys do not make a message invalid.
ParseResult Read(FieldReader &fields, const QString &type)
{
    if (type == TypeName<Hello>::value) {
        Hello m;
        // Another version is handed on as it is, without its other fields, so that the opening
        // can answer an older program in words it understands and tell which side is older.
        if (!fields.Integer(u"version"_s, 0, 1 << 30, m.version))
            return fields.Result();
        // With ProtocolVersion 2, a hello of version 1 or 3 returns here with an empty nonce, so
        // the receiver has to compare the version before it uses the nonce.
        if (m.version != ProtocolVersion)
            return {m, ParseError::None, {}};
        if (!fields.Bytes(u"nonce"_s, NonceBytes, m.nonce))
            return fields.Result();
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<Share>::value) {
        Share m;
        if (!fields.Bytes(u"element"_s, ElementBytes, m.element))
            return fields.Result();
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<Proof>::value) {
        Proof m;
        if (!fields.Bytes(u"mac"_s, ProofBytes, m.mac))
            return fields.Result();
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<Name>::value) {
        Name m;
        if (!fields.String(u"name"_s, m.name))
            return fields.Result();
        // The sender may not have cleaned the name, so it is done again on arrival. The result can
        // be empty, which is not an error here.
        m.name = CleanName(m.name);
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<Begin>::value) {
        Begin m;
        if (!fields.Boolean(u"youBegin"_s, m.youBegin))
            return fields.Result();
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<Move>::value) {
        Move m;
        // The longest row holds 7; whether the row still holds that many is the game's check.
        if (!fields.Integer(u"row"_s, 1, 4, m.row) || !fields.Integer(u"count"_s, 1, 7, m.count))
            return fields.Result();
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<Rematch>::value) {
        Rematch m;
        if (!fields.Boolean(u"accept"_s, m.accept))
            return fields.Result();
        return {m, ParseError::None, {}};
    }
    if (type == TypeName<End>::value) {
        QString reason;
        if (!fields.String(u"reason"_s, reason))
            return fields.Result();
        for (const auto &entry : EndReasonNames)
            if (reason == entry.name)
                return {End{entry.reason}, ParseError::None, {}};
        // An unknown reason makes the whole message unreadable rather than falling back to a
        // default.
        return Failure(ParseError::OutOfRange, u"reason is not one of the known reasons"_s);
    }
    if (type == TypeName<Heartbeat>::value)
        return {Heartbeat{}, ParseError::None, {}};
    if (type == TypeName<Busy>::value)
        return {Busy{}, ParseError::None, {}};
    return Failure(ParseError::UnknownType, u"unknown message type"_s);
}

} // namespace

ParseResult ParseMessage(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    // The line comes without its newline, which the limit includes: 4095 bytes plus the newline
    // make 4096, so 4096 bytes here are already too many.
    if (line.size() >= MaxMessageBytes)
        return Failure(ParseError::NotJson, u"the message is too long"_s);
    QJsonParseError jsonError;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &jsonError);
    if (jsonError.error != QJsonParseError::NoError)
        return Failure(ParseError::NotJson, jsonError.errorString());
    // An array such as [1] is valid JSON and passes the parser, but it has no type to look up.
    if (!document.isObject())
        return Failure(ParseError::NotObject, u"the message is not a JSON object"_s);
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(u"type"_s);
    if (type.isUndefined())
        return Failure(ParseError::MissingType, u"type is missing"_s);
    if (!type.isString())
        return Failure(ParseError::WrongFieldType, u"type is not a text"_s);
    FieldReader fields(object);
    return Read(fields, type.toString());
}

QByteArray EncodeMessage(const Message &message)
{
    // The visit picks Fields and TypeName for the type the variant holds. A Move with row 2 and
    // count 3 becomes {"count":3,"row":2,"type":"move"} and a newline.
    return std::visit(
        [](const auto &m) {
            using T = std::decay_t<decltype(m)>;
            QJsonObject object = Fields(m);
            // Inserted last, so it would replace a field of the same key; no message may have a
            // field called type.
            object.insert(u"type"_s, QString(TypeName<T>::value));
            // Line breaks inside texts are escaped by JSON, so this newline is the only one.
            // PeerLink::Write relies on it being exactly one byte when it chops it off before
            // sealing.
            return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
        },
        message);
}

QString MessageTypeName(const Message &message)
{
    return std::visit([](const auto &m) { return QString(TypeName<std::decay_t<decltype(m)>>::value); },
                      message);
}

QString ParseErrorText(ParseError error)
{
    switch (error) {
    case ParseError::None: return u"no error"_s;
    case ParseError::NotJson: return u"not a JSON line"_s;
    case ParseError::NotObject: return u"not a JSON object"_s;
    case ParseError::MissingType: return u"no message type"_s;
    case ParseError::UnknownType: return u"unknown message type"_s;
    case ParseError::MissingField: return u"a field is missing"_s;
    case ParseError::WrongFieldType: return u"a field has the wrong type"_s;
    case ParseError::OutOfRange: return u"a value is out of range"_s;
    }
    return u"unknown error"_s;
}

QString CleanName(const QString &name)
{
    QString cleaned;
    bool space = false;
    qsizetype characters = 0;
    // The index counts UTF-16 units but the limit counts code points, so 32 emoji outside the
    // basic plane are kept whole in 64 units.
    for (qsizetype i = 0; i < name.size() && characters < MaxNameLength; ++i) {
        char32_t code = name.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(code) && i + 1 < name.size()
            && QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            units = 2;
        }
        const QChar::Category category = QChar::category(code);
        // Control and format characters could reorder or hide what the other player sees;
        // unpaired surrogates and unassigned or private characters show as nothing useful, and
        // a replacement character stands for bytes that were no UTF-8 (a settings file's name).
        const bool dropped =
            category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Other_Surrogate || category == QChar::Other_PrivateUse ||
            category == QChar::Other_NotAssigned || code == QChar::ReplacementCharacter;
        // Tabs and line breaks separate words like a space does.
        if (QChar::isSpace(code)) {
            // A space is only remembered here and written before the next kept character. Leading
            // and trailing white space therefore vanish, and a run becomes one space. The test
            // precedes the dropped one because tabs and line breaks are control characters too.
            space = !cleaned.isEmpty();
        } else if (!dropped) {
            if (space) {
                // The space counts as a character. With 31 kept already it would take the last
                // place and leave none for the letter, so the name ends without it.
                if (++characters >= MaxNameLength)
                    break;
                cleaned += u' ';
                space = false;
            }
            cleaned += name.mid(i, units);
            ++characters;
        }
        i += units - 1;
    }
    return cleaned;
}

QString DrawCode()
{
    // Draws 0 to 999999 and pads with zeros, so 42 becomes 000042. The bound has to stay ten to
    // the power of CodeDigits, as padding does not shorten a longer number.
    return QString::number(QRandomGenerator::system()->bounded(1'000'000))
        .rightJustified(CodeDigits, u'0');
}

// Chunks may cut lines anywhere. With "ab", a newline and "cd", the first pass queues "ab" and the
// second keeps "cd" in partial_ until a later call brings its newline.
LineBuffer::Status LineBuffer::Append(QByteArrayView bytes)
{
    while (status_ == Status::Ok && !bytes.isEmpty()) {
        const qsizetype newline = bytes.indexOf('\n');
        const qsizetype take = newline < 0 ? bytes.size() : newline;
        // The newline counts towards the limit; a line can never grow past it in memory.
        if (partial_.size() + take + 1 > MaxMessageBytes) {
            // Complete lines still waiting in the queue are discarded as well, and the loop
            // condition keeps later calls from taking in anything.
            status_ = Status::Oversized;
            partial_.clear();
            lines_.clear();
            break;
        }
        partial_.append(bytes.first(take));
        if (newline < 0)
            break;
        lines_.append(partial_);
        partial_.clear();
        bytes = bytes.sliced(newline + 1);
    }
    return status_;
}

QByteArray LineBuffer::TakeLine()
{
    // An empty result can also be a blank line from the stream, so callers ask HasLine() first to
    // tell the two apart.
    return lines_.isEmpty() ? QByteArray() : lines_.takeFirst();
}

} // namespace net
