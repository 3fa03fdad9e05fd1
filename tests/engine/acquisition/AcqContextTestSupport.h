#pragma once
// The acquisition context wired as the acquisition container wires it: on a
// controller of unit type 1 with a data buffer, a clock the test moves and a
// delay that records what it was asked for.

#include "support/engine/acquisition/AcqControllerTestSupport.h"

#include "engine/acquisition/AcqContext.h"
#include "engine/acquisition/AcqDataBuffer.h"
#include "engine/acquisition/TraceReplacementLock.h"
#include "params/AcquisitionRunKind.h"

#include <memory>
#include <vector>

namespace acqcontexttest {

using acqcontrollertest::k1310;

inline int64_t& ClockSeconds()
{
    static int64_t seconds = 1000;
    return seconds;
}

inline std::vector<int32_t>& RequestedDelays()
{
    static std::vector<int32_t> delays;
    return delays;
}

inline int64_t ReadTestClock() { return ClockSeconds(); }

// Returns at once, so a test can assert long delays without spending the time.
inline int32_t RecordDelay(int32_t milliseconds)
{
    RequestedDelays().push_back(milliseconds);
    return 0;
}

// An averaged run on 1310 nm, 10 km, 100 ns, 0 dB, sampling 50.
inline RunParameters AveragedRun(uint16_t countCode, uint16_t averageType = RunParameters::kTypeByCount,
                                 uint16_t timeCode = 1)
{
    RunParameters p;
    p.wavelength = k1310;
    p.range = 100;
    p.pulseWidth = 100;
    p.attenuation = 10;
    p.measurementKind = RunParameters::kKindAveraged;
    p.averageMode = RunParameters::kModeTotal;
    p.averageType = averageType;
    p.countCode = countCode;
    p.timeCode = timeCode;
    p.samplingCode = 50;
    p.pointCount = 20000;
    return p;
}

inline RunParameters RealtimeRun()
{
    RunParameters p = AveragedRun(1);
    p.measurementKind = RunParameters::kKindRealtime;
    return p;
}

class AcqContextTest : public acqcontrollertest::AcqControllerTest {
protected:
    AcqContextTest()
    {
        context->SetUp();
        context->SetController(controller.get());
        context->SetUnitSpec(&unit);
        context->SetDataBufferManager(buffer.get());
        context->SetCalibrationBlock(acqcontrollertest::TestCalibrationBlock());
        CAcqStatus::SetDelayFunction(&RecordDelay);
        CAcqStatus::SetClockFunction(&ReadTestClock);
        ClockSeconds() = 1000;
        RequestedDelays().clear();
        AcquisitionRunKind.store(0);
    }

    // The hooks, the replacement lock and the run kind outlive the fixture and would carry over
    // into the next test.
    ~AcqContextTest() override
    {
        CAcqStatus::SetDelayFunction(nullptr);
        CAcqStatus::SetClockFunction(nullptr);
        SetTraceReplacementLock(nullptr, nullptr);
        AcquisitionRunKind.store(0);
    }

    // Declared before the context, so it is destroyed after it and the raw pointer handed over in
    // the constructor stays valid for the context's whole life.
    std::unique_ptr<CAcqDataBuffer> buffer = std::make_unique<CAcqDataBuffer>();
    std::unique_ptr<CAcqContext> context = std::make_unique<CAcqContext>();
};

} // namespace acqcontexttest
