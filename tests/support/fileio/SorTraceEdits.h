#pragma once
// Copies of a version-2 SOR file edited for a test: its key events moved by
// a time, its data points cut to a count, its times counted from another
// time 0 (a front-panel offset), its backscatter coefficient set, or its
// header offsets set and its points moved. Every
// other byte stays as it was; the map and the checksum follow.

#include "support/fileio/SorTestMap.h"

#include <cmath>

namespace sortest {

// Every key event's propagation time, and each of its marker locations that
// is set, moved by delta (100 ps units). False for no version-2 file with key
// events.
inline bool ShiftSorKeyEvents(std::span<const uint8_t> bytes, int32_t delta, std::vector<uint8_t>& out)
{
    SorMap map;
    if (!ReadSorMap(bytes, map) || !map.version2) {
        return false;
    }
    const SorMapEntry* entry = map.Find("KeyEvents");
    if (entry == nullptr) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    constexpr size_t kName = sizeof "KeyEvents";
    constexpr size_t kTimeAt = 2;          // after the event number
    constexpr size_t kLocationsAt = 22;    // after time, slope, loss, reflectance, code and technique
    constexpr size_t kLocations = 5;
    size_t at = entry->offset + kName;
    const uint16_t count = static_cast<uint16_t>(out[at] | (out[at + 1] << 8));
    at += 2;
    const size_t end = entry->offset + entry->size;
    for (uint16_t k = 0; k < count; ++k) {
        if (at + kLocationsAt + 4 * kLocations >= end) {
            return false;
        }
        PutSorU32(out, at + kTimeAt, GetSorU32(out, at + kTimeAt) + static_cast<uint32_t>(delta));
        for (size_t i = 0; i < kLocations; ++i) {
            const size_t location = at + kLocationsAt + 4 * i;
            if (GetSorU32(out, location) != 0) {
                PutSorU32(out, location, GetSorU32(out, location) + static_cast<uint32_t>(delta));
            }
        }
        at += kLocationsAt + 4 * kLocations;
        while (at < end && out[at] != 0) {
            ++at; // the comment
        }
        ++at;
    }
    RenewSorChecksum(map, out);
    return true;
}

// The first `count` data points of a file with one trace of points; the
// point counts of the data-points and fixed-parameters blocks follow. False
// for no version-2 file with more points than that.
inline bool CutSorDataPoints(std::span<const uint8_t> bytes, uint32_t count, std::vector<uint8_t>& out)
{
    SorMap map;
    if (!ReadSorMap(bytes, map) || !map.version2) {
        return false;
    }
    const SorMapEntry* data = map.Find("DataPts");
    const SorMapEntry* fixed = map.Find("FxdParams");
    if (data == nullptr || fixed == nullptr) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    const size_t totalAt = data->offset + sizeof "DataPts";
    const size_t traceCountAt = totalAt + 4;
    const size_t pointsAt = traceCountAt + 2;
    const size_t firstPoint = pointsAt + 6;
    const uint32_t points = GetSorU32(out, pointsAt);
    if (out[traceCountAt] != 1 || out[traceCountAt + 1] != 0 || points <= count) {
        return false;
    }
    // Fixed parameters: date, units, wavelength, both offsets, then the pulse
    // widths, data spacings and point counts of each pulse width.
    const size_t widthsAt = fixed->offset + sizeof "FxdParams" + 4 + 2 + 2 + 4 + 4;
    const uint16_t widths = static_cast<uint16_t>(out[widthsAt] | (out[widthsAt + 1] << 8));
    if (widths != 1) {
        return false;
    }
    PutSorU32(out, widthsAt + 2 + 2 + 4, count);
    PutSorU32(out, totalAt, count);
    PutSorU32(out, pointsAt, count);
    const size_t removed = 2 * static_cast<size_t>(points - count);
    const size_t cutAt = firstPoint + 2 * static_cast<size_t>(count);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(cutAt), out.begin() + static_cast<std::ptrdiff_t>(cutAt + removed));
    PutSorU32(out, data->mapEnd - 4, static_cast<uint32_t>(data->size - removed));
    RenewSorChecksum(map, out);
    return true;
}

