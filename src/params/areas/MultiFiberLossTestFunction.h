#pragma once
// Function numbers of the MultiFiberLossTest area that callers address by number.

#include <cstdint>

namespace MultiFiberLossTestFunction {
enum : int32_t {
    NewLossTest = 0,               // run: starts a new loss test
    ProjectName = 1,               // text: the loss test's project name
    OpenPreviousProject = 2,       // run: go back to the previous loss-test project
    TestItem = 3,                  // loss-test item word
    CancelProject = 4,             // run: give up the new loss-test project
    FirstWavelength = 5,           // wavelength code of the first loss-test wavelength
    SecondWavelength = 6,          // wavelength code of the second loss-test wavelength
    ThirdWavelength = 7,           // wavelength code of the third loss-test wavelength
    TestRole = 8,                  // this instrument's role in the loss test: 0 master, 1 slave
    StartLossTest = 10,            // run: start the loss test on the master
    StopLossTest = 11,             // run: stop the loss test on the master
    StartSlaveLossTest = 13,       // run: start the loss test on the slave
    StopSlaveLossTest = 14,        // run: stop the loss test on the slave
    StartProjectTransmission = 15, // run: start sending the project to the far end
    StopProjectTransmission = 16,  // run: stop sending the project
    ReceiveProject = 17,           // run: receive the project from the master
    AbortProjectReception = 18,    // run: stop receiving the project
    ReadingDone = 19,              // run: the optical power meter took the loss-test reading
    SkipFiber = 20,                // run: skip the current fibre in the loss test
    LossTestState = 22,            // loss-test state: 2 measuring, 3 stopped, 4 receiving a project, 5 sending a
                                   // project, 6 a further measuring state the power-meter manager treats like 2
    MeasureAvailable = 24,         // predicate: the loss test is not paused and the current fibre is not skipped
    TransmitAvailable = 25,        // predicate: the loss-test state is not 2
    ProjectAvailable = 26,         // predicate: the loss-test state is not 4
    EnterLossTestFunction = 27,    // run: switch the instrument into the multi-fibre loss test
};
}
