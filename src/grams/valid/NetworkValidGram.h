#pragma once
// The Valid gram of the Network area (4): the network settings in force are
// read from the system manager (a stored but not yet applied value reads back
// as the applied one); numbers are rounded and clamped before they are
// stored, address texts must be dotted four-octet addresses. The
// remote-control password is handed out only to a local reader. Every kind
// of the area derives from it.

#include "params/areas/NetworkBaseGram.h"

#include <cstddef>
#include <cstdint>

class CNetworkValidGram : public CNetworkBaseGram {
public:
    using CNetworkBaseGram::CNetworkBaseGram;

    // An address text that is not a dotted four-octet address.
    static constexpr int32_t kInvalidAddress = 321;
    // The longest login text the system manager keeps, with its terminator.
    static constexpr size_t kLoginTextSize = 20;

    // Function 6 get: the local reader only; remote requests, and every
    // request without a buffer, change nothing here.
    int32_t Dispatch(GramFunctionRequest* request) override;

    uint16_t GetNetworkState() override;   // 0, the manager's (low byte)
    uint16_t GetFunction1() override;      // 1
    uint16_t GetDhcp() override;           // 2
    int32_t SetFunction3(uint16_t value) override;
    // 3: a stored 2 reads 1 while DHCP is off.
    uint16_t GetFunction3() override;
    int32_t GetControlUserName(char* buffer, size_t size) override; // 5
    int32_t GetControlPassword(char* buffer, size_t size) override; // 6
    int32_t SetControlTimeout(int32_t value) override; // 7: 0..7200
    int32_t GetControlTimeout() override;
    // 25: -12..13, or -11..12 while the stored minute value is not 0.
    int32_t SetTimeZoneHour(int32_t value) override;
    // 26: 0..59; 0 while the stored hour lies outside -11..12.
    int32_t SetTimeZoneMinute(int32_t value) override;
    int32_t SetIpAddressText(const char* text) override; // 37
    int32_t SetNetMaskText(const char* text) override;   // 38
    int32_t SetGatewayText(const char* text) override;   // 39
    uint16_t GetUpnpEnabled() override;    // 47
    // 100, 101, 102: octet n of the manager's address, 0 beyond 3.
    uint16_t GetIpAddressOctet(uint16_t index) override;
    uint16_t GetNetMaskOctet(uint16_t index) override;
    uint16_t GetGatewayOctet(uint16_t index) override;

private:
    // 7 to 15 characters that parse as a dotted address; else 321.
    static int32_t CheckAddressText(const char* text);
    // 100 to 103 set: the signed value rounded and clamped to 0..255, then
    // the plain indexed store.
    int32_t SetOctet(uint16_t function, uint16_t index, int32_t value);
};

// Registers the Network Valid gram for the Valid kind and every kind without
// a Network gram of its own (the ROM kind keeps the factory gram).
void RegisterNetworkValidGram();
