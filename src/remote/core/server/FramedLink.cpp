#include "remote/core/server/FramedLink.h"

#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace os = lumidoc::os;

namespace {

constexpr uint32_t kFramedShortBlock = 96;
constexpr int64_t kFramedNsPerMs = 1000000;

using Clock = std::chrono::steady_clock;

} // namespace

void FramedLink::Budget::Give(int32_t milliseconds)
{
    leftNs_ = milliseconds > 0 ? int64_t(milliseconds) * kFramedNsPerMs : -1;
}

int32_t FramedLink::Budget::NextWaitMs() const
{
    const int64_t left = leftNs_.load();
    if (left < 0) {
        return -1;
    }
    return int32_t((left + kFramedNsPerMs - 1) / kFramedNsPerMs);
}

void FramedLink::Budget::Charge(Clock::duration waited)
{
    const int64_t spent = std::chrono::duration_cast<std::chrono::nanoseconds>(waited).count();
    int64_t left = leftNs_.load();
    while (left >= 0 && !leftNs_.compare_exchange_weak(left, std::max<int64_t>(left - spent, 0))) {
    }
}

int FramedLink::ReceiveSome(uint8_t* buffer, uint32_t n)
{
    const int socket = socket_.load();
    const int32_t wait = receive_.NextWaitMs();
    if (socket < 0 || wait == 0) {
        return -1;
    }
    os::SetSocketReceiveTimeout(socket, std::max(wait, 0));
    const auto start = Clock::now();
    const int received = os::ReceiveSocket(socket, buffer, int32_t(n));
    receive_.Charge(Clock::now() - start);
    return received < 0 ? -1 : received;
}

int FramedLink::ReceiveExact(uint8_t* buffer, uint32_t n)
{
    for (uint32_t done = 0; done < n;) {
        const int received = ReceiveSome(buffer + done, n - done);
        if (received <= 0) {
            return received;
        }
        done += uint32_t(received);
    }
    return int(n);
}

int FramedLink::SendAll(const uint8_t* data, uint32_t n)
{
    const int socket = socket_.load();
    if (socket < 0) {
        return -1;
    }
    for (uint32_t done = 0; done < n;) {
        const int32_t wait = send_.NextWaitMs();
        if (wait == 0) {
            return -1;
        }
        os::SetSocketSendTimeout(socket, std::max(wait, 0));
        const auto start = Clock::now();
        const int sent = os::SendSocket(socket, data + done, int32_t(n - done));
        send_.Charge(Clock::now() - start);
        if (sent <= 0) {
            return -1;
        }
        done += uint32_t(sent);
    }
    return int(n);
}

int FramedLink::ReceiveBlock(uint8_t* buffer, uint32_t max)
{
    std::array<uint8_t, 4> header{};
    if (ReceiveExact(header.data(), 4) != 4) {
        return -1;
    }
    uint32_t value = 0;
    OsReadBE32(header.data(), &value);
    const uint32_t length = value & kFrameLengthMask;
    if (length >= max) {
        return -1;
    }
    if (length > 0 && ReceiveExact(buffer, length) != int(length)) {
        return -1;
    }
    buffer[length] = 0;
    return int(length);
}

int FramedLink::SendShortBlock(std::string_view text)
{
    std::array<uint8_t, 4 + kFramedShortBlock> block{};
    const auto n = uint32_t(std::min<size_t>(text.size(), kFramedShortBlock));
    OsWriteBEU32(n | kFrameLastBlock, block.data());
    std::memcpy(block.data() + 4, text.data(), n);
    return SendAll(block.data(), n + 4) == int(n + 4) ? 0 : -1;
}
