/*
 * Tests how ICMP echo requests are built and checksummed, how replies are decoded and traced, and
 * how a whole ping ends. Requests come from BuildEchoRequest through a helper that returns just
 * the bytes built, and are held against literal bytes and an independent checksum. Replies are put
 * together by hand and decoded with a chosen time-to-live, identifier and receive time, so hops
 * and round trip are exact numbers. For the loopback ping, a probe of the host decides which
 * outcome is expected.
 */
#include "support/app/TraceTestSupport.h"

#include "app/peripheral/IcmpEcho.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace icmp_echo_test {

// RFC 1071 as the RFC writes it: big-endian 16-bit words, an odd last byte as
// the high byte of a word padded with zero, end-around carries. Returns the
// checksum in the byte order it goes on the wire (first byte, second byte).
std::array<uint8_t, 2> ReferenceChecksum(const std::vector<uint8_t>& bytes)
{
    uint64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const uint32_t high = bytes[i];
        const uint32_t low = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        sum += high << 8 | low;
    }
    // One fold can itself carry, hence the loop: 0x1FFFF becomes 0xFFFF + 1 = 0x10000, and a
    // second fold gives 1.
    while ((sum >> 16) != 0) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    const auto checksum = static_cast<uint16_t>(~sum);
    return {static_cast<uint8_t>(checksum >> 8), static_cast<uint8_t>(checksum)};
}

std::vector<uint8_t> EchoPacket(int32_t requestedSize, uint16_t identifier = 0x1234,
                                uint32_t sendTime = 0x01020304)
{
    std::array<uint8_t, kEchoMaximumSize> packet{};
    // A filler other than zero shows which bytes the builder writes: the zeros expected at offsets
    // 1, 6 and 7 can't be left over from the buffer.
    packet.fill(0x5A);
    const int32_t length = BuildEchoRequest(packet, requestedSize, identifier, 0, sendTime);
    return {packet.begin(), packet.begin() + length};
}

// An echo reply as the datagram socket delivers it (no IP header).
std::vector<uint8_t> EchoReplyMessage(uint8_t type, uint16_t identifier, uint16_t sequence,
                                      uint32_t sendTime, size_t size = 64)
{
    // The whole header and send time are built, then cut to the size asked.
    std::vector<uint8_t> message(std::max<size_t>(size, 12), 0);
    // Bytes 1 to 3 stay zero, so the reply has no computed checksum; the hop test expects it to be
    // decoded all the same.
    message[0] = type;
    message[4] = static_cast<uint8_t>(identifier >> 8);
    message[5] = static_cast<uint8_t>(identifier);
    message[6] = static_cast<uint8_t>(sequence >> 8);
    message[7] = static_cast<uint8_t>(sequence);
    // The send time goes low byte first, unlike the identifier and sequence above: 1000 (0x3E8) is
    // stored as E8 03 00 00.
    for (size_t i = 0; i < 4; ++i) {
        message[8 + i] = static_cast<uint8_t>(sendTime >> (8 * i));
    }
    message.resize(size);
    return message;
}

bool HostAllowsIcmpEcho()
{
    const int socket = lumidoc::os::OpenIcmpEchoSocket(kEchoTimeToLive);
    if (socket < 0) {
        return false;
    }
    lumidoc::os::CloseSocket(socket);
    return true;
}

} // namespace icmp_echo_test

using namespace icmp_echo_test;
using lumidoc::test::TraceLines;

TEST(EchoRequestTest, SizeIsClampedToTwelveUpTo1024)
{
    // Twelve bytes just hold the 8-byte header and the 4-byte send time, so 8 and -5 are both
    // raised to it.
    EXPECT_EQ(EchoPacket(8).size(), 12u);
    EXPECT_EQ(EchoPacket(-5).size(), 12u);
    EXPECT_EQ(EchoPacket(12).size(), 12u);
    EXPECT_EQ(EchoPacket(64).size(), 64u);
    EXPECT_EQ(EchoPacket(1024).size(), 1024u);
    EXPECT_EQ(EchoPacket(2000).size(), 1024u);
    EXPECT_EQ(ClampEchoSize(2000), 1024);
}

TEST(EchoRequestTest, HeaderSendTimeAndPattern)
{
    // 19 bytes are 8 of header, 4 of send time and 7 of pattern, so the four-byte pattern is cut
    // off in its second round.
    const std::vector<uint8_t> packet = EchoPacket(19, 0xBEEF, 0xA1B2C3D4);
    ASSERT_EQ(packet.size(), 19u);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    EXPECT_EQ(packet[4], 0xBE);
    EXPECT_EQ(packet[5], 0xEF);
    EXPECT_EQ(packet[6], 0);
    EXPECT_EQ(packet[7], 0);
    const std::vector<uint8_t> time(packet.begin() + 8, packet.begin() + 12);
    EXPECT_EQ(time, (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1}));
    const std::vector<uint8_t> payload(packet.begin() + 12, packet.end());
    EXPECT_EQ(payload, (std::vector<uint8_t>{0xEF, 0xBE, 0xAD, 0xDE, 0xEF, 0xBE, 0xAD}));
}

