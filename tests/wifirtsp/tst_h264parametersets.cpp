// The picture size read from an H.264 stream's sequence parameter set, checked against real
// parameter sets of the x264 encoder in every picture layout it writes, in the forms a session
// description or a file hands them over, and against damaged ones.

#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include "ffmpeg/wifirtsp/h264parametersets.h"

namespace {

// The encoder's global header (parameter sets behind start codes), empty when it does not open.
QByteArray encoderHeader(QSize size, AVPixelFormat format, const QByteArray& params)
{
    // Options, picture layout and flags must all be set before avcodec_open2, which is where the
    // encoder builds its parameter sets; no frame is ever sent to it.
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return QByteArray();
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = size.width();
    context->height = size.height();
    context->pix_fmt = format;
    context->time_base = AVRational{1, 25};
    // Without this flag the encoder would put its parameter sets in front of key frames and leave
    // extradata empty.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(context->priv_data, "preset", "ultrafast", 0);
    if (!params.isEmpty())
        av_opt_set(context->priv_data, "x264-params", params.constData(), 0);
    QByteArray header;
    // QByteArray copies the bytes, which it must, since freeing the context also frees extradata.
    if (avcodec_open2(context, codec, nullptr) == 0)
        header = QByteArray(reinterpret_cast<const char*>(context->extradata), context->extradata_size);
    avcodec_free_context(&context);
    return header;
}

// The NAL units behind the start codes, without them.
QList<QByteArray> units(const QByteArray& annexB)
{
    QList<QByteArray> found;
    // The explicit length 3 keeps the zero bytes, which would otherwise end the literal at once. A
    // four-byte start code is found too, at its second zero.
    int at = annexB.indexOf(QByteArray("\0\0\1", 3));
    while (at >= 0) {
        const int start = at + 3;
        int next = annexB.indexOf(QByteArray("\0\0\1", 3), start);
        int end = next < 0 ? annexB.size() : next;
        // The spare zero of a following four-byte start code still hangs on this unit: in 67 .. 00
        // 00 00 01 68 the match begins one byte late. A NAL unit does not end in a zero byte
        // itself, so cutting them all loses nothing. Two adjoining start codes leave an empty unit
        // in the list.
        while (end > start && annexB.at(end - 1) == 0)
            --end;
        found << annexB.mid(start, end - start);
        at = next;
    }
    return found;
}

QSize sizeOf(const QByteArray& bytes)
{
    return H264ParameterSets::pictureSize(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
}

// For a bare unit: no start code in front, the first byte is the NAL header.
QSize sizeOfNal(const QByteArray& nal)
{
    return H264ParameterSets::pictureSizeOfNal(reinterpret_cast<const uint8_t*>(nal.constData()), nal.size());
}

// Bits written most significant first, with exp-Golomb codes.
class BitWriter
{
public:
    void bits(quint64 value, int count)
    {
        // A count of 0 appends nothing, which ue(0) relies on.
        for (int i = count - 1; i >= 0; --i)
            m_bits.append((value >> i) & 1 ? '1' : '0');
    }
    void ue(quint32 value)
    {
        // Widened first, so that the largest 32-bit value does not wrap to 0 when 1 is added.
        const quint64 code = quint64(value) + 1;
        int length = 0;
        while ((code >> length) > 1)
            ++length;
        // As many zeros as there are bits after the leading one, then the code itself. For 39 the
        // code is 40, or 101000, and length is 5, giving 00000 101000; for 0 it is the single bit
        // 1.
        bits(0, length);
        bits(code, length + 1);
    }
    // With the stop bit, and 00 00 03 wherever two zero bytes would be followed by one of 0-3.
    QByteArray nal()
    {
        // Works on a copy of the bits, so the writer is unchanged and the call can be repeated.
        QString all = m_bits + '1';
        while (all.size() % 8)
            all += '0';
        QByteArray out;
        int zeros = 0;
        for (int i = 0; i < all.size(); i += 8) {
            const char byte = char(all.mid(i, 8).toUInt(nullptr, 2));
            // The cast matters where char is signed: 0x80 and above would be negative and count as
            // at most 3.
            if (zeros >= 2 && quint8(byte) <= 3) {
                out += char(3);
                zeros = 0;
            }
            out += byte;
            // The byte after an inserted 03 starts a new run, so four zero bytes become 00 00 03
            // 00 00.
            zeros = byte == 0 ? zeros + 1 : 0;
        }
        return out;
    }

private:
    QString m_bits;
};

// A baseline sequence parameter set of whole frames; crop is left, right, top, bottom.
QByteArray baselineSps(quint32 widthMbsLess1, quint32 heightMbsLess1, QVector<quint32> crop = {},
                       quint32 orderType = 2)
{
    BitWriter out;
    out.bits(0x67, 8);
    out.bits(66, 8);   // profile
    out.bits(0, 8);    // constraints
    out.bits(40, 8);   // level
    out.ue(0);         // id
    out.ue(0);         // frame number bits, less 4
    // Type 2 has no fields of its own. Types 0 and 1 would need more written here, or the reader
    // would take the following fields for theirs.
    out.ue(orderType);
    out.ue(1);         // reference frames
    out.bits(0, 1);    // gaps
    // Sizes are in blocks of 16 pixels, less one: 39 and 22 stand for 640x368.
    out.ue(widthMbsLess1);
    out.ue(heightMbsLess1);
    // With 0 here another flag would have to follow, and the height would count pairs of block
    // rows.
    out.bits(1, 1);    // frames only
    out.bits(1, 1);    // direct 8x8
    out.bits(crop.isEmpty() ? 0 : 1, 1);
    // Each side counts units of two pixels in 4:2:0 whole frames, so a bottom of 4 takes 8 rows
    // and turns 368 into 360. A crop that is not empty must hold all four sides.
    for (quint32 side : crop)
        out.ue(side);
    out.bits(0, 1);    // no VUI
    return out.nal();
}

QByteArray spsOf(const QByteArray& header)
{
    for (const QByteArray& unit : units(header)) {
        // The low five bits are the unit's type, 7 for a sequence parameter set; the bits above
        // them say how important the unit is and may vary.
        if (!unit.isEmpty() && (unit.at(0) & 0x1f) == 7)
            return unit;
    }
    return QByteArray();
}

} // namespace

// Qt Test runs each _data slot first and then the slot of the same name once per row. The encoder
// supplies sound sets; BitWriter supplies those no encoder would write.
class TestH264ParameterSets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { av_log_set_level(AV_LOG_ERROR); }
    void encoderSizes_data();
    void encoderSizes();
    void forms_data();
    void forms();
    void cutShort();
    void handWritten_data();
    void handWritten();
};

