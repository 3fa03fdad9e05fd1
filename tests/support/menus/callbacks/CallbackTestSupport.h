/*
 * Gives a test fixture in which menu callbacks run against settings and unit answers that the test
 * writes into plain fields. The fixture's store and host install themselves in process-wide hooks
 * when they are constructed, so both are in place before SetUp runs; a callback then reads through
 * them, and what it posts or requests piles up in vectors and counters for the test to check. The
 * menu manager, role registry, message texts and instrument status outlive a test, so SetUp saves
 * or resets them and TearDown empties the view stack before it puts the old role views back.
 */
#pragma once
// The world of a menu-callback test: the fake gram store, a host whose unit
// and gram queries the test sets, the English screen texts, and views for
// the menu roles that record their openings on the menu manager's stack.

#include "support/menus/callbacks/FakeGramStore.h"
#include "support/menus/engine/MenuEngineTestSupport.h"

#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/rotary/RadioButton.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <map>
#include <string>
#include <vector>

namespace callback_test {

// A unit whose wavelengths, groups and selectable values the test gives.
class FakeCallbackHost : public IMenuCallbackHost {
public:
    // The installed pointer is this very object, which is why copying is deleted; the destructor
    // installs null so that no pointer to a dead host stays behind.
    FakeCallbackHost() { InstallMenuCallbackHost(this); }
    ~FakeCallbackHost() override { InstallMenuCallbackHost(nullptr); }
    FakeCallbackHost(const FakeCallbackHost&) = delete;
    FakeCallbackHost& operator=(const FakeCallbackHost&) = delete;

    // An empty vector answers false with a count of 0, which is how a test plays a unit that gives
    // no wavelengths. The vector must fit the list's fixed code array, as the copy does not check
    // its length.
    bool GetUnitWavelengths(WavelengthCodeList* list) override
    {
        list->count = 0;
        for (uint16_t code : wavelengths) {
            list->codes[static_cast<size_t>(list->count++)] = code;
        }
        return !wavelengths.empty();
    }
    bool GetUnitPowerMonitorWavelengths(WavelengthCodeList* list) override
    {
        list->count = 0;
        for (uint16_t code : powerMonitorWavelengths) {
            list->codes[static_cast<size_t>(list->count++)] = code;
        }
        return !powerMonitorWavelengths.empty();
    }
    // A code without an entry answers false and leaves the caller's group as it was.
    bool GetUnitWavelengthGroup(uint16_t code, int32_t* group) override
    {
        const auto found = groups.find(code);
        if (found == groups.end()) {
            return false;
        }
        *group = found->second;
        return true;
    }
    // Gives the count alone, the same for every port; the codes in the list are not written, so a
    // test can rely only on the number.
    bool GetUnitWavelengthsOfPort(int32_t, WavelengthCodeList* list) override
    {
        list->count = portWavelengths;
        return true;
    }
    // The acquisition condition is ignored here and in the pulse width and attenuation queries:
    // the answer changes only when the test changes the vector.
    bool GetUnitDistanceRanges(const AcquisitionCondition&, SelectableList* list) override
    {
        return Fill(ranges, list);
    }
    bool GetUnitPulseWidths(const AcquisitionCondition&, SelectableList* list) override { return Fill(pulses, list); }
    bool GetUnitAttenuations(const AcquisitionCondition&, SelectableList* list) override
    {
        return Fill(attenuations, list);
    }
    bool GetUnitCommonDistanceRanges(const WavelengthCodeList&, SelectableList* list) override
    {
        return Fill(commonRanges, list);
    }
    bool GetUnitModulations(uint16_t, SelectableList* list) override { return Fill(modulations, list); }
    bool HasFiberNumberSuffix() override { return fiberNumberSuffix; }
    // Succeeds even while both limits are still at their default of 0, so a test that depends on
    // them sets them first.
    bool GetViewerDivisionLimits(int32_t* largest, int32_t* smallest) override
    {
        *largest = viewerLargest;
        *smallest = viewerSmallest;
        return true;
    }
    void ApplyLossTestReferenceDefault(int32_t value) override { referenceDefaults.push_back(value); }
    // snprintf cuts a long name to size - 1 characters and still ends it with a null; the PIN and
    // lock code getters work the same way.
    void GetCurrentFileName(char* buffer, size_t size) override { std::snprintf(buffer, size, "%s", fileName.c_str()); }
    uint16_t GetMultiFiberMeasurementState() override { return projectState; }
    int32_t GetProjectFiberNumber() override { return fiberNumber; }
    bool HasMulticoreTraceLetters() override { return traceLetters; }
    int32_t GetMulticoreCurrentTrace() override { return currentTrace; }

