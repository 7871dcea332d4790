#ifndef SETTINGSVALUES_H
#define SETTINGSVALUES_H

#include <QColor>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "devices/icamerainfo.h"

// Program-wide configuration values. The GUI thread is their only writer; a worker reads
// only values that cannot change while it runs.
extern QString g_appTitle;
extern QString g_softwareVersion;
extern QString g_logoFile;
extern QString g_companyName;
extern QString g_languageId;
extern QString g_photoPath;
extern QString g_videoPath;
extern QString g_photoFormat;
extern QString g_videoFormat;
extern QColor g_pencilColor;
extern int g_pencilThickness;
extern int g_pencilTransparent;
extern int g_eraseSize;
extern QSize g_cameraResolution;
extern int g_cameraExposure;
extern int g_cameraFocus;
extern QString g_fileDialogPath;
extern QRect g_freeCaptureRect;
extern QStringList g_ocrLanguages;
// The folder of the OCR document last saved (key kOcrDocumentPathKey); empty before the first.
extern QString g_ocrDocumentPath;
extern bool g_photoSound;
extern QString g_rtspUrl;
extern bool g_isWifiCamera;
extern ICameraInfo g_currentCamera;
extern QSizeF g_boardViewSize;

// The application data folder plus "/" plus the relative folder; creates the folder when missing.
QString appDataPath(const QString& relative);

// Full path of the settings file; creates its folder when missing.
QString settingsFilePath();

// Picture formats accepted as file suffix and writer format; anything else becomes "jpeg".
QString sanitizePhotoFormat(const QString& format);

// Video formats accepted as file suffix ("mp4", "flv", "avi", "mov"); anything else becomes "mp4".
QString sanitizeVideoFormat(const QString& format);

// Windows language id as digits only; anything else becomes the default "1033".
QString sanitizeLanguageId(const QString& id);
// The language id as stored ("LG_" prefixes of old files removed), checked as above.
QString languageIdFromStored(const QString& stored);
// The translation file of a language id beside the program: <programDir>/Lang/<id>.qm.
QString languageFilePath(const QString& programDir, const QString& languageId);
// The Qt locale name of a language id ("1031" -> "de_DE"), which names Qt's own translation files;
// "en_US" for an id the settings dialog does not offer.
QString qtLocaleName(const QString& languageId);

// A stored folder as read from the settings file: kept as it is, unless no file could be named
// inside it (empty, a control character such as NUL, which would cut the name short on its way
// to the system, or half of a character that is no text): then the fallback.
QString sanitizeStoredFolder(const QString& folder, const QString& fallback);
// A file name directly inside a folder: the folder, a separator when it has none at its end,
// and the name.
QString fileInFolder(const QString& folder, const QString& name);

// Settings key of the OCR documents' folder, written when a document's name is chosen.
extern const char* const kOcrDocumentPathKey;
// Settings key of the network camera's stream address (never written by the program).
extern const char* const kRtspUrlKey;
// Built-in stream address used when the setting is missing.
extern const char* const kDefaultRtspUrl;

#endif // SETTINGSVALUES_H
