/*
 * Holds one shared upgrade state and renders it as the dialog's progress and version texts.
 * Opening the dialog clears the previous run, executing it presets the counts and name before the
 * update is requested, and later progress reports switch the dialog to its running page. Drawing
 * functions only read the state, so they can be called at any point of this sequence.
 */
#include "menus/callbacks/FirmwareUpgradeCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/MeasurementMath.h"
#include "widgets/core/CallbackRecords.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

constexpr size_t kUpgradeVersionBytes = 11;
constexpr int32_t kUpgradeFirstDone = 1;
constexpr int32_t kUpgradeFirstTotal = 100;
constexpr int32_t kUpgradeBarPlaces = 10;

// Each count is atomic by itself, but the two are not stored as one step. A reader may combine a
// new done count with the previous total, and the clamp in UpgradePercent keeps such a mix within
// range.
class CFirmwareUpgradeState {
public:
    void SetCounts(int32_t done, int32_t total)
    {
        done_.store(done);
        total_.store(total);
    }
    void ClearDone() { done_.store(0); }
    int32_t GetDone() const { return done_.load(); }
    int32_t GetTotal() const { return total_.load(); }
    void SetStarted(bool started) { started_.store(started ? 1 : 0); }
    bool IsStarted() const { return started_.load() != 0; }
    void SetName(const char* name)
    {
        const std::lock_guard lock(nameLock_);
        lumidoc::values::CopyStringBounded(name_.data(), name != nullptr ? name : "", name_.size());
    }
    void CopyName(char* buffer, size_t size) const
    {
        const std::lock_guard lock(nameLock_);
        lumidoc::values::CopyStringBounded(buffer, name_.data(), size);
    }

private:
    std::atomic<int32_t> done_{0};
    std::atomic<int32_t> total_{0};
    std::atomic<uint8_t> started_{0};
    mutable std::mutex nameLock_;
    std::array<char, kUpgradeNameLimit + 1> name_{};
};

CFirmwareUpgradeState& UpgradeState()
{
    // Constructed on the first call, and the language guarantees a single construction even if two
    // tasks arrive together.
    static CFirmwareUpgradeState state;
    return state;
}

// The percentage of the counts read once, held to 0 to 100.
int32_t UpgradePercent()
{
    const int64_t total = UpgradeState().GetTotal();
    if (total <= 0) {
        return 0;
    }
    // Widening before the multiplication matters: a done count of 30,000,000 times 100 no longer
    // fits 32 bits.
    const int64_t percent = static_cast<int64_t>(UpgradeState().GetDone()) * 100 / total;
    return static_cast<int32_t>(std::clamp<int64_t>(percent, 0, 100));
}

} // namespace

void OpenUpgradeConfirm()
{
    // The total may stay as it was, since a done count of 0 gives 0 % with whatever total is left.
    UpgradeState().ClearDone();
    UpgradeState().SetStarted(false);
    OpenRoleView(MenuViewRole::UpgradeDialog);
}

void ExecuteUpgrade()
{
    // The started flag stays off: the file task sets it with its first
    // progress, so a refused update never shows the progress page.
    BeginFirmwareUpgrade();
    // Requested after the reset, so the reset cannot wipe a name or count the file task reports in
    // answer.
    PresetSetting(kAreaFile, FileFunction::UpdateFromSelectedFile, 1);
}

uint8_t IsUpgradeRunning()
{
    return UpgradeState().IsStarted() ? 1 : 0;
}

int32_t FormatUpgradeProgress(char* buffer)
{
    const int32_t percent = UpgradePercent();
    int written = std::snprintf(buffer, kCallbackTextBytes, "  %3d %%   ", percent);
    size_t used = written > 0 ? static_cast<size_t>(written) : 0;
    // The second condition keeps one byte free for the terminator.
    for (int32_t place = 0; place < kUpgradeBarPlaces && used + 1 < kCallbackTextBytes; ++place) {
        // At 35 % places 0 to 3 compare 0, 10, 20 and 30 and are filled, and the other six stay
        // dashes.
        buffer[used++] = place * 10 < percent ? '>' : '-';
    }
    buffer[used] = '\0';
    return static_cast<int32_t>(used);
}

int32_t FormatUpgradeVersion(char* buffer)
{
    std::array<char, kUpgradeVersionBytes> label{};
    CopyMessageText(kMsgFirmwareVersion, label.data(), label.size());
    std::array<char, kUpgradeNameLimit + 1> name{};
    UpgradeState().CopyName(name.data(), name.size());
    std::snprintf(buffer, kCallbackTextBytes, "%s : %s", label.data(), name.data());
    // Measured from the buffer because snprintf returns the untruncated length, which can exceed
    // what was stored.
    return static_cast<int32_t>(std::strlen(buffer));
}

void BeginFirmwareUpgrade()
{
    // These values read as 1 %, so the first place of the bar is already filled.
    UpgradeState().SetCounts(kUpgradeFirstDone, kUpgradeFirstTotal);
    UpgradeState().SetName("");
}

void OnUpgradeFileName(const char* name)
{
    UpgradeState().SetName(name);
}

void OnUpgradeProgress(int32_t done, int32_t total)
{
    UpgradeState().SetCounts(done, total);
    // Set after the counts, so a task that sees the flag also finds the counts of this report or
    // newer ones.
    UpgradeState().SetStarted(true);
    RequestMenuRefresh();
}

void CopyUpgradeFileName(char* buffer, size_t size)
{
    UpgradeState().CopyName(buffer, size);
}
