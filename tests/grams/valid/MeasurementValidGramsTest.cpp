/*
 * Exercises the Valid grams of the power monitor, light source, print and fibre scope areas inside
 * a synchronisation container, mostly by area and function number through Set, Get and GetResult.
 * Calls qualified with a base class, such as CLightSourceBaseGram::SetWavelength, go past the
 * rules of the Valid override, so a test can prepare a state or look at what was really stored.
 * The instrument status and the print file mode live outside the fixture, so the tests that switch
 * them on switch them off again before they end.
 */
#include "support/grams/sync/MeasurementGramWorld.h"

#include "grams/sync/MeasurementSyncGrams.h"
#include "grams/valid/FiberScopeValidGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

// A Print gram whose File area reports the mode the test chooses.
class FileModePrintGram : public CPrintSyncGram {
public:
    using CPrintSyncGram::CPrintSyncGram;
    // Static because the container creates the gram itself through MakeGram, and the test must be
    // able to change the mode without touching the instance. The value outlives the test, which is
    // why it goes back to 0 at the end.
    static inline uint16_t fileMode = 0;

protected:
    uint16_t QueryFileMode() override { return fileMode; }
};

class MeasurementValidGramsTest : public MeasurementGramWorld {
protected:
    // The cast is unchecked and holds only while the container builds the Valid kind for this
    // area. The gram is looked up on each call, so the helper follows a replaced container.
    CLightSourceValidGram& LightSource() { return *static_cast<CLightSourceValidGram*>(sync->GetLightSourceGram()); }
    CPowerMonitorValidGram& Monitor() { return *static_cast<CPowerMonitorValidGram*>(sync->GetPowerMonitorGram()); }
};

// ---- PowerMonitor ----

TEST_F(MeasurementValidGramsTest, ThresholdsArePulledToEachOther)
{
    // The first two calls spread the pair to -10000 and -20000. An upper request of -30000 would
    // fall under the lower threshold and ends at -20000. Both are then equal, so a lower request
    // of -5000 stops at -20000 too, while -25000 lies beneath the upper one and is kept.
    Monitor().SetUpperThreshold(-10000);
    Monitor().SetLowerThreshold(-20000);
    Monitor().SetUpperThreshold(-30000);
    EXPECT_EQ(Monitor().GetUpperThreshold(), -20000);
    Monitor().SetLowerThreshold(-5000);
    EXPECT_EQ(Monitor().GetLowerThreshold(), -20000);
    Monitor().SetLowerThreshold(-25000);
    EXPECT_EQ(Monitor().GetLowerThreshold(), -25000);
}

TEST_F(MeasurementValidGramsTest, MonitorReadingsComeFromTheDataObject)
{
    monitor.SetPower(-12345);
    monitor.SetRawReading(777);
    monitor.SetRange(4);
    Set(kAreaPowerMonitor, 7, 100); // offset
    Set(kAreaPowerMonitor, 4, 1);   // unit dBm
    // Get hands back an unsigned value, so a negative reading needs the cast to int32_t before it
    // can be compared.
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaPowerMonitor, 12)), -12345);
    EXPECT_EQ(Get(kAreaPowerMonitor, 13), 777u);
    EXPECT_EQ(Get(kAreaPowerMonitor, 10), 4u);
    // The offset of 100 from function 7 is added to both thresholds, but the power read by
    // function 12 above stays at -12345 without it.
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaPowerMonitor, 15)), monitor.GetUpperThreshold() + 100);
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaPowerMonitor, 16)), monitor.GetLowerThreshold() + 100);
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaPowerMonitor, 14)), monitor.Judge());

    // Setting function 17 does two things: the current power of -12345 becomes function 6, and the
    // unit in function 4 falls back from 1 to 0.
    EXPECT_EQ(Set(kAreaPowerMonitor, 17, 0), 0);
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaPowerMonitor, 6)), -12345);
    EXPECT_EQ(Get(kAreaPowerMonitor, 4), 0u);
}

