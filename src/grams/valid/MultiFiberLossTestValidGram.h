#pragma once
// The Valid gram of the MultiFiberLossTest area (22): the multi-fibre loss
// test's settings read from the loss-test setting object, the loss-test
// state read through its map, and the test's steps, each of which marks the
// state it leads to (function 22 set; the acting kinds store it and send the
// far end its sequence words). Every kind of the area derives from it.

#include "params/areas/MultiFiberLossTestBaseGram.h"

#include <cstddef>
#include <cstdint>

class CMultiFiberLossTestValidGram : public CMultiFiberLossTestBaseGram {
public:
    using CMultiFiberLossTestBaseGram::CMultiFiberLossTestBaseGram;

    // The states the steps mark (function 22).
    static constexpr uint16_t kStateSending = 2;  // a core or power-measurement word sent
    static constexpr uint16_t kStateStopped = 3;  // stopped or between steps
    static constexpr uint16_t kStateFinished = 4; // function 17
    static constexpr uint16_t kStatePaused = 5;   // a pause word sent

    // ---- Steps: the plain step, then the effect ----
    int32_t RunFunction0();   // PowerMeter function 40 := 0
    int32_t RunFunction2();   // PowerMeter function 40 := 1
    int32_t SetFunction3(uint16_t value); // PowerMeter function 40 := 1
    int32_t SendCoreWord();   // 10
    int32_t SendStopWord();   // 11
    int32_t RunFunction12();
    int32_t SendPmesWord();   // 13
    int32_t RunFunction14();
    int32_t SendPseWord();    // 15
    int32_t RunFunction16();
    int32_t RunFunction17();
    int32_t RunFunction18();
    int32_t SendDendWord();   // 19
    int32_t SendSkipWord();   // 20

    // ---- Settings and state ----
    int32_t GetProjectName(char* buffer, size_t size); // 1: at most 32 characters
    uint16_t GetTestItem();                            // 3
    // 5, 6, 7: wavelength entry 0, 1, 2 as its wavelength code (0 when unset,
    // also after an unset entry).
    uint16_t GetWavelength1();
    uint16_t GetWavelength2();
    uint16_t GetWavelength3();
    uint16_t GetLayoutFlag();                          // 8
    uint16_t GetFunction9();                           // 9: the fibre limit
    // 22: the setting's mode word mapped: 0 reads 3, 2 reads 5, 3 reads 6,
    // 4 reads 4, any other value 2.
    uint16_t GetLossTestState();
    uint16_t IsNotState2Or5();                         // 23
    // 24: 1 unless the state reads 5 or the power meter marks the current
    // fibre skipped.
    uint16_t CanMeasureCurrentFiber();
    uint16_t IsNotState2();                            // 25
    uint16_t IsNotState4();                            // 26

    // ---- Slots of the base gram ----
    int32_t RunFunction(uint16_t function) override;
    int32_t GetFunction1(char* buffer, size_t size) override { return GetProjectName(buffer, size); }
    int32_t SetValue(uint16_t function, uint16_t value) override;
    uint16_t GetValue(uint16_t function) override;
    uint16_t GetEnable(uint16_t function) override;

private:
    // The plain step of a function, then the state it leads to.
    int32_t StepToState(uint16_t function, uint16_t state);
    // The plain step, then PowerMeter function 40 := value.
    int32_t StepWithPowerMeterWord(int32_t stepResult, uint16_t value);
};

// Registers the MultiFiberLossTest Valid gram for the Valid kind and every
// kind without a gram of its own (the ROM kind keeps the base gram).
void RegisterMultiFiberLossTestValidGram();
