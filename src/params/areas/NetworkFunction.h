#pragma once
// Function numbers of the Network area that callers address by number.

#include <cstdint>

namespace NetworkFunction {
enum : int32_t {
    NetworkState = 0,      // LAN on or off
    NetworkUsable = 1,     // get only: 1 while the network settings are valid and usable
    Dhcp = 2,              // 1 takes the address by DHCP
    ControlUserName = 5,   // text: user name of the remote-control login
    ControlPassword = 6,   // text: password of the remote-control login
    ControlTimeout = 7,    // remote-control time-out in seconds
    IpAddress = 37,        // text: the instrument's IP address in dotted-decimal form
    NetMask = 38,          // text: net mask in dotted-decimal form
    Gateway = 39,          // text: default gateway in dotted-decimal form
    PingFrameLength = 40,  // frame length of each ping of the IP test
    PingMode = 41,         // ping mode of the IP test: 0 continuous, 1 a number of frames, 2 a duration
    PingFrameCount = 42,   // number of pings in the frames mode
    PingDuration = 43,     // duration in seconds of the time mode
    PingInterval = 44,     // interval code between pings: 0 10 ms, 1 50 ms, 2 100 ms, 3 1 s
    RunPing = 46,          // run, 16-bit: starts or stops the IP test's ping
    UpnpEnabled = 47,      // UPnP on or off
    IpAddressOctet = 100,  // indexed 0 to 3: octet of the IP address
    PingTargetOctet = 106, // indexed 0 to 3: octet of the address the IP test pings
};
}
