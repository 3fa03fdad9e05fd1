#pragma once
// The MultiFiber area's gram in the synchronisation task's container: the
// project-name check, the end-of-measurement check that asks the menu before
// a measured trace is left unsaved, and the update word that tells the
// multi-fibre screens to rebuild the project view.

#include "grams/valid/MultiFiberValidGram.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class CMultiFiberSyncGram : public CMultiFiberValidGram {
public:
    using CMultiFiberValidGram::CMultiFiberValidGram;

    // The menu's answer code of a measurement end that needs the user.
    static constexpr int32_t kMeasurementEndQuestion = 9;
    // The names are checked within this many characters.
    static constexpr size_t kProjectNameCheckLimit = 256;

    // 0, or 725 when the name before its last "." holds a refused or
    // unprintable byte; two-byte characters of the code page are skipped.
    static int32_t CheckProjectName(const char* name, int32_t codePage);

    // 11 and 12 note whether an item of the current fibre was already
    // measured; 15 clears the update word; 17 runs the end-of-measurement
    // check; 20 checks the current project name again.
    int32_t RunFunction(uint16_t function) override;
    // 40 ends the project measurement whatever the value.
    int32_t RunFunctionWithValue(uint16_t function, uint16_t value) override;
    // 28: 725 for a refused name (the base setter runs first).
    int32_t SetFunction28(const char* text) override;
    // 37: the question whether unchecking deletes the measured file.
    int32_t GetBufferFunction(uint16_t function, char* buffer, size_t size) override;

    void SetUpdateFlag(uint16_t value) override { updateFlag_.store(value); }
    uint16_t GetUpdateFlag() const { return updateFlag_.load(); }
    uint8_t GetGroupMarkedFlag() const { return groupMarked_.load(); }

    // The end-of-measurement check by project state: the power meter or the
    // fibre scope stopped in states 2 and 3; while measuring, 9 for a
    // measured trace that is not yet kept as the project wants it.
    int32_t CheckMeasurementEnd();

private:
    int32_t NoteGroupMarked(uint16_t function);
    // 9 when trace i of the current fibre needs the user's answer.
    bool IsTraceEndUnsettled(int32_t i, uint16_t farEndDetection);

    std::atomic<uint16_t> updateFlag_{0};
    // Set when a measurement starts on a fibre with a measured item; never
    // cleared here.
    std::atomic<uint8_t> groupMarked_{0};
};
