// The OCR engine's string and error layer: BSTR allocation, the per-thread error slot, the
// engine string holder and the conversion of Qt strings; the engine library's failure texts
// and engine strings through its UTF-8 codec.
#include <QtTest>

#include <cstring>
#include <thread>

#include "ocr/include/cabbyyexception.h"
#include "ocr/include/cenginestring.h"
#include "platform/oleauto.h"

#include "engineerror.h"
#include "utf8.h"

// Checks the text types that pass between the program and the OCR engine: length-prefixed UTF-16
// strings, the holder that owns them, the error description kept for a thread, and the engine
// library's UTF-8 conversions. A failure text goes from frengine::fail into the calling thread's
// slot and comes out through GetErrorInfo, which empties the slot. The error slot test needs that
// slot empty when it starts, so a test placed before it must take back what it sets. Raw strings
// are freed by the tests; those in a CEngineString are left to it.
class TestEngineStrings : public QObject
{
    Q_OBJECT
private slots:
    void bstrKeepsLengthAndTerminator()
    {
        BSTR text = SysAllocString(u"Grün/ab");
        QVERIFY(text);
        // Lengths count UTF-16 units without the terminator: seven here, so the byte count stored
        // in the four bytes before the text is 14.
        QCOMPARE(SysStringLen(text), 7u);
        QCOMPARE(text[7], u'\0');
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, reinterpret_cast<char*>(text) - 4, 4);
        QCOMPARE(bytes, 14u);
        SysFreeString(text);

        // A null source with a length gives zeroed text: units 0 to 2 plus the terminator at index
        // 3.
        BSTR zeroed = SysAllocStringLen(nullptr, 3);
        QCOMPARE(SysStringLen(zeroed), 3u);
        QCOMPARE(zeroed[0], u'\0');
        QCOMPARE(zeroed[3], u'\0');
        SysFreeString(zeroed);

