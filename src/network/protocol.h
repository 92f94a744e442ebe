// The network game's wire format: typed messages, one JSON object per line, and their checks.
#pragma once

#include "address.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace net {

// Raised whenever the wire format changes in a way an older program would misread.
// Version 1 sent the game in the clear and proved the code with an HMAC keyed with it.
inline constexpr int ProtocolVersion = 2;
// Every message, its newline included, fits in this; a longer line ends the connection.
inline constexpr qsizetype MaxMessageBytes = 4096;
// Both sides draw this many random bytes for the exchange of the code.
inline constexpr qsizetype NonceBytes = 16;
inline constexpr qsizetype ElementBytes = 32; // a ristretto255 group element
inline constexpr qsizetype ProofBytes = 32;   // HMAC-SHA-512-256
// A player's name as shown on the other screen, in characters after cleaning.
inline constexpr qsizetype MaxNameLength = 32;
inline constexpr int CodeDigits = 6;
inline constexpr quint16 DefaultPort = 47150;

// A hello of another version carries no nonce: its other fields are not read.
struct Hello
{
    int version = ProtocolVersion;
    QByteArray nonce;
};
// The sender's element of the exchange (secure.h): the generator hashed from the code and both
// nonces, times a secret scalar.
struct Share
{
    QByteArray element;
};
// The MAC of the exchange's transcript, keyed from the session key: shows that the sender
// reached the same key, and so used the same code.
struct Proof
{
    QByteArray mac;
};
struct Name
{
    QString name;
};
// Sent by the side that offers the game: whether the receiver makes the first move.
struct Begin
{
    bool youBegin = false;
};
// Rows 1 to 4, counted from the top; count is how many elements are taken.
struct Move
{
    int row = 0;
    int count = 0;
};
// The answer to "another game?" after the end of one; the next game begins with the other side.
struct Rematch
{
    bool accept = false;
};
enum class EndReason {
    Quit,      // the player ended the game or the program
    Refused,   // the receiver's last move was not accepted
    WrongCode, // the proof did not match the code
    Error,     // the sender could not read what it received
    Tampered,  // a sealed line did not open: changed, replayed, reordered or dropped
};
struct End
{
    EndReason reason = EndReason::Quit;
};
struct Heartbeat
{
};
// Sent to a connection that comes while a game is already played or being joined.
struct Busy
{
};

using Message = std::variant<Hello, Share, Proof, Name, Begin, Move, Rematch, End, Heartbeat, Busy>;

enum class ParseError {
    None,
    NotJson,
    NotObject,
    MissingType,
    UnknownType,
    MissingField,
    WrongFieldType,
    OutOfRange,
};

struct ParseResult
{
    std::optional<Message> message;
    ParseError error = ParseError::None;
    QString detail; // says which field, for the log and the player's message
};

// One line without its newline (a trailing carriage return is allowed).
ParseResult ParseMessage(QByteArrayView line);
// The message as one line with its newline; never longer than MaxMessageBytes.
QByteArray EncodeMessage(const Message &message);
// The message type as it is written on the wire ("hello", "move", ...).
QString MessageTypeName(const Message &message);
QString ParseErrorText(ParseError error);

// Control, format, unassigned and replacement characters removed, white space collapsed, cut to
// MaxNameLength characters without splitting a surrogate pair.
QString CleanName(const QString &name);

// A new code of CodeDigits digits from the system's random source.
QString DrawCode();

// Splits a byte stream into lines of at most MaxMessageBytes; it never holds more than that.
class LineBuffer
{
public:
    enum class Status { Ok, Oversized };
    // Appends bytes; complete lines are queued for TakeLine. After Oversized, nothing more is
    // taken in and the status stays.
    Status Append(QByteArrayView bytes);
    bool HasLine() const { return !lines_.isEmpty(); }
    QByteArray TakeLine();
    Status status() const { return status_; }

private:
    QByteArray partial_;
    QList<QByteArray> lines_;
    Status status_ = Status::Ok;
};

} // namespace net
