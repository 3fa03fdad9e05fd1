/*
 * Sends numbered Set and Get requests to the Sync grams and checks both the answer and what each
 * request leaves behind. A test first prepares the state a check depends on, such as the unit
 * type, the trace conditions, the menu function or the instrument status, and then sends the
 * request, so the order of lines matters. Effects are read back from the grams' stored values,
 * from the maps the manager keeps, or from the global status object. Calls qualified with a base
 * class name bypass the derived overrides, so that preparing or reading a value does not run the
 * checks under test.
 */
#include "support/grams/sync/MeasurementGramWorld.h"

#include "grams/sync/AcquisitionSyncGram.h"
#include "grams/sync/MeasurementSyncGrams.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/NotifyBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumidoc::test {
namespace {

// Many accepting cases are written as EXPECT_NE against this code. That shows only that this
// refusal did not occur; it does not say that the answer was 0.
constexpr int32_t kSyncConflict = 933;

// An Acquisition Sync gram whose multi-fibre entry check answers as the test says.
class EntryCheckedAcquisitionGram : public CAcquisitionSyncGram {
public:
    using CAcquisitionSyncGram::CAcquisitionSyncGram;
    // Static because the registry's factory builds the gram, which leaves a test no instance to
    // configure beforehand. The value is shared by every instance and outlives the test.
    static inline int32_t entryCheck = 0;

protected:
    int32_t CheckFiberEntryMeasurable(int32_t) override { return entryCheck; }
};

class MeasurementSyncGramsTest : public MeasurementGramWorld {
protected:
    // Looks the gram up on each call, so it stays right after a test replaces the container in
    // sync. The unchecked cast needs a gram of this class or one derived from it in the
    // acquisition slot.
    CAcquisitionSyncGram& Acquisition() { return *static_cast<CAcquisitionSyncGram*>(sync->GetAcquisitionGram()); }
    // A trace at 1310 nm over 100 km, 20000 ns.
    void UseTrace(int32_t nanometres = 1310)
    {
        Trace().SetWavelength(nanometres);
        // The product is 50,000,000, which fits a 32-bit int. The offset test builds its refused
        // value from the same figure.
        Trace().SetAcquisitionRange(1000 * 50000);
        Trace().SetPulseWidth(20000);
    }
    void UseWavelengthList(uint16_t first, uint16_t second, uint16_t third)
    {
        // The fourth place stays empty, so at most three wavelengths take part in a check.
        const uint16_t codes[4] = {first, second, third, kAcquisitionNoEntry};
        for (uint16_t i = 0; i < 4; ++i) {
            Acquisition().CAcquisitionBaseGram::SetFunction85(i, codes[i], 0);
        }
        // Without this the list would not count: under setting 0 the checks look at the trace's
        // own wavelength instead.
        Acquisition().CAcquisitionBaseGram::SetSetting(4); // a multi-wavelength setting
    }
};

// ---- Acquisition ----

TEST_F(MeasurementSyncGramsTest, SamplingIntervalsOfTheTableOnly)
{
    // 2 and 3200 pass while 3, which lies between them, is refused below, so codes are looked up
    // one by one and not compared with limits.
    for (uint16_t code : {0x4000, 0x8000, 3200, 2}) {
        EXPECT_NE(Set(kAreaAcquisition, 28, code), kSyncConflict) << code;
    }
    // Read after the accepted codes, so it holds whatever they left. The loop below shows that a
    // refusal does not disturb the stored interval.
    const uint16_t before = Acquisition().CAcquisitionBaseGram::GetSamplingInterval();
    for (uint16_t code : {3, 6400, 0}) {
        EXPECT_EQ(Set(kAreaAcquisition, 28, code), kSyncConflict) << code;
        EXPECT_EQ(Acquisition().CAcquisitionBaseGram::GetSamplingInterval(), before);
    }
}

TEST_F(MeasurementSyncGramsTest, PulseWidthMustSuitEveryListedWavelength)
{
    UseTrace();
    // Value 1 passes with codes 3 and 5 listed. Replacing 5 by 9 below makes one listed wavelength
    // fail, and that is enough to refuse the request.
    UseWavelengthList(3, 5, kAcquisitionNoEntry);
    EXPECT_NE(Set(kAreaAcquisition, 21, 1), kSyncConflict);
    UseWavelengthList(3, 9, kAcquisitionNoEntry); // 1240 nm: unit 1 offers nothing there
    EXPECT_EQ(Set(kAreaAcquisition, 21, 1), kSyncConflict);
    EXPECT_EQ(Set(kAreaAcquisition, 21, 7), kSyncConflict); // not a pulse width at all
}

TEST_F(MeasurementSyncGramsTest, AttenuationOfferedAtTheFirstWavelengthOnly)
{
    unit.SetUnitType(8); // 32.5 dB at 1310 nm but not at 1490 nm (100 km, 20 us)
    UseTrace();
    UseWavelengthList(3, kAcquisitionNoEntry, kAcquisitionNoEntry);
    // The attenuation travels in thousandths of a dB, so 32500 is 32.5 dB.
    EXPECT_NE(Set(kAreaAcquisition, 22, 32500), kSyncConflict);
    // Code 3 alone has just passed; adding code 4 is the only change, so a first wavelength that
    // fits does not make up for a second that does not.
    UseWavelengthList(3, 4, kAcquisitionNoEntry);
    EXPECT_EQ(Set(kAreaAcquisition, 22, 32500), kSyncConflict);
}

TEST_F(MeasurementSyncGramsTest, EmptyListGivesDataInvalidForARange)
{
    UseTrace();
    // With nothing listed the two functions answer differently: 20 gives kDataInvalid and 21 the
    // conflict code, so a caller has to expect both.
    UseWavelengthList(kAcquisitionNoEntry, kAcquisitionNoEntry, kAcquisitionNoEntry);
    EXPECT_EQ(Set(kAreaAcquisition, 20, 1000), CAcquisitionSyncGram::kDataInvalid);
    EXPECT_EQ(Set(kAreaAcquisition, 21, 1), kSyncConflict);
}

TEST_F(MeasurementSyncGramsTest, SingleWavelengthSettingChecksTheCurrentWavelength)
{
    UseTrace(1240); // a wavelength unit 1 does not have
    // Stays in force for the whole test, so between the refused and the accepted 1000 only the
    // trace's wavelength changes.
    Acquisition().CAcquisitionBaseGram::SetSetting(0);
    EXPECT_EQ(Set(kAreaAcquisition, 20, 1000), kSyncConflict);
    UseTrace(1310);
    EXPECT_NE(Set(kAreaAcquisition, 20, 1000), kSyncConflict);
    // Refused at 1310 nm, where 1000 has just passed, so here the value is the cause and not the
    // wavelength.
    EXPECT_EQ(Set(kAreaAcquisition, 20, 7), kSyncConflict);
}

TEST_F(MeasurementSyncGramsTest, AttenuationInAverageModeTwoMustBeAutomatic)
{
    UseTrace();
    Acquisition().CAcquisitionBaseGram::SetSetting(0);
    Record().SetMeasurementMode(2);
    // The gram derives the average mode from the record. An ASSERT is used because the two checks
    // below mean something only in mode 2.
    ASSERT_EQ(Acquisition().GetAverageMode(), 2);
    // 10000 is a fixed 10 dB and is refused; 1 is the automatic choice and gets through.
    EXPECT_EQ(Set(kAreaAcquisition, 22, 10000), kSyncConflict);
    EXPECT_NE(Set(kAreaAcquisition, 22, 1), kSyncConflict);
}

TEST_F(MeasurementSyncGramsTest, WavelengthChecks)
{
    unit.SetUnitType(7); // 1310 nm in group 1, 1650 nm in group 0
    UseTrace(1310);
    EXPECT_EQ(Set(kAreaAcquisition, 16, 9), kSyncConflict);
    // 0xFFFE gets past the check that has just refused code 9.
    EXPECT_NE(Set(kAreaAcquisition, 16, 0xFFFE), kSyncConflict);
    GetInstrumentStatus().SetRealtimeRunning(true);
    // Code 7 would leave the group of the present 1310 nm, which is refused while a realtime
    // measurement runs. Code 5 is not held back by this rule.
    EXPECT_EQ(Set(kAreaAcquisition, 16, 7), CAcquisitionSyncGram::kNotDuringMeasurement);
    EXPECT_NE(Set(kAreaAcquisition, 16, 5), CAcquisitionSyncGram::kNotDuringMeasurement);
    // The measurement is still running here, so it is remote mode alone that lifts the refusal of
    // code 7.
    sync->GetMenuGram()->SetRemoteMode(1);
    EXPECT_NE(Set(kAreaAcquisition, 16, 7), CAcquisitionSyncGram::kNotDuringMeasurement);
}

TEST_F(MeasurementSyncGramsTest, StopAndStartsDriveTheStopRequest)
{
    // Functions 1 and 4 both have to withdraw an earlier stop request. Each pass raises the
    // request again with function 2, so the fall from 1 to 0 is shown for each start separately.
    for (uint16_t start : {1, 4}) {
        EXPECT_EQ(Set(kAreaAcquisition, 2, 0), 0);
        EXPECT_EQ(AveragingStopRequested.load(), 1);
        EXPECT_EQ(Set(kAreaAcquisition, start, 0), 0) << start;
        EXPECT_EQ(AveragingStopRequested.load(), 0) << start;
    }
}

TEST_F(MeasurementSyncGramsTest, OffsetBeyondTheRangeValueIsRefused)
{
    UseTrace();
    // The limit is the range UseTrace has put into the trace: 50,000,001 is one beyond it and
    // refused, while 1000 lies well inside.
    EXPECT_EQ(Set(kAreaAcquisition, 32, 1000 * 50000 + 1), kSyncConflict);
    EXPECT_NE(Set(kAreaAcquisition, 32, 1000), kSyncConflict);
}

TEST_F(MeasurementSyncGramsTest, SettingAlarmAndPowerAdjustReachTheirPlaces)
{
    GetInstrumentStatus().SetOperationEndAlarm(0);
    EXPECT_EQ(Set(kAreaAcquisition, 67, 1), 0);
    EXPECT_EQ(GetInstrumentStatus().GetOperationEndAlarm(), 1);
    // The status object is reached through a global function and not through the fixture, so the
    // alarm is put back to 0 by hand.
    GetInstrumentStatus().SetOperationEndAlarm(0);
    EXPECT_EQ(Set(kAreaAcquisition, 69, 3), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::OptPowerAdjust], 3);
    if (Set(kAreaAcquisition, 15, 2) == 0) {
        // Compared with what the gram stored and not with the 2 that was sent, and only when the
        // request was accepted.
        EXPECT_EQ(manager.config[SyncConfigKey::AcquisitionSetting], Acquisition().CAcquisitionBaseGram::GetSetting());
    }
}

