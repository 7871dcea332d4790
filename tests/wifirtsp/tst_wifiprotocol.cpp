// The control channel's byte format: requests, replies, parameter blocks, picture sizes and the
// framer that cuts the camera's byte stream into messages.

#include "ffmpeg/wifirtsp/wifiprotocol.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

// Checks the packet helpers of WifiProtocol, the two parameter blocks, WifiReplyFramer and
// WifiPictureReader against literal bytes, with no socket involved. Table-driven tests come in
// pairs: a slot ending in _data fills the rows, and the slot with the same name minus the suffix
// runs once per row. Replies are laid out as a two-byte client id, two index bytes, one state byte
// and a payload from offset 5. The framer tests follow one order: reset, append a read, call next
// until it returns false, with the bind as the first message. A picture behind a reply must be
// claimed before next is called again, or it is skipped. The tests share no framer or reader; each
// run builds its own.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {
// Two digits make one byte, so hex("1234") is the two bytes 12 34. fromHex skips characters that
// are not hex digits without any error, so a typo in a row gives other bytes rather than a failure
// here.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}

// Qt Test finds the tests through the meta-object: private slots run in the order declared, and a
// _data slot is tied to its test by name alone. Renaming one without the other leaves the test
// without its rows.
class TestWifiProtocol : public QObject
{
    Q_OBJECT

private slots:
    void request_data();
    void request();
    void headerCodeCheck();
    void parseReply_data();
    void parseReply();
    void parameterBlocks();
    void pictureSize_data();
    void pictureSize();
    void resIndex_data();
    void resIndex();
    void valueToBytes_data();
    void valueToBytes();
    void blockChecks_data();
    void blockChecks();

    void framer_data();
    void framer();
    void framerPicture_data();
    void framerPicture();
    void framerPictureRefusedWhenHuge();
    void framerFuzz();
    void blockReaders_data();
    void blockReaders();
    void pictureReader_data();
    void pictureReader();
    void pictureReaderRefused_data();
    void pictureReaderRefused();
};

// Every request for client id 12 34, byte for byte.
void TestWifiProtocol::request_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");

    // An expected packet is the id 12 34, the six header bytes, then the payload. Autofocus gives
    // 12 34, 01 00 02 f3 fd 0c and nothing behind it.
    QTest::newRow("autofocus") << int(CmdAutoFocus) << QByteArray() << hex("1234010002f3fd0c");
    QTest::newRow("top lamp on") << int(CmdTopLamp) << hex("01") << hex("1234020002f9fd0601");
    QTest::newRow("wall lamp 3") << int(CmdWallLamp) << hex("03") << hex("1234030002fafd0503");
    QTest::newRow("lamp state") << int(CmdGetLampState) << QByteArray() << hex("123404000af0f50f");
    QTest::newRow("set encode") << int(CmdSetEncode) << hex("02031e08ffffffff")
                                << hex("123405000bf0f40f02031e08ffffffff");
    QTest::newRow("get encode") << int(CmdGetEncode) << QByteArray() << hex("123406000bf1f40e");
    QTest::newRow("set quality") << int(CmdSetQuality) << hex("0102030405060708")
                                 << hex("123407000bf2f40d0102030405060708");
    QTest::newRow("get quality") << int(CmdGetQuality) << QByteArray() << hex("123408000bf3f40c");
    // Same index 08 as the row above; only the code f4 and its inverse 0b tell the two reads apart
    // on the wire, where the row above has f3 and 0c.
    QTest::newRow("default quality") << int(CmdGetDefaultQuality) << QByteArray() << hex("123408000bf4f40b");
    QTest::newRow("take picture") << int(CmdTakePicture) << QByteArray() << hex("123409000bf5f40a");
    // Commands without a payload never carry one, even when handed one.
    QTest::newRow("autofocus ignores payload") << int(CmdAutoFocus) << hex("99") << hex("1234010002f3fd0c");
    QTest::newRow("picture ignores payload") << int(CmdTakePicture) << hex("9999") << hex("123409000bf5f40a");
    // A short payload goes out as it is (a block that is not filled yet).
    QTest::newRow("set encode, ResIndex only") << int(CmdSetEncode) << hex("08") << hex("123405000bf0f40f08");
    // Other numbers: the payload alone.
    QTest::newRow("number 11") << 11 << hex("abcd") << hex("abcd");
    // Numbers 0 and 11 lie just outside the command range on either side. They get neither id nor
    // header, so the id passed to buildPacket does not show up in the result.
    QTest::newRow("number 0") << 0 << hex("ef") << hex("ef");
}

void TestWifiProtocol::request()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);
    // Both sides are turned to hex so that a mismatch prints as readable digits instead of raw
    // bytes.
    QCOMPARE(WifiProtocol::buildPacket(hex("1234"), command, payload).toHex(), expected.toHex());
    // After a failed bind the id is empty: the header opens the request.
    if (command >= 1 && command <= 10)
        QCOMPARE(WifiProtocol::buildPacket(QByteArray(), command, payload), expected.mid(2));
}

