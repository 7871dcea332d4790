#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "service/iconfigureservice.h"
#include "service/lograte.h"
#include "service/settingsfile.h"
#include "specialfiles.h"

namespace {

// The messages logged while a MessageLog exists, from any thread.
QStringList& loggedLines()
{
    static QStringList lines;
    return lines;
}
QMutex& loggedMutex()
{
    static QMutex mutex;
    return mutex;
}
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locker(&loggedMutex());
    loggedLines() << message;
}
struct MessageLog
{
    MessageLog()
    {
        LogRate::reset();
        loggedLines().clear();
        previous = qInstallMessageHandler(collectMessage);
    }
    ~MessageLog() { qInstallMessageHandler(previous); }
    QString text() const
    {
        QMutexLocker locker(&loggedMutex());
        return loggedLines().join('\n');
    }
    QtMessageHandler previous = nullptr;
};

} // namespace

// The settings service against a real INI file in the test's private data folder.
class TestConfigureService : public QObject
{
    Q_OBJECT

private:
    QString dataDir() const { return QStandardPaths::writableLocation(QStandardPaths::DataLocation); }
    QString iniPath() const { return dataDir() + "/ini/application.ini"; }
    void wipe() { QDir(dataDir()).removeRecursively(); }

private slots:
    void init() { wipe(); }

    void firstStartDefaults()
    {
        IConfigureService::instance()->readConfigure();
        QCOMPARE(g_photoFormat, QString("jpeg"));
        QCOMPARE(g_videoFormat, QString("mp4"));
        QCOMPARE(g_pencilColor, QColor("#ff0000"));
        QCOMPARE(g_pencilThickness, 5);
        QCOMPARE(g_pencilTransparent, 200);
        QCOMPARE(g_eraseSize, 100);
        QCOMPARE(g_cameraResolution, QSize(1920, 1080));
        QCOMPARE(g_cameraExposure, -1);
        QCOMPARE(g_cameraFocus, -1);
        QVERIFY(g_fileDialogPath.isEmpty());
        QVERIFY(g_ocrDocumentPath.isEmpty());
        QVERIFY(g_freeCaptureRect.isNull());
        QCOMPARE(g_ocrLanguages, QStringList{"English"});
        QCOMPARE(g_photoSound, false);
        QCOMPARE(g_photoPath, dataDir() + "/photo/");
        QCOMPARE(g_videoPath, dataDir() + "/video/");
        QVERIFY(QDir(g_photoPath).exists());
        QVERIFY(QDir(g_videoPath).exists());
        QCOMPARE(g_softwareVersion, QString("V2.0.30313_2021.08.16"));
        QCOMPARE(g_logoFile, QString("cur_use_logo.png"));
        QCOMPARE(g_rtspUrl, QString(kDefaultRtspUrl));
    }

    void writeConfigureWritesEveryKey()
    {
        IConfigureService::instance()->readConfigure();
        g_languageId = "1033";
        g_freeCaptureRect = QRect(10, 20, 300, 200);
        IConfigureService::instance()->writeConfigure();

        QSettings s(iniPath(), QSettings::IniFormat);
        const QStringList expected{
            "lang/langid", "path/photo", "path/video", "format/photo", "format/video", "pencil/color",
            "pencil/thickness", "pencil/transparent", "erase/size", "cameraresolution/width",
            "cameraresolution/height", "other/filedialog", "other/freecapture_x", "other/freecapture_y",
            "other/freecapture_w", "other/freecapture_h", "other/exposure", "other/focus", "OCR/lang",
            "photo/sound"};
        QStringList keys = s.allKeys();
        keys.sort();
        QStringList sortedExpected = expected;
        sortedExpected.sort();
        QCOMPARE(keys, sortedExpected);
        QCOMPARE(s.value("pencil/color").toString(), QString("#ff0000"));
        QCOMPARE(s.value("other/freecapture_w").toInt(), 300);
        QCOMPARE(s.value("other/freecapture_h").toInt(), 200);
        QCOMPARE(s.value("path/photo").toString(), dataDir() + "/photo/");

        // The stream address is a setting the program never writes back.
        QVERIFY(!s.contains(kRtspUrlKey));

        // Read back: the same values come out.
        g_freeCaptureRect = QRect();
        IConfigureService::instance()->readConfigure();
        QCOMPARE(g_freeCaptureRect, QRect(10, 20, 300, 200));
    }