TEST_F(MeasurementValidGramsTest, MonitorDefaultWavelengthComesFromTheUnitOrStays)
{
    // The base setter plants 6, so a later 3 can only come from the unit. Without a unit
    // specification the reset still answers 0 and leaves the 6 alone.
    Monitor().CPowerMonitorBaseGram::SetWavelength(6);
    EXPECT_EQ(Monitor().ResetToUnitDefaults(), 0);
    EXPECT_EQ(Monitor().GetWavelength(), 3); // the unit's default power-monitor wavelength
    Monitor().CPowerMonitorBaseGram::SetWavelength(6);
    sync->SetOtdrUnitSpec(nullptr);
    EXPECT_EQ(Monitor().ResetToUnitDefaults(), 0);
    EXPECT_EQ(Monitor().GetWavelength(), 6);
}

// ---- LightSource ----

TEST_F(MeasurementValidGramsTest, UnlistedModulationIsStoredAsZeroButReachesThePowerMeter)
{
    // The link has to be up first, because the light source passes its settings on to the power
    // meter only then.
    PowerMeter().SetLinkState(1);
    ASSERT_EQ(Set(kAreaLightSource, 0, 5), 0);
    EXPECT_EQ(Set(kAreaLightSource, 1, 9), 0);
    // Modulation 9 is not offered at this wavelength, so 0 is stored and the call still returns 0.
    // Only the power meter's list shows the 9 that was asked for.
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetModulation(), 0);
    EXPECT_EQ(Set(kAreaLightSource, 1, 2), 0);
    EXPECT_EQ(Get(kAreaLightSource, 1), 2u);
    EXPECT_EQ(PowerMeter().modulations, (std::vector<uint16_t>{9, 2}));
    EXPECT_EQ(PowerMeter().function6, (std::vector<std::pair<uint16_t, uint16_t>>{{0, 5}}));
}

TEST_F(MeasurementValidGramsTest, WithoutTheLinkThePowerMeterHearsNothing)
{
    PowerMeter().SetLinkState(0);
    Set(kAreaLightSource, 0, 3);
    Set(kAreaLightSource, 1, 1);
    EXPECT_TRUE(PowerMeter().modulations.empty());
    EXPECT_TRUE(PowerMeter().function6.empty());
}

TEST_F(MeasurementValidGramsTest, ModulationStoredForAnotherWavelengthReadsZero)
{
    LightSource().CLightSourceBaseGram::SetWavelength(3);
    LightSource().CLightSourceBaseGram::SetModulation(2);
    // No modulation call stands between this read and the next one; the change of wavelength alone
    // turns the reading from 2 to 0.
    EXPECT_EQ(Get(kAreaLightSource, 1), 2u);
    LightSource().CLightSourceBaseGram::SetWavelength(7); // not a light-source wavelength of unit 1
    EXPECT_EQ(Get(kAreaLightSource, 1), 0u);
}

TEST_F(MeasurementValidGramsTest, FunctionChainElevenTwelveThirteen)
{
    // Each set clears the functions behind it in the chain, so the three values must be set in
    // ascending order to survive together.
    Set(kAreaLightSource, 11, 3);
    Set(kAreaLightSource, 12, 4);
    Set(kAreaLightSource, 13, 5);
    EXPECT_EQ(Get(kAreaLightSource, 13), 5u);
    Set(kAreaLightSource, 12, 6); // clears 13
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetFunction13(), 0);
    Set(kAreaLightSource, 13, 5);
    // Function 11 goes to 0 through the base setter. Functions 12 and 13 then read 0 although 6
    // and 5 were the last values set, so both readings depend on function 11.
    LightSource().CLightSourceBaseGram::SetFunction11(0);
    EXPECT_EQ(Get(kAreaLightSource, 13), 0u);
    EXPECT_EQ(Get(kAreaLightSource, 12), 0u);
    Set(kAreaLightSource, 11, 5); // clears 12 and 13
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetFunction12(), 0);
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetFunction13(), 0);
}

