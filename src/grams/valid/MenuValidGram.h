#pragma once
// The Valid gram of the Menu area (17): the instrument function in use
// (Menu function 21) and the switch that prepares the other areas for a new
// one, the remote-operation flag, the area's restore from the factory
// defaults and the system manager, the setters with side effects and the
// state queries the menus ask before they enable, show or hide an item.
// Every step that needs another area's gram is skipped without it.

#include "params/areas/MenuBaseGram.h"

#include <cstdint>

class CMenuValidGram : public CMenuBaseGram {
public:
    using CMenuBaseGram::CMenuBaseGram;

    // ---- Operations with side effects ----
    // Functions 25, 26, 1, 28, 30, the internal value, 32, 33, 34, 40 and 48
    // from the factory defaults, then 49 to 55 from the system manager.
    int32_t RestoreSettings() override;
    // 1: the plain store; in marker mode 1 Analysis 11 and 22 become 10, and
    // value 1 clears function 121.
    int32_t SetRemoteMode(uint16_t value) override;
    // 6: function 25 at 2 or 3 goes back to 0.
    int32_t RunFunction6() override;
    // 9: back to the top menu; function 121 := 0.
    int32_t RunFunction9() override;
    // 11: the File area's file type from the Analysis trace mode.
    int32_t RunFunction11() override;
    // 21: the switch of the instrument function.
    int32_t SetMenuFunction(uint16_t value) override;
    // 28: outside menu function 13 also function 121 and Analysis 56 := 0.
    int32_t SetMarkerMode(uint16_t value) override;
    uint16_t GetMarkerMode() override;
    // 33: at most 2.
    uint16_t GetFunction33() override;
    int32_t SetFunction33(uint16_t value) override;
    // 38: Analysis 65 := 0.
    int32_t RunFunction38() override;
    // 45: 13 outside the OTDR function, else the system manager's key.
    uint16_t GetFunction45() override;
    uint16_t GetFunction55() override;
    // 120: function 121 := 0.
    int32_t RunFunction120() override;
    // 121: ignored while the remote flag is 1.
    int32_t SetFunction121(uint16_t value) override;

    // ---- State queries (MenuValidQueries.cpp) ----
    uint16_t GetFunction60() override;
    uint16_t GetFunction61() override;
    uint16_t GetFunction62() override;
    uint16_t GetFunction63() override;
    uint16_t GetFunction64() override;
    uint16_t GetFunction65() override;
    uint16_t GetFunction66() override;
    uint16_t GetFunction67() override;
    uint16_t GetFunction68() override;
    uint16_t GetFunction69() override;
    uint16_t GetFunction70() override;
    uint16_t GetFunction71() override;
    uint16_t GetFunction72() override;
    uint16_t GetFunction73() override;
    uint16_t GetFunction74() override;
    uint16_t GetFunction75() override;
    uint16_t GetFunction76() override;
    uint16_t GetFunction77() override;
    uint16_t GetFunction78() override;
    uint16_t GetFunction79() override;
    uint16_t GetFunction80() override;
    uint16_t GetFunction81() override;
    uint16_t GetFunction82() override;
    uint16_t GetFunction83() override;
    uint16_t GetFunction84() override;
    uint16_t GetFunction85() override;
    uint16_t GetFunction86() override;
    uint16_t GetFunction87() override;
    uint16_t GetFunction88() override;
    uint16_t GetFunction89() override;
    uint16_t GetFunction90() override;
    uint16_t GetFunction91() override;
    uint16_t GetFunction92() override;
    uint16_t GetFunction93() override;
    uint16_t GetFunction94() override;
    uint16_t GetFunction95() override;
    uint16_t GetFunction96() override;
    uint16_t GetFunction97() override;
    uint16_t GetFunction98() override;
    uint16_t GetFunction99() override;
    uint16_t GetFunction100() override;
    uint16_t GetFunction101() override;
    uint16_t GetFunction102() override;
    uint16_t GetFunction103() override;
    uint16_t GetFunction104() override;
    uint16_t GetFunction113() override;
    uint16_t GetFunction114() override;
    uint16_t GetFunction115() override;
    uint16_t GetFunction116() override;
    uint16_t GetFunction117() override;
    uint16_t GetFunction118() override;
    uint16_t GetFunction123() override;
    uint16_t GetFunction124() override;
    uint16_t GetFunction126() override;
    uint16_t GetFunction127() override;
    uint16_t GetFunction128() override;
    uint16_t GetFunction129() override;
    uint16_t GetFunction130() override;
    uint16_t GetFunction131() override;
    uint16_t GetFunction133() override;
    uint16_t GetFunction134() override;
    uint16_t GetFunction135() override;
    uint16_t GetFunction140() override;
    uint16_t GetFunction142() override;
    uint16_t GetFunction143() override;
    uint16_t GetFunction144() override;
    uint16_t GetFunction145() override;
    uint16_t GetFunction146() override;
    uint16_t GetFunction147() override;
    uint16_t IsFirstTraceSingleMode() override;

protected:
    // The plain store of function 21.
    virtual int32_t StoreMenuFunction(uint16_t value);

private:
    // The steps of the switch after the new function is stored; the result
    // of the switch.
    int32_t EnterMenuFunction(uint16_t value);
    int32_t EnterEventMap();
    // Queries 63 to 68: each trace's list entry is neither -1 nor 0
    // (notZero) or not -1; 1 without an Acquisition gram.
    uint16_t TracesListed(uint16_t count, bool notZero, uint16_t first = 0);
    // Neither a real-time nor an averaging measurement runs.
    static bool IsMeasurementIdle();
    // The current waveform holds data.
    bool IsTraceLoaded() const;
    // The current event list holds a result.
    bool AreEventsValid() const;
    // Analysis function 43 (event fix) is not 1.
    bool IsEventFixOff() const;
};

// Menu functions 49 to 55 through their setters, each with the value the
// system manager keeps for it.
void ApplyKeptFileListSettings(CMenuBaseGram& menu);

// Registers the Menu Valid gram for the Valid kind and every kind without a
// Menu gram of its own.
void RegisterMenuValidGram();
