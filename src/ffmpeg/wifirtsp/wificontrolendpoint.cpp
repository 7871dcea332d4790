/*
 * Takes the control channel's host from the stream address and its port from the stored setting;
 * only the port is kept, in WifiProtocol.
 */
#include "ffmpeg/wifirtsp/wificontrolendpoint.h"

#include <QUrl>

#include "service/iconfigureservice.h"
#include "service/settingsfile.h"
#include "ffmpeg/wifirtsp/wifiprotocol.h"

const char* const kWifiControlPortKey = "wificamera/controlport";

QString wifiControlHost(const QString& rtspUrl)
{
    const QUrl url(rtspUrl.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return QString();
    return url.host();
}

void loadWifiControlPort()
{
    SettingsFile settings;
    if (!settings.contains(kWifiControlPortKey))
        return;
    bool ok = false;
    const int port = settings.value(kWifiControlPortKey).toString().trimmed().toInt(&ok);
    // Text that is no number is passed as 0, which setControlPort turns into the default port.
    WifiProtocol::setControlPort(ok ? port : 0);
}