    void setterWritesItsKeyAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thickness") << "pencil/thickness" << "9";
        QTest::newRow("transparent") << "pencil/transparent" << "77";
        QTest::newRow("erase") << "erase/size" << "42";
        QTest::newRow("exposure") << "other/exposure" << "-5";
        QTest::newRow("focus") << "other/focus" << "130";
        QTest::newRow("video format") << "format/video" << "mkv";
    }

    void setterWritesItsKeyAtOnce()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        IConfigureService* s = IConfigureService::instance();
        if (key == "pencil/thickness") s->setPencilThickness(9);
        else if (key == "pencil/transparent") s->setPencilTransparent(77);
        else if (key == "erase/size") s->setEraseSize(42);
        else if (key == "other/exposure") s->setCameraExposure(-5);
        else if (key == "other/focus") s->setCameraFocus(130);
        else if (key == "format/video") s->setVideoFormat("mkv");
        QSettings file(iniPath(), QSettings::IniFormat);
        QCOMPARE(file.value(key).toString(), expected);
    }

    void cameraResolutionWritesBothKeys()
    {
        IConfigureService::instance()->setCameraResolution(QSize(3264, 2448));
        QSettings file(iniPath(), QSettings::IniFormat);
        QCOMPARE(file.value("cameraresolution/width").toInt(), 3264);
        QCOMPARE(file.value("cameraresolution/height").toInt(), 2448);
    }

    void colourFromSetterAndFromCloseReadBackEqual()
    {
        const QColor colour(18, 52, 86);
        IConfigureService::instance()->setPencilColor(colour);
        IConfigureService::instance()->readConfigure();
        const QColor fromSetter = g_pencilColor;

        IConfigureService::instance()->writeConfigure();
        IConfigureService::instance()->readConfigure();
        QCOMPARE(fromSetter, colour);
        QCOMPARE(g_pencilColor, colour);
    }

    void deletedPhotoFolderStaysAndIsNotMade()
    {
        const QString gone = dataDir() + "/gone-photos";
        {
            QSettings s(settingsFilePath(), QSettings::IniFormat);
            s.setValue("path/photo", gone);
        }
        IConfigureService::instance()->readConfigure();
        QCOMPARE(g_photoPath, gone);
        QVERIFY(!QDir(gone).exists());
        QSettings s(iniPath(), QSettings::IniFormat);
        QCOMPARE(s.value("path/photo").toString(), gone);
    }

    void photoFormatIsChecked_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("png") << "png" << "png";
        QTest::newRow("tiff") << "tiff" << "tiff";
        QTest::newRow("bmp") << "bmp" << "bmp";
        QTest::newRow("upper case") << "PNG" << "png";
        QTest::newRow("path in suffix") << "png/../../x" << "jpeg";
        QTest::newRow("unknown") << "exe" << "jpeg";
        QTest::newRow("empty") << "" << "jpeg";
    }

    void photoFormatIsChecked()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        {
            QSettings s(settingsFilePath(), QSettings::IniFormat);
            s.setValue("format/photo", stored);
        }
        IConfigureService::instance()->readConfigure();
        QCOMPARE(g_photoFormat, expected);
        IConfigureService::instance()->setPhotoFormat(stored);
        QCOMPARE(g_photoFormat, expected);
    }

    void languageIdOnlyDigits_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << "2052" << "2052";
        QTest::newRow("letters") << "en" << "1033";
        QTest::newRow("path") << "../../etc/x" << "1033";
        QTest::newRow("empty") << "" << "1033";
    }

    void languageIdOnlyDigits()
    {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        IConfigureService::instance()->setLanguageId(id);
        QCOMPARE(g_languageId, expected);
        QSettings s(iniPath(), QSettings::IniFormat);
        QCOMPARE(s.value("lang/langid").toString(), expected);
    }

    void valueOfMissingKeyIsNull()
    {
        QCOMPARE(IConfigureService::instance()->value("no/such").toString(), QString("null"));
    }

    // A FIFO, socket or folder where the settings file belongs is no settings file: the start
    // goes on at once with the defaults and says so; nothing is written to it (the close and the
    // setters report the failure), and it stays as it was.
    void settingsPathHoldsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("socket") << "socket";
        QTest::newRow("folder") << "folder";
    }
    void settingsPathHoldsNoFile()
    {
        QFETCH(QString, kind);
        IConfigureService* service = IConfigureService::instance();
        QDir().mkpath(dataDir() + "/ini");
        QVERIFY(SpecialFiles::make(kind, iniPath()));
        g_pencilThickness = 9;
        g_photoSound = true;
        g_rtspUrl = "rtsp://127.0.0.1:1/none";

        MessageLog log;
        // Well within: reading the settings takes milliseconds.
        constexpr int kLimitMs = 10000;
        QVERIFY2(SpecialFiles::returnsWithin(kLimitMs, [service] { service->readConfigure(); }, iniPath()),
                 "reading the settings waited on the path");
        QCOMPARE(g_pencilThickness, 5);
        QCOMPARE(g_photoSound, false);
        QCOMPARE(g_rtspUrl, QString(kDefaultRtspUrl));
        QVERIFY2(log.text().contains("settings file is no regular file, defaults used, nothing written: " + iniPath()),
                 qPrintable(log.text()));

        bool written = true;
        QVERIFY(SpecialFiles::returnsWithin(kLimitMs, [&] { written = service->setValue("pencil/thickness", 3); },
                                            iniPath()));
        QVERIFY(!written);
        QVERIFY(SpecialFiles::returnsWithin(kLimitMs, [service] { service->writeConfigure(); }, iniPath()));
        QVERIFY2(log.text().contains("settings file could not be written: " + iniPath()), qPrintable(log.text()));
        QCOMPARE(SpecialFiles::kindAt(iniPath()), kind);
        if (kind == "folder")
            QVERIFY(QDir(iniPath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(QDir(dataDir() + "/ini").entryList(QDir::Files | QDir::Hidden).isEmpty());

        // Once a file is there again, it is read and written as always.
        if (kind == "folder")
            QVERIFY(QDir(iniPath()).removeRecursively());
        else
            QVERIFY(QFile::remove(iniPath()));
        QVERIFY(service->setValue("pencil/thickness", 3));
        service->readConfigure();
        QCOMPARE(g_pencilThickness, 3);
    }

    void failedWriteIsReported()
    {
        // A folder in place of the file: nothing can be written there.
        QDir().mkpath(iniPath());
        QVERIFY(!IConfigureService::instance()->setValue("pencil/thickness", 3));
        QDir(iniPath()).removeRecursively();
        QVERIFY(IConfigureService::instance()->setValue("pencil/thickness", 3));
    }

    // The stored values that become a file suffix or the folder of a file name, as an edited or
    // damaged settings file may hold them.
    void videoFormatIsChecked_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mp4") << "mp4" << "mp4";
        QTest::newRow("mov") << "mov" << "mov";
        QTest::newRow("upper case") << "AVI" << "avi";
        QTest::newRow("path in suffix") << "mp4/../../../x" << "mp4";
        QTest::newRow("unknown") << "exe" << "mp4";
        QTest::newRow("empty") << "" << "mp4";
    }

    void videoFormatIsChecked()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        {
            QSettings s(settingsFilePath(), QSettings::IniFormat);
            s.setValue("format/video", stored);
        }
        IConfigureService::instance()->readConfigure();
        QCOMPARE(g_videoFormat, expected);
    }

    void storedFolderNamesFilesInsideIt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("with separator") << "/srv/photos/" << true;
        QTest::newRow("without separator") << "/srv/photos" << true;
        QTest::newRow("NUL cuts the name short") << QString("/srv/photos/\\0/../../..") << false;
        QTest::newRow("line break") << QString("/srv/pho\\ntos/") << false;
        QTest::newRow("half of a character") << QString("/srv/photos\\xd83d/") << false;
        QTest::newRow("empty") << "" << false;
    }

    void storedFolderNamesFilesInsideIt()
    {
        QFETCH(QString, stored);
        QFETCH(bool, kept);
        {
            // Written as bytes: an INI escape such as \\0 reads back as the control character.
            QDir().mkpath(dataDir() + "/ini");
            QFile file(iniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(("[path]\nphoto=\"" + stored + "\"\nvideo=\"" + stored + "\"\n").toUtf8());
        }
        IConfigureService::instance()->readConfigure();
        for (const QString& folder : {g_photoPath, g_videoPath}) {
            QVERIFY(!folder.isEmpty());
            for (const QChar c : folder)
                QVERIFY(c.unicode() >= 0x20);
            if (kept)
                QCOMPARE(folder, stored);
            const QString name = fileInFolder(folder, "20261215101010.mp4");
            QCOMPARE(QFileInfo(name).fileName(), QString("20261215101010.mp4"));
            QCOMPARE(QDir::cleanPath(QFileInfo(name).path()), QDir::cleanPath(folder));
        }
        if (!kept) {
            QCOMPARE(g_photoPath, dataDir() + "/photo/");
            QCOMPARE(g_videoPath, dataDir() + "/video/");
        }
    }

    void languageFileIsInsideLang_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file");
        QTest::newRow("id") << "2052" << "/opt/l/Lang/2052.qm";
        QTest::newRow("old prefix") << "LG_2052" << "/opt/l/Lang/2052.qm";
        QTest::newRow("path") << "LG_../../x" << "/opt/l/Lang/1033.qm";
        QTest::newRow("prefix hides a path") << "..LG_/1033" << "/opt/l/Lang/1033.qm";
        QTest::newRow("leading zeros") << "0002052" << "/opt/l/Lang/2052.qm";
        QTest::newRow("empty") << "" << "/opt/l/Lang/1033.qm";
    }

    void languageFileIsInsideLang()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QCOMPARE(languageFilePath("/opt/l", languageIdFromStored(stored)), file);
    }

    // application.ini edited by hand (UTF-8, as editors write it, or Latin-1) and as earlier
    // versions wrote it (non-ASCII text as \x escapes, the colour as @Variant): each value reads
    // as meant, the close writes it back as UTF-8, and the next start reads it the same.
    void handEditedAndOldFilesRead_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath();
        QTest::newRow("UTF-8 photo folder") << ("[path]\nphoto=" + home.toUtf8() + "/\xc3\x9c" "bung \xc4\x9e/\n")
                                            << "path/photo" << home + QString::fromUtf8("/Übung Ğ/");
        QTest::newRow("UTF-8 beyond U+FFFF") << QByteArray("[path]\nvideo=/srv/Filme \xf0\x9f\x8e\xac/\n")
                                             << "path/video" << QString::fromUtf8("/srv/Filme 🎬/");
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbf[path]\nphoto=/srv/\xc3\x96l\xc3\xa7\xc3\xbc \xf0\x9f\x93\xb7/\n") << "path/photo"
            << QString::fromUtf8("/srv/Ölçü 📷/");
        QTest::newRow("UTF-8, quoted") << QByteArray("[other]\nfiledialog=\"/srv/Belgeler, \xc5\x9fu; \xc3\xa4/\"\n")
                                       << "other/filedialog" << QString::fromUtf8("/srv/Belgeler, şu; ä/");
        QTest::newRow("UTF-8 stream password") << QByteArray("[wificamera]\nrtspurl=rtsp://admin:p\xc3\xa4ss@127.0.0.1/stream/main\n")
                                               << "wificamera/rtspurl" << QString::fromUtf8("rtsp://admin:päss@127.0.0.1/stream/main");
        QTest::newRow("UTF-8 OCR documents folder") << QByteArray("[OCR]\ndocumentfolder=/srv/Belgeler \xc3\xa7/\n")
                                                    << "OCR/documentfolder" << QString::fromUtf8("/srv/Belgeler ç/");
        QTest::newRow("Latin-1 bytes") << QByteArray("[path]\nphoto=/srv/\xdc" "bung/\n")
                                       << "path/photo" << QString::fromUtf8("/srv/Übung/");
        QTest::newRow("escapes of earlier versions")
            << QByteArray("[path]\nphoto=/srv/\\xdc\\x62ung \\x11e \\xd83d\\xdcf7/\n")
            << "path/photo" << QString::fromUtf8("/srv/Übung Ğ 📷/");
        QTest::newRow("colour as @Variant")
            << QByteArray("[pencil]\ncolor=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x12\\x12\\x34\\x34VV\\0\\0)\n")
            << "pencil/color" << "#123456";
    }
    void handEditedAndOldFilesRead()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto current = [&key]() -> QString {
            if (key == "path/photo") return g_photoPath;
            if (key == "path/video") return g_videoPath;
            if (key == "other/filedialog") return g_fileDialogPath;
            if (key == "wificamera/rtspurl") return g_rtspUrl;
            if (key == "OCR/documentfolder") return g_ocrDocumentPath;
            return g_pencilColor.name();
        };
        QDir().mkpath(dataDir() + "/ini");
        {
            QFile file(iniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        IConfigureService::instance()->readConfigure();
        QCOMPARE(current(), expected);
        QVERIFY(IConfigureService::instance()->setValue("other/probe", 1));

        // The close writes the text as it stands (the stream address, which the program never
        // writes, stays as the user wrote it).
        IConfigureService::instance()->writeConfigure();
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QVERIFY2(written.contains("=" + expected.toUtf8() + "\n") || written.contains("=\"" + expected.toUtf8() + "\"\n"),
                 written.constData());

        // The next start reads the same, from the bytes alone (a file Qt has not parsed yet).
        if (key != "pencil/color") {
            QTemporaryDir next;
            QVERIFY(next.isValid());
            QFile copy(next.filePath("application.ini"));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(written);
            copy.close();
            QCOMPARE(SettingsFile(copy.fileName()).value(key).toString(), expected);
        }
    }

    // Values of every form, written by the settings file and, as earlier versions wrote them, by
    // a plain QSettings, read back from the bytes alone (a file Qt has not seen before).
    void settingsFileRoundTrip_data()
    {
        QTest::addColumn<bool>("asEarlierVersions");
        QTest::newRow("written as UTF-8") << false;
        QTest::newRow("written by earlier versions") << true;
    }
    void settingsFileRoundTrip()
    {
        QFETCH(bool, asEarlierVersions);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QMap<QString, QVariant> values{
            {"path/photo", QString::fromUtf8("/srv/Übung Ğ 📷9/")},
            {"path/video", QString::fromUtf8("/srv/视频/")},
            {"OCR/lang", QStringList{QString::fromUtf8("Türkçe"), "a, b", QString::fromUtf8("🎬")}},
            {"other/bytes", QByteArray("\xc3\x9c\0\xff z", 5)},
            {"pencil/color", QColor(18, 52, 86)},
            {"other/exposure", -5},
            {"photo/sound", true},
            {"other/text", QString::fromUtf8("@Variant x\\ \"q\" ; = é")}};
        const QString writtenPath = dir.filePath("written.ini");
        {
            std::unique_ptr<QSettings> settings(asEarlierVersions ? new QSettings(writtenPath, QSettings::IniFormat)
                                                                  : new SettingsFile(writtenPath));
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                settings->setValue(it.key(), it.value());
        }
        QFile written(writtenPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (!asEarlierVersions)
            QVERIFY2(bytes.contains("photo=/srv/\xc3\x9c" "bung \xc4\x9e \xf0\x9f\x93\xb7" "9/\n"), bytes.constData());

        const QString readPath = dir.filePath("read.ini");
        QFile copy(readPath);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();
        SettingsFile settings(readPath);
        QCOMPARE(settings.allKeys().size(), values.size());
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            QVariant read = settings.value(it.key());
            QVERIFY2(read.convert(it.value().userType()), qPrintable(it.key()));
            QCOMPARE(read, it.value());
        }
    }

    void storedStreamAddressIsRead()
    {
        {
            QSettings s(settingsFilePath(), QSettings::IniFormat);
            s.setValue(kRtspUrlKey, "rtsp://u:p@127.0.0.1:8554/stream/main");
        }
        IConfigureService::instance()->readConfigure();
        QCOMPARE(g_rtspUrl, QString("rtsp://u:p@127.0.0.1:8554/stream/main"));
    }
};

QTEST_GUILESS_MAIN(TestConfigureService)
#include "tst_iconfigureservice.moc"
