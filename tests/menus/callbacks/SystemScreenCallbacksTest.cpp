#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/SystemScreenCallbacks.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/dialogs/TouchScreenPanel.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using callback_test::CallbackTest;

// A host that reports the UPnP state the test sets.
class UpnpHost : public callback_test::FakeCallbackHost {
public:
    // Returns whatever the test has put into the status member, so one host object can step
    // through the states.
    int32_t GetUpnpStatus() override { return status; }
    void GetUpnpAddress(uint8_t* address) override
    {
        for (size_t k = 0; k < 4; ++k) {
            address[k] = bytes[k];
        }
    }
    int32_t status = 0;
    std::array<uint8_t, 4> bytes{192, 168, 1, 20};
};

// The panel without its drawing: records the mode it was opened in.
class RecordingTouchPanel : public TTouchScreenPanel {
public:
    // The mode is read at the moment of opening, so a caller that set it only afterwards would be
    // recorded with the old mode.
    void Open(uint32_t) override { openedModes.push_back(GetMode()); }
    std::vector<int32_t> openedModes;
};

class SystemScreenCallbacksTest : public CallbackTest {
protected:
    void TearDown() override
    {
        // The instrument status is shared by the whole process; an alert or alarm left set here
        // would change the completion results of later tests.
        GetInstrumentStatus().SetDeferredAlert(0);
        GetInstrumentStatus().SetOperationEndAlarm(0);
        CallbackTest::TearDown();
    }
    static std::string Text(int32_t (*callback)(char*)) { return callback_test::CallbackText(callback); }
    // Stores the region, builds the list and returns caption and value pairs. Only the first count
    // entries are copied, since the rest of the array is not part of the list.
    std::vector<std::pair<uint32_t, int16_t>> Languages(const std::string& region)
    {
        store.SetText(kAreaSystem, 12, region);
        std::array<RadioItem, kLanguageListCapacity> items{};
        const uint8_t count = BuildLanguageList(items.data());
        std::vector<std::pair<uint32_t, int16_t>> list;
        for (uint8_t k = 0; k < count; ++k) {
            list.emplace_back(items[k].labelId, items[k].value);
        }
        return list;
    }
};

TEST_F(SystemScreenCallbacksTest, UpnpLinesFollowTheSwitchAndTheState)
{
    // From here on the callbacks ask this host instead of the fixture's own. The switch, network
    // function 47, is still off, so all three lines show dashes although the status is 0.
    UpnpHost upnp;
    for (auto line : {GetUpnpWanAddressText, GetUpnpUrlText, GetUpnpStatusText}) {
        EXPECT_EQ(Text(line), "------");
    }
    store.Set(kAreaNetwork, 47, 1);
    EXPECT_EQ(Text(GetUpnpWanAddressText), "192.168.1.20");
    EXPECT_EQ(Text(GetUpnpUrlText), "http://192.168.1.20:8080");
    const char* const states[] = {"Normal", "Setting", "Set up failure", "Router searching failure",
                                  "Router searching failure"};
    // Status -1 gives the same text as 3, so an unknown value is reported as a failed router
    // search. It is also the state left after the loop, which is why the address lines below show
    // dashes with the switch still on.
    const int32_t values[] = {0, 1, 2, 3, -1};
    for (size_t k = 0; k < 5; ++k) {
        upnp.status = values[k];
        EXPECT_EQ(Text(GetUpnpStatusText), states[k]);
    }
    // Without a running UPnP the address lines stay empty of values.
    EXPECT_EQ(Text(GetUpnpWanAddressText), "------");
    EXPECT_EQ(Text(GetUpnpUrlText), "------");

    const int32_t zero = 0;
    const int32_t ten = 10;
    EXPECT_EQ(IsPingTimeoutValid(&zero), 0);
    EXPECT_EQ(IsPingTimeoutValid(&ten), 1);
}