// Bytes 2-3 are the index and 00, bytes 6-7 the inverted code bytes 4-5; the two quality reads
// share index 08.
void TestWifiProtocol::headerCodeCheck()
{
    // Collects whole headers, not indices. The set must end with ten entries, which proves that no
    // two commands share a header even though two share an index.
    QSet<QByteArray> headers;
    // The loop relies on the command numbers being contiguous from CmdAutoFocus to CmdTakePicture;
    // a gap or an added command changes the ten expected below.
    for (int c = CmdAutoFocus; c <= CmdTakePicture; ++c) {
        const QByteArray h = WifiProtocol::commandHeader(c);
        QCOMPARE(h.size(), 6);
        QCOMPARE(WifiProtocol::commandHeaderText(c), h.toHex());
        QCOMPARE(quint8(h.at(1)), quint8(0));
        // For autofocus, 01 00 02 f3 fd 0c: FF - 02 = fd, and FF - f3 = 0c on the next line.
        // Offsets here count from the header's start, two less than in the full packet. The quint8
        // casts matter because char may be signed.
        QCOMPARE(quint8(h.at(4)), quint8(0xFF - quint8(h.at(2))));
        QCOMPARE(quint8(h.at(5)), quint8(0xFF - quint8(h.at(3))));
        headers.insert(h);
    }
    QCOMPARE(headers.size(), 10);
    QCOMPARE(WifiProtocol::replyIndexOf(CmdGetQuality), hex("0800"));
    QCOMPARE(WifiProtocol::replyIndexOf(CmdGetDefaultQuality), hex("0800"));
    QCOMPARE(WifiProtocol::replyIndexOf(CmdTakePicture), hex("0900"));
    // The first number past the table gives an empty header, which fits buildPacket sending the
    // bare payload for 11.
    QVERIFY(WifiProtocol::commandHeader(11).isEmpty());
    QCOMPARE(WifiProtocol::helloMessage(), hex("ffffffff"));
}

void TestWifiProtocol::parseReply_data()
{
    QTest::addColumn<QByteArray>("ownId");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("knownIndex");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("payload");

    using R = WifiProtocol::Reply;
    // The five head bytes split as 12 34, 01 00 and 00: id, index, state. With nothing from offset
    // 5 on, the payload is empty.
    QTest::newRow("autofocus") << hex("1234") << hex("1234010000") << int(R::Answer) << true << hex("00")
                               << QByteArray();
    // A state other than 00 is still an Answer: parseReply passes 03 on and leaves its meaning to
    // the caller. The lamp byte 01 behind it is the payload.
    QTest::newRow("lamp state") << hex("1234") << hex("123404000301") << int(R::Answer) << true << hex("03")
                                << hex("01");
    QTest::newRow("encoding") << hex("1234") << hex("123406000002031e08ffffffff") << int(R::Answer) << true
                              << hex("00") << hex("02031e08ffffffff");
    // An index outside the table does not make the reply invalid. It stays an Answer because the
    // id matches, and only knownIndex tells the caller that the index means nothing here.
    QTest::newRow("unknown index") << hex("1234") << hex("12340b0000") << int(R::Answer) << false << hex("00")
                                   << QByteArray();
    // Both index bytes count: 01 01 is unknown although 01 00 is autofocus.
    QTest::newRow("index with second byte set") << hex("1234") << hex("1234010100") << int(R::Answer) << false
                                                << hex("00") << QByteArray();
    // The state is split off even for an Invalid reply, so a filled state says nothing about
    // whether the message was meant for this client; kind has to be looked at first.
    QTest::newRow("other client") << hex("1234") << hex("4321010000") << int(R::Invalid) << false << hex("00")
                                  << QByteArray();
    QTest::newRow("broadcast") << hex("1234") << hex("0f0f10000002031e0a00100000") << int(R::Broadcast) << true
                               << hex("00") << hex("02031e0a00100000");
    // A client whose own id is 0F 0F takes the broadcast for its own reply with an unknown index.
    QTest::newRow("broadcast to client 0f0f") << hex("0f0f") << hex("0f0f10000002031e0a00100000")
                                              << int(R::Answer) << false << hex("00") << hex("02031e0a00100000");
    // The broadcast needs both its id 0F 0F and its index 10 00. With index 06 00 the message is
    // Invalid, although 06 00 is known in a reply to the client's own id.
    QTest::newRow("0f0f with another index") << hex("1234") << hex("0f0f060000") << int(R::Invalid) << false
                                             << hex("00") << QByteArray();
    // Missing parts come back empty instead of turning the message down: two bytes are enough for
    // an Answer, four are enough for a known index, and the state needs the fifth.
    QTest::newRow("short: id only") << hex("1234") << hex("1234") << int(R::Answer) << false << QByteArray()
                                    << QByteArray();
    QTest::newRow("short: no state") << hex("1234") << hex("12340600") << int(R::Answer) << true << QByteArray()
                                     << QByteArray();
    QTest::newRow("empty") << hex("1234") << QByteArray() << int(R::Invalid) << false << QByteArray()
                           << QByteArray();
}

