#pragma once
// The inbound link's stream: both ends are this program, so every block
// travels as one length byte (1 to 32) followed by that many bytes. The
// receiver takes exactly one whole block per receive, however the bytes
// arrive, so blocks sent close together are neither merged nor cut.

#include <cstdint>

inline constexpr int32_t kInboundBlockBytes = 32;
// The length byte and the largest block.
inline constexpr int32_t kInboundFrameBytes = 1 + kInboundBlockBytes;