// Four regions have short lists of their own, in a fixed order, and "XX" stands for the others
// with 16 languages. Caption 2617 has value 8 in region HM but 11 in the general list, so a
// caption alone does not identify a language.
TEST_F(SystemScreenCallbacksTest, LanguageListFollowsTheRegion)
{
    using List = std::vector<std::pair<uint32_t, int16_t>>;
    EXPECT_EQ(Languages("HM"), (List{{2617, 8}}));
    EXPECT_EQ(Languages("HJ"), (List{{2616, 1}, {2615, 0}}));
    EXPECT_EQ(Languages("HB"), (List{{2629, 4}, {3661, 21}}));
    EXPECT_EQ(Languages("HK"), (List{{2616, 1}, {2624, 7}}));
    const List other = Languages("XX");
    ASSERT_EQ(other.size(), 16u);
    EXPECT_EQ(other.front(), (std::pair<uint32_t, int16_t>{2616, 1}));
    EXPECT_EQ(other[13], (std::pair<uint32_t, int16_t>{2617, 11}));
    EXPECT_EQ(other.back(), (std::pair<uint32_t, int16_t>{2633, 23}));
    EXPECT_EQ(Languages("").size(), 16u);
}

TEST_F(SystemScreenCallbacksTest, SystemSetupValuesAndDialogs)
{
    store.Set(kAreaDisplay, 32, 3);
    EXPECT_EQ(GetScreenColor(), 3);
    EXPECT_EQ(IsUsbFunctionEditable(), 1);
    // Menu function 21 at 14 is the same mode value the schedule tests use; in it the USB function
    // can no longer be edited.
    store.Set(kAreaMenu, 21, 14);
    EXPECT_EQ(IsUsbFunctionEditable(), 0);

    auto& factory = Register(MenuViewRole::FactorySettingDialog);
    auto& all = Register(MenuViewRole::FactoryRestoreConfirmDialog);
    auto& setup = Register(MenuViewRole::MeasurementDefaultConfirmDialog);
    OpenFactorySettingDialog();
    OpenFactoryRestoreDialog();
    OpenMeasurementDefaultDialog();
    EXPECT_EQ(factory.opened, 1);
    EXPECT_EQ(all.opened, 1);
    EXPECT_EQ(setup.opened, 1);
}