void TestWifiProtocol::parseReply()
{
    QFETCH(QByteArray, ownId);
    QFETCH(QByteArray, message);
    QFETCH(int, kind);
    QFETCH(bool, knownIndex);
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, payload);
    // The own id is passed in with each call, which is what lets one table cover both an ordinary
    // client and the client 0f0f.
    const WifiProtocol::Reply r = WifiProtocol::parseReply(message, ownId);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(r.knownIndex, knownIndex);
    QCOMPARE(r.state.toHex(), state.toHex());
    QCOMPARE(r.payload.toHex(), payload.toHex());
}

void TestWifiProtocol::parameterBlocks()
{
    // Encoding reply: RateCtrl byte 5, IDR 6, FrameRate 7, ResIndex 8, BitRate 9-12.
    const QByteArray reply = hex("1234060000") + hex("0a0b1e0811223344");
    const EncodeParameter e = EncodeParameter::fromBytes(reply, WifiProtocol::kReplyHeadLength);
    QCOMPARE(e.RateCtrl, hex("0a"));
    QCOMPARE(e.IDR, hex("0b"));
    QCOMPARE(e.FrameRate, hex("1e"));
    QCOMPARE(e.ResIndex, hex("08"));
    QCOMPARE(e.BitRate, hex("11223344"));
    QCOMPARE(e.toByteArray(), hex("0a0b1e0811223344"));

    // A short reply leaves the fields at its end short or empty.
    const EncodeParameter s = EncodeParameter::fromBytes(hex("12340600000a0b1e0811"), 5);
    QCOMPARE(s.ResIndex, hex("08"));
    QCOMPARE(s.BitRate, hex("11"));
    QVERIFY(EncodeParameter::fromBytes(hex("1234060000"), 5).RateCtrl.isEmpty());

    // Quality block: eight bytes in order, read as unsigned values.
    const QualityParameter q = QualityParameter::fromBytes(hex("1234080000") + hex("ff80017f00102030"), 5);
    // The cast is needed where char is signed, since ff would otherwise read as -1 and 80 as -128.
    QCOMPARE(quint8(q.brightness.at(0)), quint8(255));
    QCOMPARE(quint8(q.saturation.at(0)), quint8(128));
    QCOMPARE(q.contrast, hex("01"));
    QCOMPARE(q.definition, hex("7f"));
    QCOMPARE(q.antiflash, hex("00"));
    QCOMPARE(q.exposure, hex("10"));
    QCOMPARE(q.focus, hex("20"));
    QCOMPARE(q.reserve, hex("30"));
    QCOMPARE(q.toByteArray(), hex("ff80017f00102030"));
    // Only 01 and 02 follow the head, filling the first two fields; definition is the fourth and
    // stays empty.
    QVERIFY(QualityParameter::fromBytes(hex("12340800000102"), 5).definition.isEmpty());

    // A block that is not filled yet sends only what it holds.
    QualityParameter partial;
    // toByteArray joins the fields without padding. With contrast alone set the result is one
    // byte, and its place in the block is lost, so such a block cannot be read back by offset.
    partial.contrast = hex("40");
    QCOMPARE(partial.toByteArray(), hex("40"));
}

void TestWifiProtocol::pictureSize_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint32>("size");
    // The adjacent literals join into 1234090000e8030000. The count starts at offset 5, lowest
    // byte first: e8 03 00 00 is 232 + 3 * 256 = 1000.
    QTest::newRow("1000 bytes") << hex("123409000" "0e8030000") << quint32(1000);
    QTest::newRow("little endian") << hex("1234090000") + hex("01020304") << quint32(0x04030201);
    QTest::newRow("4 GiB - 1") << hex("1234090000ffffffff") << quint32(0xFFFFFFFF);
    // Two of the four count bytes are missing. The result is 0 rather than 232 + 768 from the
    // bytes at hand, the same value an announced empty picture gives.
    QTest::newRow("short") << hex("1234090000e803") << quint32(0);
}

void TestWifiProtocol::pictureSize()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint32, size);
    QCOMPARE(WifiProtocol::pictureSize(reply), size);
}

void TestWifiProtocol::resIndex_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QSizeF>("back");
    QTest::addColumn<bool>("controlOnly");

    // The place in this list is the index byte itself: 1280 x 720 stands fifth counting from 0 and
    // gives 05, 3264 x 2448 stands tenth and gives 0a. Reordering or inserting a size breaks the
    // rows made from it.
    const QList<QSize> sizes = {{320, 240},   {480, 272},  {640, 480},   {800, 600},
                                {1024, 768},  {1280, 720}, {1280, 960},  {1600, 1200},
                                {1920, 1080}, {2592, 1944}, {3264, 2448}};
    for (int i = 0; i < sizes.size(); ++i) {
        const QSize s = sizes.at(i);
        QTest::addRow("%dx%d", s.width(), s.height())
            << QVariant(QSizeF(s)) << QByteArray(1, char(i)) << QSizeF(s) << false;
    }
    // Callers may hand over a QSize or a QSizeF in the variant; both must find the same entry.
    QTest::newRow("QSize variant") << QVariant(QSize(1920, 1080)) << hex("08") << QSizeF(1920, 1080) << false;
    // A size that is not in the table falls back to index 00, so going there and back does not
    // return the input: 1024 x 600 comes back as 320 x 240. That is why the rows have a separate
    // back column.
    QTest::newRow("1024x600 is not in the table") << QVariant(QSizeF(1024, 600)) << hex("00")
                                                  << QSizeF(320, 240) << false;
    QTest::newRow("invalid variant") << QVariant() << hex("00") << QSizeF(320, 240) << false;
    QTest::newRow("3264x2440 on the camera table") << QVariant(QSizeF(3264, 2440)) << hex("00")
                                                   << QSizeF(320, 240) << false;
    // The two tables differ at index 0a: 3264 x 2440 for control-only, 3264 x 2448 for the camera.
    // Each size is unknown to the other table and falls back to 00, so the same table must be used
    // in both directions.
    QTest::newRow("control-only 3264x2440") << QVariant(QSizeF(3264, 2440)) << hex("0a") << QSizeF(3264, 2440)
                                            << true;
    QTest::newRow("control-only 3264x2448") << QVariant(QSizeF(3264, 2448)) << hex("00") << QSizeF(320, 240)
                                            << true;
}

