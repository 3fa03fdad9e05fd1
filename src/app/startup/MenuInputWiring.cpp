/*
 * Connects the menu key filter and the touch calibration to the objects that hold their answers.
 * Installation registers the menu task's container, one query object and a panel hook. When the
 * hook runs, it stores the panel in a single shared adapter, and the gesture task's calibration
 * calls go through that adapter to the panel.
 */
#include "app/startup/MenuInputWiring.h"

#include "app/peripheral/TaskOfGesture.h"
#include "app/startup/SupportTasks.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfSync.h"
#include "measure/PowerMeterData.h"
#include "menus/engine/MenuKeyFilter.h"
#include "params/GramContainers.h"
#include "params/areas/MiscBaseGram.h"
#include "widgets/core/MenuKindContainer.h"
#include "widgets/dialogs/TouchScreenPanel.h"

#include <atomic>

namespace {

// The key filter's answers: the system manager's maker mode lets the
// project menus' save key and the logging key through; the power-meter
// module's option flag; the lockout flag of the synchronisation task's Misc
// gram (Misc 20), which start-up clears and the remote side sets.
class CStartUpKeyFilterQueries : public IMenuKeyFilterQueries {
public:
    int32_t GetProjectKeyTest() override { return GetSystemManager().IsMakerMode() ? 1 : 0; }
    int32_t GetLoggingKeyTest() override { return GetSystemManager().IsMakerMode() ? 1 : 0; }
    int32_t GetPowerMeterCapability() override { return GetPowerMeterData().GetModuleOptionFlag(); }
    int32_t GetLockoutWord() override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        // Taken before the gram is fetched and held until return, so the word is read under the
        // lock of the container that owns it. Without a container or gram the answer is 0.
        const auto held = LockGuardOf(container);
        CMiscBaseGram* misc = container != nullptr ? container->GetMiscGram() : nullptr;
        return misc != nullptr ? misc->GetFunction20() : 0;
    }
};

// The gesture task's calibration operations on the shown test panel.
class CTouchPanelCalibration : public ITouchCalibrationPanel {
public:
    void Show(TTouchScreenPanel* panel) { panel_.store(panel); }

    int32_t GetCalibrationStep() override
    {
        // Loaded once into a local, so the null test and the call use the same pointer even if
        // Show replaces it in between. The other operations do the same.
        TTouchScreenPanel* const panel = panel_.load();
        return panel != nullptr ? panel->GetMode() : 0;
    }
    void DrawMark(int32_t x, int32_t y, int32_t size, int32_t colour) override
    {
        if (TTouchScreenPanel* const panel = panel_.load()) {
            panel->AddTouchPoint(x, y, size, static_cast<uint32_t>(colour));
        }
    }
    void ShowText(const char* text) override
    {
        if (TTouchScreenPanel* const panel = panel_.load()) {
            panel->SetCaption(text);
        }
    }
    void AdvanceCalibration() override
    {
        if (TTouchScreenPanel* const panel = panel_.load()) {
            // Only marks the panel; no step is counted here, and GetCalibrationStep reads the
            // panel's own mode.
            panel->MarkResetPending();
        }
    }

private:
    // Not owned: the adapter never deletes the panel. Null means none is shown, and the operations
    // then do nothing or return 0.
    std::atomic<TTouchScreenPanel*> panel_{nullptr};
};

CTouchPanelCalibration& GetTouchPanelCalibration()
{
    static CTouchPanelCalibration calibration;
    return calibration;
}

void ShowTouchPanelToGestureTask(TTouchScreenPanel* panel)
{
    CTouchPanelCalibration& calibration = GetTouchPanelCalibration();
    // Stored before the adapter is registered, so a task that finds the adapter also finds the new
    // panel. On null, a call through the still registered adapter already has no effect.
    calibration.Show(panel);
    SetTouchCalibrationPanel(panel != nullptr ? &calibration : nullptr);
}

} // namespace

void InstallMenuInputHooks()
{
    SetMenuKindContainer(&GetMenuTask().EnsureContainer());
    // Static, so the pointer given to the filter stays valid after this function returns.
    static CStartUpKeyFilterQueries queries;
    SetMenuKeyFilterQueries(&queries);
    InstallTouchPanelCalibration();
}

void InstallTouchPanelCalibration()
{
    SetTouchPanelShownHook(&ShowTouchPanelToGestureTask);
}