// The file as an instrument whose time 0 lies at its transceiver, `panel`
// (100 ps units) before its front panel, holds the same measurement: the
// front-panel offset set to `panel`, the first point at that time 0 (the
// acquisition offset 0; points the file holds before it are dropped) and
// every key-event time and set marker location counted from it (moved by
// `panel`); the user offset, counted from the front panel, stays. The source
// counts its times from the front panel (its first point lies at its
// acquisition offset, at or before the panel). False for no version-2 file
// with key events and points, or one whose first point lies after that time 0.
inline bool CountSorTimesFromTransceiver(std::span<const uint8_t> bytes, int32_t panel, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> shifted;
    SorMap map;
    if (!ShiftSorKeyEvents(bytes, panel, shifted) || !ReadSorMap(shifted, map)) {
        return false;
    }
    const SorMapEntry* data = map.Find("DataPts");
    const SorMapEntry* fixed = map.Find("FxdParams");
    if (data == nullptr || fixed == nullptr) {
        return false;
    }
    // Fixed parameters after their name: date, units, wavelength, the
    // acquisition offset and its distance, the pulse widths, one spacing and
    // point count, ... the front-panel offset.
    const size_t fixedAt = fixed->offset + sizeof "FxdParams";
    const size_t offsetAt = fixedAt + 4 + 2 + 2;
    const size_t spacingAt = offsetAt + 4 + 4 + 2 + 2;
    const size_t countAt = spacingAt + 4;
    const size_t panelAt = fixedAt + 48;
    const auto offset = static_cast<int32_t>(GetSorU32(shifted, offsetAt));
    const double pointTime = GetSorU32(shifted, spacingAt) / 10000.0;
    const long dropped = std::lround((-panel - offset) / pointTime);
    const size_t totalAt = data->offset + sizeof "DataPts";
    const size_t pointsAt = totalAt + 4 + 2;
    const uint32_t points = GetSorU32(shifted, pointsAt);
    if (pointTime <= 0 || dropped < 0 || static_cast<uint32_t>(dropped) >= points) {
        return false;
    }
    out = shifted;
    PutSorU32(out, offsetAt, 0);
    PutSorU32(out, offsetAt + 4, 0);
    PutSorU32(out, panelAt, static_cast<uint32_t>(panel));
    const auto kept = static_cast<uint32_t>(points - static_cast<uint32_t>(dropped));
    PutSorU32(out, countAt, kept);
    PutSorU32(out, totalAt, kept);
    PutSorU32(out, pointsAt, kept);
    const size_t firstPoint = pointsAt + 4 + 2;
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(firstPoint),
              out.begin() + static_cast<std::ptrdiff_t>(firstPoint + 2 * static_cast<size_t>(dropped)));
    PutSorU32(out, data->mapEnd - 4, static_cast<uint32_t>(data->size - 2 * static_cast<size_t>(dropped)));
    RenewSorChecksum(map, out);
    return true;
}

// The fixed parameters' backscatter coefficient (0.1 dB at 1 ns, 800 for
// -80.0 dB) set to a value. False for no version-2 file with a single pulse
// width.
inline bool SetSorBackscatterCoefficient(std::span<const uint8_t> bytes, uint16_t coefficient,
                                         std::vector<uint8_t>& out)
{
    SorMap map;
    if (!ReadSorMap(bytes, map) || !map.version2) {
        return false;
    }
    const SorMapEntry* fixed = map.Find("FxdParams");
    if (fixed == nullptr) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    // Date, units, wavelength, both offsets, one pulse width, its data
    // spacing and point count, the group index, then the coefficient.
    const size_t widthsAt = fixed->offset + sizeof "FxdParams" + 4 + 2 + 2 + 4 + 4;
    if (out[widthsAt] != 1 || out[widthsAt + 1] != 0) {
        return false;
    }
    PutSorU16(out, widthsAt + 2 + 2 + 4 + 4 + 4, coefficient);
    RenewSorChecksum(map, out);
    return true;
}

