#pragma once
// The executors and guards of the PMETer branch: the max/min hold switch,
// the detailed wavelength, the modulation, and the guards that ask the
// instrument function, the power-meter type, the hold and the auto mode.

#include "remote/core/CommActive.h"
#include "remote/core/CommMessage.h"
#include "remote/core/ExecuteSequence.h"

// PMETer:MAXMin:STATe: the set writes PowerMeter functions 28 and 29, the
// query reads 29.
class cCommPmetMaxmStatSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// PMETer:WAVelength:DETail: the set first puts the wavelength mode
// (function 5) to 1, whatever the parameter; the query answers the
// nanometres of function 7 in modes 1 and 2, the wavelength of the code of
// function 6 in mode 0, and nothing in any other mode.
class cCommPmetWaveSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// PMETer:MODulation: the keyword set as one 16-bit set; the generic query.
class cCommPmetModSequence : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The executor the guards of the power-meter, power-monitor and PON
// branches send their requests through (they have no leaf of their own).
extern const cQXExecuteSequence g_powerGuardExecutor;
// A guard's read of a 16-bit word, preset to 0; the request's result.
int ReadPowerGuardWord(int32_t area, uint32_t function, uint16_t& word);

// Refuses (221) in instrument functions 0, 1, 2, 3, 6, 7, 9 and 12.
class ActivePowerMeter : public cQXActive {
public:
    int IsActive(int argument) override;
};
class ActivePowerMeterAverageTimes : public ActivePowerMeter {};
// Allows the SPM and HPM power-meter types (CalibratePowerMeter 0 = 1, 2).
class ActivePowerMeterModulation : public cQXActive {
public:
    int IsActive(int argument) override;
};
// Refuses while the max/min hold (PowerMeter function 28) is off.
class ActivePowerMeterMaxminValid : public cQXActive {
public:
    int IsActive(int argument) override;
};
// Refuses in auto mode (PowerMeter function 30 = 1).
class ActivePowerMeterLink : public cQXActive {
public:
    int IsActive(int argument) override;
};