TEST_F(MeasurementValidGramsTest, UnitDefaultsThroughTheSetters)
{
    PowerMeter().SetLinkState(1);
    // Wavelength 5 and function 12 at 7 differ from the defaults. The reset to wavelength 3 also
    // gives function 11 the value 3, clears function 12 and tells the power meter {0, 3}.
    LightSource().CLightSourceBaseGram::SetWavelength(5);
    LightSource().CLightSourceBaseGram::SetFunction12(7);
    EXPECT_EQ(LightSource().ResetToUnitDefaults(), 0);
    EXPECT_EQ(LightSource().GetWavelength(), 3);
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetFunction11(), 3);
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetFunction12(), 0);
    EXPECT_EQ(LightSource().CLightSourceBaseGram::GetModulation(), 0); // the first listed modulation
    EXPECT_EQ(PowerMeter().function6.back(), (std::pair<uint16_t, uint16_t>{0, 3}));

    LightSource().CLightSourceBaseGram::SetWavelength(5);
    sync->SetOtdrUnitSpec(nullptr);
    EXPECT_EQ(LightSource().ResetToUnitDefaults(), 0);
    EXPECT_EQ(LightSource().GetWavelength(), 5);
}

TEST_F(MeasurementValidGramsTest, StatesAndTheFreeLightSource)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    EXPECT_EQ(Get(kAreaLightSource, 4), 0u);
    EXPECT_EQ(Get(kAreaLightSource, 14), 1u);
    sync->GetMenuGram()->SetMenuFunction(5);
    status.SetOpticalLightSourceOn(true);
    EXPECT_EQ(Get(kAreaLightSource, 4), 1u);
    EXPECT_EQ(Get(kAreaLightSource, 14), 0u);
    status.SetOpticalLightSourceOn(false);
    EXPECT_EQ(Get(kAreaLightSource, 14), 1u);
    // The optical source is off here, yet functions 30 and 90 of the power meter at 1 are enough
    // to make function 14 read 0.
    PowerMeter().SetFunction30(1);
    PowerMeter().SetFunction90(1);
    EXPECT_EQ(Get(kAreaLightSource, 14), 0u);
    status.SetVisibleLightSourceOn(true);
    EXPECT_EQ(Get(kAreaLightSource, 8), 1u);
    status.SetVisibleLightSourceOn(false);
}

TEST_F(MeasurementValidGramsTest, ActiveWavelengthGroupFollowsTheInstrumentFunction)
{
    unit.SetUnitType(7); // 1310 nm in group 1, 1650 nm in group 0
    // Wavelength 3 lies in group 1 and the 7 of function 11 in group 0, so the result tells which
    // of the two was consulted.
    LightSource().CLightSourceBaseGram::SetWavelength(3);
    LightSource().CLightSourceBaseGram::SetFunction11(7);
    EXPECT_EQ(GetResult(kAreaLightSource, 5), 1);
    sync->GetMenuGram()->SetMenuFunction(3);
    PowerMeter().SetFunction30(1);
    EXPECT_EQ(GetResult(kAreaLightSource, 5), 0); // function 11's wavelength
    LightSource().CLightSourceBaseGram::SetWavelength(8);
    sync->GetMenuGram()->SetMenuFunction(9);
    // An unknown wavelength answers 0 as well, so a caller cannot tell it from a real group 0.
    EXPECT_EQ(LightSource().GetActiveWavelengthGroup(), 0); // unknown to the unit
}

// ---- Print ----