    void GetStoredAdminPin(char* buffer, size_t size) override { std::snprintf(buffer, size, "%s", adminPin.c_str()); }
    // The new text replaces what GetStoredAdminPin returns next, so a test can check a change by
    // reading the field or by calling back. The text must not be null, since it is assigned to a
    // std::string.
    void SetStoredAdminPin(const char* text) override { adminPin = text; }
    void GetStoredLockCode(char* buffer, size_t size) override { std::snprintf(buffer, size, "%s", lockCode.c_str()); }
    void SetStoredLockCode(const char* text) override { lockCode = text; }
    int32_t GetCurrentWaveformWavelength() override { return currentWavelength; }
    bool IsViewerSlotSet(int32_t slot) override { return viewerSlots.count(slot) != 0; }
    bool HasDistanceReference() override { return distanceReference; }
    int32_t GetCurrentEventCount() override { return eventCount; }
    bool IsTracePresent(int32_t slot) override { return presentTraces.count(slot) != 0; }
    int32_t GetLoadedWaveformWavelength() override { return loadedWavelength; }
    bool IsViewerTraceValid(int32_t slot) override { return validViewers.count(slot) != 0; }
    // A wavelength that is not in the map gives slot 5. With {1550: 2} in the map, 1550 gives 2
    // and 1310 gives 5.
    int32_t FindTraceSlotByWavelength(int32_t nanometres) override
    {
        const auto found = slotsByWavelength.find(nanometres);
        return found != slotsByWavelength.end() ? found->second : 5;
    }
    // A width of 0 stands for no division: it is still written to the caller, but the answer is
    // false.
    bool GetViewerDivision(int32_t* width) override
    {
        *width = viewerDivision;
        return viewerDivision != 0;
    }
    void UpdateTracePanelDirect(int32_t function, int32_t value, bool faultLocator) override
    {
        directUpdates.push_back({function, value, faultLocator ? 1 : 0});
    }
    void PostMenuReturnRequest(uint16_t answer) override { returnRequests.push_back(answer); }
    // Both outputs are left untouched when the series has no entry.
    bool GetScheduleSeries(int32_t series, uint16_t* wavelength, uint16_t* kind) override
    {
        const auto found = scheduleSeries.find(series);
        if (found == scheduleSeries.end()) {
            return false;
        }
        *wavelength = found->second.first;
        *kind = found->second.second;
        return true;
    }
    int64_t GetScheduledStartTime() override { return scheduledStart; }
    int64_t GetScheduleFreeSpace() override { return freeSpace; }
    void ResetScheduleCountdown(bool timed, int64_t start, int32_t interval) override
    {
        countdowns.push_back({timed ? 1 : 0, start, interval});
    }
    bool IsOnAcSupply() override { return acSupply; }
    bool IsLightSourceReady(int32_t) override { return lightSourceReady; }
    void ReleaseProjectTraceRecord() override { ++traceReleases; }
    bool HasIndividualFiberSettings() override { return individualSettings; }
    // Clears the flag as well as counting the call, so HasIndividualFiberSettings answers false
    // afterwards and a callback that asks again sees the settings as uniform.
    void ApplyFirstFiberSettingsToAll() override
    {
        individualSettings = false;
        ++firstFiberApplied;
    }
    void ResetProjectDatabase() override { ++databaseResets; }

    std::string adminPin;
    std::string lockCode;
    int32_t currentWavelength = 0;
    std::set<int32_t> viewerSlots;
    bool distanceReference = false;
    int32_t eventCount = 0;
    std::set<int32_t> presentTraces;
    int32_t loadedWavelength = 0;
    std::set<int32_t> validViewers;
    std::map<int32_t, int32_t> slotsByWavelength;
    int32_t viewerDivision = 0;
    // One row for each call, in call order: function, value, then 1 or 0 for the fault locator
    // flag.
    std::vector<std::array<int32_t, 3>> directUpdates;
    std::vector<uint16_t> returnRequests;
    // Series number to its wavelength (first) and kind (second).
    std::map<int32_t, std::pair<uint16_t, uint16_t>> scheduleSeries;
    int64_t scheduledStart = 0;
    int64_t freeSpace = 0;
    // One row for each reset: 1 or 0 for timed, the start, and the interval widened to 64 bits so
    // that the three fit one array.
    std::vector<std::array<int64_t, 3>> countdowns;
    bool acSupply = true;
    bool lightSourceReady = false;
    int32_t traceReleases = 0;
    bool individualSettings = false;
    int32_t firstFiberApplied = 0;
    int32_t databaseResets = 0;

