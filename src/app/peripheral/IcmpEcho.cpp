/*
 * Sends one ICMP echo request and waits for the answer that carries its identifier. PingHost
 * drives the exchange: it resolves the target, opens the socket, builds the packet with the
 * current time inside, then receives until a message is its own, is unusable, or the deadline
 * passes. The send time travels in the packet and comes back in the reply, so DecodeEchoReply can
 * work out the round trip without any stored state. Building and decoding touch no socket and can
 * be used on plain byte buffers.
 */
#include "app/peripheral/IcmpEcho.h"

#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"
#include "platform/util/DottedAddress.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace os = lumidoc::os;

namespace {

constexpr size_t kEchoHeaderSize = 8;

// Does no bounds check: the caller must have made sure that offset + 1 lies inside the message.
uint16_t ReadEchoBigEndian16(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

uint32_t ReadEchoLittleEndian32(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

void WriteEchoLittleEndian32(std::span<uint8_t> bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

struct EchoAddressText {
    char text[lumidoc::util::kDottedAddressSize];
};

// Takes the first octet from the top byte, so 0xC0A80001 prints as 192.168.0.1. The text is
// returned inside a struct, by value, so it needs no shared buffer.
EchoAddressText FormatEchoAddress(uint32_t address)
{
    const std::array<uint8_t, 4> octets = {
        static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
        static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
    EchoAddressText formatted{};
    lumidoc::util::FormatDottedAddress(octets, formatted.text, sizeof formatted.text);
    return formatted;
}

// Closes the socket however the exchange ends.
class EchoSocket {
public:
    // Takes ownership of the descriptor. A negative value is an error code from opening; it is
    // kept for the caller to read and is not closed.
    explicit EchoSocket(int descriptor) : descriptor_(descriptor) {}
    ~EchoSocket()
    {
        if (descriptor_ >= 0) {
            os::CloseSocket(descriptor_);
        }
    }
    // A copy would close the same descriptor a second time.
    EchoSocket(const EchoSocket&) = delete;
    EchoSocket& operator=(const EchoSocket&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

int32_t ClampEchoSize(int32_t requested)
{
    return std::clamp(requested, kEchoMinimumSize, kEchoMaximumSize);
}

uint16_t InternetChecksum(std::span<const uint8_t> bytes)
{
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        sum += static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8;
    }
    if (i < bytes.size()) {
        sum += bytes[i]; // the odd last byte with a zero byte after it
    }
    // The first fold can itself carry, which the second adds back: 0x1FFFF becomes 0x10000, then
    // 0x10001, whose low 16 bits are 1. The 32-bit sum cannot overflow for packets of at most 1024
    // bytes, that is 512 words.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<uint16_t>(~sum);
}

int32_t BuildEchoRequest(std::span<uint8_t, kEchoMaximumSize> packet, int32_t requestedSize,
                         uint16_t identifier, uint16_t sequence, uint32_t sendTimeMs)
{
    // The lower clamp of 12 bytes guarantees room for the header and the send time, so the
    // fixed-offset writes below need no checks.
    const auto length = static_cast<size_t>(ClampEchoSize(requestedSize));
    const std::span<uint8_t> request = std::span<uint8_t>(packet).first(length);
    // Clearing first sets the code byte to 0 and, more importantly, the checksum field, which must
    // be 0 while the checksum is computed.
    std::fill(request.begin(), request.end(), uint8_t{0});
    request[0] = kIcmpEchoRequest;
    request[kEchoIdentifierOffset] = static_cast<uint8_t>(identifier >> 8);
    request[kEchoIdentifierOffset + 1] = static_cast<uint8_t>(identifier);
    request[kEchoSequenceOffset] = static_cast<uint8_t>(sequence >> 8);
    request[kEchoSequenceOffset + 1] = static_cast<uint8_t>(sequence);
    WriteEchoLittleEndian32(request, kEchoTimeOffset, sendTimeMs);
    // Repeats the pattern from its low byte: EF BE AD DE. A 14-byte packet carries just EF BE, and
    // a 12-byte packet has no payload.
    for (size_t i = kEchoPayloadOffset; i < length; ++i) {
        request[i] = static_cast<uint8_t>(kEchoPayloadPattern >> (8 * ((i - kEchoPayloadOffset) % 4)));
    }
    // Has to come after every other field is written, since the sum covers the whole packet.
    const uint16_t checksum = InternetChecksum(request);
    request[kEchoChecksumOffset] = static_cast<uint8_t>(checksum);
    request[kEchoChecksumOffset + 1] = static_cast<uint8_t>(checksum >> 8);
    return static_cast<int32_t>(length);
}

int32_t EchoHopCount(int32_t timeToLive)
{
    if (timeToLive < 1) {
        return 0;
    }
    if (timeToLive == 64) {
        return 1;
    }
    // A TTL of 250 gives 6 hops and 255 gives 1; 128 would give 128 and is reported as 0.
    const int32_t hops = 256 - timeToLive;
    return hops == 128 ? 0 : hops;
}

int32_t DecodeEchoReply(std::span<const uint8_t> message, int32_t timeToLive, uint32_t source,
                        uint16_t identifier, uint32_t nowMs, EchoReply* reply)
{
    const EchoAddressText from = FormatEchoAddress(source);
    if (message.size() < kEchoHeaderSize) {
        OsTracePrintf("too few bytes from %s", from.text);
        return kEchoReplyBad;
    }
    // The type is tested before the identifier, so a message of another type is kEchoReplyBad
    // whoever it belongs to.
    const uint8_t type = message[0];
    if (type != kIcmpEchoReply && type != kIcmpTimeExceeded) {
        OsTracePrintf("Unknown ICMP packet type %d received", type);
        return kEchoReplyBad;
    }
    // Leaves without a trace line and without touching the reply, so the caller can simply go on
    // waiting.
    if (ReadEchoBigEndian16(message, kEchoIdentifierOffset) != identifier) {
        return kEchoReplyForeign;
    }
    EchoReply decoded;
    decoded.type = type;
    decoded.sequence = ReadEchoBigEndian16(message, kEchoSequenceOffset);
    decoded.hops = EchoHopCount(timeToLive);
    // A message of 8 to 11 bytes has a full header but no complete send time; its round trip stays
    // 0. The unsigned subtraction survives a wrap of the millisecond counter: sent at 0xFFFFFFF0
    // and received at 0x10 gives 32 ms.
    if (message.size() >= kEchoPayloadOffset) {
        decoded.roundTripMs = nowMs - ReadEchoLittleEndian32(message, kEchoTimeOffset);
    }
    if (type == kIcmpTimeExceeded) {
        OsTracePrintf("%d bytes from %s, icmp_seq %d, TTL expired.", static_cast<int>(message.size()),
                      from.text, decoded.sequence);
    } else {
        OsTracePrintf("%d bytes from %s, icmp_seq %d, %d hop%s, time: %d ms.",
                      static_cast<int>(message.size()), from.text, decoded.sequence, decoded.hops,
                      decoded.hops == 1 ? "" : "s", static_cast<int>(decoded.roundTripMs));
    }
    if (reply != nullptr) {
        *reply = decoded;
    }
    return 0;
}

int32_t PingHost(const char* target, int32_t packetSize, int32_t timeoutMs)
{
    uint32_t address = 0;
    if (os::ResolveIpv4Host(target, address) != 0) {
        OsTracePrintf("Failed to resolve %s", target != nullptr ? target : "");
        return kPingFailed;
    }
    const EchoSocket socket(os::OpenIcmpEchoSocket(kEchoTimeToLive));
    if (socket.Get() < 0) {
        OsTracePrintf("ICMP echo is not available: the host refuses the ICMP socket (error %d)",
                      -socket.Get());
        return kPingFailed;
    }
    // The identifier is the socket's local port number, so it has to be read before the request is
    // built and is what replies are matched against.
    uint32_t boundAddress = 0;
    uint16_t identifier = 0;
    os::SocketLocalAddress(socket.Get(), boundAddress, identifier);

    std::array<uint8_t, kEchoMaximumSize> request{};
    const int32_t length = BuildEchoRequest(request, packetSize, identifier, 0,
                                            static_cast<uint32_t>(os::MonotonicMs()));
    const int sent = os::SendIcmpEcho(socket.Get(), address, request.data(), length);
    if (sent < 0) {
        OsTracePrintf("send failed: %d", -sent);
        OsTracePrintf("send_ping function error.");
        return kPingFailed;
    }

    std::array<uint8_t, kEchoReceiveSize> answer{};
    // Fixed once, before the loop, so foreign messages cannot prolong the wait: with a time-out of
    // 1000 ms and one arriving after 300 ms, the next receive gets at most 700. Time-outs below 1
    // count as 1 ms.
    const int64_t deadline = os::MonotonicMs() + std::max(timeoutMs, 1);
    for (;;) {
        const int64_t left = deadline - os::MonotonicMs();
        uint32_t source = 0;
        int32_t timeToLive = -1;
        // With no time left the socket is not asked again; -EAGAIN sends this case through the
        // same error path as a failed receive.
        const int received =
            left > 0 ? os::ReceiveIcmpEcho(socket.Get(), answer.data(), kEchoReceiveSize,
                                           static_cast<int32_t>(left), source, timeToLive)
                     : -EAGAIN;
        if (received < 0) {
            if (received == -EMSGSIZE) {
                OsTracePrintf("read failed: buffer too small");
            } else {
                OsTracePrintf("error #%d", -received);
            }
            return kPingNoReply;
        }
        EchoReply reply;
        const int32_t decoded =
            DecodeEchoReply(std::span<const uint8_t>(answer.data(), static_cast<size_t>(received)),
                            timeToLive, source, identifier,
                            static_cast<uint32_t>(os::MonotonicMs()), &reply);
        // A foreign message is the one outcome that continues the loop. Time exceeded also decodes
        // to 0, so the type is checked as well before the ping counts as answered.
        if (decoded != kEchoReplyForeign) {
            return decoded == 0 && reply.type == kIcmpEchoReply ? kPingAnswered : kPingNoReply;
        }
    }
}
