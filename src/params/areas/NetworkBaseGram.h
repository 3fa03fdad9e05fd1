#pragma once
// The Network area: LAN settings (state, DHCP, address, net mask, gateway),
// the login of the Ethernet remote-control server, the IP (ping) test, the
// UPnP switch and further addresses, texts and numbers kept for the network
// services. The 612-byte block is backed up raw; the kinds keep the LAN
// settings, the login and UPnP in step with the system manager.
//
// The remote-control password (function 6) is write-only through Dispatch:
// a get answers an empty text whoever asks. Code that needs the stored
// password calls GetControlPassword directly; nothing logs it.

#include "params/AreaGram.h"
#include "params/areas/NetworkFunction.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

inline constexpr int32_t kNetworkRefused = 1; // unknown function, bad index or address

// Texts are byte strings in fixed fields: a field of n bytes holds at most
// n - 1 characters and a terminating zero.
struct NetworkTextPairEntry {
    char text[30];
    uint8_t unused[2];
};

struct NetworkBlock {
    uint16_t NetworkState;         // NETWork:STATe
    uint16_t Dhcp;                 // 1 address by DHCP
    uint8_t Unused4[32];
    uint16_t IpAddressOctets[4];
    uint16_t NetMaskOctets[4];
    uint16_t GatewayOctets[4];
    uint16_t NetworkValue3;
    char NetworkText4[30];
    uint8_t Gap92[2];
    uint16_t AddressPairOctets[8]; // index i: octet i mod 4 of address i / 4
    NetworkTextPairEntry TextPair[2];
    uint16_t Unused174;            // factory value 600
    uint16_t NetworkValue18;
    uint16_t NetworkValue23;
    uint16_t NetworkValue24;
    char NetworkText15[30];
    uint8_t Gap212[2];
    char NetworkText16[15];
    uint8_t Gap229;
    char NetworkText17[15];
    uint8_t Gap245;
    uint16_t NetworkValue22;
    char ControlUserName[15];      // remote-control login
    uint8_t Gap263;
    char ControlPassword[15];      // remote-control login; never logged
    uint8_t Gap279;
    int32_t ControlTimeout;        // seconds
    char NetworkText9[30];
    uint8_t Gap314[2];
    char NetworkText10[40];
    uint8_t Gap356[2];
    char NetworkText11[30];
    uint8_t Gap388[2];
    uint16_t NetworkTable105[3];
    uint16_t NetworkValue12;
    char NetworkText20[30];
    uint8_t Gap428[2];
    char NetworkText21[30];
    uint8_t Gap460[2];
    uint16_t NetworkValue28;
    uint16_t NetworkValue29;
    uint8_t Gap466[2];
    int32_t TimeZoneHour;
    int32_t TimeZoneMinute;
    uint16_t NetworkValue30;
    uint16_t NetworkValue31;
    uint16_t NetworkValue32;
    char NetworkText33[30];
    uint8_t Gap512[4];
    uint32_t NetworkValue34;
    uint16_t NetworkValue35;
    char NetworkText36[43];
    uint8_t Gap565[3];
    uint32_t PingTargetOctets[4];  // one octet per 32-bit entry
    uint32_t PingFrameLength;
    uint16_t PingMode;             // 0 continue, 1 frames, 2 time
    uint8_t Gap590[2];
    uint32_t PingFrameCount;
    uint32_t PingTime;             // seconds
    uint16_t PingInterval;         // 0 10 ms, 1 50 ms, 2 100 ms, 3 1 s
    uint8_t Gap602[2];
    uint32_t NetworkValue45;       // written and read as 16 bits
    uint16_t UpnpEnabled;
    uint8_t End610[2];
};
static_assert(std::is_standard_layout_v<NetworkBlock>);
static_assert(sizeof(NetworkTextPairEntry) == 32);
static_assert(sizeof(NetworkBlock) == 612);
static_assert(offsetof(NetworkBlock, NetworkState) == 0);
static_assert(offsetof(NetworkBlock, Dhcp) == 2);
static_assert(offsetof(NetworkBlock, Unused4) == 4);
static_assert(offsetof(NetworkBlock, IpAddressOctets) == 36);
static_assert(offsetof(NetworkBlock, NetMaskOctets) == 44);
static_assert(offsetof(NetworkBlock, GatewayOctets) == 52);
static_assert(offsetof(NetworkBlock, NetworkValue3) == 60);
static_assert(offsetof(NetworkBlock, NetworkText4) == 62);
static_assert(offsetof(NetworkBlock, AddressPairOctets) == 94);
static_assert(offsetof(NetworkBlock, TextPair) == 110);
static_assert(offsetof(NetworkBlock, Unused174) == 174);
static_assert(offsetof(NetworkBlock, NetworkValue18) == 176);
static_assert(offsetof(NetworkBlock, NetworkValue23) == 178);
static_assert(offsetof(NetworkBlock, NetworkValue24) == 180);
static_assert(offsetof(NetworkBlock, NetworkText15) == 182);
static_assert(offsetof(NetworkBlock, NetworkText16) == 214);
static_assert(offsetof(NetworkBlock, NetworkText17) == 230);
static_assert(offsetof(NetworkBlock, NetworkValue22) == 246);
static_assert(offsetof(NetworkBlock, ControlUserName) == 248);
static_assert(offsetof(NetworkBlock, ControlPassword) == 264);
static_assert(offsetof(NetworkBlock, ControlTimeout) == 280);
static_assert(offsetof(NetworkBlock, NetworkText9) == 284);
static_assert(offsetof(NetworkBlock, NetworkText10) == 316);
static_assert(offsetof(NetworkBlock, NetworkText11) == 358);
static_assert(offsetof(NetworkBlock, NetworkTable105) == 390);
static_assert(offsetof(NetworkBlock, NetworkValue12) == 396);
static_assert(offsetof(NetworkBlock, NetworkText20) == 398);
static_assert(offsetof(NetworkBlock, NetworkText21) == 430);
static_assert(offsetof(NetworkBlock, NetworkValue28) == 462);
static_assert(offsetof(NetworkBlock, NetworkValue29) == 464);
static_assert(offsetof(NetworkBlock, TimeZoneHour) == 468);
static_assert(offsetof(NetworkBlock, TimeZoneMinute) == 472);
static_assert(offsetof(NetworkBlock, NetworkValue30) == 476);
static_assert(offsetof(NetworkBlock, NetworkValue31) == 478);
static_assert(offsetof(NetworkBlock, NetworkValue32) == 480);
static_assert(offsetof(NetworkBlock, NetworkText33) == 482);
static_assert(offsetof(NetworkBlock, NetworkValue34) == 516);
static_assert(offsetof(NetworkBlock, NetworkValue35) == 520);
static_assert(offsetof(NetworkBlock, NetworkText36) == 522);
static_assert(offsetof(NetworkBlock, PingTargetOctets) == 568);
static_assert(offsetof(NetworkBlock, PingFrameLength) == 584);
static_assert(offsetof(NetworkBlock, PingMode) == 588);
static_assert(offsetof(NetworkBlock, PingFrameCount) == 592);
static_assert(offsetof(NetworkBlock, PingTime) == 596);
static_assert(offsetof(NetworkBlock, PingInterval) == 600);
static_assert(offsetof(NetworkBlock, NetworkValue45) == 604);
static_assert(offsetof(NetworkBlock, UpnpEnabled) == 608);
static_assert(offsetof(NetworkBlock, End610) == 610);

