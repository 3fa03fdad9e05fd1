#pragma once
// The utility screen's mode launchers: sixteen entries of (text id, icon,
// 80 x 80, launch routine, leave routine). The table is one object for the
// process (GetModeLauncherTable); the texts are fixed here, the icons and
// routines belong to the tool screens, which fill them with
// RegisterModeLauncher. The menu task's first screen runs some launch
// routines through the start-up (entries 0, 8, 6, 10, 5, 4 and 2).

#include <array>
#include <cstddef>
#include <cstdint>

// Opens a mode, or leaves it.
using ModeLaunchRoutine = void (*)();

struct ModeLauncherEntry {
    int32_t textId;      // 0: an empty entry
    const uint8_t* icon; // the tool screen's picture, null until filled
    int16_t width;
    int16_t height;
    ModeLaunchRoutine launch;
    ModeLaunchRoutine leave;
};

inline constexpr size_t kModeLauncherCount = 16;
inline constexpr int16_t kModeLauncherSize = 80;
using ModeLauncherTable = std::array<ModeLauncherEntry, kModeLauncherCount>;

// Entries 0 to 13: "OTDR", "Multi Fiber\nProject", "Schedule\nMeasurement",
// empty, "OTDR\nFibrograph", " Fault\nLocator", "Light Source",
// "Power Meter", "Power Checker", "Visible Light Source",
// "FiberInspec.\n   Probe", "File Print", "File Report",
// "  Product\nInformation"; 14 and 15 empty.
ModeLauncherTable& GetModeLauncherTable();

// The tool screen's icon and routines for an entry (a null icon keeps the
// one registered before); false for an entry outside the table or an empty
// one.
bool RegisterModeLauncher(size_t entry, const uint8_t* icon, ModeLaunchRoutine launch, ModeLaunchRoutine leave);
// Runs an entry's launch routine; false when the entry has none.
bool RunModeLaunch(size_t entry);

// The IP test's launch routine: not on the utility screen, but the first
// screen of start menu function 12 (the IP test screen fills it).
void RegisterIpTestLauncher(ModeLaunchRoutine launch);
// Runs it; false when none is registered.
bool RunIpTestLaunch();