void TestWifiProtocol::resIndex()
{
    QFETCH(QVariant, size);
    QFETCH(QByteArray, index);
    QFETCH(QSizeF, back);
    QFETCH(bool, controlOnly);
    const auto table = controlOnly ? WifiProtocol::ResTable::ControlOnly : WifiProtocol::ResTable::Camera;
    QCOMPARE(WifiProtocol::resolutionToIndex(size, table).toHex(), index.toHex());
    QCOMPARE(WifiProtocol::indexToResolution(index, table), back);

    // Unknown, empty and longer indices all read as 320 x 240.
    QCOMPARE(WifiProtocol::indexToResolution(hex("0b")), QSizeF(320, 240));
    QCOMPARE(WifiProtocol::indexToResolution(QByteArray()), QSizeF(320, 240));
    QCOMPARE(WifiProtocol::indexToResolution(hex("0800")), QSizeF(320, 240));
}

void TestWifiProtocol::valueToBytes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("bytes");
    // Zero still gives one byte, not an empty array.
    QTest::newRow("0") << 0 << hex("00");
    QTest::newRow("15") << 15 << hex("0f");
    QTest::newRow("128") << 128 << hex("80");
    QTest::newRow("255") << 255 << hex("ff");
    // The high byte comes first: 256 is 01 00. This is the opposite of the picture count, which
    // has its lowest byte first.
    QTest::newRow("256 needs two bytes") << 256 << hex("0100");
}

void TestWifiProtocol::valueToBytes()
{
    QFETCH(int, value);
    QFETCH(QByteArray, bytes);
    QCOMPARE(WifiProtocol::valueToBytes(value).toHex(), bytes.toHex());
}

// Which blocks read from a reply may go back to the camera.
void TestWifiProtocol::blockChecks_data()
{
    QTest::addColumn<QByteArray>("block"); // the bytes after the five head bytes of a reply
    QTest::addColumn<bool>("encodeValid");
    QTest::addColumn<bool>("qualityValid");
    QTest::newRow("camera's blocks") << hex("023c1e0800200000") << true << true;
    // The size index sits in the fourth byte, here 0a, and the reserved byte of the quality block
    // is the eighth, here 00. The next rows put other values in exactly these two places.
    QTest::newRow("last size index, every quality byte but the reserved one") << hex("ffffff0affffff00") << true
                                                                              << true;
    QTest::newRow("size index 0b, reserved byte 01") << hex("023c1e0b03002001") << true << true;
    QTest::newRow("size index ff, reserved byte 47") << hex("023c1eff03002047") << true << true;
    // Both checks accept any byte values as long as every field is there; the rows with 0b, ff and
    // 47 show that neither the size index nor the reserved byte is held to a range.
    QTest::newRow("every byte ff") << hex("ffffffffffffffff") << true << true;
    // Seven bytes leave the last field incomplete: three bytes of BitRate for one block, no
    // reserve for the other.
    QTest::newRow("one byte short") << hex("023c1e08000020") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
}

void TestWifiProtocol::blockChecks()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, encodeValid);
    QFETCH(bool, qualityValid);
    // The head is the same for both blocks although its index 06 belongs to encoding, because
    // fromBytes goes by the offset alone and does not look at the index.
    const QByteArray reply = hex("1234060000") + block;
    QCOMPARE(WifiProtocol::encodeBlockValid(EncodeParameter::fromBytes(reply, WifiProtocol::kReplyHeadLength)),
             encodeValid);
    QCOMPARE(WifiProtocol::qualityBlockValid(QualityParameter::fromBytes(reply, WifiProtocol::kReplyHeadLength)),
             qualityValid);
}

