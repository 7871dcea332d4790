#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include "service/iconfigureservice.h"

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
