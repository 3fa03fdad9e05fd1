/*
 * Runs the steps of the multi-fibre loss test on top of the base class and reads the test's
 * settings from one shared setting object. RunFunction, SetValue, GetValue and GetEnable sort
 * function numbers to the methods here and leave the rest to the base. Two helpers apply a step's
 * effect only after its base step has succeeded. A step marks its state through SetValue, but the
 * state is read from the setting's mode word, so the mark shows in the reading only once that word
 * has changed.
 */
#include "grams/valid/MultiFiberLossTestValidGram.h"

#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"

namespace {

// Has the same number as kStateSending, so a mode without a row below counts as sending in the
// enable checks.
constexpr uint16_t kLossTestDefaultState = 2;

// The setting's mode word and the state it reads as.
struct LossTestStateOfMode {
    // Modes and states are numbered differently: mode 2 reads as state 5, while state 2 has no
    // row.
    uint32_t mode;
    uint16_t state;
};
constexpr LossTestStateOfMode kLossTestStates[] = {{0, 3}, {2, 5}, {3, 6}, {4, 4}};

// Entries count from 0, so GetWavelength1 asks for entry 0.
uint16_t LossTestWavelengthCode(uint16_t entry)
{
    return static_cast<uint16_t>(lumidoc::values::WavelengthToIndex(GetMultiFiberLossTestSetting().GetWavelength(entry)));
}

} // namespace

void RegisterMultiFiberLossTestValidGram()
{
    RegisterGramForEveryKind(kAreaMultiFiberLossTest, &MakeGram<CMultiFiberLossTestValidGram>);
    // The ROM kind needs the base gram because the getters of this class would answer from the
    // live setting instead of the gram's own stored values.
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::Rom, &MakeGram<CMultiFiberLossTestBaseGram>);
}

// ---- Steps ----

int32_t CMultiFiberLossTestValidGram::StepToState(uint16_t function, uint16_t state)
{
    // Must name the base class: this class's RunFunction would lead straight back here, for
    // example 10 to SendCoreWord to StepToState, without end.
    const int32_t result = CMultiFiberLossTestBaseGram::RunFunction(function);
    if (result != 0) {
        return result;
    }
    // Called unqualified so that a derived kind's SetValue can act on the new state; a failed step
    // leaves the state unmarked.
    SetValue(MultiFiberLossTestFunction::LossTestState, state);
    return 0;
}

// The base step has already run when this is entered, as its call is the argument; only its result
// is checked here.
int32_t CMultiFiberLossTestValidGram::StepWithPowerMeterWord(int32_t stepResult, uint16_t value)
{
    if (stepResult != 0) {
        return stepResult;
    }
    // A missing owner or power meter is no error: the step still counts as done.
    if (CPowerMeterBaseGram* powerMeter = GetOwner() != nullptr ? GetOwner()->GetPowerMeterGram() : nullptr) {
        powerMeter->SetFunction40(value);
    }
    return 0;
}

int32_t CMultiFiberLossTestValidGram::RunFunction0()
{
    return StepWithPowerMeterWord(CMultiFiberLossTestBaseGram::RunFunction(MultiFiberLossTestFunction::NewLossTest), 0);
}

int32_t CMultiFiberLossTestValidGram::RunFunction2()
{
    return StepWithPowerMeterWord(
            CMultiFiberLossTestBaseGram::RunFunction(MultiFiberLossTestFunction::OpenPreviousProject), 1);
}

int32_t CMultiFiberLossTestValidGram::SetFunction3(uint16_t value)
{
    // The base must be named here too, since this class's SetValue sends function 3 back to this
    // method.
    return StepWithPowerMeterWord(CMultiFiberLossTestBaseGram::SetValue(MultiFiberLossTestFunction::TestItem, value),
                                  1);
}

// The number is the base function to run and the constant the state marked after it; function 17,
// for example, marks state 4.
int32_t CMultiFiberLossTestValidGram::SendCoreWord() { return StepToState(10, kStateSending); }
int32_t CMultiFiberLossTestValidGram::SendStopWord() { return StepToState(11, kStateStopped); }
int32_t CMultiFiberLossTestValidGram::RunFunction12() { return StepToState(12, kStateStopped); }
int32_t CMultiFiberLossTestValidGram::SendPmesWord() { return StepToState(13, kStateSending); }
int32_t CMultiFiberLossTestValidGram::RunFunction14() { return StepToState(14, kStateStopped); }
int32_t CMultiFiberLossTestValidGram::SendPseWord() { return StepToState(15, kStatePaused); }
int32_t CMultiFiberLossTestValidGram::RunFunction16() { return StepToState(16, kStateStopped); }
int32_t CMultiFiberLossTestValidGram::RunFunction17() { return StepToState(17, kStateFinished); }
int32_t CMultiFiberLossTestValidGram::RunFunction18() { return StepToState(18, kStateStopped); }
// This step and SendSkipWord mark no state, so the one set by an earlier step stands.
int32_t CMultiFiberLossTestValidGram::SendDendWord()
{
    return CMultiFiberLossTestBaseGram::RunFunction(MultiFiberLossTestFunction::ReadingDone);
}
int32_t CMultiFiberLossTestValidGram::SendSkipWord()
{
    return CMultiFiberLossTestBaseGram::RunFunction(MultiFiberLossTestFunction::SkipFiber);
}