TEST(EchoRequestTest, ChecksumMatchesAnIndependentSumForEvenAndOddSizes)
{
    for (int32_t size : {12, 13, 14, 63, 64, 1023, 1024}) {
        std::vector<uint8_t> packet = EchoPacket(size);
        const std::array<uint8_t, 2> stored = {packet[2], packet[3]};
        // The checksum is taken with its own field zero, so the stored bytes are saved before they
        // are cleared.
        packet[2] = packet[3] = 0;
        EXPECT_EQ(stored, ReferenceChecksum(packet)) << size;
        // The whole packet with its checksum sums to all ones.
        packet[2] = stored[0];
        packet[3] = stored[1];
        EXPECT_EQ(ReferenceChecksum(packet), (std::array<uint8_t, 2>{0, 0})) << size;
    }
}

TEST(EchoRequestTest, OddSizeChecksumsItsLastBytePaddedAndReadsNoFurther)
{
    // Exactly 13 bytes on the heap: a read beyond them fails under the
    // address sanitizer, and the odd byte must weigh as a high byte.
    std::vector<uint8_t> bytes = EchoPacket(13);
    bytes[2] = bytes[3] = 0;
    const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    const uint16_t checksum = InternetChecksum(exact);
    // The low byte of InternetChecksum's result is the first on the wire: 0x12AB is compared as AB
    // 12.
    const std::array<uint8_t, 2> stored = {static_cast<uint8_t>(checksum),
                                           static_cast<uint8_t>(checksum >> 8)};
    EXPECT_EQ(stored, ReferenceChecksum(exact));
    std::vector<uint8_t> changed = exact;
    // Were the odd byte left out of the sum, this flipped bit would go unnoticed.
    changed[12] ^= 0x01;
    EXPECT_NE(InternetChecksum(changed), checksum);
}

TEST(EchoReplyTest, HopsFromTheTimeToLive)
{
    // 255, 250 and 60 give 256 minus the time-to-live (256 - 60 = 196); 128 and 64 are cases of
    // their own with 0 and 1, and -1 gives 0.
    const std::pair<int32_t, int32_t> cases[] = {{255, 1}, {128, 0}, {64, 1}, {250, 6},
                                                 {60, 196}, {-1, 0}};
    for (const auto& [ttl, hops] : cases) {
        EXPECT_EQ(EchoHopCount(ttl), hops) << ttl;
        EchoReply reply;
        const std::vector<uint8_t> message = EchoReplyMessage(0, 77, 0, 1000);
        // Sent at 1000 and received at 1012, hence 12 ms below.
        ASSERT_EQ(DecodeEchoReply(message, ttl, 0x7F000001, 77, 1012, &reply), 0);
        EXPECT_EQ(reply.hops, hops) << ttl;
        EXPECT_EQ(reply.roundTripMs, 12u);
    }
}

TEST(EchoReplyTest, ForeignShortAndUnknownReplies)
{
    TraceLines trace;
    EchoReply reply;
    // Three refusals follow: identifier 78 where 77 is expected, 7 bytes where the header alone
    // needs 8, and type 3 with a matching identifier.
    EXPECT_EQ(DecodeEchoReply(EchoReplyMessage(0, 78, 0, 0), 64, 0x7F000001, 77, 0, &reply),
              kEchoReplyForeign);
    EXPECT_EQ(DecodeEchoReply(EchoReplyMessage(0, 77, 0, 0, 7), 64, 0x0A000001, 77, 0, &reply),
              kEchoReplyBad);
    EXPECT_TRUE(trace.Contains("too few bytes from 10.0.0.1"));
    EXPECT_EQ(DecodeEchoReply(EchoReplyMessage(3, 77, 0, 0), 64, 0x7F000001, 77, 0, &reply),
              kEchoReplyBad);
    EXPECT_TRUE(trace.Contains("Unknown ICMP packet type 3 received"));
}

TEST(EchoReplyTest, TraceLines)
{
    TraceLines trace;
    EchoReply reply;
    DecodeEchoReply(EchoReplyMessage(0, 5, 2, 100), 64, 0xC0A80001, 5, 103, &reply);
    DecodeEchoReply(EchoReplyMessage(0, 5, 0, 100, 12), 250, 0xC0A80001, 5, 100, &reply);
    DecodeEchoReply(EchoReplyMessage(11, 5, 0, 100), 3, 0xC0A80001, 5, 100, &reply);
    // One reply object serves the three calls, so this is the type of the last. Its trace line
    // reports the expiry in place of hops and time.
    EXPECT_EQ(reply.type, kIcmpTimeExceeded);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{
                  "64 bytes from 192.168.0.1, icmp_seq 2, 1 hop, time: 3 ms.",
                  "12 bytes from 192.168.0.1, icmp_seq 0, 6 hops, time: 0 ms.",
                  "64 bytes from 192.168.0.1, icmp_seq 0, TTL expired."}));
}

TEST(PingHostTest, UnresolvableTargetSendsNothing)
{
    TraceLines trace;
    EXPECT_EQ(PingHost("", 64, 100), kPingFailed);
    EXPECT_EQ(PingHost(nullptr, 64, 100), kPingFailed);
    EXPECT_TRUE(trace.Contains("Failed to resolve"));
}

TEST(PingHostTest, EchoOfTheLoopbackWhereTheHostAllowsIt)
{
    TraceLines trace;
    if (HostAllowsIcmpEcho()) {
        EXPECT_EQ(PingHost("127.0.0.1", 64, 2000), kPingAnswered);
        EXPECT_TRUE(trace.Contains("bytes from 127.0.0.1, icmp_seq 0,"));
    } else {
        // net.ipv4.ping_group_range leaves this user out: a clear refusal.
        EXPECT_EQ(PingHost("127.0.0.1", 64, 2000), kPingFailed);
        EXPECT_TRUE(trace.Contains("ICMP echo is not available"));
    }
}