TEST_F(MeasurementSyncGramsTest, MultiFibreProjectStateRefusesConditionChanges)
{
    RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<EntryCheckedAcquisitionGram>);
    // Built anew after the registration so that the acquisition slot holds the replaced class.
    // References to grams are taken only after this point, because those of the old container are
    // gone.
    sync = std::make_unique<CGramOfSync>();
    sync->BindApplicationObjects(record_.Get());
    CMultiFiberBaseGram& multiFiber = *sync->GetMultiFiberGram();
    CAcquisitionSyncGram& gram = Acquisition();
    EntryCheckedAcquisitionGram::entryCheck = 47;
    // The refusal is set up with function 34 at 0, function 42 at 1 and menu function 7, on top of
    // a non-zero entry check. Function 34 and the menu function are then changed one at a time,
    // and either change gives 0 although entryCheck is still 47.
    multiFiber.SetFunction34(0);
    multiFiber.SetFunction42(1);
    sync->GetMenuGram()->SetMenuFunction(7);
    EXPECT_EQ(gram.CheckConditionChangeAllowed(), CAcquisitionSyncGram::kUncheckFiberFirst);
    EXPECT_EQ(Set(kAreaAcquisition, 24, 0), CAcquisitionSyncGram::kUncheckFiberFirst);
    multiFiber.SetFunction34(1);
    EXPECT_EQ(gram.CheckConditionChangeAllowed(), 0);
    multiFiber.SetFunction34(0);
    sync->GetMenuGram()->SetMenuFunction(3);
    EXPECT_EQ(gram.CheckConditionChangeAllowed(), 0);
    // Undoes the shared static value for later tests. A failed EXPECT still reaches this line,
    // whereas an ASSERT above would return before it.
    EntryCheckedAcquisitionGram::entryCheck = 0;
}