void TestH264ParameterSets::encoderSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("params");
    // Held as int because a row's values must have exactly the type of their column; the enum
    // itself would not match.
    const int yuv420 = AV_PIX_FMT_YUV420P;
    QTest::newRow("640x360, cropped rows") << QSize(640, 360) << yuv420 << QByteArray();
    QTest::newRow("1920x1080") << QSize(1920, 1080) << yuv420 << QByteArray();
    QTest::newRow("2592x1944") << QSize(2592, 1944) << yuv420 << QByteArray();
    QTest::newRow("3264x2448") << QSize(3264, 2448) << yuv420 << QByteArray();
    QTest::newRow("176x144, whole blocks") << QSize(176, 144) << yuv420 << QByteArray();
    // Coded as 656x496, so 14 pixels, or 7 crop units, come off each direction.
    QTest::newRow("642x482, cropped both ways") << QSize(642, 482) << yuv420 << QByteArray();
    QTest::newRow("baseline profile") << QSize(1280, 720) << yuv420 << QByteArray("profile=baseline");
    QTest::newRow("high profile, scaling lists") << QSize(1920, 1080) << yuv420 << QByteArray("cqm=jvt");
    QTest::newRow("picture order type 0, b-frames") << QSize(800, 600) << yuv420 << QByteArray("bframes=2");
    // Chroma has full height here, so the 8 surplus rows of 1088 are 8 crop units, where 4:2:0 has
    // 4.
    QTest::newRow("4:2:2, crop unit of one row") << QSize(1920, 1080) << int(AV_PIX_FMT_YUV422P) << QByteArray();
    QTest::newRow("4:4:4") << QSize(1366, 766) << int(AV_PIX_FMT_YUV444P) << QByteArray();
    // 4:4:4 has twelve scaling list flags instead of eight, all ahead of the size; miscounting
    // them shifts every later field.
    QTest::newRow("4:4:4 with scaling lists") << QSize(1366, 766) << int(AV_PIX_FMT_YUV444P)
                                              << QByteArray("cqm=jvt");
    QTest::newRow("grey, no chroma") << QSize(1000, 750) << int(AV_PIX_FMT_GRAY8) << QByteArray();
    // The height counts units of 32 rows, 34 for 1088, and a crop unit is four rows, so the crop
    // is 2.
    QTest::newRow("interlaced, field pairs") << QSize(1920, 1080) << yuv420 << QByteArray("interlaced=1");
    QTest::newRow("10 bits") << QSize(1280, 720) << int(AV_PIX_FMT_YUV420P10LE) << QByteArray();
}

