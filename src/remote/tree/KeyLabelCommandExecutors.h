#pragma once
// KEYCode presses a front-panel key from the remote side; LABel keeps the
// trace label settings to the OTDR function. The key request also serves
// MENU:ERRor:CLEar.

#include "remote/core/CommMessage.h"
#include "remote/tree/CommandGuards.h"

#include <cstdint>

struct GramFunctionRequest;
struct ParsedParameter;
struct ParsedUnit;

// The instrument functions the guards test (Menu function 21).
enum RemoteInstrumentFunction : uint16_t {
    kRemoteFunctionOtdr = 1,
    kRemoteFunctionOpc = 2,
    kRemoteFunctionLightSource = 3,
    kRemoteFunctionPowerMeter = 5,
    kRemoteFunctionVisibleLight = 6,
};

// The instrument function (Menu function 21) as the guards read it: the
// read's result, the value preset to 0.
int ReadInstrumentFunction(const cQXExecuteSequence& executor, uint16_t* function);

// Lets the leaf's value type parse the parameter into the request and,
// unless the leaf takes no value, converts it to the leaf's value type.
int ParseLeafValue(const ParameterRecord* record, ParsedParameter& parameter, GramFunctionRequest& request);

// A key request: local origin (no remote marker, so the execution gate hands
// it to the menu task as a key press and release), value type 0x20000, set,
// area 99, function 0; the value points at the zeroed text buffer.
void InitKeyRequest(GramFunctionRequest& request, char* text);
// Submits the key request once through the execute hook; on success the
// unit is emptied, so the command has no reply.
int SubmitKeyRequest(const cQXExecuteSequence& executor, GramFunctionRequest& request, ParsedUnit& message);

class cCommMessageXkeyExecOnly : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// LABel: 0 in the OTDR function, else (and when the read fails) 221.
class ActiveLabel : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};
