/*
 * Keeps process-wide launch routines that tool screens register and other tasks run by entry
 * number. A mutex guards registration and lookup in the table, while the separate IP test routine
 * is a single atomic pointer. Both run functions copy the routine first and call it afterwards,
 * and report false when there is nothing to call.
 */
#include "screens/tools/ModeLauncherTable.h"

#include "platform/messages/MessageIds.h"

#include <atomic>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

// An id of 0 marks an entry as empty, and RegisterModeLauncher refuses it: here 3, 14 and 15.
constexpr std::array<int32_t, kModeLauncherCount> kModeLauncherTextIds = {
    kMsgOtdr, kMsgMultiFiberProject3351, kMsgScheduleMeasurement, 0,
    kMsgOtdrFibrographKey3744, kMsgFaultLocator, kMsgLightSource, kMsgPowerMeter,
    kMsgPowerChecker3815, kMsgVisibleLightSource, kMsgFiberProbe, kMsgFilePrint,
    kMsgFileReport, kMsgProductInformationKey3250, 0, 0,
};

// The tool screens register while the menu task may read.
std::mutex& ModeLauncherTableLock()
{
    // Never deleted, so the lock outlives static destruction at process exit.
    static auto* lock = new std::mutex;
    return *lock;
}

} // namespace

ModeLauncherTable& GetModeLauncherTable()
{
    // The language runs this initialiser once, even when two tasks make the first call together.
    static auto* table = [] {
        auto* built = new ModeLauncherTable{};
        for (size_t i = 0; i < kModeLauncherCount; ++i) {
            (*built)[i] = ModeLauncherEntry{kModeLauncherTextIds[i], nullptr, kModeLauncherSize, kModeLauncherSize,
                                            nullptr, nullptr};
        }
        return built;
    }();
    return *table;
}

bool RegisterModeLauncher(size_t entry, const uint8_t* icon, ModeLaunchRoutine launch, ModeLaunchRoutine leave)
{
    if (entry >= kModeLauncherCount || kModeLauncherTextIds[entry] == 0) {
        return false;
    }
    std::lock_guard guard(ModeLauncherTableLock());
    ModeLauncherEntry& slot = GetModeLauncherTable()[entry];
    if (icon != nullptr) {
        slot.icon = icon;
    }
    // Unlike the icon, a null routine does replace the earlier one.
    slot.launch = launch;
    slot.leave = leave;
    return true;
}

bool RunModeLaunch(size_t entry)
{
    if (entry >= kModeLauncherCount) {
        return false;
    }
    ModeLaunchRoutine launch = nullptr;
    {
        std::lock_guard guard(ModeLauncherTableLock());
        // Only the copy is made under the lock. The routine runs after its release, so it may call
        // RegisterModeLauncher without blocking on this non-recursive mutex.
        launch = GetModeLauncherTable()[entry].launch;
    }
    if (launch == nullptr) {
        return false;
    }
    launch();
    return true;
}

namespace {

std::atomic<ModeLaunchRoutine>& IpTestLaunchRoutine()
{
    static std::atomic<ModeLaunchRoutine> routine{nullptr};
    return routine;
}

} // namespace

void RegisterIpTestLauncher(ModeLaunchRoutine launch)
{
    IpTestLaunchRoutine().store(launch);
}

bool RunIpTestLaunch()
{
    // Loaded once, so the pointer tested is the pointer called.
    const ModeLaunchRoutine launch = IpTestLaunchRoutine().load();
    if (launch == nullptr) {
        return false;
    }
    launch();
    return true;
}
