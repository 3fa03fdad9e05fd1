#pragma once
// Function numbers of the Print area that callers address by number.

#include <cstdint>

namespace PrintFunction {
enum : int32_t {
    PrintEventList = 0,     // print the event list, 0 or 1
    ExecutePrint = 2,       // run: prints
    PrintFiles = 3,         // run: prints the files selected in the file dialog
    StopPrint = 4,          // run: stops the print sequence
    PrintToFile = 5,        // run: prints into a file
    PrinterMaker = 7,       // printer maker code 1, 2 or 4
    PrintMeasuredDate = 10, // print the measured date, 0 or 1
    PrintColor = 11,        // print in colour or black and white
};
}
