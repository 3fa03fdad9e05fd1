/*
 * Routes the SelfTest area's requests by function number to virtual operations. Function 1 is the
 * one that stores and reads the area's word; the other operations here have no effect and answer
 * 0.
 */
#include "params/areas/SelfTestBaseGram.h"

#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"

using namespace gram_rows;

void RegisterSelfTestBaseGram()
{
    RegisterGramForEveryKind(kAreaSelfTest, &MakeGram<CSelfTestBaseGram>);
}

int32_t CSelfTestBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CSelfTestBaseGram;
    GramFunctionRequest& r = *request;
    switch (r.Function16()) {
    case 0: return Run(r, *this, &G::StartSelfTest);
    case 1: return SetGet16(r, *this, &G::SetFunction1, &G::GetFunction1);
    case 2: return Get16(r, *this, &G::GetPowerType);
    case 3: return GetText(r, *this, &G::GetBatteryVoltage, kTextSize, true);
    // A number without a case, such as 4, gets its answer from the area's info row, so the code
    // for unknown functions is kept there and not in this switch.
    default: return GetGramAreaInfo(kAreaSelfTest).unknownFunctionResult;
    }
}

int32_t CSelfTestBaseGram::StartSelfTest() { return 0; }

int32_t CSelfTestBaseGram::SetFunction1(uint16_t value)
{
    Data().SelfTestWord = value;
    return 0;
}

uint16_t CSelfTestBaseGram::GetPowerType() { return 0; }
int32_t CSelfTestBaseGram::GetBatteryVoltage(char*, size_t) { return 0; }
