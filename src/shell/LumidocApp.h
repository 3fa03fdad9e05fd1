#pragma once
// The shell's application object: its two report presets, the index of the
// preset in use, the language number of the instrument application and the
// bridge into it. Constructing it makes the user folder, gives it a
// SYSTEM.INI from the program's folder when it has none, and reads
// "LUMIDOC.INI" and "SYSTEM.INI".

#include "shell/InstrumentBridge.h"
#include "shell/Settings.h"

#include <cstdint>

class CLumidocApp {
public:
    static constexpr int kPresetCount = 2;
    // How long the shell waits for the instrument application after start.
    static constexpr int32_t kFirmwareReadyTimeoutMs = 120000;
    static constexpr int32_t kFirmwareNotReady = -1;

    CLumidocApp();
    // Writes PRESET.
    ~CLumidocApp();
    CLumidocApp(const CLumidocApp&) = delete;
    CLumidocApp& operator=(const CLumidocApp&) = delete;

    // Both presets from "setting1.dat" and "setting2.dat"; a preset whose file
    // is missing or unreadable keeps its values. Returns 0.
    int32_t LoadPresets();
    // Writes both presets to their files (the main window's close).
    void SavePresets();
    // PRESET into currentPreset (1 or 2 selects that preset, anything else
    // preset 1), then the language number from SYSTEM.INI.
    void ReadShellIni();
    // Writes PRESET as currentPreset + 1; 1 when written, else 0.
    int32_t SavePresetIndex();
    // The language number, read from SYSTEM.INI [SPEC] LANGUAGE while it is
    // -1: "HJ" 0, "HE" 1, "HK" 7, "HC" 8, anything else 1.
    int32_t GetLanguageNumber();
    // Misc 19 with GetLanguageNumber through the bridge.
    void PushLanguage();
    // Waits until the instrument application's menu is ready: 0, or
    // kFirmwareNotReady (with a message on stderr) after the time-out.
    int32_t WaitForFirmwareReady(int32_t timeoutMs = kFirmwareReadyTimeoutMs);

    CSettings& PresetInUse() { return presets[currentPreset]; }

    CSettings presets[kPresetCount];
    int32_t currentPreset = 0;
    int32_t languageNumber = -1;
    CInstrumentBridge bridge;
};
