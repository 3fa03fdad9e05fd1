#pragma once
// The guards and executors of LIGHtsource and MENU: the light source runs in
// the light-source and power-meter functions of an instrument with the
// light-source port; MENU switches the instrument function, selects the
// marker mode and clears an error view with the ESC key.

#include "remote/core/ExecuteSequence.h"
#include "remote/tree/CommandGuards.h"

// LIGHtsource: 221 unless CalibrateOTDR function 178 reads 1 and the
// instrument function is 3 or 5.
class ActiveLightSource : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};

// Stops a warm-up acquisition, then the light source, each waiting (bounded
// by the tree's wait limit, 200 when it runs out) for its status bit to
// clear. A refused stop request is answered at once.
class cCommLightAbortExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class ActiveMenu : public cQXActive {
public:
    int IsActive(int argument) override;
};

// MENU:FUNCtion: a query or reply walk always passes; a change is refused
// with 221 while the function being left is busy.
class ActiveMenuFunc : public ActiveOtdr {
public:
    int IsActive(int argument) override;
};

// A branch that runs in the OTDR function: brought to the front first, 221
// after the switch while a file operation or a print runs.
class ActiveInOtdrFunction : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};

// MENU:MARKer.
class ActiveMenuMarker : public ActiveInOtdrFunction {};

// Presses ESC on the instrument.
class cCommMenuErrorClearExecuteOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};
