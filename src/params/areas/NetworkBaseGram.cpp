/*
 * Keeps the network settings in one fixed block and answers numbered get, set and run requests on
 * it. Dispatch picks a row by function id and hands the request on with a set and a get operation;
 * ids 100 to 106 also carry an index and go through DispatchIndexed. The set and run operations
 * are virtual, so a derived gram can react to a change while the request handling stays here.
 * Dotted address texts have no storage of their own: they are split into, and rebuilt from, the
 * octet tables.
 */
#include "params/areas/NetworkBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/GramText.h"
#include "params/areas/NetworkRomGram.h"
#include "platform/util/DottedAddress.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

using namespace gram_rows;
using lumidoc::util::FormatDottedAddress;
using lumidoc::util::kDottedAddressSize;
using lumidoc::util::ParseDottedAddress;

namespace {

// The text operations' results: the bounded copies of GramText.h always
// complete.
template <size_t N>
int32_t StoreText(char (&field)[N], const char* text)
{
    // N comes from the array type, so the copy is bounded by the real field size; a plain pointer
    // would not compile.
    StoreGramText(field, text);
    return 0;
}

template <size_t N>
int32_t LoadText(const char (&field)[N], char* buffer, size_t size)
{
    LoadGramText(field, buffer, size);
    return 0;
}

// Serves the 16-bit tables and the 32-bit ping target table, where the value is widened. The index
// is checked before the write, so a bad one leaves the table as it was.
template <typename T, size_t N>
int32_t StoreNetworkEntry(T (&table)[N], uint16_t index, uint16_t value)
{
    if (index >= N) {
        return kNetworkRefused;
    }
    table[index] = value;
    return 0;
}

// A bad index reads as 0, just like a stored 0; a caller that must tell them apart has to check
// the index itself, as DispatchIndexed does.
template <typename T, size_t N>
uint16_t LoadEntry(const T (&table)[N], uint16_t index)
{
    return index < N ? static_cast<uint16_t>(table[index]) : 0;
}

// A braced list takes no part in deduction, so T and N come from the table alone: a list longer
// than the table fails to compile, a shorter one is filled up with zeros.
template <typename T, size_t N>
void CopyEntries(T (&table)[N], const std::array<T, N>& values)
{
    std::copy(values.begin(), values.end(), table);
}

NetworkBlock MakeNetworkFactoryBlock()
{
    NetworkBlock b{};
    CopyEntries(b.NetMaskOctets, {255, 255, 255, 0});
    b.Unused174 = 600;
    b.NetworkValue18 = 15;
    b.NetworkValue23 = 15;
    b.NetworkValue24 = 15;
    StoreText(b.NetworkText16, "anonymous");
    // The factory login is "anonymous" with an empty password; stored settings
    // may rely on it, so it stays the default.
    StoreText(b.ControlUserName, "anonymous");
    StoreText(b.NetworkText21, "PASSTHRU");
    b.TimeZoneHour = 9;
    b.NetworkValue34 = 3;
    CopyEntries(b.PingTargetOctets, {192, 168, 0, 2});
    b.PingFrameLength = 32;
    // By the codes noted in NetworkBlock, mode 1 counts frames, so the factory test is 4 frames at
    // interval code 3, one second; the 10 second time belongs to mode 2.
    b.PingMode = 1;
    b.PingFrameCount = 4;
    b.PingTime = 10;
    b.PingInterval = 3;
    return b;
}

// Function 6 through Dispatch: the password is never read back.
int32_t AnswerEmptyPassword(CNetworkBaseGram&, char* buffer, size_t)
{
    // The gram comes as first parameter so that this function can stand where a row expects a get
    // operation. The size is not looked at, so the buffer must hold at least one byte.
    buffer[0] = '\0';
    return 0;
}

} // namespace

// The cast is unchecked: it relies on the Network area being registered with CNetworkBaseGram or a
// class derived from it. A null gram comes through as null.
CNetworkBaseGram* CGram::GetNetworkGram() const
{
    return static_cast<CNetworkBaseGram*>(GetAreaGram(kAreaNetwork));
}

void RegisterNetworkBaseGram()
{
    // The general registration goes first because it covers Rom too; the one after it names the
    // more specific class for that kind. Keep this order.
    RegisterGramForEveryKind(kAreaNetwork, &MakeGram<CNetworkBaseGram>);
    RegisterGramKind(kAreaNetwork, GramKind::Rom, &MakeGram<CNetworkRomGram>);
}