TEST_F(MeasurementSyncGramsTest, CheckedProjectEntryRefusesAPulseWidthChange)
{
    ConnectTraceModelObjects(*record_.Get(), ""); // the multicore record reads the project entry
    CMulticoreFiberProjectDataBase& project = *record_.Get()->GetMulticoreProject();
    // In project state 0 the conditions are those of the project entry's trace.
    project.GetFiberEntry(1, 0)->GetTrace(0)->GetAcquisitionParameter()->SetWavelength(1310);
    // Selects the fibre whose entry is marked further down, so that the check looks at that entry.
    record_.Get()->GetMulticoreTraceSlot()->SetSelectedFiber(1);
    sync->GetCalibrateOTDRGram()->SetCalibrationValid(1);
    sync->GetMenuGram()->SetMenuFunction(7);
    CMultiFiberBaseGram& multiFiber = *sync->GetMultiFiberGram();
    multiFiber.SetFunction34(0);
    multiFiber.SetFunction42(1);
    GetInstrumentStatus().SetMultiFiberState1(true); // project state 0

    // Sent once before the entry is marked, so the refusal that follows can come only from
    // SetMeasured(1).
    EXPECT_EQ(Set(kAreaAcquisition, 21, 1), 0); // the automatic pulse width
    project.GetFiberEntry(1, 0)->SetMeasured(1);   // checked
    EXPECT_EQ(Set(kAreaAcquisition, 21, 1), CAcquisitionSyncGram::kUncheckFiberFirst);
    GetInstrumentStatus().SetMultiFiberState1(false);
}

