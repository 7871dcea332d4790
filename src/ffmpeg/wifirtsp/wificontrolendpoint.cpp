#include "wificontrolendpoint.h"

#include <QSettings>
#include <QUrl>

#include "iconfigureservice.h"
#include "wifiprotocol.h"

const char* const kWifiControlPortKey = "wificamera/controlport";

QString wifiControlHost(const QString& rtspUrl)
{
    const QUrl url(rtspUrl.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return QString();
    return url.host();
}

int wifiControlPort()
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    bool ok = false;
    const int port = settings.value(kWifiControlPortKey).toString().trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : WifiProtocol::kControlPort;
}
