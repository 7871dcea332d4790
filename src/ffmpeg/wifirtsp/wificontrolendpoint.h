#ifndef WIFICONTROLENDPOINT_H
#define WIFICONTROLENDPOINT_H

#include <QString>

// Where the network camera's control port is. The camera answers on its access-point address,
// the host of the stream address (g_rtspUrl), at port 5324. The setting "wificamera/controlport"
// moves the port, so that a simulated camera on loopback can stand in for the real one.

// Settings key of the control port (absent or not a port number: 5324).
extern const char* const kWifiControlPortKey;

// The host of a stream address, without brackets for IPv6; empty when the address has none.
QString wifiControlHost(const QString& rtspUrl);

// The control port: the stored setting when it is a valid port, else 5324.
int wifiControlPort();

#endif // WIFICONTROLENDPOINT_H