// ---- Network ----

TEST_F(MeasurementSyncGramsTest, AddressOctetsTravelAsOneAddressInOrder)
{
    for (uint16_t i = 0; i < 4; ++i) {
        // Stores 192, 191, 190, 189. The request below replaces index 2 by 10, and the manager has
        // to receive all four octets and not just the changed one.
        sync->GetNetworkGram()->CNetworkBaseGram::SetIpAddressOctet(i, static_cast<uint16_t>(192 - i));
    }
    EXPECT_EQ(Set(kAreaNetwork, 100, 10, 2), 0);
    EXPECT_EQ(manager.addresses[SyncNetworkAddress::IpAddress], (std::vector<int>{192, 191, 10, 189}));
    EXPECT_EQ(Set(kAreaNetwork, 102, 254, 3), 0);
    EXPECT_EQ(manager.addresses[SyncNetworkAddress::Gateway][3], 254);
}

TEST_F(MeasurementSyncGramsTest, NetworkValuesArePassedAsStored)
{
    EXPECT_EQ(Set(kAreaNetwork, 0, 2), 0);
    EXPECT_EQ(sync->GetNetworkGram()->CNetworkBaseGram::GetNetworkState(), 2);
    // State 2 is stored in the gram but not handed to the manager. count is used because indexing
    // the map would create the missing entry.
    EXPECT_EQ(manager.network.count("State"), 0u);
    EXPECT_EQ(Get(kAreaNetwork, 0), 0u); // the manager's value in force
    EXPECT_EQ(Set(kAreaNetwork, 0, 1), 0);
    EXPECT_EQ(manager.network["State"], 1);
    // The 5 reaches the manager as 1, the form in which the gram keeps it.
    Set(kAreaNetwork, 2, 5);
    EXPECT_EQ(manager.network["TcpIpDhcp"], 1);
    Set(kAreaNetwork, 7, 9000); // rounded and clamped first
    EXPECT_EQ(manager.network["ControlTimeout"], 7200);
    Set(kAreaNetwork, 47, 1);
    EXPECT_EQ(manager.network["UpnpEnable"], 1);
    EXPECT_FALSE(manager.upnpContainerToo);

    char longName[40];
    // 39 letters and a terminator; 14 letters arrive, so the manager is given the gram's shortened
    // copy and not the caller's buffer.
    std::memset(longName, 'u', sizeof longName - 1);
    longName[sizeof longName - 1] = '\0';
    GramFunctionRequest request = Request(kAreaNetwork, 5, kOperationSet, 0);
    request.SetValuePointer(longName);
    sync->Dispatch(&request);
    EXPECT_EQ(manager.userName, std::string(14, 'u')); // the stored, cut text
}

