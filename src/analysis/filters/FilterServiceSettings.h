#pragma once
// The service values the acquisition data filter reads. The caller gathers
// them from where they live (the data-filter switch of the OTDR calibration
// settings, the Acquisition settings' service mode and window overrides, and
// the two service-menu values below) and hands them to the filter.

#include <atomic>
#include <cstdint>

struct FilterServiceSettings {
    uint16_t dataFilterSwitch = 1;    // 0: the filter passes the data through
    uint8_t serviceMode = 0;          // 1: service mode
    uint8_t twoPassPermission = 0;    // 1: the two-pass epsilon stage may run
    double epsilonFactor = 0.9;       // service-mode epsilon factor
    int32_t epsilonWindowOverride = -1; // -1: none
    int32_t medianWindowOverride = -1;  // -1: none
};

// The two values only service menu items set. Process-wide; any task may
// read them.
class CFilterServiceValues {
public:
    // Stores 1 when value is 1, else 0.
    void SetTwoPassPermission(int32_t value) { twoPassPermission_.store(value == 1 ? 1 : 0); }
    uint8_t GetTwoPassPermission() const { return twoPassPermission_.load(); }
    // The factor is given and read in thousandths.
    void SetEpsilonFactorThousandths(int32_t value) { epsilonFactor_.store(value / 1000.0); }
    int32_t GetEpsilonFactorThousandths() const;
    double GetEpsilonFactor() const { return epsilonFactor_.load(); }

private:
    std::atomic<uint8_t> twoPassPermission_{0};
    std::atomic<double> epsilonFactor_{0.9};
};

CFilterServiceValues& GetFilterServiceValues();