void CNetworkBaseGram::SetDefaults() { LoadFactoryDefaults(); }

void CNetworkBaseGram::LoadFactoryDefaults()
{
    // Built on the first call and kept for later ones; the language runs that build once even when
    // several threads arrive together.
    static const NetworkBlock kNetworkFactoryDefaults = MakeNetworkFactoryBlock();
    // Replaces the whole block, login included, in one assignment. No set operation runs, so an
    // override that reacts to a set does not notice this load.
    Data() = kNetworkFactoryDefaults;
}

// A row's pointer to a virtual operation calls the override of the gram's real class. The gets
// declared as plain reads are not virtual, so hiding one in a derived class would not change what
// a request returns.
int32_t CNetworkBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CNetworkBaseGram;
    using B = NetworkBlock;
    GramFunctionRequest& r = *request;
    switch (r.Function16()) {
    case 0: return SetGet16(r, *this, &G::SetNetworkState, &G::GetNetworkState);
    case 1: return Get16(r, *this, &G::GetFunction1);
    case 2: return SetGet16(r, *this, &G::SetDhcp, &G::GetDhcp);
    case 3: return SetGet16(r, *this, &G::SetFunction3, &G::GetFunction3);
    // The last argument must be the size of the same field the two operations use, 30 bytes here.
    case 4: return SetGetText(r, *this, &G::SetFunction4, &G::GetFunction4, sizeof(B::NetworkText4));
    case 5:
        return SetGetText(r, *this, &G::SetControlUserName, &G::GetControlUserName,
                          sizeof(B::ControlUserName));
    case 6:
        // GetControlPassword would also compile in this place, but would give the stored password
        // to the requester.
        return SetGetText(r, *this, &G::SetControlPassword, &AnswerEmptyPassword,
                          sizeof(B::ControlPassword));
    case 7: return SetGet32(r, *this, &G::SetControlTimeout, &G::GetControlTimeout);
    case 9: return SetGetText(r, *this, &G::SetFunction9, &G::GetFunction9, sizeof(B::NetworkText9));
    case 10: return SetGetText(r, *this, &G::SetFunction10, &G::GetFunction10, sizeof(B::NetworkText10));
    case 11: return SetGetText(r, *this, &G::SetFunction11, &G::GetFunction11, sizeof(B::NetworkText11));
    case 12: return SetGet16(r, *this, &G::SetFunction12, &G::GetFunction12);
    case 13: return Run(r, *this, &G::RunFunction13);
    case 14: return Run(r, *this, &G::RunFunction14);
    case 15: return SetGetText(r, *this, &G::SetFunction15, &G::GetFunction15, sizeof(B::NetworkText15));
    case 16: return SetGetText(r, *this, &G::SetFunction16, &G::GetFunction16, sizeof(B::NetworkText16));
    case 17: return SetGetText(r, *this, &G::SetFunction17, &G::GetFunction17, sizeof(B::NetworkText17));
    // SetFunction18 takes 16 bits although it sits in a 32-bit row, so a larger value wraps: 70000
    // arrives as 4464 (70000 - 65536). Functions 23 and 24 do the same.
    case 18: return SetGet32(r, *this, &G::SetFunction18, &G::GetFunction18);
    case 19: return Set16(r, *this, &G::RunFunction19);
    case 20: return SetGetText(r, *this, &G::SetFunction20, &G::GetFunction20, sizeof(B::NetworkText20));
    case 21: return SetGetText(r, *this, &G::SetFunction21, &G::GetFunction21, sizeof(B::NetworkText21));
    case 22: return SetGet16(r, *this, &G::SetFunction22, &G::GetFunction22);
    case 23: return SetGet32(r, *this, &G::SetFunction23, &G::GetFunction23);
    case 24: return SetGet32(r, *this, &G::SetFunction24, &G::GetFunction24);
    case 25: return SetGet32(r, *this, &G::SetTimeZoneHour, &G::GetTimeZoneHour);
    case 26: return SetGet32(r, *this, &G::SetTimeZoneMinute, &G::GetTimeZoneMinute);
    case 27:
        // A get hands the value word to its operation and returns its result.
        return IsSetOrRun(r) ? RunFunction27() : GetFunction27(r.GetValue32());
    case 28: return SetGet16(r, *this, &G::SetFunction28, &G::GetFunction28);
    case 29: return SetGet16(r, *this, &G::SetFunction29, &G::GetFunction29);
    case 30: return SetGet16(r, *this, &G::SetFunction30, &G::GetFunction30);
    case 31: return SetGet16(r, *this, &G::SetFunction31, &G::GetFunction31);
    case 32: return SetGet16(r, *this, &G::SetFunction32, &G::GetFunction32);
    case 33: return SetGetText(r, *this, &G::SetFunction33, &G::GetFunction33, sizeof(B::NetworkText33));
    case 34: return SetGet32(r, *this, &G::SetFunction34, &G::GetFunction34);
    case 35: return SetGet16(r, *this, &G::SetFunction35, &G::GetFunction35);
    case 36: return SetGetText(r, *this, &G::SetFunction36, &G::GetFunction36, sizeof(B::NetworkText36));
    // No field holds the address as text, so the limit is the size of a dotted text and not a
    // sizeof from the block.
    case 37: return SetGetText(r, *this, &G::SetIpAddressText, &G::GetIpAddressText, kDottedAddressSize);
    case 38: return SetGetText(r, *this, &G::SetNetMaskText, &G::GetNetMaskText, kDottedAddressSize);
    case 39: return SetGetText(r, *this, &G::SetGatewayText, &G::GetGatewayText, kDottedAddressSize);
    case 40: return SetGet32(r, *this, &G::SetPingFrameLength, &G::GetPingFrameLength);
    case 41: return SetGet16(r, *this, &G::SetPingMode, &G::GetPingMode);
    case 42: return SetGet32(r, *this, &G::SetPingFrameCount, &G::GetPingFrameCount);
    case 43: return SetGet32(r, *this, &G::SetPingTime, &G::GetPingTime);
    case 44: return SetGet16(r, *this, &G::SetPingInterval, &G::GetPingInterval);
    case 45: return SetGet16(r, *this, &G::SetFunction45, &G::GetFunction45);
    case 46: return Set16(r, *this, &G::RunPing);
    case 47: return SetGet16(r, *this, &G::SetUpnpEnabled, &G::GetUpnpEnabled);
    // These ids must stay in step with the rows of DispatchIndexed, which uses the id less 100 as
    // a position. A new indexed function needs a case here and a row there.
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106: return DispatchIndexed(r);
    default: return GetGramAreaInfo(kAreaNetwork).unknownFunctionResult;
    }
}

