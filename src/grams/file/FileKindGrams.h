#pragma once
// The small grams of the file task's container: what the file kind adds to
// the System, Misc, SelfTest, Schedule and Menu areas.

#include "grams/valid/MenuValidGram.h"
#include "grams/valid/MiscValidGram.h"
#include "grams/valid/ScheduleValidGram.h"
#include "grams/valid/SystemValidGram.h"
#include "params/areas/SelfTestBaseGram.h"

#include <cstdint>

// System 28, 29, 30, 33 and 34: the Valid operations, which store nothing in
// this container; 33 and 34 then write the system settings (28) and answer 1
// when that fails.
class CSystemFileGram : public CSystemValidGram {
public:
    using CSystemValidGram::CSystemValidGram;
    int32_t SetFlowControl(uint32_t value) override;
    int32_t SetPzrFlag(uint16_t value) override;
};

// Misc 0 (SETup:INITialize) and 1 (SETup:ALLinit).
class CMiscFileGram : public CMiscValidGram {
public:
    using CMiscValidGram::CMiscValidGram;
    int32_t InitializeSetup() override;
    int32_t InitializeAllSettings() override;
};

// SelfTest 0: runs the self test with status bit 34 set and answers its
// message: 18 passed, 820, 819, 821, 822, 823 for the failing item 1 to 5.
class CSelfTestFileGram : public CSelfTestBaseGram {
public:
    using CSelfTestBaseGram::CSelfTestBaseGram;
    int32_t StartSelfTest() override;
    static int32_t MapSelfTestResult(int32_t result);
};

// Schedule 18: once the Valid step stopped the schedule (state 0, its timer
// no longer armed), the schedule measurement file is saved.
class CScheduleFileGram : public CScheduleValidGram {
public:
    using CScheduleValidGram::CScheduleValidGram;
    int32_t SetScheduleState(uint16_t value) override;
};

// Menu 21 set: the setter runs, the answer is always 0.
class CMenuFileGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;
    int32_t SetMenuFunction(uint16_t value) override;
};

// Registers the File kind's grams of the File, System, Misc, SelfTest,
// Schedule, Menu, MultiFiber and FiberScope areas. Start-up calls it after
// RegisterSyncKindGrams and before the file task's container is built.
void RegisterFileKindGrams();
