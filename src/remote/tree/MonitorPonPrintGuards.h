#pragma once
// The guards of the PMONitor, PON and PRINt branches: the power monitor
// brings the instrument into the OPC function first, each PON channel is
// reachable in one signal direction only, and a print waits for the OTDR or
// network function to be free.

#include "remote/core/CommActive.h"
#include "remote/tree/CommandGuards.h"

// Switches the instrument function to 2 (OPC) unless it is already there;
// the switch's result.
class ActivePowerMonitor : public cQXActive {
public:
    int IsActive(int argument) override;
};

// The upstream channel: only while PON:DIRection (PowerMeter 61) is 0
// (ONU2OLT), else 221.
class ActivePonM1310 : public cQXActive {
public:
    int IsActive(int argument) override;
};
// The downstream channels: only while PON:DIRection is 1 (OLT2ONU).
class ActivePonM1490 : public cQXActive {
public:
    int IsActive(int argument) override;
};
class ActivePonM1550 : public ActivePonM1490 {};

// Instrument functions 1 and 9 go to function 1, refused (221) while a
// measurement, a file operation or a print runs; function 12 stays, refused
// while the network is busy; 0, 2, 3, 5, 6 and 7 are allowed as they are;
// any other the result of the read.
class ActivePrint : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};

// Always allows (ActiveOtdr's answer).
class ActivePrintColor : public ActiveOtdr {};
