#ifndef WIFICONTROLENDPOINT_H
#define WIFICONTROLENDPOINT_H

#include <QString>

// Where the network camera's control port is. The camera answers on its access-point address,
// the host of the stream address (g_rtspUrl), at port 5324. The setting "wificamera/controlport"
// moves the port (WifiProtocol::controlPort), so that a simulated camera on loopback can stand
// in for the real one.

// Settings key of the control port.
extern const char* const kWifiControlPortKey;

// The host of a stream address, without brackets for IPv6; empty when the address has none.
QString wifiControlHost(const QString& rtspUrl);

// Applies the stored control port to WifiProtocol::controlPort: a valid port number moves it,
// any other stored text puts it back to 5324; without the setting it stays as it is.
void loadWifiControlPort();

#endif // WIFICONTROLENDPOINT_H
