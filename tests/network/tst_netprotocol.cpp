// Tests of the network game's wire format: messages read and written, what is refused and why,
// names cleaned, hellos of other versions, line splitting and addresses as players type them.
#include "network/protocol.h"

#include <QTest>

using namespace net;

// The tables below carry ParseError values as a column, and addColumn and QFETCH handle a column
// through its meta type. The macro specialises a Qt template, so it stands outside every
// namespace.
Q_DECLARE_METATYPE(net::ParseError)

namespace {

// Raw nonce bytes, as the Hello struct holds them; the wire carries them in Base64.
QByteArray Nonce(char fill)
{
    return QByteArray(NonceBytes, fill);
}

// The size counts bytes before encoding. B64(31) gives 44 characters, just as 32 bytes would, so a
// row built with it can only be told from a longer value by the decoded length.
QByteArray B64(qsizetype size, char fill = 'a')
{
    return QByteArray(size, fill).toBase64();
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, matching the two by name. The
// rows share no state, and a failed check leaves the slot for that row only, so the checks that a
// message exists must come before the lines that dereference it.
class ProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void writtenMessagesReadBack_data()
    {
        QTest::addColumn<QByteArray>("line"); // written by EncodeMessage
        QTest::addColumn<QString>("type");
        // The parameter type lets each message struct convert to Message on the call. Encoding
        // happens while the table is built, so a row holds finished bytes rather than the struct.
        const auto add = [](const char *tag, const Message &m, const char *type) {
            QTest::newRow(tag) << EncodeMessage(m) << QString::fromLatin1(type);
        };
        add("hello", Hello{ProtocolVersion, Nonce('\x01')}, "hello");
        add("share", Share{QByteArray(ElementBytes, '\x07')}, "share");
        // The byte 0xff cannot occur in UTF-8, so this value survives the trip through JSON only
        // because it is encoded as text.
        add("proof", Proof{QByteArray(ProofBytes, '\xff')}, "proof");
        add("name", Name{QStringLiteral("Anna Berg")}, "name");
        add("begin yes", Begin{true}, "begin");
        add("begin no", Begin{false}, "begin");
        add("move", Move{4, 1}, "move");
        add("rematch", Rematch{true}, "rematch");
        add("end quit", End{EndReason::Quit}, "end");
        add("end refused", End{EndReason::Refused}, "end");
        add("end wrong code", End{EndReason::WrongCode}, "end");
        add("end error", End{EndReason::Error}, "end");
        add("end tampered", End{EndReason::Tampered}, "end");
        add("heartbeat", Heartbeat{}, "heartbeat");
        add("busy", Busy{}, "busy");
    }
    // Compares the bytes of a second encoding instead of the structs, so a field lost or changed
    // in reading shows up as a different line. A mistake made alike in writing and reading would
    // cancel out here, which is why the hand-written lines below check single values.
    void writtenMessagesReadBack()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, type);
        QVERIFY(line.endsWith('\n'));
        // The receiver splits the stream at newlines, so a second one inside a message would cut
        // it in two.
        QCOMPARE(line.count('\n'), 1);
        // The size includes the newline, the same way LineBuffer counts its limit.
        QVERIFY(line.size() <= MaxMessageBytes);
        // ParseMessage gets the line without its newline, which is also how LineBuffer hands lines
        // out.
        const ParseResult result = ParseMessage(QByteArrayView(line).chopped(1));
        QVERIFY2(result.message, qPrintable(result.detail));
        QCOMPARE(MessageTypeName(*result.message), type);
        QCOMPARE(EncodeMessage(*result.message), line);
    }

    void handWrittenLinesGiveTheirValues()
    {
        // Fields may come in any order and an unknown one is skipped. Row and count differ so that
        // swapping them would be noticed.
        auto r = ParseMessage(R"({"count":3,"type":"move","row":2,"extra":"ignored"})");
        QVERIFY(r.message);
        QCOMPARE(std::get<Move>(*r.message).row, 2);
        QCOMPARE(std::get<Move>(*r.message).count, 3);

        // A carriage return left at the end of a line does no harm, as JSON allows it as white
        // space. The literal is not a raw one, because the line must hold the real byte.
        r = ParseMessage("{\"type\":\"begin\",\"youBegin\":true}\r");
        QVERIFY(r.message);
        QCOMPARE(std::get<Begin>(*r.message).youBegin, true);

        r = ParseMessage(R"({"type":"end","reason":"refused"})");
        QVERIFY(r.message);
        QCOMPARE(std::get<End>(*r.message).reason, EndReason::Refused);

        // In a raw literal these are JSON escapes, which the parser decodes before the name is
        // cleaned. The direction override and the bell vanish, and the line break with its two
        // spaces becomes one space.
        r = ParseMessage(R"({"type":"name","name":"\u202eAnna\u0007\n  Berg"})");
        QVERIFY(r.message);
        QCOMPARE(std::get<Name>(*r.message).name, QStringLiteral("Anna Berg"));

        // The version is written out as a number here and in the nonce rows of the malformed
        // lines. If ProtocolVersion changes, these must change with it: a hello of another version
        // comes back with an empty nonce.
        r = ParseMessage("{\"type\":\"hello\",\"version\":2,\"nonce\":\"" + B64(NonceBytes, 'z') + "\"}");
        QVERIFY(r.message);
        QCOMPARE(std::get<Hello>(*r.message).nonce, QByteArray(NonceBytes, 'z'));
    }

    // A hello of another version is read for its version alone, whatever else it holds, so that
    // the opening can tell an older program from a newer one and answer it.
    void helloOfAnotherVersionGivesItsVersion_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("version");
        // The nonce here is well formed and still must not be handed on.
        QTest::newRow("the first version") << ("{\"type\":\"hello\",\"version\":1,\"nonce\":\"" + B64(NonceBytes) + "\"}") << 1;
        QTest::newRow("zero, no nonce") << QByteArray(R"({"type":"hello","version":0})") << 0;
        // A number as nonce is refused in a hello of the current version, but here it is never
        // looked at. The 7 has to stay different from ProtocolVersion for this row to mean
        // anything.
        QTest::newRow("newer, other fields") << QByteArray(R"({"type":"hello","version":7,"nonce":5,"curve":"x"})") << 7;
    }
    void helloOfAnotherVersionGivesItsVersion()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, version);
        const ParseResult r = ParseMessage(line);
        QVERIFY2(r.message, qPrintable(r.detail));
        QCOMPARE(std::get<Hello>(*r.message).version, version);
        QVERIFY(std::get<Hello>(*r.message).nonce.isEmpty());
    }

    void malformedLinesAreRefusedWithTheirReason_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<ParseError>("error");
        const QByteArray nonce = B64(NonceBytes);
        // A plain literal becomes a QByteArray that ends at its first NUL, so a row that needs a
        // NUL inside must build its array with a size.
        const auto row = [](const char *tag, const QByteArray &line, ParseError error) {
            QTest::newRow(tag) << line << error;
        };
        row("empty", "", ParseError::NotJson);
        row("words", "hello there", ParseError::NotJson);
        row("cut short", R"({"type":"move","row":1)", ParseError::NotJson);
        row("two objects", R"({"type":"busy"} {"type":"busy"})", ParseError::NotJson);
        // The 16 counts the 15 characters of the object and the NUL after them. Without the size
        // the NUL would be lost and the line would be a valid busy message.
        row("nul byte", QByteArray("{\"type\":\"busy\"}\0", 16), ParseError::NotJson);
        row("invalid utf-8", "{\"type\":\"name\",\"name\":\"\xff\xfe\"}", ParseError::NotJson);
        // The filling alone has MaxMessageBytes characters, so the whole line is over the limit.
        // It is well-formed JSON, yet excess length is reported as NotJson too.
        row("too long", "{\"type\":\"name\",\"name\":\"" + QByteArray(MaxMessageBytes, 'x') + "\"}",
            ParseError::NotJson);
        row("array", R"([{"type":"busy"}])", ParseError::NotObject);
        row("no type", R"({"row":1,"count":1})", ParseError::MissingType);
        row("type a number", R"({"type":7})", ParseError::WrongFieldType);
        // A null counts as a field that is there with the wrong type, not as a missing one.
        row("type null", R"({"type":null})", ParseError::WrongFieldType);
        row("unknown type", R"({"type":"teleport"})", ParseError::UnknownType);
        row("type in capitals", R"({"type":"Move","row":1,"count":1})", ParseError::UnknownType);
        row("open a file", R"({"type":"open","path":"/etc/passwd"})", ParseError::UnknownType);
        row("move without count", R"({"type":"move","row":1})", ParseError::MissingField);
        // The next rows try values just outside the limits: row 4 is accepted in the round trip
        // above, while 0 and 5 are refused.
        row("row zero", R"({"type":"move","row":0,"count":1})", ParseError::OutOfRange);
        row("row five", R"({"type":"move","row":5,"count":1})", ParseError::OutOfRange);
        row("count zero", R"({"type":"move","row":1,"count":0})", ParseError::OutOfRange);
        row("count eight", R"({"type":"move","row":1,"count":8})", ParseError::OutOfRange);
        row("negative", R"({"type":"move","row":-1,"count":1})", ParseError::OutOfRange);
        row("fraction", R"({"type":"move","row":1.5,"count":1})", ParseError::OutOfRange);
        // JSON numbers arrive as doubles, and converting one that does not fit into an int is
        // undefined in C++. The range therefore has to be checked before the conversion.
        row("huge", R"({"type":"move","row":1e300,"count":1})", ParseError::OutOfRange);
        row("huge negative", R"({"type":"move","row":-1e308,"count":1})", ParseError::OutOfRange);
        // This is 2^32 + 1. Cut down to 32 bits it would become 1, a valid row.
        row("beyond int", R"({"type":"move","row":4294967297,"count":1})", ParseError::OutOfRange);
        row("row as text", R"({"type":"move","row":"1","count":1})", ParseError::WrongFieldType);
        row("row as bool", R"({"type":"move","row":true,"count":1})", ParseError::WrongFieldType);
        row("row as object", R"({"type":"move","row":{},"count":1})", ParseError::WrongFieldType);
        row("version as text", "{\"type\":\"hello\",\"version\":\"2\",\"nonce\":\"" + nonce + "\"}",
            ParseError::WrongFieldType);
        row("no version", "{\"type\":\"hello\",\"nonce\":\"" + nonce + "\"}", ParseError::MissingField);
        // Fifteen bytes encode to 20 characters of valid Base64 without padding, so only the
        // decoded length can give this nonce away.
        row("short nonce", "{\"type\":\"hello\",\"version\":2,\"nonce\":\"" + B64(15) + "\"}",
            ParseError::OutOfRange);
        row("long nonce", "{\"type\":\"hello\",\"version\":2,\"nonce\":\"" + B64(64) + "\"}",
            ParseError::OutOfRange);
        // Text that does not decode is still a string, so it is a bad value and not a wrong type.
        row("nonce not base64", R"({"type":"hello","version":2,"nonce":"!!!!!!!!!!!!!!!!!!!!!!!!"})",
            ParseError::OutOfRange);
        row("nonce a number", R"({"type":"hello","version":2,"nonce":5})", ParseError::WrongFieldType);
        row("short element", "{\"type\":\"share\",\"element\":\"" + B64(31) + "\"}", ParseError::OutOfRange);
        row("element missing", R"({"type":"share"})", ParseError::MissingField);
        row("short proof", "{\"type\":\"proof\",\"mac\":\"" + B64(31) + "\"}", ParseError::OutOfRange);
        row("proof missing", R"({"type":"proof"})", ParseError::MissingField);
        row("name a number", R"({"type":"name","name":42})", ParseError::WrongFieldType);
        // Nothing is converted between JSON types: neither a word nor the number 1 passes for a
        // bool.
        row("begin as text", R"({"type":"begin","youBegin":"yes"})", ParseError::WrongFieldType);
        row("rematch as number", R"({"type":"rematch","accept":1})", ParseError::WrongFieldType);
        // An unknown reason is a bad value of a known field, so it gives OutOfRange, unlike an
        // unknown message type.
        row("end, odd reason", R"({"type":"end","reason":"explode"})", ParseError::OutOfRange);
        row("end, no reason", R"({"type":"end"})", ParseError::MissingField);
    }
    // The exact error is compared, so a line refused for some other reason fails as well. The
    // detail only has to be there; its wording is free to change.
    void malformedLinesAreRefusedWithTheirReason()
    {
        QFETCH(QByteArray, line);
        QFETCH(ParseError, error);
        const ParseResult result = ParseMessage(line);
        QVERIFY(!result.message);
        QCOMPARE(result.error, error);
        QVERIFY(!result.detail.isEmpty());
    }

    void namesAreCleaned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cleaned");
        // One character, but two UTF-16 units in a QString, which the rows at the length limit
        // depend on.
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP
        QTest::newRow("plain") << "Anna" << "Anna";
        QTest::newRow("umlauts") << QString::fromUtf8("Jürgen Öß") << QString::fromUtf8("Jürgen Öß");
        // White space such as the tab turns into a space, and runs of it shrink to one, whereas
        // other control characters disappear without leaving a gap.
        QTest::newRow("spaces collapse") << "  Anna \t  Berg  " << "Anna Berg";
        // The literals are split because a hex escape takes in every hex digit that follows: \x01B
        // would be read as one number. Only the escape byte of the colour sequence goes; its
        // printable rest stays.
        QTest::newRow("controls") << QString::fromUtf8("A\x01" "B\x07" "C\x1b[31m") << "ABC[31m";
        QTest::newRow("line breaks") << "Anna\r\nBerg\n" << "Anna Berg";
        QTest::newRow("bidi override") << QString::fromUtf8("\u202Eanna\u2066") << "anna";
        QTest::newRow("zero width") << QString::fromUtf8("An\u200Bna") << "Anna";
        QTest::newRow("lone surrogate") << (QString(QChar(0xD800)) + QStringLiteral("A")) << "A";
        QTest::newRow("only controls") << "\x01\x02\x03" << "";
        // fromUtf8 puts U+FFFD in place of bytes it cannot decode, and the last three bytes spell
        // U+FFFD themselves. Cleaning drops them all.
        QTest::newRow("bytes that are no UTF-8") << QString::fromUtf8("\xff\xfe"
                                                                      "An\xc3"
                                                                      "na\xef\xbf\xbd")
                                                 << "Anna";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("long") << QString(100, u'x') << QString(MaxNameLength, u'x');
        // The limit counts whole characters, not UTF-16 units. MaxNameLength - 1 letters and the
        // pair make MaxNameLength characters in MaxNameLength + 1 units, so the pair is kept whole
        // and only the y is cut.
        QTest::newRow("pair at the limit") << (QString(MaxNameLength - 1, u'x') + smile + QStringLiteral("y"))
                                           << (QString(MaxNameLength - 1, u'x') + smile);
        QTest::newRow("pair past the limit") << (QString(MaxNameLength, u'x') + smile)
                                             << QString(MaxNameLength, u'x');
        // Cutting leaves the space as the last character, so the end has to be trimmed after the
        // cut; trimming only before it would let the space through.
        QTest::newRow("space at the limit") << (QString(MaxNameLength - 1, u'x') + QStringLiteral(" yz"))
                                            << QString(MaxNameLength - 1, u'x');
    }
    void namesAreCleaned()
    {
        QFETCH(QString, name);
        QFETCH(QString, cleaned);
        QCOMPARE(CleanName(name), cleaned);
        // What is sent is clean too, so the other side never depends on its own cleaning.
        const ParseResult sent = ParseMessage(EncodeMessage(Name{name}).chopped(1));
        QVERIFY(sent.message);
        QCOMPARE(std::get<Name>(*sent.message).name, cleaned);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        // The leading zero matters: a code is text and would lose a digit if handled as a number.
        QTest::newRow("six digits") << "047150" << true;
        QTest::newRow("zeros") << "000000" << true;
        QTest::newRow("five") << "12345" << false;
        QTest::newRow("seven") << "1234567" << false;
        QTest::newRow("letter") << "12345a" << false;
        QTest::newRow("space") << "12345 " << false;
        // Six characters that Unicode counts as digits, so a test such as QChar::isDigit would
        // accept them. Only 0 to 9 are valid.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢٣٤٥٦") << false;
        QTest::newRow("empty") << "" << false;
    }
    void codes()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(IsValidCode(code), valid);
    }

    void linesAreSplitWithinTheLimit_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("oversized");
        const QByteArray longest(MaxMessageBytes - 1, 'x'); // with its newline exactly the limit
        QTest::newRow("one line") << QList<QByteArray>{"abc\n"} << QList<QByteArray>{"abc"} << false;
        QTest::newRow("two in a chunk") << QList<QByteArray>{"a\nb\n"} << QList<QByteArray>{"a", "b"}
                                        << false;
        QTest::newRow("split across chunks")
            << QList<QByteArray>{"a", "b", "c\nd", "\n"} << QList<QByteArray>{"abc", "d"} << false;
        QTest::newRow("unfinished line waits") << QList<QByteArray>{"a\nbc"}
                                               << QList<QByteArray>{"a"} << false;
        QTest::newRow("empty line") << QList<QByteArray>{"\n"} << QList<QByteArray>{""} << false;
        QTest::newRow("longest line") << QList<QByteArray>{longest, "\n"}
                                      << QList<QByteArray>{longest} << false;
        // The limit is passed before any newline arrives: these MaxMessageBytes bytes would need
        // one more to end the line. The buffer reports it at once and does not wait for the end.
        QTest::newRow("one byte more")
            << QList<QByteArray>{longest, "x"} << QList<QByteArray>{} << true;
        QTest::newRow("one byte more with newline")
            << QList<QByteArray>{longest + "x\n"} << QList<QByteArray>{} << true;
        // The short line was complete before the overflow, but it is dropped with the rest, so
        // nothing can be taken from an oversized buffer.
        QTest::newRow("long line after a short one drops both")
            << QList<QByteArray>{"a\n" + longest + "xx\nb\n"} << QList<QByteArray>{} << true;
        // The overflow is final. The newline and the short line in the second chunk neither clear
        // the status nor give a line.
        QTest::newRow("nothing taken after the overflow")
            << QList<QByteArray>{QByteArray(2 * MaxMessageBytes, 'x'), "\nc\n"} << QList<QByteArray>{}
            << true;
    }
    // Lines are taken only after all chunks are in, so the buffer must queue finished lines in
    // order and keep an unfinished one to itself.
    void linesAreSplitWithinTheLimit()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(bool, oversized);
        LineBuffer buffer;
        for (const QByteArray &chunk : chunks)
            buffer.Append(chunk);
        QList<QByteArray> got;
        while (buffer.HasLine())
            got << buffer.TakeLine();
        QCOMPARE(got, lines);
        QCOMPARE(buffer.status() == LineBuffer::Status::Oversized, oversized);
    }

    void bytesOneByOneGiveTheSameLines()
    {
        const QByteArray stream = EncodeMessage(Move{1, 2}) + EncodeMessage(Heartbeat{})
            + EncodeMessage(Name{QStringLiteral("Bert")});
        LineBuffer buffer;
        // The view points at the loop's own copy of the byte, which is gone in the next round, so
        // Append has to keep the byte and not the view.
        for (const char c : stream)
            QCOMPARE(buffer.Append(QByteArrayView(&c, 1)), LineBuffer::Status::Ok);
        QStringList types;
        while (buffer.HasLine())
            types << MessageTypeName(*ParseMessage(buffer.TakeLine()).message);
        QCOMPARE(types, (QStringList{"move", "heartbeat", "name"}));
    }

    // Port 0 stands for an address given without a port. In refused rows host and port are only
    // fillers and are not compared.
    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("ipv4") << "192.168.1.5" << true << "192.168.1.5" << 0;
        QTest::newRow("ipv4 with port") << "192.168.1.5:47150" << true << "192.168.1.5" << 47150;
        QTest::newRow("name with port")
            << "anna-laptop.local:1024" << true << "anna-laptop.local" << 1024;
        QTest::newRow("highest port") << "host:65535" << true << "host" << 65535;
        // The parser does not trim, so a caller that wants to allow surrounding spaces must remove
        // them first.
        QTest::newRow("spaces around") << "  host:65535 " << false << "" << 0;
        QTest::newRow("ipv6 in brackets") << "[fd00::5]:47150" << true << "fd00::5" << 47150;
        QTest::newRow("ipv6 brackets, no port") << "[::1]" << true << "::1" << 0;
        // Without brackets the last colon could belong to the address or start a port, so the
        // whole text is taken as the address.
        QTest::newRow("ipv6 bare") << "fd00::5" << true << "fd00::5" << 0;
        QTest::newRow("ipv6 with scope") << "[fe80::1%eth0]:5000" << true << "fe80::1%eth0" << 5000;
        QTest::newRow("ipv6 mapped ipv4")
            << "[::ffff:10.0.0.1]:9999" << true << "::ffff:10.0.0.1" << 9999;
        QTest::newRow("port below the range") << "host:1023" << false << "" << 0;
        // Not accepted as a host name either, although it consists of digits and dots only.
        QTest::newRow("ipv4 out of range") << "256.1.1.1" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("port only") << ":47150" << false << "" << 0;
        QTest::newRow("colon, no port") << "host:" << false << "" << 0;
        QTest::newRow("port zero") << "host:0" << false << "" << 0;
        QTest::newRow("port too big") << "host:65536" << false << "" << 0;
        QTest::newRow("port with letters") << "host:12a" << false << "" << 0;
        QTest::newRow("two ports") << "host:80:90" << false << "" << 0;
        QTest::newRow("bracket unclosed") << "[::1" << false << "" << 0;
        QTest::newRow("after the bracket") << "[::1]x" << false << "" << 0;
        QTest::newRow("bracket, colon, nothing") << "[::1]:" << false << "" << 0;
        QTest::newRow("ipv4 in brackets") << "[1.2.3.4]" << false << "" << 0;
        QTest::newRow("space inside") << "anna laptop" << false << "" << 0;
        QTest::newRow("url") << "http://host/" << false << "" << 0;
        QTest::newRow("path") << "/etc/passwd" << false << "" << 0;
        // A hyphen may stand inside a name, as in anna-laptop.local, but not at its start.
        QTest::newRow("option-like") << "-host" << false << "" << 0;
    }
    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto parsed = ParsePeerAddress(text);
        QCOMPARE(parsed.has_value(), valid);
        // Formatting has to undo the parsing. An IPv6 host lost its brackets and needs them again
        // before a port, as in [fd00::5]:47150, and port 0 must be left out, since "host:0" is
        // refused.
        if (parsed) {
            QCOMPARE(parsed->host, host);
            QCOMPARE(int(parsed->port), port);
            // What is shown to type reads back as itself.
            const auto again = ParsePeerAddress(FormatPeerAddress(parsed->host, parsed->port));
            QVERIFY(again);
            QCOMPARE(again->host, host);
            QCOMPARE(int(again->port), port);
        }
    }
    // Each refusal says why, in the words the command line and the tools show.
    void addressRefusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << ""
                               << "no address is given";
        QTest::newRow("bracket unclosed") << "[::1"
                                          << "the bracket of the IPv6 address is not closed";
        QTest::newRow("after the bracket") << "[::1]x"
                                           << "only ':' and a port may follow the bracket";
        QTest::newRow("ipv4 in brackets") << "[1.2.3.4]"
                                          << "'1.2.3.4' is no IPv6 address";
        QTest::newRow("bare, not ipv6")
            << "::1::2"
            << "'::1::2' is no IPv6 address; one with a port is written in brackets, "
               "as in [::1]:47150";
        // The port is split off first, so the message quotes the host alone.
        QTest::newRow("bad ipv4") << "10.1.1:5000"
                                  << "'10.1.1' is no IPv4 address";
        QTest::newRow("bad name") << "a_b-:5000"
                                  << "'a_b-' is no host name";
        QTest::newRow("port too low") << "[::1]:1023"
                                      << "the port is a number from 1024 to 65535";
        QTest::newRow("port empty") << "host:"
                                    << "the port is a number from 1024 to 65535";
    }
    // The second argument receives the reason. The texts are compared in full, so rewording a
    // message means changing its row here.
    void addressRefusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        QString said;
        QVERIFY(!ParsePeerAddress(text, &said));
        QCOMPARE(said, why);
    }

    void ports_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port"); // 0: refused
        QTest::newRow("lowest") << "1024" << 1024;
        QTest::newRow("highest") << "65535" << 65535;
        QTest::newRow("below") << "1023" << 0;
        QTest::newRow("above") << "65536" << 0;
        // QString's own number conversion accepts a plus sign and leading blanks, so these two
        // rows need a check of the characters themselves.
        QTest::newRow("sign") << "+2000" << 0;
        QTest::newRow("blank") << " 2000" << 0;
        // The value would be 2000 and in range; the text is refused for having more than five
        // characters.
        QTest::newRow("leading zeros, too long") << "002000" << 0;
        QTest::newRow("other digits") << "\u0662\u0660\u0660\u0660" << 0;
    }
    // Zero can stand for a refusal because it lies below the lowest port that is accepted.
    void ports()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        QCOMPARE(int(ParsePort(text).value_or(0)), port);
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file, and it must follow the class.
QTEST_GUILESS_MAIN(ProtocolTest)
#include "tst_netprotocol.moc"
