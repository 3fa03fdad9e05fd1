/*
 * Puts objects a test can set in place of the unit, the gram store and the dialogs, so that a menu
 * callback runs without an instrument. The host installs itself as the global callback host when
 * it is built, and SetUp brings the shared message registry, menu manager and status into a known
 * state. A test then fills the host's fields and the store, calls a callback, and reads its result
 * directly, through CallbackText, or from an item table through Captions and Codes. TearDown has
 * to empty the view stack and the view registry while the fixture's views still exist, because
 * both were given their addresses.
 */
#pragma once
// The world of a menu-callback test: the fake gram store, a host whose unit
// and gram queries the test sets, the English screen texts, and views for
// the menu roles that record their openings on the menu manager's stack.

#include "FakeGramStore.h"
#include "../engine/MenuEngineTestSupport.h"

#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackRecords.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/RadioButton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace callback_test {

// A unit whose wavelengths, groups and selectable values the test gives.
class FakeCallbackHost : public IMenuCallbackHost {
public:
    // Installation is global and the destructor installs null, not the previous host, so only one
    // of these can be alive at a time. Copies are deleted because destroying a copy would
    // uninstall the original.
    FakeCallbackHost() { InstallMenuCallbackHost(this); }
    ~FakeCallbackHost() override { InstallMenuCallbackHost(nullptr); }
    FakeCallbackHost(const FakeCallbackHost&) = delete;
    FakeCallbackHost& operator=(const FakeCallbackHost&) = delete;

    // An empty vector stands for a missing unit: the count is still set to 0, but the result is
    // false. Codes keep the order the test gave them.
    bool GetUnitWavelengths(WavelengthCodeList* list) override
    {
        list->count = 0;
        for (uint16_t code : wavelengths) {
            list->codes[static_cast<size_t>(list->count++)] = code;
        }
        return !wavelengths.empty();
    }
    // A code without an entry in groups returns false and leaves *group untouched, so a caller may
    // read it only after true.
    bool GetUnitWavelengthGroup(uint16_t code, int32_t* group) override
    {
        const auto found = groups.find(code);
        if (found == groups.end()) {
            return false;
        }
        *group = found->second;
        return true;
    }
    // Only the count is filled in; the port is ignored and the codes keep whatever the caller had
    // there.
    bool GetUnitWavelengthsOfPort(int32_t, WavelengthCodeList* list) override
    {
        list->count = portWavelengths;
        return true;
    }
    // The acquisition condition is ignored here and in the next queries. Whatever a list leaves
    // out was therefore dropped by the code under test, not by the unit.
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
    bool GetViewerDivisionLimits(int32_t* largest, int32_t* smallest) override
    {
        *largest = viewerLargest;
        *smallest = viewerSmallest;
        return true;
    }
    // Records the calls in order, so a test can check both the values and how often a default was
    // applied.
    void ApplyLossTestReferenceDefault(int32_t value) override { referenceDefaults.push_back(value); }
    void GetCurrentFileName(char* buffer, size_t size) override { std::snprintf(buffer, size, "%s", fileName.c_str()); }
    uint16_t GetMultiFiberMeasurementState() override { return projectState; }
    int32_t GetProjectFiberNumber() override { return fiberNumber; }
    bool HasMulticoreTraceLetters() override { return traceLetters; }
    int32_t GetMulticoreCurrentTrace() override { return currentTrace; }

    std::vector<uint16_t> wavelengths;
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
    // Unlike GetUnitWavelengths, an empty vector is still a success here, with a count of 0.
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
    // The buffer starts full of 'x', so a callback that returns 0 without writing a terminator
    // cannot pass for one that wrote an empty text.
    std::vector<char> buffer(kCallbackTextBytes, 'x');
    const int32_t length = callback(buffer.data());
    const std::string text = buffer.data();
    EXPECT_EQ(length, static_cast<int32_t>(text.size()));
    return text;
}

// A view that records its openings and stacks itself as a dialog does.
class RoleView : public menu_engine_test::FakeView {
public:
    void Open(uint32_t) override
    {
        ++opened;
        GetMenuManager().OpenView(this);
    }
    int opened = 0;
};

// The store, the host, the English texts and an empty view stack; views
// registered for roles are removed again at the end.
class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::messages::GetMessageTextRegistry().SetRange(0, lumidoc::messages::kScreenTextFirstId,
                                                             lumidoc::messages::kScreenTextCount,
                                                             lumidoc::messages::GetScreenTextTable(1));
        // The menu manager and the status outlive a test. TearDown leaves the running flags alone,
        // so a test that switched real time on would change the next one's lists without this
        // reset.
        GetMenuManager().CloseAll();
        GetInstrumentStatus().SetRealtimeRunning(false);
        GetInstrumentStatus().SetAveragingRunning(false);
    }
    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown, so the views are still valid
        // while they are closed and unregistered.
        GetMenuManager().CloseAll();
        ClearMenuViews();
        lumidoc::messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
    }
    // A map never moves its elements, so the registered address stays valid when further roles are
    // added. Registering a role twice gives the same view, with its count of openings kept.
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
    // The cast to uint16_t undoes the sign of the stored value: an item holding -32768 is reported
    // as 0x8000, or 32768.
    static std::vector<int32_t> Codes(const RadioItem* items, uint8_t count)
    {
        std::vector<int32_t> codes;
        for (uint8_t i = 0; i < count; ++i) {
            codes.push_back(static_cast<uint16_t>(items[i].value));
        }
        return codes;
    }

    FakeGramStore store;
    FakeCallbackHost host;
    std::map<MenuViewRole, RoleView> roleViews;
};

} // namespace callback_test