class CNetworkBaseGram : public CAreaBlockGram<kAreaNetwork, NetworkBlock> {
public:
    explicit CNetworkBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Loads the factory block.
    void SetDefaults() override;
    void LoadFactoryDefaults();
    // Function ids 0 to 106; unlisted ids (8, 48 to 99, beyond 106) give 1.
    // Indexed functions (100 to 106) pass the index first; an index beyond
    // the table gives 1 on a get as on a set and changes nothing. Text gets
    // fill at most the field's size of the caller's buffer.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // Text operations on a field of n bytes: a set copies at most n - 1
    // characters of the caller's text and clears the rest of the field (a null
    // text stores the empty text); a get writes at most min(n, size) - 1
    // characters and a terminator into the caller's buffer of size bytes.
    virtual int32_t SetNetworkState(uint16_t value);
    virtual uint16_t GetNetworkState();
    virtual uint16_t GetFunction1();
    virtual int32_t SetDhcp(uint16_t value);
    virtual uint16_t GetDhcp();
    // Octet operations take the index first and keep the low 16 bits of the
    // value; a set with an index beyond the table returns 1 and stores
    // nothing, a get of such an index reads 0.
    virtual int32_t SetIpAddressOctet(uint16_t index, uint16_t value);
    virtual uint16_t GetIpAddressOctet(uint16_t index);
    virtual int32_t SetNetMaskOctet(uint16_t index, uint16_t value);
    virtual uint16_t GetNetMaskOctet(uint16_t index);
    virtual int32_t SetGatewayOctet(uint16_t index, uint16_t value);
    virtual uint16_t GetGatewayOctet(uint16_t index);
    virtual int32_t SetFunction3(uint16_t value);
    virtual uint16_t GetFunction3();
    virtual int32_t SetFunction4(const char* text);
    virtual int32_t GetFunction4(char* buffer, size_t size);
    virtual int32_t SetFunction103(uint16_t index, uint16_t value);
    // Copies the four octets of address number 0 or 1 of AddressPairOctets;
    // 1 for another number (the octets are left alone).
    virtual int32_t GetAddressPair(uint16_t number, std::span<uint16_t, 4> octets);
    virtual uint16_t GetFunction103(uint16_t index);
    virtual int32_t SetFunction104(uint16_t index, const char* text);
    virtual int32_t GetFunction104(uint16_t index, char* buffer, size_t size);
    virtual int32_t SetControlUserName(const char* text);
    virtual int32_t GetControlUserName(char* buffer, size_t size);
    virtual int32_t SetControlPassword(const char* text);
    // Not reached through Dispatch (see above).
    virtual int32_t GetControlPassword(char* buffer, size_t size);
    virtual int32_t SetControlTimeout(int32_t value);
    virtual int32_t GetControlTimeout();
    virtual int32_t SetFunction9(const char* text);
    virtual int32_t SetFunction10(const char* text);
    virtual int32_t SetFunction11(const char* text);
    virtual int32_t SetFunction105(uint16_t index, uint16_t value);
    virtual int32_t SetFunction12(uint16_t value);
    virtual int32_t RunFunction13();
    virtual int32_t RunFunction14();
    virtual int32_t SetFunction15(const char* text);
    virtual int32_t SetFunction16(const char* text);
    virtual int32_t SetFunction17(const char* text);
    virtual int32_t SetFunction18(uint16_t value);
    virtual int32_t RunFunction19(uint16_t value);
    virtual int32_t SetFunction20(const char* text);
    virtual int32_t SetFunction21(const char* text);
    virtual int32_t SetFunction22(uint16_t value);
    virtual int32_t SetFunction23(uint16_t value);
    virtual int32_t SetFunction24(uint16_t value);
    virtual int32_t SetTimeZoneHour(int32_t value);
    virtual int32_t SetTimeZoneMinute(int32_t value);
    virtual int32_t RunFunction27();
    virtual int32_t SetFunction28(uint16_t value);
    virtual int32_t SetFunction29(uint16_t value);
    virtual uint16_t GetFunction29();
    virtual int32_t SetFunction30(uint16_t value);
    virtual int32_t SetFunction31(uint16_t value);
    virtual int32_t SetFunction35(uint16_t value);
    virtual int32_t SetFunction32(uint16_t value);
    virtual int32_t SetFunction33(const char* text);
    virtual int32_t SetFunction34(uint32_t value);
    virtual int32_t SetFunction36(const char* text);
    // The address texts of functions 37 to 39: a dotted address of 7 to 15
    // characters, stored octet by octet through the octet sets; 1 when the
    // text does not parse or an octet set refuses.
    virtual int32_t SetIpAddressText(const char* text);
    virtual int32_t SetNetMaskText(const char* text);
    virtual int32_t SetGatewayText(const char* text);
    virtual int32_t RunPing(uint16_t value);
    virtual int32_t SetPingTargetOctet(uint16_t index, uint16_t value);
    virtual uint16_t GetPingTargetOctet(uint16_t index);
    virtual int32_t SetPingFrameLength(uint32_t value);
    virtual uint32_t GetPingFrameLength();
    virtual int32_t SetPingMode(uint16_t value);
    virtual uint16_t GetPingMode();
    virtual int32_t SetPingFrameCount(uint32_t value);
    virtual uint32_t GetPingFrameCount();
    virtual int32_t SetPingTime(uint32_t value);
    virtual uint32_t GetPingTime();
    virtual int32_t SetPingInterval(uint16_t value);
    virtual uint16_t GetPingInterval();
    virtual int32_t SetFunction45(uint16_t value);
    virtual uint16_t GetFunction45();
    virtual int32_t SetUpnpEnabled(uint16_t value);
    virtual uint16_t GetUpnpEnabled();

