/*
 * Turns multi-fibre loss-test requests into changes of the loss-test setting, the run flag in the
 * power-meter data and the inbound link. Numbered steps enter through RunFunction and numbered
 * values through SetValue; both ask the Valid gram first and stop at its refusal, except for step
 * 4 and value 22. The setting object is reached through a global accessor, not the owner, so it is
 * available even when Meter() finds no data.
 */
#include "grams/powermeter/MultiFiberLossTestPowerMeterManagerGram.h"

#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "platform/drivers/DriverAccessInbound.h"
#include "platform/values/CodeTables.h"

namespace {

constexpr int32_t kMfltLinkMaster = 0;
constexpr int32_t kMfltLinkSlave = 1;

struct MfltModeOfState {
    uint16_t state;
    uint32_t mode;
};
constexpr MfltModeOfState kMfltModes[] = {{2, 1}, {3, 0}, {4, 4}, {5, 2}, {6, 3}};

} // namespace

CPowerMeterData* CMultiFiberLossTestPowerMeterManagerGram::Meter() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

CMultiFiberLossTestPowerMeterManagerGram::CMultiFiberLossTestPowerMeterManagerGram(CGram* owner)
    : CMultiFiberLossTestValidGram(owner)
{
    GetMultiFiberLossTestSetting().SetDefaults();
}

void CMultiFiberLossTestPowerMeterManagerGram::SetDefaults()
{
    CMultiFiberLossTestValidGram::SetDefaults();
    GetMultiFiberLossTestSetting().SetDefaults();
}

int32_t CMultiFiberLossTestPowerMeterManagerGram::SetLossTestState(uint16_t state)
{
    // State 3 and an unlisted state both end as mode 0, so the state cannot be recovered from the
    // mode word alone.
    uint32_t mode = 0;
    for (const MfltModeOfState& row : kMfltModes) {
        if (row.state == state) {
            mode = row.mode;
        }
    }
    GetMultiFiberLossTestSetting().SetMode(mode);
    return 0;
}

int32_t CMultiFiberLossTestPowerMeterManagerGram::SetFunction1(const char* name)
{
    GetMultiFiberLossTestSetting().SetProjectName(name);
    return 0;
}

int32_t CMultiFiberLossTestPowerMeterManagerGram::RunFunction(uint16_t function)
{
    // Step 4 is answered here with 0, and the Valid gram never sees it.
    if (function == 4) {
        return 0;
    }
    if (const int32_t valid = CMultiFiberLossTestValidGram::RunFunction(function); valid != 0) {
        return valid;
    }
    return RunStep(function);
}

// The effect of a step whose Valid part returned 0.
int32_t CMultiFiberLossTestPowerMeterManagerGram::RunStep(uint16_t function)
{
    CPowerMeterData* data = Meter();
    switch (function) {
    case 0:
        if (data != nullptr) {
            data->ResetLossTest();
        }
        return 0;
    case 2:
        SetLossTestState(kStateStopped);
        // The run flag is raised only while the layout flag is 1; otherwise it keeps its value.
        if (data != nullptr && GetLayoutFlag() == 1) {
            data->SetLossTestRunFlag(true);
        }
        return 0;
    case 10:
        // The link is opened as master, and old averages are dropped before the run flag goes up.
        InboundDrvOpenLink(kMfltLinkMaster);
        if (data != nullptr) {
            data->ResetChannelAveraging();
            data->SetLossTestRunFlag(true);
        }
        return 0;
    case 11:
    case 12:
    case 18:
        if (data != nullptr) {
            data->SetLossTestRunFlag(false);
        }
        return 0;
    case 13:
        InboundDrvOpenLink(kMfltLinkSlave);
        return 0;
    case 17:
        if (data != nullptr) {
            data->SetLossTestRunFlag(true);
        }
        return 0;
    case 20:
        if (data == nullptr) {
            return 0;
        }
        // Toggles the skip mark of the current fibre: a skipped one is passed 0, another 1. A
        // change the data refuses gives -1.
        return data->SetCurrentFiberSkipped(data->IsCurrentFiberSkipped() ? 0 : 1) ? 0 : -1;
    default:
        return 0;
    }
}

int32_t CMultiFiberLossTestPowerMeterManagerGram::SetValue(uint16_t function, uint16_t value)
{
    // The state goes straight to the setting, past the Valid gram's SetValue.
    if (function == 22) {
        return SetLossTestState(value);
    }
    if (const int32_t valid = CMultiFiberLossTestValidGram::SetValue(function, value); valid != 0) {
        return valid;
    }
    CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
    switch (function) {
    case 3:
        // Results taken for the previous test item are cleared before the item changes.
        if (CPowerMeterData* data = Meter()) {
            data->ClearLossTestResults();
        }
        setting.SetTestItem(value);
        break;
    case 5:
    case 6:
    case 7:
        // Functions 5, 6 and 7 address wavelength slots 0, 1 and 2. The value is an index that is
        // converted to nanometres, so function 6 stores its wavelength in slot 1.
        setting.SetWavelength(static_cast<uint16_t>(function - 5), lumidoc::values::WavelengthIndexToNm(value));
        break;
    case 8:
        setting.SetLayoutFlag(value);
        // A non-zero layout flag also opens the inbound link as slave; 0 leaves the link as it is.
        if (value != 0) {
            InboundDrvOpenLink(kMfltLinkSlave);
        }
        break;
    case 9:
        setting.SetFibreLimit(value);
        break;
    default:
        break;
    }
    return 0;
}