    std::vector<uint16_t> wavelengths;
    std::vector<uint16_t> powerMonitorWavelengths;
    std::map<uint16_t, int32_t> groups;
    int32_t portWavelengths = 0;
    std::vector<uint16_t> ranges;
    std::vector<uint16_t> commonRanges;
    std::vector<uint16_t> pulses;
    std::vector<uint16_t> attenuations;
    std::vector<uint16_t> modulations;
    bool fiberNumberSuffix = false;
    int32_t viewerLargest = 0;
    int32_t viewerSmallest = 0;
    std::vector<int32_t> referenceDefaults;
    std::string fileName;
    uint16_t projectState = 0;
    int32_t fiberNumber = 0;
    bool traceLetters = false;
    int32_t currentTrace = 0;

private:
    // Unlike the wavelength queries this answers true for an empty vector, so an empty choice is a
    // successful answer with count 0. The count is reset first because the caller's list may hold
    // an earlier answer; the values must fit the list's array.
    static bool Fill(const std::vector<uint16_t>& values, SelectableList* list)
    {
        list->count = 0;
        for (uint16_t value : values) {
            list->values[static_cast<size_t>(list->count++)] = value;
        }
        return true;
    }
};

// The text a text callback writes into a fresh buffer; its result must be
// the text's length.
inline std::string CallbackText(int32_t (*callback)(char*))
{
    // The filler makes the callback responsible for its own terminator: the buffer holds no zero
    // byte until the callback writes one. A callback that writes "1310" must return 4.
    std::vector<char> buffer(kCallbackTextBytes, 'x');
    const int32_t length = callback(buffer.data());
    const std::string text = buffer.data();
    EXPECT_EQ(length, static_cast<int32_t>(text.size()));
    return text;
}

// A view that records its openings and stacks itself as a dialog does.
class RoleView : public menu_engine_test::FakeView {
public:
    // The argument is dropped; a test sees only how often the view was opened. The manager keeps a
    // pointer to the view, so the view has to stay alive until the stack is emptied.
    void Open(uint32_t) override
    {
        ++opened;
        GetMenuManager().OpenView(this);
    }
    int opened = 0;
};

// The store, the host, the English texts and an empty view stack; the views
// registered for roles are put back as they were at the start (the screens
// a program built register theirs once for the process).
class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before a test can call Register, so TearDown restores what the process had and not
        // a view of this test.
        for (size_t role = 0; role < kMenuViewRoleCount; ++role) {
            keptRoleViews_[role] = GetMenuView(static_cast<MenuViewRole>(role));
        }
        lumidoc::messages::GetMessageTextRegistry().SetRange(0, lumidoc::messages::kScreenTextFirstId,
                                                             lumidoc::messages::kScreenTextCount,
                                                             lumidoc::messages::GetScreenTextTable(1));
        GetMenuManager().CloseAll();
        // The running flags belong to the process-wide status; a test that needs a running
        // measurement sets them after this point.
        GetInstrumentStatus().SetRealtimeRunning(false);
        GetInstrumentStatus().SetAveragingRunning(false);
    }
    void TearDown() override
    {
        // CloseAll stops at a view that refuses (an alert still asking); the
        // rest is taken off the stack and the closed views are erased while
        // they live, as the role views die with the test.
        GetMenuManager().CloseAll();
        // GetTopView is asked again after each CloseTop, so the loop ends only when the stack is
        // empty.
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
        GetMenuManager().RedrawInvalidated();
        // Every role is written back, including those that were null, so no registry entry still
        // points into roleViews when the map is destroyed.
        for (size_t role = 0; role < kMenuViewRoleCount; ++role) {
            RegisterMenuView(static_cast<MenuViewRole>(role), keptRoleViews_[role]);
        }
        lumidoc::messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
    }
    // The view is created on the first call for a role; a second call returns the same one with
    // its opened count kept. A std::map does not move its elements when others are added, so the
    // registered pointer stays valid.
    RoleView& Register(MenuViewRole role)
    {
        RoleView& view = roleViews[role];
        RegisterMenuView(role, &view);
        return view;
    }
    // The caption ids of the first `count` items.
    static std::vector<uint32_t> Captions(const RadioItem* items, uint8_t count)
    {
        std::vector<uint32_t> ids;
        for (uint8_t i = 0; i < count; ++i) {
            ids.push_back(items[i].labelId);
        }
        return ids;
    }
    // The cast to 16 bits without sign lets codes above 32767 compare as positive numbers: a value
    // of -1 is listed as 65535.
    static std::vector<int32_t> Codes(const RadioItem* items, uint8_t count)
    {
        std::vector<int32_t> codes;
        for (uint8_t i = 0; i < count; ++i) {
            codes.push_back(static_cast<uint16_t>(items[i].value));
        }
        return codes;
    }

    // Members are destroyed in reverse order: the role views go first, then the host, and the
    // store last, each uninstalling itself.
    FakeGramStore store;
    FakeCallbackHost host;
    std::map<MenuViewRole, RoleView> roleViews;

private:
    std::array<TView*, kMenuViewRoleCount> keptRoleViews_{};
};

} // namespace callback_test
