#pragma once
// One ICMP echo (ping): the request packet, the decoding of a reply and the
// exchange through the platform's unprivileged ICMP datagram socket. Trace
// lines go to the kernel's trace output.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int32_t kEchoMinimumSize = 12;
inline constexpr int32_t kEchoMaximumSize = 1024;
inline constexpr int32_t kEchoReceiveSize = 1044;
inline constexpr int32_t kEchoTimeToLive = 30;
inline constexpr uint8_t kIcmpEchoReply = 0;
inline constexpr uint8_t kIcmpEchoRequest = 8;
inline constexpr uint8_t kIcmpTimeExceeded = 11;
inline constexpr uint32_t kEchoPayloadPattern = 0xDEADBEEF;

// The request's layout: type, code, checksum, identifier and sequence (in
// network byte order, as the datagram socket's kernel writes the identifier),
// the send time in milliseconds (little-endian), then the payload pattern
// (little-endian, the last copy cut at the packet's end).
inline constexpr size_t kEchoChecksumOffset = 2;
inline constexpr size_t kEchoIdentifierOffset = 4;
inline constexpr size_t kEchoSequenceOffset = 6;
inline constexpr size_t kEchoTimeOffset = 8;
inline constexpr size_t kEchoPayloadOffset = 12;

// The requested size clamped to 12 .. 1024 bytes.
int32_t ClampEchoSize(int32_t requested);

// The Internet checksum (RFC 1071) of the bytes: 16-bit words summed in 32
// bits, an odd last byte padded with a zero byte, the carries folded back
// twice, the ones' complement. Stored as it comes out (low byte first), it
// makes the sum over the packet come out right whatever the host's order.
uint16_t InternetChecksum(std::span<const uint8_t> bytes);

// Fills the echo request of ClampEchoSize(requestedSize) bytes into the
// packet (which must hold kEchoMaximumSize bytes); returns its length.
int32_t BuildEchoRequest(std::span<uint8_t, kEchoMaximumSize> packet, int32_t requestedSize,
                         uint16_t identifier, uint16_t sequence, uint32_t sendTimeMs);

// Hops from a reply's time-to-live: 64 counts 1, any other TTL 256 - TTL,
// where 128 becomes 0; a missing TTL (below 1) counts 0.
int32_t EchoHopCount(int32_t timeToLive);

struct EchoReply {
    uint8_t type = 0;
    uint16_t sequence = 0;
    int32_t hops = 0;
    uint32_t roundTripMs = 0;
};

inline constexpr int32_t kEchoReplyBad = -1;
inline constexpr int32_t kEchoReplyForeign = -2;

// Decodes an ICMP message (without IP header) received from the source:
// kEchoReplyBad for fewer than 8 bytes or a type other than echo reply and
// time exceeded, kEchoReplyForeign for another identifier; else 0 with the
// reply filled and its trace line written.
int32_t DecodeEchoReply(std::span<const uint8_t> message, int32_t timeToLive, uint32_t source,
                        uint16_t identifier, uint32_t nowMs, EchoReply* reply);

// PingHost's results.
inline constexpr int32_t kPingAnswered = 0;
inline constexpr int32_t kPingNoReply = 1; // sent; no echo reply came within the time-out
inline constexpr int32_t kPingFailed = -1; // nothing sent

// One echo request to the target (a dotted address or a host name) and the
// wait, at most timeoutMs, for its echo reply. kPingFailed when the host
// allows no ICMP echo socket, the target does not resolve, or the send fails.
int32_t PingHost(const char* target, int32_t packetSize, int32_t timeoutMs);