TEST_F(MeasurementValidGramsTest, FileModeTenMakesTheDirectPrinter)
{
    // The kind must be registered before the container is built, and the print reference taken
    // after that, since replacing sync destroys the earlier grams.
    RegisterGramKind(kAreaPrint, GramKind::Sync, &MakeGram<FileModePrintGram>);
    sync = std::make_unique<CGramOfSync>();
    CPrintBaseGram& print = *sync->GetPrintGram();
    print.CPrintBaseGram::SetPrintEnable(1);
    print.CPrintBaseGram::SetPrinterMaker(1);
    print.CPrintBaseGram::SetHpPrinterSetting(7);
    print.CPrintBaseGram::SetEpsonPrinterSetting(8);
    print.CPrintBaseGram::SetFunction0(5);
    FileModePrintGram::fileMode = 0;
    // Only the file mode changes between the two groups of reads. Function 8 goes from the stored
    // 7 to 1 and function 0 from 0 to the stored 5, while function 9 reads 2 in both.
    EXPECT_EQ(Get(kAreaPrint, 7), 1u);
    EXPECT_EQ(Get(kAreaPrint, 8), 7u);
    EXPECT_EQ(Get(kAreaPrint, 9), 2u);
    EXPECT_EQ(Get(kAreaPrint, 0), 0u);
    FileModePrintGram::fileMode = 10;
    EXPECT_EQ(Get(kAreaPrint, 7), 4u);
    EXPECT_EQ(Get(kAreaPrint, 8), 1u);
    EXPECT_EQ(Get(kAreaPrint, 9), 2u);
    EXPECT_EQ(Get(kAreaPrint, 0), 5u);
    EXPECT_EQ(Get(kAreaPrint, 11), 1u);
    EXPECT_EQ(static_cast<CPrintValidGram&>(print).GetOutputSelection(), 3);
    print.CPrintBaseGram::SetPrintEnable(0);
    EXPECT_EQ(Get(kAreaPrint, 7), 0u);
    EXPECT_EQ(Get(kAreaPrint, 6), 1u);
    FileModePrintGram::fileMode = 0;
}

TEST_F(MeasurementValidGramsTest, OutputSelectionTakesTheDisplayColour)
{
    CPrintValidGram& print = static_cast<CPrintValidGram&>(*sync->GetPrintGram());
    print.CPrintBaseGram::SetPrintEnable(1);
    print.CPrintBaseGram::SetPrinterMaker(1);
    print.CPrintBaseGram::SetPrintColor(1);
    EXPECT_EQ(print.GetOutputSelection(), 3);
    print.CPrintBaseGram::SetPrintColor(0);
    EXPECT_EQ(Set(kAreaPrint, 6, 0), 0);
    EXPECT_EQ(print.CPrintBaseGram::GetPrintEnable(), 1); // function 6 set is ignored
    // Without print colour the display's colour decides, and a display colour of 3 counts as 0.
    EXPECT_EQ(print.GetOutputSelection(), sync->GetDisplayGram()->GetColor() == 3 ? 0 : sync->GetDisplayGram()->GetColor());
}

// ---- FiberScope ----

TEST_F(MeasurementValidGramsTest, FiberScopeFunctionZeroAboveTwoIsRefused)
{
    EXPECT_EQ(Set(kAreaFiberScope, 0, 2), 0);
    // The refused 3 returns the error code and leaves the earlier 2 in place.
    EXPECT_EQ(Set(kAreaFiberScope, 0, 3), CFiberScopeValidGram::kFiberScopeOutOfRange);
    EXPECT_EQ(Get(kAreaFiberScope, 0), 2u);
    EXPECT_EQ(Get(kAreaFiberScope, 1), 0u);
    GetInstrumentStatus().SetFiberScopeActive(true);
    EXPECT_EQ(Get(kAreaFiberScope, 1), 1u);
    GetInstrumentStatus().SetFiberScopeActive(false);
}

TEST_F(MeasurementValidGramsTest, FiberScopeDefaults)
{
    CFiberScopeBaseGram& scope = *sync->GetFiberScopeGram();
    scope.SetImageFileType(8);
    scope.SetFileNamingMode(0);
    scope.SetFileNumber(12);
    scope.SetDefaults();
    EXPECT_EQ(scope.GetImageFileType(), 6);
    EXPECT_EQ(scope.GetFileNamingMode(), 2);
    EXPECT_EQ(scope.GetFileNumber(), 0);
    // Starts as "x", so the empty result proves that the getter wrote to the buffer.
    char comment[32] = "x";
    scope.GetFileComment(comment, sizeof comment);
    EXPECT_STREQ(comment, "");
}

} // namespace
} // namespace lumidoc::test