// Expects a function id of 100 to 106, which the cases in Dispatch guarantee; another id would
// index outside kRows.
int32_t CNetworkBaseGram::DispatchIndexed(GramFunctionRequest& r)
{
    using G = CNetworkBaseGram;
    using B = NetworkBlock;
    const uint16_t function = r.Function16();
    const uint16_t index = r.Index16();
    // Function 104 carries text while the other indexed ones carry numbers, so it is answered
    // before the row table is used.
    if (function == 104) {
        constexpr size_t kPairCount = std::extent_v<decltype(B::TextPair)>;
        char* text = TextPointer(r);
        // A null text ends the request as done before the index is looked at, so nothing is stored
        // or written even for a bad index.
        if (text == nullptr) {
            return kGramDone;
        }
        // The index goes on unchecked: SetFunction104, and an override of it, has to refuse a bad
        // one.
        if (IsSetOrRun(r)) {
            return SetFunction104(index, text);
        }
        // Checked ahead of the virtual call, so an override of GetFunction104 receives only index
        // 0 or 1 from a request.
        if (index >= kPairCount) {
            return kNetworkRefused;
        }
        // Passes the 30 bytes of the text, not the 32 of the whole entry.
        return GetFunction104(index, text, sizeof(NetworkTextPairEntry::text));
    }

    // 32 bits on the way in and out; the entries keep the low 16 bits.
    struct Row {
        // Limits the gets alone; the sets check the index themselves.
        size_t count;
        OctetSet set;
        OctetGet get;
    };
    // The order is fixed by the function ids. Each count is taken from the block's own array, so
    // resizing a table moves its limit along.
    static constexpr Row kRows[] = {
        {std::extent_v<decltype(B::IpAddressOctets)>, &G::SetIpAddressOctet, &G::GetIpAddressOctet},
        {std::extent_v<decltype(B::NetMaskOctets)>, &G::SetNetMaskOctet, &G::GetNetMaskOctet},
        {std::extent_v<decltype(B::GatewayOctets)>, &G::SetGatewayOctet, &G::GetGatewayOctet},
        {std::extent_v<decltype(B::AddressPairOctets)>, &G::SetFunction103, &G::GetFunction103},
        {0, nullptr, nullptr}, // 104, the text pair above
        {std::extent_v<decltype(B::NetworkTable105)>, &G::SetFunction105, &G::GetFunction105},
        {std::extent_v<decltype(B::PingTargetOctets)>, &G::SetPingTargetOctet, &G::GetPingTargetOctet},
    };
    // Function 105 gives row 5, the three-entry NetworkTable105, whose last index is 2. Row 4 with
    // its null pointers is not reached, since 104 has returned above.
    const Row& row = kRows[function - 100];
    if (IsSetOrRun(r)) {
        // The cast drops the high half before the set sees the value: 65537 is passed as 1. The
        // set's result becomes the answer.
        return (this->*row.set)(index, static_cast<uint16_t>(r.GetValue32()));
    }
    // Needed because the gets answer a bad index with 0 and cannot report an error.
    if (index >= row.count) {
        return kNetworkRefused;
    }
    r.SetValue32((this->*row.get)(index));
    return kGramDone;
}