        QVERIFY(!SysAllocString(nullptr));
        QCOMPARE(SysStringLen(nullptr), 0u);
        SysFreeString(nullptr);
    }

    void errorSlotIsHandedOverOncePerThread()
    {
        // A non-null start value shows that GetErrorInfo writes null itself when the slot is
        // empty.
        IErrorInfo* info = reinterpret_cast<IErrorInfo*>(0x1);
        QCOMPARE(GetErrorInfo(0, &info), S_FALSE);
        QVERIFY(!info);

        QCOMPARE(SetErrorDescription(u"first"), S_OK);
        // The later description replaces the first; they do not queue up.
        QCOMPARE(SetErrorDescription(u"disk full"), S_OK);
        // Another thread has a slot of its own.
        bool otherSawNone = false;
        // Joining at once makes the captured flag safe to read below, and the text set last in the
        // thread must not reach this thread's slot.
        std::thread([&] {
            IErrorInfo* other = nullptr;
            otherSawNone = GetErrorInfo(0, &other) == S_FALSE && !other;
            SetErrorDescription(u"left behind at thread end");
        }).join();
        QVERIFY(otherSawNone);

        QCOMPARE(GetErrorInfo(0, &info), S_OK);
        QVERIFY(info);
        BSTR description = nullptr;
        QCOMPARE(info->GetDescription(&description), S_OK);
        QCOMPARE(QString::fromUtf16(description), QString("disk full"));
        SysFreeString(description);
        info->Release();
        // Handed over and cleared.
        QCOMPARE(GetErrorInfo(0, &info), S_FALSE);
        QVERIFY(!info);
        // The first argument must be 0; another value is refused.
        QCOMPARE(GetErrorInfo(1, &info), E_INVALIDARG);
    }

    void engineStringCopiesAndAssigns()
    {
        // A default holder owns an empty string, not null; the comparison with a null holder below
        // tells the two apart.
        CEngineString empty;
        QVERIFY(empty.raw());
        QCOMPARE(empty.length(), 0);

        CEngineString text(u"page");
        CEngineString copy(text);
        // The copy has a buffer of its own, so the two holders do not free the same one.
        QVERIFY(copy.raw() != text.raw());
        QVERIFY(copy == text);
        QCOMPARE(copy.toQString(), QString("page"));

        copy = copy;   // self-assignment keeps the text
        QCOMPARE(copy.toQString(), QString("page"));
        // The source is the holder's own buffer, so it has to be copied before the old text is
        // freed.
        copy = copy.raw();
        QCOMPARE(copy.toQString(), QString("page"));

        copy += u"s one";
        QCOMPARE(copy.toQString(), QString("pages one"));
        QVERIFY(copy != text);
        QCOMPARE(copy[4], u's');

        CEngineString joined(u"ab", u"cd");
        QCOMPARE(joined.toQString(), QString("abcd"));
        QCOMPARE(SysStringLen(joined), 4u);

        CEngineString narrow("narrow text");
        QCOMPARE(narrow.toQString(), QString("narrow text"));
        QCOMPARE(SysStringLen(narrow), 11u);

        // out() leaves the holder null for a callee to fill; what is written there then belongs to
        // the holder.
        BSTR* out = copy.out();
        QVERIFY(!*out);
        *out = SysAllocString(u"from the engine");
        QCOMPARE(copy.toQString(), QString("from the engine"));

        // The cast picks the wide-text constructor for a null pointer.
        CEngineString none(static_cast<const OLECHAR*>(nullptr));
        CEngineString otherNone(static_cast<const OLECHAR*>(nullptr));
        QVERIFY(none == otherNone);
        QVERIFY(none != empty);
        none.release();
        QVERIFY(!none.raw());
    }

    void toEngineStringKeepsLinuxPaths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("path") << "/home/user/Pictures/2026-12-15 10.00.01.jpg";
        QTest::newRow("no slash") << "English,ChinesePRC";
        QTest::newRow("empty") << "";
        QTest::newRow("wide") << QString::fromUtf8("/tmp/文档/页.png");
    }
    void toEngineStringKeepsLinuxPaths()
    {
        QFETCH(QString, text);
        // An empty Qt string must become an allocated string of length 0, not null.
        CEngineString converted;
        *converted.out() = toEngineString(text);
        QVERIFY(converted.raw());
        QCOMPARE(int(SysStringLen(converted)), text.size());
        QCOMPARE(converted.toQString(), text);
    }

    // The engine library's failure text reaches the caller in whole characters: bytes that form
    // no valid UTF-8 character are left out, the rest kept as it was.
    void engineFailureText_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << QByteArray("Cannot write /tmp/a.txt: disk full") << "Cannot write /tmp/a.txt: disk full";
        QTest::newRow("CJK and beyond") << QByteArray("文档 \xf0\x9f\x98\x80") << QString::fromUtf8("文档 \xf0\x9f\x98\x80");
        // Only the lead byte is dropped: "(" cannot continue it and stays as a character.
        QTest::newRow("lead byte before a plain one") << QByteArray("a\xc3(b") << "a(b";
        // The literal is split because the hex escape would otherwise take in the "b".
        QTest::newRow("stray continuation byte") << QByteArray("a\x80" "b") << "ab";
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf" "etc") << "etc";
        // These three bytes would encode U+D800, half of a surrogate pair.
        QTest::newRow("encoded surrogate") << QByteArray("x\xed\xa0\x80y") << "xy";
        QTest::newRow("beyond U+10FFFF") << QByteArray("x\xf4\x90\x80\x80y") << "xy";
        QTest::newRow("cut at the end") << QByteArray("page \xe6\x96") << "page ";
    }
    void engineFailureText()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, description);
        // fail returns the code it was given, so a caller can return it directly, and stores the
        // text for GetErrorInfo.
        QCOMPARE(frengine::fail(utf8.toStdString(), E_INVALIDARG), E_INVALIDARG);
        IErrorInfo* info = nullptr;
        QCOMPARE(GetErrorInfo(0, &info), S_OK);
        QVERIFY(info);
        BSTR text = nullptr;
        QCOMPARE(info->GetDescription(&text), S_OK);
        QCOMPARE(QString::fromUtf16(text), description);
        SysFreeString(text);
        info->Release();
    }

    // Engine strings (paths, language names) reach the library in UTF-8, surrogate pairs whole.
    void engineStringsInUtf8()
    {
        const QString text = QString::fromUtf8("/tmp/文档/\xf0\x9f\x98\x80 page.png");
        QCOMPARE(QString::fromStdString(frengine::toUtf8(reinterpret_cast<const char16_t*>(text.utf16()))), text);
        QCOMPARE(frengine::toUtf8(nullptr), std::string());
    }

    void exceptionCarriesItsMessage()
    {
        try {
            throw CAbbyyException(QString("Unknown error"));
        } catch (const CAbbyyException& error) {
            QCOMPARE(error.message(), QString("Unknown error"));
        }
    }
};

QTEST_GUILESS_MAIN(TestEngineStrings)
#include "tst_enginestrings.moc"