// One connection's arrivals, one after the other, and the messages they must give.
void TestWifiProtocol::framer_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::addColumn<QByteArray>("pending");

    // Lengths the framer has to know from the index: focus is the bare head of 5 bytes, lamp has 1
    // more, and encode, quality and broadcast have 8 more, 13 in all. The bind is 2 bytes and has
    // no index.
    const QByteArray bind = hex("1234");
    const QByteArray encode = hex("123406000002031e08ffffffff");
    const QByteArray quality = hex("12340800008080804001505000");
    const QByteArray focus = hex("1234010000");
    const QByteArray lamp = hex("123404000001");
    const QByteArray broadcast = hex("0f0f10000002031e0a00100000");

    QTest::newRow("one per read") << QList<QByteArray>{bind, encode, quality}
                                  << QList<QByteArray>{bind, encode, quality} << QByteArray();
    QTest::newRow("two replies in one read") << QList<QByteArray>{bind, encode + quality}
                                             << QList<QByteArray>{bind, encode, quality} << QByteArray();
    QTest::newRow("every kind coalesced")
        << QList<QByteArray>{bind, focus + lamp + encode + broadcast + quality + focus}
        << QList<QByteArray>{bind, focus, lamp, encode, broadcast, quality, focus} << QByteArray();
    // The 13 bytes come as 3, 6 and 4. After the first read not even the index is complete, after
    // the second the payload is one block short of its end, so next must return false both times
    // and keep what it has.
    QTest::newRow("split reply") << QList<QByteArray>{bind, encode.left(3), encode.mid(3, 6), encode.mid(9)}
                                 << QList<QByteArray>{bind, encode} << QByteArray();
    QTest::newRow("split across two replies")
        << QList<QByteArray>{bind, encode + quality.left(7), quality.mid(7) + focus.left(1), focus.mid(1)}
        << QList<QByteArray>{bind, encode, quality, focus} << QByteArray();
    QTest::newRow("byte by byte bind") << QList<QByteArray>{bind.left(1), bind.mid(1), focus}
                                       << QList<QByteArray>{bind, focus} << QByteArray();
    // Compare this with the row of a bind and part of a reply: 12 34 12 gives a two-byte bind and
    // keeps the third byte, while ee 00 00 comes out whole as one message.
    QTest::newRow("failed bind of three bytes") << QList<QByteArray>{hex("ee0000"), focus}
                                                << QList<QByteArray>{hex("ee0000"), focus} << QByteArray();
    QTest::newRow("bind and a reply in one read") << QList<QByteArray>{bind + encode + focus}
                                                  << QList<QByteArray>{bind, encode, focus} << QByteArray();
    QTest::newRow("bind and the broadcast in one read") << QList<QByteArray>{bind + broadcast}
                                                        << QList<QByteArray>{bind, broadcast} << QByteArray();
    QTest::newRow("bind and part of a reply") << QList<QByteArray>{bind + focus.left(1), focus.mid(1)}
                                              << QList<QByteArray>{bind, focus} << QByteArray();
    QTest::newRow("failed bind with more bytes") << QList<QByteArray>{hex("ee000000aa"), focus}
                                                 << QList<QByteArray>{hex("ee000000aa"), focus} << QByteArray();
    // One byte is too short for a bind, so nothing is handed out and the byte stays pending.
    QTest::newRow("bind of one byte waits") << QList<QByteArray>{hex("12")} << QList<QByteArray>{} << hex("12");
    QTest::newRow("truncated reply waits")
        << QList<QByteArray>{bind, encode.left(9)} << QList<QByteArray>{bind} << encode.left(9);
    // Nothing tells where a message with an unknown index ends: it takes the whole arrival.
    QTest::newRow("unknown index takes the rest")
        << QList<QByteArray>{bind, hex("12340b0000aabb") + focus, focus}
        << QList<QByteArray>{bind, hex("12340b0000aabb") + focus, focus} << QByteArray();
    // The framer cuts by index and does not filter by client; telling whose reply it is falls to
    // parseReply.
    QTest::newRow("replies for another id are cut too")
        << QList<QByteArray>{bind, hex("4321010000") + focus}
        << QList<QByteArray>{bind, hex("4321010000"), focus} << QByteArray();
}

void TestWifiProtocol::framer()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, messages);
    QFETCH(QByteArray, pending);

    WifiReplyFramer framer;
    framer.reset();
    QList<QByteArray> got;
    // next is called until it returns false after each arrival, as after a real read. Appending
    // all arrivals first would hide the read boundaries, on which a message without a known end
    // depends.
    for (const QByteArray& a : arrivals) {
        framer.append(a);
        QByteArray m;
        while (framer.next(&m))
            got << m;
    }
    QCOMPARE(got, messages);
    // Asked before takeAll, which hands out the remaining bytes.
    QCOMPARE(framer.hasPending(), !pending.isEmpty());
    QCOMPARE(framer.takeAll(), pending);
    // Holds in the one-byte row too, where no bind was ever handed out; it is checked after
    // takeAll has handed out that byte.
    QVERIFY(!framer.waitingForBind());
}