// The text is parsed into a local array before the first set, so one that does not parse changes
// nothing. The set pointer lets one body serve address, net mask and gateway and still run a
// derived class's overrides.
int32_t CNetworkBaseGram::SetAddressText(const char* text, OctetSet set)
{
    uint8_t octets[4];
    if (ParseDottedAddress(text, octets) != 0) {
        return kNetworkRefused;
    }
    for (uint16_t i = 0; i < 4; ++i) {
        // The sets in this class accept indexes 0 to 3, so a refusal here comes from an override.
        // It ends the loop, and octets already set stay set.
        if ((this->*set)(i, octets[i]) != 0) {
            return kNetworkRefused;
        }
    }
    return 0;
}

int32_t CNetworkBaseGram::GetAddressText(char* buffer, size_t size, OctetGet get)
{
    uint8_t octets[4];
    for (uint16_t i = 0; i < 4; ++i) {
        // An entry can exceed 255 because the octet sets check the index but not the value: a
        // stored 300 is shown as 44.
        octets[i] = static_cast<uint8_t>((this->*get)(i));
    }
    return FormatDottedAddress(octets, buffer, size);
}

int32_t CNetworkBaseGram::GetAddressPair(uint16_t number, std::span<uint16_t, 4> octets)
{
    // Eight entries make two addresses, so the numbers 0 and 1 are valid and number 1 copies
    // entries 4 to 7.
    constexpr size_t kAddresses = std::extent_v<decltype(NetworkBlock::AddressPairOctets)> / 4;
    if (number >= kAddresses) {
        return kNetworkRefused;
    }
    // Reads the block directly, so an override of GetFunction103 has no effect here.
    std::copy_n(Data().AddressPairOctets + 4 * number, 4, octets.begin());
    return 0;
}

