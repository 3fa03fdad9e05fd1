// The system manager's answers to the lower libraries' questions: factory
// mode, product flag and language region (measure), and the CONFIG values the
// Valid grams read (grams/system). Each answer asks the one system manager at
// the time of the question.

#include "app/state/SystemManager.h"

#include "grams/system/SystemSettingsReader.h"
#include "measure/SystemManagerQuery.h"

#include <cstdio>

namespace {

class CSystemManagerSettingsReader final : public ISystemSettingsReader {
public:
    uint16_t GetAcquisitionSetting() const override { return GetSystemManager().GetAcquisitionSetting(); }
    uint16_t GetOptPowerAdjust() const override { return GetSystemManager().GetOptPowerAdjust(); }
    uint16_t GetDistanceUnit() const override { return GetSystemManager().GetDistanceUnit(); }
    // Analysis functions 163 and 164.
    uint16_t GetAnalysisValue(uint16_t function) const override
    {
        CSystemManager& manager = GetSystemManager();
        switch (function) {
        case 163:
            return manager.GetTotalLossMode();
        case 164:
            return manager.GetTotalReturnLossMode();
        default:
            return 0;
        }
    }
    // The Display functions whose value CONFIG [Display] keeps.
    uint16_t GetDisplaySetting(uint16_t function) const override
    {
        CSystemManager& manager = GetSystemManager();
        switch (function) {
        case 4:
            return manager.GetScaleMode();
        case 6:
            return manager.GetCursorMovementMode();
        case 20:
            return manager.GetDigitNumberOfDistanceDisplay();
        case 21:
            return manager.GetDigitNumberOfDecibelDisplay();
        case 24:
            return manager.GetIsApproximateLineDisplayOn();
        case 25:
            return manager.GetIs2ndCursorDisplayOn();
        case 28:
            return manager.GetIsMarkerInfoDisplayOn();
        case 32:
            return manager.GetColor();
        case 34:
            return manager.GetIsCursorDecibelOn();
        case 37:
            return manager.GetIsEventAutoZoomOn();
        case 42:
            return manager.GetIsScaleDisplayOn();
        case 44:
            return manager.GetWaveformExpand();
        default:
            return 0;
        }
    }
};

const CSystemManagerSettingsReader systemManagerSettingsReader;

} // namespace

void InstallSystemManagerQueries()
{
    SetSystemManagerQuery([] { return GetSystemManager().IsMakerMode(); },
                          [] { return GetSystemManager().IsProductTransientFlagSet(); },
                          [](char* buffer, size_t size) {
                              std::snprintf(buffer, size, "%s", GetSystemManager().GetLanguageRegion());
                          });
    SetSystemSettingsReader(&systemManagerSettingsReader);
}
