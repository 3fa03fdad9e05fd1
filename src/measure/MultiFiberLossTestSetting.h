#pragma once
// CMultiFiberLossTestSetting: the multi-fibre loss test's project settings,
// one object for the process (GetMultiFiberLossTestSetting): mode, project
// name, up to three wavelengths, screen layout, fibre limit and test item.
// The MultiFiberLossTest area's grams of several tasks write it and the
// screens and the CSV writer read it, so every operation takes its lock.

#include <cstddef>
#include <cstdint>
#include <mutex>

class CMultiFiberLossTestSetting {
public:
    static constexpr size_t kProjectNameSize = 33; // 32 characters and the terminator
    static constexpr int32_t kWavelengthCount = 3;
    static constexpr int32_t kUnsetWavelength = -1;

    CMultiFiberLossTestSetting() = default;

    // Every field back to its default (the defaults operation of the
    // power-meter-manager kind).
    void SetDefaults();

    uint32_t GetMode() const;
    void SetMode(uint32_t mode);
    // Copies the name with its terminator, at most size - 1 characters.
    void GetProjectName(char* buffer, size_t size) const;
    // Keeps at most 32 characters; a null text empties the name.
    void SetProjectName(const char* text);
    // Entry 1 only while entry 0 is set, entry 2 only while entries 0 and 1
    // are; -1 otherwise and for an index above 2.
    int32_t GetWavelength(uint16_t index) const;
    // Stores the entry and unsets every later one; false for an index above 2.
    bool SetWavelength(uint16_t index, int32_t nm);
    uint16_t GetLayoutFlag() const;
    void SetLayoutFlag(uint16_t flag);
    uint16_t GetFibreLimit() const;
    void SetFibreLimit(uint16_t limit);
    uint16_t GetTestItem() const;
    void SetTestItem(uint16_t item);

private:
    mutable std::mutex mutex_;
    uint32_t mode_ = 0;
    char projectName_[kProjectNameSize] = {};
    int32_t wavelength_[kWavelengthCount] = {0, 0, 0};
    uint16_t layoutFlag_ = 0;
    uint16_t fibreLimit_ = 100;
    uint16_t testItem_ = 0;
};

// The process's one loss-test setting object.
CMultiFiberLossTestSetting& GetMultiFiberLossTestSetting();
