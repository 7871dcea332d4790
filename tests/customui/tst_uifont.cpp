// The UI font as the labels draw it in each language: every character of a bold label comes from
// a face that is bold by itself (not emboldened by the renderer), in the language's Han forms;
// a bold "i" keeps its dot and a bold "圖" keeps its counters at the sizes the bars and dialogs
// use on a 1920 x 1080 and a 1366 x 768 screen.
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>
#include <QtTest>

#include "fontcachereset.h"
#include "customui/scaledfont.h"
#include "customui/uifontfamilies.h"
#include "customui/uiscale.h"

namespace {

// The weight class that the face's own OS/2 table gives (400 regular, 700 bold), 0 without one.
int faceWeightClass(const QRawFont& font)
{
    const QByteArray os2 = font.fontTable("OS/2");
    if (os2.size() < 6)
        return 0;
    return qFromBigEndian<quint16>(os2.constData() + 4);
}

// The lightest of the darkest pixels per row that lies between darker rows above and below it,
// less the lighter of those: how clearly a gap parts a glyph's upper mark from its body
// (0 when the rows run together).
int gapContrast(const QImage& image)
{
    QVector<int> darkest;
    for (int y = 0; y < image.height(); ++y) {
        int row = 255;
        for (int x = 0; x < image.width(); ++x)
            row = qMin(row, qGray(image.pixel(x, y)));
        if (row < 255)
            darkest << row;
    }
    int best = 0;
    for (int g = 1; g + 1 < darkest.size(); ++g) {
        const int above = *std::min_element(darkest.begin(), darkest.begin() + g);
        const int below = *std::min_element(darkest.begin() + g + 1, darkest.end());
        best = qMax(best, darkest[g] - qMax(above, below));
    }
    return best;
}

// The share of dark pixels in the box of the ink.
double darkShare(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    int dark = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return ink.isEmpty() ? 1.0 : double(dark) / (ink.width() * ink.height());
}

QImage render(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 10 + metrics.ascent(), text);
    return image;
}

// The UI scales of the two screens: full HD, and 1366 x 768.
const QList<QPair<const char*, double>> kScales{{"1920x1080", computeUiScale(QSize(1920, 1080)).scale},
                                                {"1366x768", computeUiScale(QSize(1366, 768)).scale}};

// The design sizes of the bold labels, titles and buttons.
const QList<int> kBoldSizes{10, 12, 14, 20, 24};

} // namespace

class TestUiFont : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        installUiFontFamilies(QString());
        QVERIFY(resetFontCache());
    }

    void boldFacesAreReal_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hanFamily");
        const QString latin = QString::fromUtf8("Bildordner anzeigen Datei importieren Select All ");
        const QString sc = "Noto Sans CJK SC";
        QTest::newRow("zh_CN") << "2052" << latin + QString::fromUtf8("图片 全选") << sc;
        QTest::newRow("zh_TW") << "1028" << latin + QString::fromUtf8("圖片 全選") << "Noto Sans CJK TC";
        QTest::newRow("en") << "1033" << latin + QString::fromUtf8("简体中文 繁體中文 한국어") << sc;
        QTest::newRow("es") << "1034" << latin + QString::fromUtf8("Imágenes año") << sc;
        QTest::newRow("de") << "1031" << latin + QString::fromUtf8("Größe Schließen") << sc;
        QTest::newRow("ko") << "1042" << latin + QString::fromUtf8("사진 圖片") << "Noto Sans CJK KR";
        QTest::newRow("fr") << "1036" << latin + QString::fromUtf8("Sélectionner à côté") << sc;
        QTest::newRow("it") << "1040" << latin + QString::fromUtf8("Già più") << sc;
        QTest::newRow("nl") << "1043" << latin + QString::fromUtf8("Afbeelding één") << sc;
        QTest::newRow("tr") << "1055" << latin + QString::fromUtf8("Dosya İçe Aktar ığşçöü") << sc;
    }

    // Each character of a bold text has a glyph from a bold face of the UI families; Han comes
    // in the language's forms.
    void boldFacesAreReal()
    {
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(QString, hanFamily);
        installUiFontFamilies(id);
        QVERIFY(resetFontCache());
        g_scale = g_scaleX = g_scaleY = 1.0;
        const QStringList families = uiFontFamilies(id);
        for (int weight : {int(QFont::Bold), int(QFont::Black)}) {
            const QFont font = scaledFont(12, weight);
            QCOMPARE(font.family(), QString::fromUtf8("微软雅黑"));
            QVERIFY(QFontInfo(font).bold());
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QVERIFY(!runs.isEmpty());
            for (const QGlyphRun& run : runs) {
                const QRawFont face = run.rawFont();
                const QString family = face.familyName();
                const QString what = QString("%1 %2 (weight %3)").arg(family, face.styleName()).arg(weight);
                QVERIFY2(families.contains(family, Qt::CaseInsensitive), qPrintable(what + " is no UI family"));
                QVERIFY2(faceWeightClass(face) >= 700, qPrintable(QString("%1 has weight class %2, drawn emboldened")
                                                                      .arg(what)
                                                                      .arg(faceWeightClass(face))));
                QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(what + " lacks a character"));
                if (family.startsWith("Noto Sans CJK", Qt::CaseInsensitive))
                    QCOMPARE(family, hanFamily);
            }
        }
    }

    void boldMarksStayApart_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("size");
        for (const auto& screen : kScales)
            for (int size : kBoldSizes)
                QTest::newRow(qPrintable(QString("%1 size %2").arg(screen.first).arg(size))) << screen.second << size;
    }

    // At every bold size on both screens the dot of "i" stands apart from its stem, and "圖"
    // keeps light counters instead of filling up into a block.
    void boldMarksStayApart()
    {
        QFETCH(double, scale);
        QFETCH(int, size);
        installUiFontFamilies("1028");
        QVERIFY(resetFontCache());
        g_scale = g_scaleX = g_scaleY = scale;
        const QFont font = scaledFont(size, QFont::Bold);
        const QImage i = render(font, "i");
        QVERIFY2(gapContrast(i) >= 20, qPrintable(QString("\"i\" at %1 pt: dot and stem run together (contrast %2)")
                                                      .arg(font.pointSize())
                                                      .arg(gapContrast(i))));
        const QImage han = render(font, QString::fromUtf8("圖"));
        QVERIFY2(darkShare(han) < 0.85, qPrintable(QString("\"圖\" at %1 pt is %2 dark")
                                                       .arg(font.pointSize())
                                                       .arg(darkShare(han))));
    }
};

QTEST_MAIN(TestUiFont)
#include "tst_uifont.moc"
