#include "analysis/filters/EpsilonCoefficientTables.h"

#include <span>

namespace {

// Attenuation range (thousandths of a dB) and its coefficients.
struct EpsilonAttenuationRow {
    int32_t low;
    int32_t high;
    EpsilonCoefficients coefficients;
};

// Pulse range (ns) and its attenuation rows.
struct EpsilonPulseRow {
    int32_t low;
    int32_t high;
    std::span<const EpsilonAttenuationRow> rows;
};

struct EpsilonWavelengthRow {
    int32_t nm;
    std::span<const EpsilonPulseRow> rows;
};

// The closing row of a level, taken when no earlier row matched.
constexpr int32_t kEpsilonRowOther = -1;

// Attenuation row sets.
constexpr EpsilonAttenuationRow kR1[] = {{0, 0, {2.5219, 0.7034, 310.0}},
                                         {2500, 2500, {0.7567, 0.7966, 475.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.1057, 0.9556, 110.0}}};
constexpr EpsilonAttenuationRow kR2[] = {{0, 2500, {2.5219, 0.7034, 310.0}},
                                         {5000, 20000, {0.7567, 0.7966, 475.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.1057, 0.9556, 110.0}}};
constexpr EpsilonAttenuationRow kR3[] = {{0, 10000, {0.7567, 0.7966, 475.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.1057, 0.9556, 110.0}}};
constexpr EpsilonAttenuationRow kR4[] = {{0, 2500, {10.388, 0.5689, 200.0}},
                                         {5000, 20000, {2.9375, 0.6409, 200.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.0739, 0.9357, 106.0}}};
constexpr EpsilonAttenuationRow kR5[] = {{0, 0, {5.642, 0.5964, 125.0}},
                                         {2500, 2500, {10.388, 0.5689, 200.0}},
                                         {5000, 10000, {2.9375, 0.6409, 200.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.0739, 0.9357, 106.0}}};
constexpr EpsilonAttenuationRow kR6[] = {{0, 10000, {2.9375, 0.6409, 200.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.0739, 0.9357, 106.0}}};
constexpr EpsilonAttenuationRow kR7[] = {{0, 5000, {1.4347, 0.7721, 672.0}},
                                         {7500, 12500, {0.1937, 0.9159, 505.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.1937, 0.9159, 505.0}}};
constexpr EpsilonAttenuationRow kR8[] = {{0, 17500, {0.1937, 0.9159, 505.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.1937, 0.9159, 505.0}}};
constexpr EpsilonAttenuationRow kR9[] = {{0, 0, {1.1, 0.729, 180.0}},
                                         {5000, 5000, {0.15, 0.904, 140.0}},
                                         {kEpsilonRowOther, kEpsilonRowOther, {0.45, 0.798, 50.0}}};
constexpr EpsilonAttenuationRow kR10[] = {{0, 0, {2.51, 0.664, 110.0}},
                                          {5000, 5000, {0.15, 0.904, 140.0}},
                                          {10000, 12500, {0.15, 0.904, 140.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.45, 0.798, 50.0}}};
constexpr EpsilonAttenuationRow kR11[] = {{0, 2500, {2.51, 0.664, 110.0}},
                                          {10000, 10000, {0.15, 0.904, 140.0}},
                                          {15000, 17500, {0.15, 0.904, 140.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.45, 0.798, 50.0}}};
constexpr EpsilonAttenuationRow kR12[] = {{0, 7500, {2.51, 0.664, 110.0}},
                                          {12500, 15000, {0.15, 0.904, 140.0}},
                                          {17500, 17500, {1.1, 0.729, 180.0}},
                                          {22500, 22500, {0.15, 0.904, 140.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.45, 0.798, 50.0}}};
// The 12500-12000 row matches no attenuation; kept as the table has it.
constexpr EpsilonAttenuationRow kR13[] = {{0, 0, {1.39, 0.706, 70.0}},
                                          {5000, 7500, {2.51, 0.664, 110.0}},
                                          {12500, 12000, {2.51, 0.664, 110.0}},
                                          {20000, 20000, {1.1, 0.729, 180.0}},
                                          {22500, 22500, {0.15, 0.904, 140.0}},
                                          {27500, 27500, {0.15, 0.904, 140.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.45, 0.798, 50.0}}};
constexpr EpsilonAttenuationRow kR14[] = {{0, 0, {1.58, 0.717, 180.0}},
                                          {2500, 7500, {0.55, 0.799, 30.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.4, 0.818, 30.0}}};
constexpr EpsilonAttenuationRow kR15[] = {{0, 0, {6.0, 0.594, 30.0}},
                                          {2500, 5000, {0.55, 0.799, 30.0}},
                                          {10000, 10000, {0.55, 0.799, 30.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.4, 0.818, 30.0}}};
constexpr EpsilonAttenuationRow kR16[] = {{0, 5000, {6.0, 0.594, 30.0}},
                                          {10000, 15000, {0.55, 0.799, 30.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.4, 0.818, 30.0}}};
constexpr EpsilonAttenuationRow kR17[] = {{0, 0, {1.01, 0.733, 170.0}},
                                          {2500, 5000, {0.81, 0.733, 80.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.74, 0.73, 30.0}}};
constexpr EpsilonAttenuationRow kR18[] = {{0, 0, {1.01, 0.733, 170.0}},
                                          {2500, 5000, {0.81, 0.733, 80.0}},
                                          {10000, 12500, {0.81, 0.733, 80.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.74, 0.73, 30.0}}};
constexpr EpsilonAttenuationRow kR19[] = {{0, 5000, {1.01, 0.733, 170.0}},
                                          {7500, 15000, {0.81, 0.733, 80.0}},
                                          {kEpsilonRowOther, kEpsilonRowOther, {0.74, 0.73, 30.0}}};

// Pulse tables.
constexpr EpsilonPulseRow kP1[] = {{2000, 5000, kR1}, {10000, 20000, kR2}, {kEpsilonRowOther, kEpsilonRowOther, kR3}};
constexpr EpsilonPulseRow kP2[] = {{2000, 5000, kR4}, {10000, 20000, kR5}, {kEpsilonRowOther, kEpsilonRowOther, kR6}};
constexpr EpsilonPulseRow kP3[] = {{10, 50, kR7}, {100, 10000, kR8}, {kEpsilonRowOther, kEpsilonRowOther, kR8}};
constexpr EpsilonPulseRow kP4[] = {{3, 50, kR9},        {100, 200, kR10},       {500, 1000, kR11},
                                   {2000, 5000, kR12},  {10000, 20000, kR13},   {kEpsilonRowOther, kEpsilonRowOther, kR3}};
constexpr EpsilonPulseRow kP5[] = {{10, 50, kR14}, {100, 200, kR15}, {500, 5000, kR16}, {kEpsilonRowOther, kEpsilonRowOther, kR3}};
constexpr EpsilonPulseRow kP6[] = {{3, 50, kR17}, {100, 200, kR18}, {500, 5000, kR19}, {kEpsilonRowOther, kEpsilonRowOther, kR3}};

// Wavelength tables, one per kind group.
constexpr EpsilonWavelengthRow kOtherKinds[] = {{1310, kP1}, {1490, kP1}, {1550, kP1}, {1625, kP1},
                                                {1650, kP2}, {850, kP3},  {1300, kP3}, {kEpsilonRowOther, kP1}};
constexpr EpsilonWavelengthRow kKind1[] = {{1310, kP4}, {1490, kP4}, {1550, kP4}, {1625, kP4},
                                           {1650, kP4}, {850, kP4},  {1300, kP4}, {kEpsilonRowOther, kP4}};
constexpr EpsilonWavelengthRow kKind2[] = {{1310, kP4}, {1550, kP4}, {850, kP5}, {1300, kP5}, {kEpsilonRowOther, kP1}};
constexpr EpsilonWavelengthRow kKind4[] = {{1310, kP1}, {1550, kP1}, {850, kP5}, {1300, kP5}, {kEpsilonRowOther, kP1}};
constexpr EpsilonWavelengthRow kKind5[] = {{1310, kP4}, {1550, kP4}, {850, kP6}, {1300, kP6}, {kEpsilonRowOther, kP1}};

template <typename Row, typename Match>
const Row& FindEpsilonRow(std::span<const Row> rows, Match matches)
{
    for (const Row& row : rows) {
        if (row.low == kEpsilonRowOther || matches(row)) {
            return row;
        }
    }
    return rows.back();
}

} // namespace

EpsilonCoefficients LookUpEpsilonCoefficients(int32_t kind, int32_t wavelengthNm, int32_t pulseNs,
                                              int32_t attenuationMilliDb)
{
    std::span<const EpsilonWavelengthRow> wavelengths = kOtherKinds;
    switch (kind) {
    case 1: wavelengths = kKind1; break;
    case 2: wavelengths = kKind2; break;
    case 4: wavelengths = kKind4; break;
    case 5: wavelengths = kKind5; break;
    default: break;
    }
    std::span<const EpsilonPulseRow> pulses = wavelengths.back().rows;
    for (const EpsilonWavelengthRow& row : wavelengths) {
        if (row.nm == kEpsilonRowOther || row.nm == wavelengthNm) {
            pulses = row.rows;
            break;
        }
    }
    const EpsilonPulseRow& pulse = FindEpsilonRow(
        pulses, [&](const EpsilonPulseRow& row) { return row.low <= pulseNs && pulseNs <= row.high; });
    const EpsilonAttenuationRow& attenuation = FindEpsilonRow(pulse.rows, [&](const EpsilonAttenuationRow& row) {
        return row.low <= attenuationMilliDb && attenuationMilliDb <= row.high;
    });
    return attenuation.coefficients;
}
