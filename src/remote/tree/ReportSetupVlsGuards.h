#pragma once
// The guards of the SETup and VLS branches.

#include "remote/tree/CommandGuards.h"

// Factory settings may be restored in every state.
class ActiveSetup : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};

// Refuses (221) while no visible light source is fitted (CalibratePowerMeter
// function 10 reads 0) and in instrument functions 0 and 9; allows in 1, 2,
// 3, 5, 6, 7 and 12; any other the result of the read.
class ActiveVls : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};
