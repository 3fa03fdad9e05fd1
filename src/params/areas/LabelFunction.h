#pragma once
// Function numbers of the Label area that callers address by number.

#include <cstdint>

namespace LabelFunction {
enum : int32_t {
    Operator = 0,            // text: operator of the current trace's label
    Company = 1,             // text: company
    CableId = 2,             // text: cable identifier
    FiberId = 3,             // text: fiber identifier
    FiberType = 4,           // fiber type code: 0 conventional single-mode to 6 multi-mode
    OriginatingLocation = 5, // text: originating location A
    TerminatingLocation = 6, // text: terminating location B
    CableCode = 7,           // text: cable code
    CurrentDataFlag = 8,     // data flag: 0 current, 1 as built, 2 repaired, 3 other
    Label = 9,               // text: label text
    ResetLabel = 11,         // run: resets the label record to its defaults
    TraceLabel = 18,         // text: label carried by the trace in use, or by every trace of the multi-trace view
    Function19 = 19,         // stored word of the label area
    Function20 = 20,         // query with the caller's buffer, shown under the Label caption
};
}
