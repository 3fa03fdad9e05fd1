#pragma once
// The real-time-clock driver "RTCDRV": the PC's local time as seven words
// (year since 1900, month 0-11, day, hour, minute, second, weekday 0-6). The
// PC clock is never set; writes are accepted and dropped.

#include <cstdint>

inline constexpr int32_t kRtcInterruptEntry = 36;
inline constexpr int32_t kRtcRecordBytes = 28;

int32_t RegisterRtcDriver();
// Fills the buffer (at most length bytes) with the seven words, most
// significant byte first; answers 0, not the byte count.
int32_t RtcDriverRead(int32_t position, void* buffer, int32_t length);
int32_t RtcDriverIoctl(int32_t code, void* block);