void TestH264ParameterSets::encoderSizes()
{
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(QByteArray, params);
    const QByteArray header = encoderHeader(size, AVPixelFormat(format), params);
    // Just the 10-bit row may be skipped; for the others an encoder that does not open is a
    // failure.
    if (header.isEmpty() && format == AV_PIX_FMT_YUV420P10LE)
        QSKIP("this x264 writes 8-bit streams only");
    QVERIFY2(!header.isEmpty(), "the encoder did not open");
    QCOMPARE(sizeOf(header), size);
    QCOMPARE(sizeOfNal(spsOf(header)), size);
}

void TestH264ParameterSets::forms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");
    const QSize size(1280, 720);
    const QByteArray header = encoderHeader(size, AV_PIX_FMT_YUV420P, QByteArray());
    const QByteArray sps = spsOf(header);
    QByteArray pps;
    for (const QByteArray& unit : units(header)) {
        if ((unit.at(0) & 0x1f) == 8)
            pps = unit;
    }
    const QByteArray three("\0\0\1", 3);
    const QByteArray four("\0\0\0\1", 4);
    QTest::newRow("encoder header") << header << size;
    QTest::newRow("three-byte start codes") << three + sps + three + pps << size;
    QTest::newRow("picture set first") << four + pps + four + sps << size;
    QTest::newRow("other units and zero bytes first") << QByteArray(5, '\0') + three + QByteArray("\x09\xf0", 2) + four + sps
                                                      << size;
    // Version 1, then profile, constraints and level copied from the set, then ff for four-byte
    // unit lengths and e1 for one sequence set. Each set follows a 16-bit length, high byte first.
    QByteArray avcC = QByteArray::fromHex("01") + sps.mid(1, 3) + QByteArray::fromHex("ffe1");
    avcC += char(sps.size() >> 8);
    avcC += char(sps.size() & 0xff);
    avcC += sps + QByteArray::fromHex("01");
    avcC += char(pps.size() >> 8);
    avcC += char(pps.size() & 0xff);
    avcC += pps;
    QTest::newRow("avcC record") << avcC << size;
    // The length is at bytes 6 and 7 and the set begins at 8. Cutting the record right after the
    // set leaves the promised extra byte outside the buffer.
    QByteArray avcCLong = avcC;
    avcCLong[7] = char(sps.size() + 1); // says one byte more than the record holds, were it last
    QTest::newRow("avcC, unit longer than the record") << avcCLong.left(8 + sps.size()) << QSize();
    QTest::newRow("no parameter set") << three + pps << QSize();
    QTest::newRow("empty") << QByteArray() << QSize();
    // A bare set is for pictureSizeOfNal; pictureSize is expected to refuse it.
    QTest::newRow("no start code") << sps << QSize();
}