int32_t CMultiFiberLossTestValidGram::RunFunction(uint16_t function)
{
    // Each case number must match the function its method passes to the base, or a request would
    // run another step.
    switch (function) {
    case 0: return RunFunction0();
    case 2: return RunFunction2();
    case 10: return SendCoreWord();
    case 11: return SendStopWord();
    case 12: return RunFunction12();
    case 13: return SendPmesWord();
    case 14: return RunFunction14();
    case 15: return SendPseWord();
    case 16: return RunFunction16();
    case 17: return RunFunction17();
    case 18: return RunFunction18();
    case 19: return SendDendWord();
    case 20: return SendSkipWord();
    default: return CMultiFiberLossTestBaseGram::RunFunction(function);
    }
}

// ---- Settings and state ----

int32_t CMultiFiberLossTestValidGram::GetProjectName(char* buffer, size_t size)
{
    // The name goes through a zero-filled buffer of the setting's own size, and the bounded copy
    // then keeps to the caller's size.
    char name[CMultiFiberLossTestSetting::kProjectNameSize] = {};
    GetMultiFiberLossTestSetting().GetProjectName(name, sizeof name);
    lumidoc::values::CopyStringBounded(buffer, name, size);
    return 0;
}

uint16_t CMultiFiberLossTestValidGram::GetTestItem() { return GetMultiFiberLossTestSetting().GetTestItem(); }
uint16_t CMultiFiberLossTestValidGram::GetWavelength1() { return LossTestWavelengthCode(0); }
uint16_t CMultiFiberLossTestValidGram::GetWavelength2() { return LossTestWavelengthCode(1); }
uint16_t CMultiFiberLossTestValidGram::GetWavelength3() { return LossTestWavelengthCode(2); }
uint16_t CMultiFiberLossTestValidGram::GetLayoutFlag() { return GetMultiFiberLossTestSetting().GetLayoutFlag(); }
uint16_t CMultiFiberLossTestValidGram::GetFunction9() { return GetMultiFiberLossTestSetting().GetFibreLimit(); }

uint16_t CMultiFiberLossTestValidGram::GetLossTestState()
{
    const uint32_t mode = GetMultiFiberLossTestSetting().GetMode();
    for (const LossTestStateOfMode& row : kLossTestStates) {
        if (row.mode == mode) {
            return row.state;
        }
    }
    // Mode 1, for instance, has no row and reads 2.
    return kLossTestDefaultState;
}

uint16_t CMultiFiberLossTestValidGram::IsNotState2Or5()
{
    const uint16_t state = GetLossTestState();
    // States 3, 4 and 6 give 1.
    return state == kStateSending || state == kStatePaused ? 0 : 1;
}

uint16_t CMultiFiberLossTestValidGram::CanMeasureCurrentFiber()
{
    // Without an owner or power meter data the fibre counts as not skipped, and the state alone
    // decides.
    const CPowerMeterData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
    const bool skipped = data != nullptr && data->IsCurrentFiberSkipped();
    return GetLossTestState() != kStatePaused && !skipped ? 1 : 0;
}

uint16_t CMultiFiberLossTestValidGram::IsNotState2() { return GetLossTestState() == kStateSending ? 0 : 1; }
uint16_t CMultiFiberLossTestValidGram::IsNotState4() { return GetLossTestState() == kStateFinished ? 0 : 1; }

int32_t CMultiFiberLossTestValidGram::SetValue(uint16_t function, uint16_t value)
{
    // Function 3 alone has an effect beyond storing; the state of function 22 goes to the base as
    // well.
    return function == 3 ? SetFunction3(value) : CMultiFiberLossTestBaseGram::SetValue(function, value);
}

uint16_t CMultiFiberLossTestValidGram::GetValue(uint16_t function)
{
    // The functions listed are read live; the others return what the base gives.
    switch (function) {
    case 3: return GetTestItem();
    case 5: return GetWavelength1();
    case 6: return GetWavelength2();
    case 7: return GetWavelength3();
    case 8: return GetLayoutFlag();
    case 9: return GetFunction9();
    case MultiFiberLossTestFunction::LossTestState: return GetLossTestState();
    default: return CMultiFiberLossTestBaseGram::GetValue(function);
    }
}

uint16_t CMultiFiberLossTestValidGram::GetEnable(uint16_t function)
{
    // The answers follow the state at the time of the call, so they change with the setting's mode
    // word without being stored.
    switch (function) {
    case 23: return IsNotState2Or5();
    case 24: return CanMeasureCurrentFiber();
    case 25: return IsNotState2();
    case 26: return IsNotState4();
    default: return CMultiFiberLossTestBaseGram::GetEnable(function);
    }
}
