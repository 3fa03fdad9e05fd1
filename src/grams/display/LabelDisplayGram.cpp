/*
 * Passes label calls on to the valid gram and pairs each with what the screen does about it.
 * Setting the label also empties a file name held by the trace viewer; functions 10 and 11 only
 * send the current root a label event.
 */
#include "grams/display/LabelDisplayGram.h"

#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

int32_t CLabelDisplayGram::SetLabel(const char* text)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CLabelValidGram::SetLabel(text); },
        [this](CDisplayManager& manager) {
            // Without an owner, viewer or system information nothing is emptied, yet the root
            // still hears of the label.
            IWaveformViewer* viewer = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveformViewer() : nullptr;
            if (CSystemInformation* information = viewer != nullptr ? viewer->GetSystemInformation() : nullptr) {
                information->SetFileName("");
            }
            TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnLabelChanged);
        });
}

int32_t CLabelDisplayGram::SetFunction10(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CLabelValidGram::SetFunction10(value); },
        &CRedrawingContainer::OnLabelChanged);
}

int32_t CLabelDisplayGram::RunFunction11()
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CLabelValidGram::RunFunction11(); }, &CRedrawingContainer::OnLabelChanged);
}