// A picture reply and its JPEG: in the same read, in later reads, with the next reply behind.
void TestWifiProtocol::framerPicture_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<bool>("claim");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QList<QByteArray>>("messages");

    // The 17 is 2 + 13 + 2 bytes and must match the count 11 00 00 00 in the reply, since 0x11 is
    // 17. Changing the text between the markers means changing both.
    const QByteArray jpeg = QByteArray("\xff\xd8" "picture-bytes" "\xff\xd9", 17);
    const QByteArray reply = hex("1234090000") + hex("11000000"); // 17 bytes
    const QByteArray focus = hex("1234010000");
    const QByteArray bind = hex("1234");

    QTest::newRow("same read, taken") << QList<QByteArray>{bind, reply + jpeg + focus} << true << jpeg
                                      << QList<QByteArray>{bind, reply, focus};
    QTest::newRow("later reads, taken")
        << QList<QByteArray>{bind, reply, jpeg.left(5), jpeg.mid(5) + focus} << true << jpeg
        << QList<QByteArray>{bind, reply, focus};
    QTest::newRow("same read, not taken: skipped") << QList<QByteArray>{bind, reply + jpeg + focus} << false
                                                   << QByteArray() << QList<QByteArray>{bind, reply, focus};
    // The picture comes in pieces of 3, 10 and 4 bytes, so the framer has to remember across reads
    // how much is left to skip before focus can be recognised.
    QTest::newRow("later reads, not taken: skipped")
        << QList<QByteArray>{bind, reply + jpeg.left(3), jpeg.mid(3, 10), jpeg.mid(13) + focus} << false
        << QByteArray() << QList<QByteArray>{bind, reply, focus};
}

void TestWifiProtocol::framerPicture()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(bool, claim);
    QFETCH(QByteArray, picture);
    QFETCH(QList<QByteArray>, messages);

    WifiReplyFramer framer;
    framer.reset();
    QList<QByteArray> got;
    QByteArray taken;
    // Size of the picture being collected, or 0 when none is. While it is above 0, next must not
    // be called, because it would treat the coming picture bytes as unclaimed and skip them.
    int wanted = 0;
    for (const QByteArray& a : arrivals) {
        framer.append(a);
        if (wanted > 0) {
            // Asks for the missing part only. In the row with later reads, 5 bytes come first,
            // then 17 - 5 = 12 are taken from a read that also holds focus, and focus stays in the
            // buffer for next.
            taken += framer.takeBytes(wanted - taken.size());
            if (taken.size() == wanted)
                wanted = 0;
        }
        QByteArray m;
        while (wanted == 0 && framer.next(&m)) {
            got << m;
            // Bytes 2 and 3 are the index, 09 00 for a picture reply. The claim has to be made
            // right here, before the loop condition calls next again. takeBytes may return fewer
            // bytes than asked, and then wanted stays set for the following arrivals.
            if (claim && m.mid(2, 2) == hex("0900")) {
                wanted = int(WifiProtocol::pictureSize(m));
                taken = framer.takeBytes(wanted);
                if (taken.size() == wanted)
                    wanted = 0;
            }
        }
    }
    QCOMPARE(got, messages);
    QCOMPARE(taken, picture);
    QVERIFY(!framer.hasPending());
}

void TestWifiProtocol::framerPictureRefusedWhenHuge()
{
    WifiReplyFramer framer;
    framer.reset();
    framer.append(hex("1234"));
    QByteArray m;
    QVERIFY(framer.next(&m));
    // 4 GiB announced: nobody takes it, and the framer does not try to skip it byte by byte.
    framer.append(hex("1234090000ffffffff") + QByteArray(100, 'x'));
    QVERIFY(framer.next(&m));
    // Compared as a 64-bit value: 4294967295 does not fit a 32-bit int.
    QCOMPARE(framer.unclaimedPicture(), qint64(0xFFFFFFFF));
    QVERIFY(!framer.next(&m));
    // The 100 bytes behind the reply are dropped at once, and the remaining 4294967195 are not
    // waited for. Otherwise the autofocus reply appended next would be swallowed as picture data.
    QCOMPARE(framer.buffered(), 0);
    framer.append(hex("1234010000"));
    QVERIFY(framer.next(&m));
    QCOMPARE(m, hex("1234010000"));
}