void TestH264ParameterSets::forms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    // "No size" has to be QSize(), which is -1x-1; an answer of 0x0 would fail.
    QCOMPARE(sizeOf(bytes), expected);
}

void TestH264ParameterSets::cutShort()
{
    // A set cut anywhere gives no size or the right one (the fields after the size may be gone),
    // and never one read from beyond its end.
    for (const QSize size : {QSize(640, 360), QSize(1366, 766)}) {
        // The scaling lists stand before the size, so more of the cuts fall ahead of it.
        const QByteArray sps = spsOf(encoderHeader(size, AV_PIX_FMT_YUV444P, "cqm=jvt"));
        QVERIFY(!sps.isEmpty());
        bool someRefused = false;
        for (int length = 0; length < sps.size(); ++length) {
            const QByteArray cut(sps.constData(), length); // a copy of its own, so ASan sees the end
            const QSize found = sizeOfNal(cut);
            QVERIFY2(!found.isValid() || found == size, qPrintable(QString("cut at %1").arg(length)));
            someRefused = someRefused || !found.isValid();
        }
        // Keeps the loop from passing when every cut, even the empty one, yields the full size.
        QVERIFY(someRefused);
    }
}

// Sets written bit by bit: the damaged ones give no size, the sound ones at the edges theirs.
void TestH264ParameterSets::handWritten_data()
{
    QTest::addColumn<QByteArray>("nal");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("written by hand, sound") << baselineSps(39, 22, {0, 0, 0, 4}) << QSize(640, 360);
    QTest::newRow("not a parameter set") << QByteArray::fromHex("68ce3c80") << QSize();
    // 67 becomes e7, still type 7, so the top bit is the sole reason to refuse it.
    QByteArray forbidden = baselineSps(39, 22);
    forbidden[0] = char(forbidden.at(0) | 0x80);
    QTest::newRow("forbidden bit") << forbidden << QSize();
    QTest::newRow("too short") << QByteArray::fromHex("6742") << QSize();
    // After the level come 32 zero bits and a one, which announce a 33-bit code.
    QTest::newRow("code longer than 32 bits") << QByteArray::fromHex("6742002800000000ff") << QSize();
    // No one bit ever ends the run, so counting zeros has to stop at the data's end or sooner.
    QTest::newRow("all zeros") << QByteArray::fromHex("67420028") + QByteArray(64, '\0') << QSize();
    QTest::newRow("unknown order type") << baselineSps(39, 22, {}, 3) << QSize();
    // 1048577 blocks would be 16777232 pixels wide.
    QTest::newRow("width beyond any picture") << baselineSps(1u << 20, 22) << QSize();
    QTest::newRow("height beyond any picture") << baselineSps(39, 5000) << QSize();
    // 184 units are all 368 rows; 183 in the next row leave one unit, two pixel rows.
    QTest::newRow("cropped away") << baselineSps(39, 22, {0, 0, 0, 184}) << QSize();
    QTest::newRow("cropped to one row") << baselineSps(39, 22, {0, 0, 0, 183}) << QSize(640, 2);
}

void TestH264ParameterSets::handWritten()
{
    QFETCH(QByteArray, nal);
    QFETCH(QSize, expected);
    QCOMPARE(sizeOfNal(nal), expected);
    // The same unit behind a start code must give the same answer, refusals included.
    QCOMPARE(sizeOf(QByteArray("\0\0\1", 3) + nal), expected);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestH264ParameterSets)
#include "tst_h264parametersets.moc"