// Base bodies: store and read the block's fields as given.
int32_t CNetworkBaseGram::SetNetworkState(uint16_t value) { Data().NetworkState = value; return 0; }
uint16_t CNetworkBaseGram::GetNetworkState() { return Data().NetworkState; }
// Backed by no field of the block; the base answer is 0 until a derived class overrides it.
uint16_t CNetworkBaseGram::GetFunction1() { return 0; }
int32_t CNetworkBaseGram::SetDhcp(uint16_t value) { Data().Dhcp = value; return 0; }
uint16_t CNetworkBaseGram::GetDhcp() { return Data().Dhcp; }
int32_t CNetworkBaseGram::SetIpAddressOctet(uint16_t index, uint16_t value) { return StoreNetworkEntry(Data().IpAddressOctets, index, value); }
uint16_t CNetworkBaseGram::GetIpAddressOctet(uint16_t index) { return LoadEntry(Data().IpAddressOctets, index); }
int32_t CNetworkBaseGram::SetNetMaskOctet(uint16_t index, uint16_t value) { return StoreNetworkEntry(Data().NetMaskOctets, index, value); }
uint16_t CNetworkBaseGram::GetNetMaskOctet(uint16_t index) { return LoadEntry(Data().NetMaskOctets, index); }
int32_t CNetworkBaseGram::SetGatewayOctet(uint16_t index, uint16_t value) { return StoreNetworkEntry(Data().GatewayOctets, index, value); }
uint16_t CNetworkBaseGram::GetGatewayOctet(uint16_t index) { return LoadEntry(Data().GatewayOctets, index); }
int32_t CNetworkBaseGram::SetFunction3(uint16_t value) { Data().NetworkValue3 = value; return 0; }
uint16_t CNetworkBaseGram::GetFunction3() { return Data().NetworkValue3; }
int32_t CNetworkBaseGram::SetFunction4(const char* text) { return StoreText(Data().NetworkText4, text); }
int32_t CNetworkBaseGram::GetFunction4(char* buffer, size_t size) { return LoadText(Data().NetworkText4, buffer, size); }
int32_t CNetworkBaseGram::SetFunction103(uint16_t index, uint16_t value) { return StoreNetworkEntry(Data().AddressPairOctets, index, value); }
uint16_t CNetworkBaseGram::GetFunction103(uint16_t index) { return LoadEntry(Data().AddressPairOctets, index); }

int32_t CNetworkBaseGram::SetFunction104(uint16_t index, const char* text)
{
    // In this class, the only index check a set request of function 104 meets, so it must stay
    // ahead of the array access.
    if (index >= std::size(Data().TextPair)) {
        return kNetworkRefused;
    }
    return StoreText(Data().TextPair[index].text, text);
}

int32_t CNetworkBaseGram::GetFunction104(uint16_t index, char* buffer, size_t size)
{
    // Repeats the check of DispatchIndexed for callers that come here directly.
    if (index >= std::size(Data().TextPair)) {
        return kNetworkRefused;
    }
    return LoadText(Data().TextPair[index].text, buffer, size);
}