// Random runs of bytes, cut at random places, never crash the framer or the reply parser,
// and never hand out more bytes than went in.
void TestWifiProtocol::framerFuzz()
{
    // The fixed seed repeats the same sequence of rounds on every run; only how many of them are
    // reached depends on the machine's speed, because the loop also ends after 1500 ms.
    QRandomGenerator rng(20240613);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    while (clock.elapsed() < 1500 && rounds < 20000) {
        ++rounds;
        WifiReplyFramer framer;
        framer.reset();
        QByteArray stream;
        const int pieces = rng.bounded(1, 12);
        for (int p = 0; p < pieces; ++p) {
            // Between 0 and 39 bytes, as the upper bound is exclusive. Leaving them uninitialised
            // is fine because the loop below writes each one.
            QByteArray chunk(rng.bounded(0, 40), Qt::Uninitialized);
            for (char& c : chunk) {
                // Lean towards bytes that look like protocol bytes.
                const quint32 r = rng.bounded(10);
                // Out of ten draws, three give 0 to 10, two give zero, one gives 0f and four give
                // any byte. Uniform bytes would seldom form a known index or the broadcast id, and
                // the cutting code would hardly be reached.
                c = r < 3 ? char(rng.bounded(0, 11)) : r < 5 ? '\0' : r < 6 ? char(0x0f) : char(rng.bounded(256));
            }
            stream += chunk;
        }
        qint64 delivered = 0;
        int at = 0;
        while (at < stream.size()) {
            // At least one byte per cut, so the loop moves on, and at most what is left; the + 1
            // makes up for the exclusive upper bound.
            const int n = rng.bounded(1, stream.size() - at + 1);
            framer.append(stream.mid(at, n));
            at += n;
            QByteArray m;
            while (framer.next(&m)) {
                // An empty message would mean that next returned true without using up any bytes,
                // and this loop might then never end.
                QVERIFY(!m.isEmpty());
                delivered += m.size();
                const WifiProtocol::Reply r = WifiProtocol::parseReply(m, QByteArray::fromHex("1234"));
                Q_UNUSED(r);
                EncodeParameter::fromBytes(m, 5);
                QualityParameter::fromBytes(m, 5);
                WifiProtocol::pictureSize(m);
                // Takes up to 7 bytes about half the time, whether or not a picture was announced,
                // so the framer must also go on from a point in the middle of a message.
                if (rng.bounded(2))
                    delivered += framer.takeBytes(rng.bounded(0, 8)).size();
            }
        }
        // At most, not equal: skipped or dropped picture bytes are counted neither as delivered
        // nor as buffered. This has to be checked before takeAll, whose bytes are added to
        // delivered on the next line.
        QVERIFY(delivered + framer.buffered() <= stream.size());
        delivered += framer.takeAll().size();
        QVERIFY(delivered <= stream.size());
    }
    // Makes the test fail if the time limit cut it down to too few rounds to mean anything.
    QVERIFY(rounds > 100);
}

// What the client takes from a reply or the broadcast: a block only whole and valid.
void TestWifiProtocol::blockReaders_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("encode");
    QTest::addColumn<bool>("quality");
    QTest::addColumn<QSize>("broadcastSize"); // invalid: not taken

    // Both readers take the eight bytes after the head whatever their values; the caller
    // chooses the reader by the index.
    QTest::newRow("encode reply") << hex("123406000002031e08ffffffff") << true << true << QSize();
    QTest::newRow("encode cut short") << hex("123406000002031e08ffff") << false << false << QSize();
    QTest::newRow("encode, index outside the table") << hex("123406000002031e0bffffffff") << true << true
                                                     << QSize();
    QTest::newRow("encode, index ff") << hex("123406000002031effffffffff") << true << true << QSize();
    QTest::newRow("quality reply") << hex("12340800008080804001505000") << true << true << QSize();
    QTest::newRow("quality, reserved byte 01") << hex("12340800008080804001505001") << true << true << QSize();
    QTest::newRow("quality, reserved byte ff") << hex("123408000080808040015050ff") << true << true << QSize();
    QTest::newRow("quality cut short") << hex("123408000080808040015050") << false << false << QSize();
    QTest::newRow("broadcast") << hex("0f0f10000002031e0a00100000") << true << true << QSize(3264, 2448);
    // The size index is at offset 8, so nine bytes are enough for the size: 05 gives 1280 x 720.
    // The same message is refused as a block because four of its eight bytes are missing.
    QTest::newRow("broadcast up to its index") << hex("0f0f10000002031e05") << false << false << QSize(1280, 720);
    QTest::newRow("broadcast without its index") << hex("0f0f10000002031e") << false << false << QSize();
    // An unknown index is still taken and reads as 320 x 240, so a successful read does not prove
    // that the camera sent an index from the table.
    QTest::newRow("broadcast, unknown index") << hex("0f0f10000002031e0b00100000") << true << true
                                              << QSize(320, 240);
    QTest::newRow("broadcast, index ff") << hex("0f0f10000002031eff00100000") << true << true << QSize(320, 240);
    // The size is taken only from index 10 00; the block readers check neither id nor index and
    // accept the same message.
    QTest::newRow("other index from the broadcast id") << hex("0f0f06000002031e0a00100000") << true << true
                                                       << QSize();
    QTest::newRow("empty") << QByteArray() << false << false << QSize();
}

void TestWifiProtocol::blockReaders()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, encode);
    QFETCH(bool, quality);
    QFETCH(QSize, broadcastSize);

    EncodeParameter e;
    // A marker to show that a refused message leaves the caller's block as it was. RateCtrl is the
    // first field written by toByteArray, which is why startsWith can find it below.
    e.RateCtrl = "untouched";
    QCOMPARE(WifiProtocol::readEncodeBlock(message, &e), encode);
    QCOMPARE(e.toByteArray().startsWith("untouched"), !encode);
    if (encode)
        QCOMPARE(e.toByteArray(), message.mid(5, 8));

    QualityParameter q;
    q.brightness = "untouched";
    QCOMPARE(WifiProtocol::readQualityBlock(message, &q), quality);
    if (quality)
        QCOMPARE(q.toByteArray(), message.mid(5, 8));
    else
        QCOMPARE(q.brightness, QByteArray("untouched"));

    // Starts invalid, and no row with a taken size expects this value, so the last check shows
    // both that a taken size is written and that a refused one leaves the variable alone.
    QSize size(-1, -1);
    QCOMPARE(WifiProtocol::readBroadcastSize(message, &size), broadcastSize.isValid());
    QCOMPARE(size, broadcastSize.isValid() ? broadcastSize : QSize(-1, -1));
}