// ---- PowerMonitor, LightSource, Notify, Print ----

TEST_F(MeasurementSyncGramsTest, WavelengthsTheUnitDoesNotOfferAreRefused)
{
    EXPECT_EQ(Set(kAreaPowerMonitor, 5, 5), 0);
    // A refused wavelength must leave the earlier one in place, which is why 5 is read back next.
    EXPECT_EQ(Set(kAreaPowerMonitor, 5, 1), kSyncConflict);
    EXPECT_EQ(Get(kAreaPowerMonitor, 5), 5u);
    EXPECT_EQ(Set(kAreaLightSource, 0, 5), 0);
    EXPECT_EQ(Set(kAreaLightSource, 0, 6), kSyncConflict);
    EXPECT_EQ(Get(kAreaLightSource, 0), 5u);
    // Code 5 was accepted twice above and is now refused, so the answer follows the unit type at
    // the time of the request.
    unit.SetUnitType(9); // no light source, no power monitor
    EXPECT_EQ(Set(kAreaLightSource, 0, 5), kSyncConflict);
    EXPECT_EQ(Set(kAreaPowerMonitor, 5, 5), kSyncConflict);
}

// A step run with a step left: the Valid average end advances the step and
// answers 3, and the synchronisation task still forwards the notification.
TEST_F(MeasurementSyncGramsTest, AverageEndIsAlwaysForwarded)
{
    sync->GetMenuGram()->CMenuBaseGram::SetMenuFunction(13);
    Acquisition().CAcquisitionBaseGram::SetStepRun(1);
    Acquisition().CAcquisitionBaseGram::SetStepPulseWidth(0, 100, 0);
    Acquisition().CAcquisitionBaseGram::SetStepPulseWidth(1, 1000, 0);
    // Entries 0 and 1 hold pulse widths, so from step 0 one more step is left to run.
    Acquisition().CAcquisitionBaseGram::SetCurrentStep(0);
    ASSERT_TRUE(Acquisition().HasRemainingSteps());
    // The caller gets 0 and not the Valid step's 3, while the advanced step below proves that the
    // Valid step did run.
    EXPECT_EQ(Set(kAreaNotify, 5, 0), 0);
    EXPECT_EQ(Acquisition().CAcquisitionBaseGram::GetCurrentStep(), 1);
}

TEST_F(MeasurementSyncGramsTest, PrintIsRefusedWhileMeasuring)
{
    EXPECT_EQ(Set(kAreaPrint, 2, 0), 0);
    GetInstrumentStatus().SetRealtimeRunning(true);
    EXPECT_EQ(Set(kAreaPrint, 2, 0), CPrintSyncGram::kPrintDuringMeasurement);
    // Realtime is cleared before averaging is set, so each state is shown to refuse printing on
    // its own.
    GetInstrumentStatus().SetRealtimeRunning(false);
    GetInstrumentStatus().SetAveragingRunning(true);
    EXPECT_EQ(Set(kAreaPrint, 2, 0), CPrintSyncGram::kPrintDuringMeasurement);
}

} // namespace
} // namespace lumidoc::test