    // Plain reads of the stored values and texts.
    int32_t GetFunction9(char* buffer, size_t size);
    int32_t GetFunction10(char* buffer, size_t size);
    int32_t GetFunction11(char* buffer, size_t size);
    uint16_t GetFunction12();
    int32_t GetFunction15(char* buffer, size_t size);
    int32_t GetFunction16(char* buffer, size_t size);
    int32_t GetFunction17(char* buffer, size_t size);
    uint16_t GetFunction18();
    int32_t GetFunction20(char* buffer, size_t size);
    int32_t GetFunction21(char* buffer, size_t size);
    uint16_t GetFunction22();
    uint16_t GetFunction23();
    uint16_t GetFunction24();
    int32_t GetTimeZoneHour();
    int32_t GetTimeZoneMinute();
    int32_t GetFunction27(uint32_t value);
    uint16_t GetFunction28();
    uint16_t GetFunction30();
    uint16_t GetFunction31();
    uint16_t GetFunction32();
    int32_t GetFunction33(char* buffer, size_t size);
    uint32_t GetFunction34();
    uint16_t GetFunction35();
    int32_t GetFunction36(char* buffer, size_t size);
    // "%d.%d.%d.%d" of the low 8 bits of each octet, read through the octet gets.
    int32_t GetIpAddressText(char* buffer, size_t size);
    int32_t GetNetMaskText(char* buffer, size_t size);
    int32_t GetGatewayText(char* buffer, size_t size);
    uint16_t GetFunction105(uint16_t index);

private:
    using OctetSet = int32_t (CNetworkBaseGram::*)(uint16_t, uint16_t);
    using OctetGet = uint16_t (CNetworkBaseGram::*)(uint16_t);

    int32_t SetAddressText(const char* text, OctetSet set);
    int32_t GetAddressText(char* buffer, size_t size, OctetGet get);
    int32_t DispatchIndexed(GramFunctionRequest& request);
};

// Registers CNetworkBaseGram for every gram kind of the Network area, until
// the kind grams exist.
void RegisterNetworkBaseGram();