// The offsets a header gives (100 ps, the distances in the file's own units)
// and a move of its points: a positive count prepends that many copies of
// the first point, a negative one drops that many from the start.
struct SorHeaderOffsets {
    int32_t acquisition = 0;
    int32_t acquisitionDistance = 0;
    int32_t frontPanel = 0;
    int32_t user = 0;
    int32_t userDistance = 0;
    int32_t movedPoints = 0;
};

// A version-2 file with one trace of points and one pulse width given the
// offsets: the fixed block's acquisition offset, its distance and the
// front-panel offset, the general block's user offset and its distance, and
// the points moved (their counts follow). False for any other file.
inline bool SetSorHeaderOffsets(std::span<const uint8_t> bytes, const SorHeaderOffsets& offsets,
                                std::vector<uint8_t>& out)
{
    SorMap map;
    if (!ReadSorMap(bytes, map) || !map.version2) {
        return false;
    }
    const SorMapEntry* general = map.Find("GenParams");
    const SorMapEntry* fixed = map.Find("FxdParams");
    const SorMapEntry* data = map.Find("DataPts");
    if (general == nullptr || fixed == nullptr || data == nullptr) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    // General parameters after their name: language, cable and fibre ids,
    // fibre type and wavelength, both locations, cable code, data flag, then
    // the user offset and its distance.
    size_t at = general->offset + sizeof "GenParams" + 2;
    const auto skipText = [&out, &at]() {
        while (at < out.size() && out[at] != 0) {
            ++at;
        }
        ++at;
    };
    skipText();
    skipText();
    at += 4;
    skipText();
    skipText();
    skipText();
    at += 2;
    if (at + 8 > general->offset + general->size) {
        return false;
    }
    PutSorU32(out, at, static_cast<uint32_t>(offsets.user));
    PutSorU32(out, at + 4, static_cast<uint32_t>(offsets.userDistance));
    // Fixed parameters: date, units, wavelength, the acquisition offset and
    // its distance, one pulse width, its spacing and point count, ... the
    // front-panel offset.
    const size_t fixedAt = fixed->offset + sizeof "FxdParams";
    const size_t offsetAt = fixedAt + 4 + 2 + 2;
    const size_t widthsAt = offsetAt + 8;
    if (out[widthsAt] != 1 || out[widthsAt + 1] != 0) {
        return false;
    }
    const size_t countAt = widthsAt + 2 + 2 + 4;
    PutSorU32(out, offsetAt, static_cast<uint32_t>(offsets.acquisition));
    PutSorU32(out, offsetAt + 4, static_cast<uint32_t>(offsets.acquisitionDistance));
    PutSorU32(out, fixedAt + 48, static_cast<uint32_t>(offsets.frontPanel));
    // Data points: total, trace count, then the trace's count and scale.
    const size_t totalAt = data->offset + sizeof "DataPts";
    const size_t pointsAt = totalAt + 4 + 2;
    const size_t firstPoint = pointsAt + 4 + 2;
    const uint32_t points = GetSorU32(out, pointsAt);
    if (out[totalAt + 4] != 1 || out[totalAt + 5] != 0 || points == 0 ||
        (offsets.movedPoints < 0 && static_cast<uint32_t>(-offsets.movedPoints) >= points)) {
        return false;
    }
    const auto kept = static_cast<uint32_t>(static_cast<int64_t>(points) + offsets.movedPoints);
    if (offsets.movedPoints < 0) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(firstPoint),
                  out.begin() + static_cast<std::ptrdiff_t>(firstPoint - 2 * static_cast<size_t>(offsets.movedPoints)));
    } else {
        const std::vector<uint8_t> copies = [&] {
            std::vector<uint8_t> first;
            for (int32_t i = 0; i < offsets.movedPoints; ++i) {
                first.push_back(out[firstPoint]);
                first.push_back(out[firstPoint + 1]);
            }
            return first;
        }();
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(firstPoint), copies.begin(), copies.end());
    }
    PutSorU32(out, countAt, kept);
    PutSorU32(out, totalAt, kept);
    PutSorU32(out, pointsAt, kept);
    PutSorU32(out, data->mapEnd - 4, static_cast<uint32_t>(data->size + 2 * static_cast<int64_t>(offsets.movedPoints)));
    RenewSorChecksum(map, out);
    return true;
}

} // namespace sortest