// The picture behind a picture reply: exactly its count, from the bytes already buffered and the
// reads that follow; what comes behind it stays for the next messages.
void TestWifiProtocol::pictureReader_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals"); // after the reply
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QByteArray>("after");

    const QByteArray jpeg = QByteArray("\xff\xd8" "picture-bytes" "\xff\xd9", 17);
    const QByteArray focus = hex("1234010000");
    QTest::newRow("all buffered, reply behind") << QList<QByteArray>{jpeg + focus} << 17 << jpeg << focus;
    QTest::newRow("byte by byte")
        << [&] { QList<QByteArray> l; for (char c : jpeg + focus) l << QByteArray(1, c); return l; }() << 17
        << jpeg << focus;
    // Only 5 + 4 = 9 of the 17 bytes ever come, so the reader stays incomplete. It has already
    // pulled those bytes out of the framer, which is why nothing is left behind either.
    QTest::newRow("stays short") << QList<QByteArray>{jpeg.left(5), jpeg.mid(5, 4)} << 17 << QByteArray()
                                 << QByteArray();
    QTest::newRow("empty picture") << QList<QByteArray>{focus} << 0 << QByteArray() << focus;
}

void TestWifiProtocol::pictureReader()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(int, size);
    QFETCH(QByteArray, picture);
    QFETCH(QByteArray, after);

    WifiReplyFramer framer;
    framer.reset();
    // Bind and reply go in together, and next must cut them apart in two calls. The count is built
    // from one byte and three zeros, so size has to stay below 256 in the rows.
    framer.append(hex("1234") + hex("1234090000") + QByteArray(1, char(size)) + hex("000000"));
    QByteArray m;
    QVERIFY(framer.next(&m));
    QVERIFY(framer.next(&m));
    QCOMPARE(framer.unclaimedPicture(), qint64(size));

    WifiPictureReader reader;
    QVERIFY(reader.begin(framer, WifiProtocol::pictureSize(m)));
    // begin claims the picture, which clears the framer's own count; without that, next would
    // later skip bytes that the reader has taken or still needs.
    QCOMPARE(framer.unclaimedPicture(), qint64(0));
    int at = 0;
    // With size 0 the reader is complete right after begin and this loop does not run, so focus is
    // left for next. In the other rows the picture comes through pull alone, since nothing was
    // buffered when begin ran.
    while (!reader.complete() && at < arrivals.size()) {
        framer.append(arrivals.at(at++));
        reader.pull(framer);
    }
    while (at < arrivals.size())
        framer.append(arrivals.at(at++));
    // An empty picture column means incomplete, except for size 0, where the empty picture is the
    // full one.
    QCOMPARE(reader.complete(), !picture.isEmpty() || size == 0);
    if (reader.complete())
        QCOMPARE(reader.data(), picture);
    QByteArray rest;
    while (framer.next(&m))
        rest += m;
    QCOMPARE(rest, after);
    // Tells bytes handed over from bytes thrown away: nothing may be dropped while a picture is
    // read, even when it stays short.
    QCOMPARE(framer.droppedBytes(), qint64(0));
}

// A size no picture has is refused before any memory is taken for it, and nothing buffered behind
// it is trusted; a large size within the cap takes memory only as the bytes come.
void TestWifiProtocol::pictureReaderRefused_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4 GiB announced") << qint64(0xFFFFFFFFu) << false;
    // The cast to qint64 comes before the addition, so the sum is formed in 64 bits.
    QTest::newRow("one above the cap") << qint64(WifiProtocol::kMaxPictureBytes) + 1 << false;
    QTest::newRow("negative") << qint64(-1) << false;
    QTest::newRow("the cap itself") << qint64(WifiProtocol::kMaxPictureBytes) << true;
}

void TestWifiProtocol::pictureReaderRefused()
{
    QFETCH(qint64, size);
    QFETCH(bool, taken);

    WifiReplyFramer framer;
    framer.reset();
    framer.append(hex("1234"));
    QByteArray m;
    QVERIFY(framer.next(&m));
    // These bytes stand for the start of a picture. No picture reply comes before them, so begin
    // goes by the size it is given and not by one the framer has announced.
    framer.append(QByteArray(100, 'x'));
    WifiPictureReader reader;
    QCOMPARE(reader.begin(framer, size), taken);
    // The buffer is empty in both cases, but for different reasons: the reader took the 100 bytes,
    // or they were dropped. The checks on data and droppedBytes below tell which.
    QCOMPARE(framer.buffered(), 0);
    if (taken) {
        QCOMPARE(reader.data().size(), 100);
        // Far below the announced size, so this fails if begin reserves room for the whole picture
        // ahead of its bytes.
        QVERIFY(reader.data().capacity() < 4096);
        QCOMPARE(framer.droppedBytes(), qint64(0));
    } else {
        QVERIFY(reader.data().isEmpty());
        QCOMPARE(framer.droppedBytes(), qint64(100));
    }
}

// Runs the tests on a QCoreApplication, without a display. The moc include on the next line is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWifiProtocol)
#include "tst_wifiprotocol.moc"
