#pragma once
// The guards and dedicated executors of the CALibrate group: diagnosis texts
// written as they are, the MDOC hold bit and library version, the OTDR
// unit's attenuator, EEPROM block write and single EEPROM words, the offset
// average and the instrument clock.

#include "remote/core/CommMessage.h"
#include "remote/tree/CommandGuards.h"

#include <cstddef>
#include <cstdint>

class IRemoteInstrumentServices;
struct ParsedUnit;

// The installed instrument services, or their defaults while none is.
IRemoteInstrumentServices& GetCalibrateServices();

// Writes the text unquoted into the output at once and leaves no reply
// units and no header; the writer's result.
int WriteCalibrateText(ParsedUnit& message, const char* text);

// Admits every header in every state.
class ActiveCalibrate : public ActiveOtdr {
public:
    int IsActive(int argument) override;
};

class ActiveCalibrateOtdrE2promData : public cQXActive {
public:
    int IsActive(int argument) override;
};

// DIAGnosis:POWer:BATT?: the battery voltage text.
class cCommCalDiagPowBattQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// DIAGnosis:TEMPerature:CPU and FUNCtion: the set form reads its one value
// and drops it.
class cCommCalDiagTempSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommCalDiagTempCpuSequence : public cCommCalDiagTempSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The function-board temperature "%3d.%04d", "---.--" when it cannot be read.
class cCommCalDiagTempFuncSequence : public cCommCalDiagTempSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
    // Ten-thousandths of a degree as whole degrees and four decimals.
    static void FormatTemperature(int32_t tenThousandths, char* text, size_t capacity);
};

// MDOC:ANALog:HOLD: instrument status bit 41.
class cCommCalOtdrMdocAnalHoldOneParam : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// MDOC:DLL:VERSion?: the fixed version text as a string.
class cQXCommMessageCalMdocDllVersQueryOnly : public cQXCommMessage {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// OTDR:ATTenuation: the attenuator code of the hardware, directly.
class cCommCalibrateATTSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// OTDR:E2Rom:WRITe: the calibration block into the unit EEPROM by the
// acquisition task; the gate's refusal is answered, an accepted request
// after 500 ms with 0.
class cCommCalE2RomWrite : public cQXExecuteSequence {
public:
    static constexpr int32_t kSettleMs = 500;
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// OTDR:E2Rom:DATA: one 16-bit EEPROM word by word address 0 to 255; an
// address or value out of range gives 222 and touches nothing.
class CalibrateOtdrE2rDataSequence : public cQXExecuteSequence {
public:
    static constexpr int64_t kLastAddress = 255;
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// OTDR:OFFSet:AVERage?
class cCommOffsetAverageQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// OTDR:NOW?: the local time "YYYY/MM/DD HH:MM" as a string.
class cCommOTDRTimeQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
