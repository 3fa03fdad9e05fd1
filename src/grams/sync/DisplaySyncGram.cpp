/*
 * Puts accepted display settings into the system manager's configuration after the Valid gram has
 * had its say. Three routes exist: most setters pass the Valid result and the value to
 * PushAcceptedConfig, a few write the configuration directly and answer with its result, and the
 * two division setters raise the multi-fibre update flag instead. The configuration and that flag
 * are the state shared with other code; nothing is stored in this class.
 */
#include "grams/sync/DisplaySyncGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/Gram.h"
#include "params/areas/MultiFiberBaseGram.h"

namespace {

// The configuration setter's result, 0 without a system manager.
int32_t DisplaySyncConfigOnly(SyncConfigKey key, int32_t value)
{
    // The manager is fetched on every call, so one that is installed or removed later is noticed;
    // while there is none, the value is dropped and the caller sees success.
    ISyncSystemManager* manager = GetSyncSystemManager();
    return manager != nullptr ? manager->SetConfigValue(key, value) : 0;
}

} // namespace

int32_t CDisplaySyncGram::MarkProjectViewChanged(int32_t validResult)
{
    // Only a result of 0 raises the flag, so a refused scale leaves the project view alone. The
    // result passes through unchanged, and a missing owner or MultiFiber gram does not turn
    // success into an error.
    if (validResult == 0 && GetOwner() != nullptr && GetOwner()->GetMultiFiberGram() != nullptr) {
        GetOwner()->GetMultiFiberGram()->SetUpdateFlag(1);
    }
    return validResult;
}

int32_t CDisplaySyncGram::SetFunction4(uint16_t value)
{
    // The Valid setter is evaluated as an argument, so its check is finished before the
    // configuration is touched. The other setters built on PushAcceptedConfig depend on the same
    // order.
    return PushAcceptedConfig(DisplaySyncBase::SetFunction4(value), SyncConfigKey::ScaleMode, value);
}

int32_t CDisplaySyncGram::SetFunction6(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetFunction6(value), SyncConfigKey::CursorMovementMode, value);
}

int32_t CDisplaySyncGram::SetDivideDistance(int32_t value)
{
    // A new division changes no configuration key; its only effect beyond the Valid step is the
    // update flag.
    return MarkProjectViewChanged(DisplaySyncBase::SetDivideDistance(value));
}

int32_t CDisplaySyncGram::SetDivideDecibel(uint16_t value)
{
    return MarkProjectViewChanged(DisplaySyncBase::SetDivideDecibel(value));
}

int32_t CDisplaySyncGram::SetDigitDistance(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetDigitDistance(value), SyncConfigKey::DigitNumberOfDistanceDisplay,
                              value);
}

int32_t CDisplaySyncGram::SetDigitDecibel(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetDigitDecibel(value), SyncConfigKey::DigitNumberOfDecibelDisplay,
                              value);
}

int32_t CDisplaySyncGram::SetAline(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetAline(value), SyncConfigKey::IsApproximateLineDisplayOn, value);
}

int32_t CDisplaySyncGram::SetSecondCursor(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetSecondCursor(value), SyncConfigKey::Is2ndCursorDisplayOn, value);
}

int32_t CDisplaySyncGram::SetMarkerInformation(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetMarkerInformation(value), SyncConfigKey::IsMarkerInfoDisplayOn,
                              value);
}

int32_t CDisplaySyncGram::SetColor(uint16_t value)
{
    // A value the Valid gram refuses gets its answer and reaches no file.
    if (!IsColorAccepted(value)) {
        return DisplaySyncBase::SetColor(value);
    }
    // An accepted colour skips the Valid setter altogether, which is why the acceptance test has
    // to be made separately above.
    return DisplaySyncConfigOnly(SyncConfigKey::Color, value);
}

int32_t CDisplaySyncGram::SetCursorDecibelValue(uint16_t value)
{
    return PushAcceptedConfig(DisplaySyncBase::SetCursorDecibelValue(value), SyncConfigKey::IsCursorDecibelOn, value);
}

int32_t CDisplaySyncGram::SetEventAutoZoom(uint16_t value)
{
    // The switch test comes first because the direct configuration write below does no checking of
    // its own.
    if (!IsSwitchAccepted(value)) {
        return DisplaySyncBase::SetEventAutoZoom(value);
    }
    return DisplaySyncConfigOnly(SyncConfigKey::IsEventAutoZoomOn, value);
}

int32_t CDisplaySyncGram::SetScale(uint16_t value)
{
    // No acceptance test and no Valid call: whatever value arrives is handed to the configuration.
    return DisplaySyncConfigOnly(SyncConfigKey::IsScaleDisplayOn, value);
}

int32_t CDisplaySyncGram::SetWaveExpand(uint16_t value)
{
    const int32_t result = DisplaySyncBase::SetWaveExpand(value);
    // A Valid refusal wins and keeps the value out of the configuration; otherwise the
    // configuration setter's own result is the answer, so a failure there reaches the caller.
    return result != 0 ? result : DisplaySyncConfigOnly(SyncConfigKey::WaveformExpand, value);
}
