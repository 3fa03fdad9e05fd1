#pragma once
// The guard bases of the command tree's branches. CheckActiveFuncAndStatus
// brings the instrument function a branch needs to the front; ActiveOtdr
// answers what the instrument is busy with. The branches' own guards derive
// from them.

#include "remote/core/CommActive.h"

#include <cstdint>

class cQXExecuteSequence;

class CheckActiveFuncAndStatus : public cQXActive {
public:
    // Through the current leaf's executor: reads MENU:FUNCtion and, when it
    // is not functionType, sets it (and runs Menu function 5 while status
    // bit 32 is set). 221 after a switch with strict, else the last
    // request's result.
    virtual int CheckStatus(uint16_t functionType, bool strict);

protected:
    // The executor the guard's requests go through.
    const cQXExecuteSequence& RequestExecutor() const;
};

class ActiveOtdr : public cQXActive {
public:
    int IsActive(int argument) override;

    // ACQuire:SETTing (Acquisition function 15) reads 0.
    virtual bool IsSettingModeZero();
    virtual bool IsRealtimeRunning();
    virtual bool IsAveragingRunning();
    virtual bool IsPowerMeterMeasuring();
    virtual bool IsPowerMeterZeroSet();
    virtual bool IsStatusBit10Set();
    virtual bool IsLightSourceRunning();
    virtual bool IsVisibleLightSourceRunning();
    // File access busy or a file operation pending.
    virtual bool IsFileBusy();
    virtual bool IsEventSearchRunning();
    virtual bool IsPlugCheckRunning();
    virtual bool IsPrinting();
    virtual bool IsAutoRangeRunning();
    virtual bool IsStatusBit7Set();
    virtual bool IsStatusBit33Set();
};
