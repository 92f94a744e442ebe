// Seeded random and mutated input for the message parser, the line splitter and the sealed
// lines: nothing crashes or trips the sanitizers, whatever is accepted is a message the game can
// use as it is, and a sealed line opens only as it was sealed, once and in its place.
#include "network/protocol.h"
#include "network/secure.h"

#include <QElapsedTimer>
#include <QTest>
#include <random>

using namespace net;

namespace {

// Valid lines to start mutations from, and pieces that steer them into the parser's corners.
QList<QByteArray> Seeds()
{
    const QList<Message> messages{
        Hello{ProtocolVersion, QByteArray(NonceBytes, '\x42')},
        Share{QByteArray(ElementBytes, '\x05')},
        Proof{QByteArray(ProofBytes, '\x17')},
        Name{QStringLiteral("Anna")},
        Begin{true},
        Move{3, 2},
        Rematch{false},
        End{EndReason::Refused},
        Heartbeat{},
        Busy{},
    };
    QList<QByteArray> seeds;
    for (const Message &m : messages)
        seeds << EncodeMessage(m).chopped(1);
    return seeds;
}

// The order matters: Mutate picks its extreme numbers by position, 13 to 18, which is "-0" to
// "0.5". An entry added or removed before those shifts that range.
const QList<QByteArray> Tokens{
    "{", "}", "[", "]", "\"", ":", ",", "\\", "\\u0000", "\\ud800", "null", "true", "false",
    "-0", "1e308", "-1e308", "4294967296", "9007199254740993", "0.5", "NaN", "\"type\"",
    "\"move\"", "\"hello\"", "\"row\"", "\"count\"", "\"version\"", "\"nonce\"", "\"name\"",
    "\"\\u202e\"", "\xff", "\xc0\x80", "\r", "\n", "\t", "{\"a\":", "[[[[[[[[[[",
};

// Each choice comes from one generator, so the input depends on the seed and on the order of the
// draws. One more draw anywhere changes all input after it.
class Fuzzer
{
public:
    explicit Fuzzer(quint64 seed) : random_(seed) {}

    QByteArray Next()
    {
        // Four of the six values fall to the default, so about two thirds of the lines are mutated
        // seeds.
        switch (Below(6)) {
        case 0: return RandomBytes(Below(200));
        case 1: return TokenSoup();
        default: return Mutate(seeds_.at(Below(seeds_.size())));
        }
    }