int32_t CNetworkBaseGram::SetControlUserName(const char* text) { return StoreText(Data().ControlUserName, text); }
int32_t CNetworkBaseGram::GetControlUserName(char* buffer, size_t size) { return LoadText(Data().ControlUserName, buffer, size); }
int32_t CNetworkBaseGram::SetControlPassword(const char* text) { return StoreText(Data().ControlPassword, text); }
int32_t CNetworkBaseGram::GetControlPassword(char* buffer, size_t size) { return LoadText(Data().ControlPassword, buffer, size); }
// Stored signed and without a range check, so zero and negative values are kept as given.
int32_t CNetworkBaseGram::SetControlTimeout(int32_t value) { Data().ControlTimeout = value; return 0; }
int32_t CNetworkBaseGram::GetControlTimeout() { return Data().ControlTimeout; }
int32_t CNetworkBaseGram::SetFunction9(const char* text) { return StoreText(Data().NetworkText9, text); }
int32_t CNetworkBaseGram::SetFunction10(const char* text) { return StoreText(Data().NetworkText10, text); }
int32_t CNetworkBaseGram::SetFunction11(const char* text) { return StoreText(Data().NetworkText11, text); }
int32_t CNetworkBaseGram::SetFunction105(uint16_t index, uint16_t value) { return StoreNetworkEntry(Data().NetworkTable105, index, value); }
int32_t CNetworkBaseGram::SetFunction12(uint16_t value) { Data().NetworkValue12 = value; return 0; }
// Functions 13 and 14 report success and leave the block alone; work for them has to come from an
// override.
int32_t CNetworkBaseGram::RunFunction13() { return 0; }
int32_t CNetworkBaseGram::RunFunction14() { return 0; }
int32_t CNetworkBaseGram::SetFunction15(const char* text) { return StoreText(Data().NetworkText15, text); }
int32_t CNetworkBaseGram::SetFunction16(const char* text) { return StoreText(Data().NetworkText16, text); }
int32_t CNetworkBaseGram::SetFunction17(const char* text) { return StoreText(Data().NetworkText17, text); }
int32_t CNetworkBaseGram::SetFunction18(uint16_t value) { Data().NetworkValue18 = value; return 0; }
int32_t CNetworkBaseGram::RunFunction19(uint16_t) { return 0; }
int32_t CNetworkBaseGram::SetFunction20(const char* text) { return StoreText(Data().NetworkText20, text); }
int32_t CNetworkBaseGram::SetFunction21(const char* text) { return StoreText(Data().NetworkText21, text); }
int32_t CNetworkBaseGram::SetFunction22(uint16_t value) { Data().NetworkValue22 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction23(uint16_t value) { Data().NetworkValue23 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction24(uint16_t value) { Data().NetworkValue24 = value; return 0; }
// Hour and minute are independent signed values; neither is checked against a range or adjusted to
// the other.
int32_t CNetworkBaseGram::SetTimeZoneHour(int32_t value) { Data().TimeZoneHour = value; return 0; }
int32_t CNetworkBaseGram::SetTimeZoneMinute(int32_t value) { Data().TimeZoneMinute = value; return 0; }
int32_t CNetworkBaseGram::RunFunction27() { return 0; }
int32_t CNetworkBaseGram::SetFunction28(uint16_t value) { Data().NetworkValue28 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction29(uint16_t value) { Data().NetworkValue29 = value; return 0; }
uint16_t CNetworkBaseGram::GetFunction29() { return Data().NetworkValue29; }
int32_t CNetworkBaseGram::SetFunction30(uint16_t value) { Data().NetworkValue30 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction31(uint16_t value) { Data().NetworkValue31 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction35(uint16_t value) { Data().NetworkValue35 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction32(uint16_t value) { Data().NetworkValue32 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction33(const char* text) { return StoreText(Data().NetworkText33, text); }
// Keeps all 32 bits, unlike the neighbouring values that are cut to 16.
int32_t CNetworkBaseGram::SetFunction34(uint32_t value) { Data().NetworkValue34 = value; return 0; }
int32_t CNetworkBaseGram::SetFunction36(const char* text) { return StoreText(Data().NetworkText36, text); }
// Stores through the virtual octet set, so a class that overrides SetIpAddressOctet covers the
// text form too; its override then runs four times for one address, once per octet.
int32_t CNetworkBaseGram::SetIpAddressText(const char* text) { return SetAddressText(text, &CNetworkBaseGram::SetIpAddressOctet); }
int32_t CNetworkBaseGram::SetNetMaskText(const char* text) { return SetAddressText(text, &CNetworkBaseGram::SetNetMaskOctet); }
int32_t CNetworkBaseGram::SetGatewayText(const char* text) { return SetAddressText(text, &CNetworkBaseGram::SetGatewayOctet); }
// The base body sends nothing and does not read the ping settings; it only reports success.
int32_t CNetworkBaseGram::RunPing(uint16_t) { return 0; }
// The entries are 32 bits wide. A set clears the high half by widening a 16-bit value, so the
// 16-bit get loses nothing of what was set.
int32_t CNetworkBaseGram::SetPingTargetOctet(uint16_t index, uint16_t value) { return StoreNetworkEntry(Data().PingTargetOctets, index, value); }
uint16_t CNetworkBaseGram::GetPingTargetOctet(uint16_t index) { return LoadEntry(Data().PingTargetOctets, index); }
int32_t CNetworkBaseGram::SetPingFrameLength(uint32_t value) { Data().PingFrameLength = value; return 0; }
uint32_t CNetworkBaseGram::GetPingFrameLength() { return Data().PingFrameLength; }
// The code is stored unchecked, so values beyond the listed modes are kept too; the same holds for
// SetPingInterval.
int32_t CNetworkBaseGram::SetPingMode(uint16_t value) { Data().PingMode = value; return 0; }
uint16_t CNetworkBaseGram::GetPingMode() { return Data().PingMode; }
int32_t CNetworkBaseGram::SetPingFrameCount(uint32_t value) { Data().PingFrameCount = value; return 0; }
uint32_t CNetworkBaseGram::GetPingFrameCount() { return Data().PingFrameCount; }
int32_t CNetworkBaseGram::SetPingTime(uint32_t value) { Data().PingTime = value; return 0; }
uint32_t CNetworkBaseGram::GetPingTime() { return Data().PingTime; }
int32_t CNetworkBaseGram::SetPingInterval(uint16_t value) { Data().PingInterval = value; return 0; }
uint16_t CNetworkBaseGram::GetPingInterval() { return Data().PingInterval; }
// The field is 32 bits wide, so storing the 16-bit value also clears its high half.
int32_t CNetworkBaseGram::SetFunction45(uint16_t value) { Data().NetworkValue45 = value; return 0; }
uint16_t CNetworkBaseGram::GetFunction45() { return static_cast<uint16_t>(Data().NetworkValue45); }
int32_t CNetworkBaseGram::SetUpnpEnabled(uint16_t value) { Data().UpnpEnabled = value; return 0; }
uint16_t CNetworkBaseGram::GetUpnpEnabled() { return Data().UpnpEnabled; }

// Not virtual, so a derived class that wants another text returned here has to write it into the
// block.
int32_t CNetworkBaseGram::GetFunction9(char* buffer, size_t size) { return LoadText(Data().NetworkText9, buffer, size); }
int32_t CNetworkBaseGram::GetFunction10(char* buffer, size_t size) { return LoadText(Data().NetworkText10, buffer, size); }
int32_t CNetworkBaseGram::GetFunction11(char* buffer, size_t size) { return LoadText(Data().NetworkText11, buffer, size); }
uint16_t CNetworkBaseGram::GetFunction12() { return Data().NetworkValue12; }
int32_t CNetworkBaseGram::GetFunction15(char* buffer, size_t size) { return LoadText(Data().NetworkText15, buffer, size); }
int32_t CNetworkBaseGram::GetFunction16(char* buffer, size_t size) { return LoadText(Data().NetworkText16, buffer, size); }
int32_t CNetworkBaseGram::GetFunction17(char* buffer, size_t size) { return LoadText(Data().NetworkText17, buffer, size); }
uint16_t CNetworkBaseGram::GetFunction18() { return Data().NetworkValue18; }
int32_t CNetworkBaseGram::GetFunction20(char* buffer, size_t size) { return LoadText(Data().NetworkText20, buffer, size); }
int32_t CNetworkBaseGram::GetFunction21(char* buffer, size_t size) { return LoadText(Data().NetworkText21, buffer, size); }
uint16_t CNetworkBaseGram::GetFunction22() { return Data().NetworkValue22; }
uint16_t CNetworkBaseGram::GetFunction23() { return Data().NetworkValue23; }
uint16_t CNetworkBaseGram::GetFunction24() { return Data().NetworkValue24; }
int32_t CNetworkBaseGram::GetTimeZoneHour() { return Data().TimeZoneHour; }
int32_t CNetworkBaseGram::GetTimeZoneMinute() { return Data().TimeZoneMinute; }
// Dispatch returns this as the result of the request itself, so a get of function 27 reports 0 and
// leaves the value word as it came.
int32_t CNetworkBaseGram::GetFunction27(uint32_t) { return 0; }
uint16_t CNetworkBaseGram::GetFunction28() { return Data().NetworkValue28; }
uint16_t CNetworkBaseGram::GetFunction30() { return Data().NetworkValue30; }
uint16_t CNetworkBaseGram::GetFunction31() { return Data().NetworkValue31; }
uint16_t CNetworkBaseGram::GetFunction32() { return Data().NetworkValue32; }
int32_t CNetworkBaseGram::GetFunction33(char* buffer, size_t size) { return LoadText(Data().NetworkText33, buffer, size); }
uint32_t CNetworkBaseGram::GetFunction34() { return Data().NetworkValue34; }
uint16_t CNetworkBaseGram::GetFunction35() { return Data().NetworkValue35; }
int32_t CNetworkBaseGram::GetFunction36(char* buffer, size_t size) { return LoadText(Data().NetworkText36, buffer, size); }
// Not virtual itself, yet it reads through the virtual octet gets, so an override of
// GetIpAddressOctet shows up in the text.
int32_t CNetworkBaseGram::GetIpAddressText(char* buffer, size_t size) { return GetAddressText(buffer, size, &CNetworkBaseGram::GetIpAddressOctet); }
int32_t CNetworkBaseGram::GetNetMaskText(char* buffer, size_t size) { return GetAddressText(buffer, size, &CNetworkBaseGram::GetNetMaskOctet); }
int32_t CNetworkBaseGram::GetGatewayText(char* buffer, size_t size) { return GetAddressText(buffer, size, &CNetworkBaseGram::GetGatewayOctet); }
// A direct call with index 3 or more reads 0, while a get request with that index is refused in
// DispatchIndexed.
uint16_t CNetworkBaseGram::GetFunction105(uint16_t index) { return LoadEntry(Data().NetworkTable105, index); }