TEST_F(SystemScreenCallbacksTest, TouchPanelTestsOpenThePanelInTheirMode)
{
    RecordingTouchPanel panel;
    RegisterMenuView(MenuViewRole::TouchScreenPanel, &panel);
    // Called in the order 2, 1, 3 so that a mode taken from a running counter would be noticed.
    // Each start also shows message 49.
    StartTouchPanelTest2();
    StartTouchPanelTest1();
    StartTouchPanelTest3();
    EXPECT_EQ(panel.openedModes, (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(store.Messages(), (std::vector<int32_t>{49, 49, 49}));
    // The panel is a local object, so its registration must end before it is destroyed.
    RegisterMenuView(MenuViewRole::TouchScreenPanel, nullptr);
}

// Each label is padded to 19 characters including the colon, which makes 20 with the line break.
// Seven lines need only six breaks, because the last line has none.
TEST_F(SystemScreenCallbacksTest, ConditionLabelsAreSevenLines)
{
    const std::string labels = Text(GetConditionLabelColumn);
    EXPECT_EQ(labels.substr(0, 20), "WaveLength        :\n");
    EXPECT_EQ(std::count(labels.begin(), labels.end(), '\n'), 6);
    EXPECT_EQ(labels.substr(labels.size() - 19), "Avg Duration      :");
}

TEST_F(SystemScreenCallbacksTest, PowerMeterSetupGets)
{
    store.Set(kAreaPowerMeter, 28, 1);
    store.Set(kAreaPowerMeter, 4, 2);
    store.Set(kAreaPowerMeter, 107, 1);
    store.Set(kAreaCalibratePowerMeter, 9, 3);
    EXPECT_EQ(GetMaxMinHold(), 1);
    EXPECT_EQ(GetPowerMeterUnit(), 2);
    EXPECT_EQ(GetThresholdDisplay(), 1);
    EXPECT_EQ(GetOpmModulation(), 3);
}

TEST_F(SystemScreenCallbacksTest, CompletionTestNeedsTheSwitchAndTheKind)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    struct Case {
        int32_t on;
        int32_t kind;
        uint8_t alarm;
        uint8_t due;
    };
    // Kind 2 is due without the alarm, kind 1 only while the alarm is set, and kind 0 not at all.
    // The last row shows that a switch value of 2 still counts as on here.
    const Case cases[] = {
        {0, 2, 1, 0}, {1, 2, 0, 1}, {1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 1, 0}, {2, 2, 0, 1},
    };
    for (const Case& c : cases) {
        store.Set(kAreaAcquisition, 64, c.on);
        store.Set(kAreaAcquisition, 67, c.kind);
        status.SetOperationEndAlarm(c.alarm);
        EXPECT_EQ(IsCompletionAlarmDue(), c.due) << c.on << " " << c.kind << " " << int(c.alarm);
    }
    store.Set(kAreaAcquisition, 64, 1);
    EXPECT_EQ(IsCompletionCheckEnabled(), 1);
    // This check is stricter than the one above: only the exact value 1 counts as enabled, so 2
    // gives 0 although the alarm test accepts it.
    store.Set(kAreaAcquisition, 64, 2);
    EXPECT_EQ(IsCompletionCheckEnabled(), 0);
}

// The result of setting 1 depends on whether a completion is due. If not, the alert is deferred by
// a flag; if so, the alert opens directly, the operation-end alarm is used up and no deferred
// alert remains. Setting 0 clears a deferred alert.
TEST_F(SystemScreenCallbacksTest, CompletionCheckSetClearsSetsOrOpensTheAlert)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    auto& alert = Register(MenuViewRole::CompletionAlert);
    // A pending alert is cleared.
    status.SetDeferredAlert(1);
    EXPECT_EQ(GetCompletionCheck(), 1);
    SetCompletionCheck(0);
    EXPECT_EQ(status.GetDeferredAlert(), 0);
    EXPECT_EQ(GetCompletionCheck(), 0);
    // Without completion it is set.
    SetCompletionCheck(1);
    EXPECT_EQ(status.GetDeferredAlert(), 1);
    EXPECT_EQ(alert.opened, 0);
    // With completion the alert opens and the operation-end alarm clears.
    status.SetDeferredAlert(0);
    store.Set(kAreaAcquisition, 64, 1);
    // Kind 1 needs the operation-end alarm to be due, so the alarm is set before the call and its
    // clearing can be seen afterwards.
    store.Set(kAreaAcquisition, 67, 1);
    status.SetOperationEndAlarm(1);
    SetCompletionCheck(1);
    EXPECT_EQ(alert.opened, 1);
    EXPECT_EQ(status.GetOperationEndAlarm(), 0);
    EXPECT_EQ(status.GetDeferredAlert(), 0);
}

TEST_F(SystemScreenCallbacksTest, LoggingDurationParts)
{
    struct Case {
        int32_t interval;
        int32_t count;
        const char* text;
    };
    // Interval codes 0 to 4 stand for 0.5, 1, 2, 5 and 10 seconds. Code 2 with 1831 samples gives
    // 3662 s, which is 1h 1m 2s; code 0 with 7201 gives 3600.5 s. Hours and minutes are left out
    // when they are zero, while seconds are shown even then, and whole minutes and seconds are
    // padded to two places.
    const Case cases[] = {
        {0, 7201, "1h 0.5s"},
        {1, 3600, "1h  0s"},
        {4, 7, " 1m 10s"},
        {3, 1, " 5s"},
        {0, 3, "1.5s"},
        {2, 1831, "1h  1m  2s"},
        {1, 0, " 0s"},
    };
    for (const Case& c : cases) {
        store.Set(kAreaPowerMeter, 37, c.interval);
        store.Set(kAreaPowerMeter, 38, c.count);
        EXPECT_EQ(Text(FormatLoggingDuration), c.text) << c.interval << " x " << c.count;
    }
}

} // namespace