    // The distribution includes both ends, hence n - 1. n must be at least 1, as 0 would wrap
    // round to the largest size_t.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    QByteArray RandomBytes(std::size_t n)
    {
        QByteArray bytes(qsizetype(n), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(Below(256));
        return bytes;
    }

    QByteArray TokenSoup()
    {
        QByteArray soup;
        for (std::size_t i = 0, n = 1 + Below(40); i < n; ++i)
            soup += Tokens.at(Below(Tokens.size()));
        return soup;
    }

    // Works on a copy and applies one to six edits in turn, each to the result of the one before.
    QByteArray Mutate(QByteArray line)
    {
        for (std::size_t i = 0, n = 1 + Below(6); i < n; ++i) {
            // May equal the line's size, so that an insertion can also land behind the last byte.
            const qsizetype at = line.isEmpty() ? 0 : qsizetype(Below(line.size() + 1));
            switch (Below(7)) {
            case 0: // flip a bit
                // The remainder brings a position at the end back into the line: with 10 bytes, 10
                // becomes 0.
                if (!line.isEmpty())
                    line[at % line.size()] = char(line[at % line.size()] ^ (1 << Below(8)));
                break;
            case 1: line.insert(at, char(Below(256))); break;
            case 2: line.remove(at, qsizetype(Below(8))); break;
            case 3: line.insert(at, Tokens.at(Below(Tokens.size()))); break;
            case 4: // a digit becomes another digit or an extreme number
            {
                // Finds the first place of one digit drawn at random. If the line doesn't hold
                // that digit, this edit changes nothing.
                const qsizetype digit = line.indexOf(QByteArrayView("0123456789").sliced(Below(10), 1));
                if (digit >= 0) {
                    if (Below(2) == 0)
                        line[digit] = char('0' + Below(10));
                    else
                        line.replace(digit, 1, Tokens.at(13 + Below(6)));
                }
                break;
            }
            // Puts a whole seed behind the start of the line, so two messages can run into each
            // other.
            case 5: line = line.first(at) + seeds_.at(Below(seeds_.size())).sliced(0); break;
            case 6: line.append(RandomBytes(Below(16))); break;
            }
        }
        return line;
    }

    std::mt19937_64 random_;
    const QList<QByteArray> seeds_ = Seeds();
};

// What the game relies on for any message that was accepted.
bool Usable(const Message &message, QString &why)
{
    if (const auto *m = std::get_if<Move>(&message); m && (m->row < 1 || m->row > 4 || m->count < 1 || m->count > 7))
        why = QStringLiteral("move out of range");
    // A hello of another version carries its version alone.
    if (const auto *m = std::get_if<Hello>(&message);
        m && m->nonce.size() != (m->version == ProtocolVersion ? NonceBytes : 0))
        why = QStringLiteral("hello with a wrong nonce for its version");
    if (const auto *m = std::get_if<Share>(&message); m && m->element.size() != ElementBytes)
        why = QStringLiteral("element of a wrong size");
    if (const auto *m = std::get_if<Proof>(&message); m && m->mac.size() != ProofBytes)
        why = QStringLiteral("proof of a wrong size");
    if (const auto *m = std::get_if<Name>(&message)) {
        if (m->name.size() > 2 * MaxNameLength || CleanName(m->name) != m->name)
            why = QStringLiteral("name not clean: ") + m->name;
    }
    return why.isEmpty();
}

} // namespace

class FuzzTest : public QObject
{
    Q_OBJECT

private slots:
    void parserTakesAnyLine()
    {
        constexpr int Rounds = 200'000;
        QElapsedTimer clock;
        clock.start();
        // A fixed seed makes a failure come again on the next run.
        Fuzzer fuzzer(0x5eed'0017);
        int accepted = 0;
        for (int i = 0; i < Rounds; ++i) {
            const QByteArray line = fuzzer.Next();
            const ParseResult result = ParseMessage(line);
            if (!result.message) {
                // A refusal must carry its reason. Percent encoding keeps raw bytes readable in
                // the failure text.
                QVERIFY2(result.error != ParseError::None, line.toPercentEncoding().constData());
                continue;
            }
            ++accepted;
            QString why;
            QVERIFY2(Usable(*result.message, why), qPrintable(why));
            // An accepted message is written back as one line that reads as the same message.
            const QByteArray again = EncodeMessage(*result.message);
            QVERIFY(again.size() <= MaxMessageBytes);
            QCOMPARE(again.count('\n'), 1);
            const ParseResult reread = ParseMessage(QByteArrayView(again).chopped(1));
            QVERIFY(reread.message);
            // Comparing the encoded texts covers the message's kind and its written fields at
            // once.
            QCOMPARE(EncodeMessage(*reread.message), again);
        }
        // The mutations reach past the first check: some lines are still messages.
        QVERIFY(accepted > Rounds / 100);
        // With the check above, more than 2,000 and fewer than 200,000 lines must pass, so a
        // parser that accepts everything fails too.
        QVERIFY(accepted < Rounds);
        qInfo("%d lines, %d accepted, %lld ms", Rounds, accepted, clock.elapsed());
    }

    // Streams of sealed lines, each changed in one way or left as it is: every line before the
    // change opens as it was sealed, the changed one and every one after it fail, and what opens
    // goes through the parser as a line from a peer would.
    void sealedLinesOpenOnlyAsSealed()
    {
        constexpr int Streams = 25'000;
        Fuzzer fuzzer(0x5eed'0019);
        const QByteArray key(32, '\x2a');
        qint64 inputs = 0, opened = 0;
        for (int stream = 0; stream < Streams; ++stream) {
            SealedLines sender(key);
            QList<QByteArray> plain, wire;
            for (std::size_t i = 0, n = 2 + fuzzer.Below(6); i < n; ++i) {
                plain << fuzzer.Next().left(MaxSealedPlainBytes());
                wire << sender.Seal(plain.last());
            }
            // Where the stream first differs from what was sealed; wire.size(): nowhere.
            qsizetype changedAt = wire.size();
            const qsizetype at = qsizetype(fuzzer.Below(wire.size()));
            switch (fuzzer.Below(8)) {
            case 0: // as sealed
                break;
            case 1: { // one bit of the sealed bytes
                QByteArray bytes = QByteArray::fromBase64(wire[at]);
                bytes[qsizetype(fuzzer.Below(bytes.size()))] ^= char(1 << fuzzer.Below(8));
                wire[at] = bytes.toBase64();
                changedAt = at;
                break;
            }
            case 2: // a line replayed
                if (at > 0) {
                    wire.insert(at, wire[at - 1]);
                    changedAt = at;
                }
                break;
            case 3: // two lines swapped
                if (at + 1 < wire.size()) {
                    wire.swapItemsAt(at, at + 1);
                    changedAt = at;
                }
                break;
            case 4: // a line dropped
                if (at + 1 < wire.size()) {
                    wire.removeAt(at);
                    changedAt = at;
                }
                break;
            case 5: // a line cut short
                wire[at] = QByteArray::fromBase64(wire[at]).chopped(1 + fuzzer.Below(8)).toBase64();
                changedAt = at;
                break;
            default: { // the text of the line mutated as any line is
                const QByteArray original = QByteArray::fromBase64(wire[at]);
                const QByteArray mutated =
                    fuzzer.Next().left(200) +
                    wire[at].sliced(qsizetype(fuzzer.Below(wire[at].size())));
                const auto decoded = QByteArray::fromBase64Encoding(
                    mutated, QByteArray::AbortOnBase64DecodingErrors);
                wire[at] = mutated;
                // A mutation that still decodes to the sealed bytes is no change at all.
                if (!decoded || decoded.decoded != original)
                    changedAt = at;
                break;
            }
            }
            SealedLines receiver(key);
            for (qsizetype i = 0; i < wire.size(); ++i) {
                ++inputs;
                const auto opened_ = receiver.Open(wire[i]);
                if (i < changedAt) {
                    QVERIFY2(opened_ && *opened_ == plain[i], qPrintable(QString::number(stream)));
                    ++opened;
                    ParseMessage(*opened_);
                } else {
                    QVERIFY2(!opened_, qPrintable(QString::number(stream)));
                }
            }
        }
        QVERIFY(inputs >= 100'000);
        QVERIFY(opened > inputs / 4 && opened < inputs);
        qInfo("%lld sealed lines, %lld opened", inputs, opened);
    }

    void splitterHoldsAnyStream()
    {
        // One generator serves all the streams, so a failing stream can only be repeated by
        // running those before it.
        Fuzzer fuzzer(0x5eed'0018);
        for (int stream = 0; stream < 2000; ++stream) {
            LineBuffer buffer;
            qsizetype sinceNewline = 0; // what the buffer may hold unfinished
            bool over = false;
            // A stream ends at its first overflow; nothing is appended to that buffer afterwards.
            for (int chunk = 0; chunk < 20 && !over; ++chunk) {
                QByteArray bytes = fuzzer.Next();
                if (fuzzer.Below(10) == 0)
                    bytes += QByteArray(qsizetype(fuzzer.Below(3 * MaxMessageBytes)), 'x');
                if (fuzzer.Below(2) == 0)
                    bytes += '\n';
                // Works out byte by byte what Append should report. The flag stays set once a run
                // reaches MaxMessageBytes, even if a newline follows in the same chunk.
                for (const char c : bytes) {
                    sinceNewline = c == '\n' ? 0 : sinceNewline + 1;
                    over = over || sinceNewline >= MaxMessageBytes;
                }
                // Kept until the finished lines are taken out, so those are checked even when the
                // chunk was too long.
                const bool reported = buffer.Append(bytes) == LineBuffer::Status::Oversized;
                while (buffer.HasLine()) {
                    const QByteArray line = buffer.TakeLine();
                    QVERIFY(line.size() < MaxMessageBytes);
                    QVERIFY(!line.contains('\n'));
                    // The result is ignored: here the parser only has to survive the line.
                    ParseMessage(line);
                }
                // Equality catches both an overflow that was missed and one reported too early.
                QCOMPARE(reported, over);
            }
        }
    }
};

QTEST_GUILESS_MAIN(FuzzTest)
#include "tst_netfuzz.moc"
