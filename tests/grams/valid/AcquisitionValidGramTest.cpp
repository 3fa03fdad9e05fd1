/*
 * Exercises the Valid acquisition gram: the setters that correct or extend a value, the readings
 * derived from the trace and its record, the factory restore and the measurement starts. Tests
 * prepare trace, record, menu function and unit, then act through a dispatched request or a direct
 * call. The recording gram keeps the sets it receives: Last gives the latest value for a function,
 * or nothing if there was none, and sets is cleared between steps to separate them. Calls
 * qualified with CAcquisitionBaseGram skip the overrides and reach the plain stored value.
 */
#include "support/grams/sync/ValidGramWorld.h"

#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <array>

namespace lumidoc::test {
namespace {

// Marks an empty place in the four-entry wavelength list. Setting one entry writes it into the
// places after that entry.
constexpr uint16_t kAcqValidNone = kAcquisitionNoEntry;
using AcqValidEntryList = std::array<uint16_t, 4>;

class AcquisitionValidGramTest : public ValidGramWorld {
protected:
    AcqValidEntryList Entries() { return Entries(Acquisition()); }
    // Reads the list through the base getter, so the checks see what is stored and not what an
    // override would answer.
    static AcqValidEntryList Entries(CAcquisitionBaseGram& gram)
    {
        AcqValidEntryList entries{};
        for (uint16_t i = 0; i < 4; ++i) {
            entries[i] = gram.CAcquisitionBaseGram::GetWavelengthListEntry(i);
        }
        return entries;
    }
    // Gives the four entries the same code, so that entries a later call should have emptied are
    // easy to spot.
    void FillEntries(uint16_t code)
    {
        for (uint16_t i = 0; i < 4; ++i) {
            Acquisition().CAcquisitionBaseGram::SetFunction85(i, code, 0);
        }
    }
    // A trace at 1550 nm, 1 km (range value 500000), 100 ns, sample spacing
    // 1000, with the acquisition record of a fixed measurement.
    void UseMeasuredTrace()
    {
        Trace().SetWavelength(1550);
        Trace().SetAcquisitionRange(500000);
        Trace().SetPulseWidth(100);
        Trace().SetSamplingInterval(1000);
        Trace().SetDataPointCount(400);
        Trace().SetAcquisitionOffset(2000);
        Record().SetSearchValue(5000);
        Record().SetMeasurementMode(1);
        Record().SetAveragingUnit(2);
        // The count code 7 and the time code 4 differ on purpose of the readings: functions 26 and
        // 27 would show it if one took the other's field.
        Record().SetAverageCountCode(7);
        Record().SetAveragingTimeCode(4);
        Record().SetFlagD(1);
        Record().SetFlagE(1);
        Record().SetFlagG(1);
    }
};

// ---- Setting (function 15) ----

TEST_F(AcquisitionValidGramTest, SettingCodesOutsideTheSetChangeNothing)
{
    RecordingAcquisitionGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(2);
    // These codes are refused with the answer 0, so the refusal shows only in the kept setting and
    // in the absence of follow-up sets.
    for (const uint16_t code : {4, 6, 0xFFFE}) {
        EXPECT_EQ(SetThrough(kAreaAcquisition, 15, code), 0) << code;
        EXPECT_EQ(gram.CAcquisitionBaseGram::GetSetting(), 2) << code;
    }
    EXPECT_TRUE(gram.sets.empty());
}

TEST_F(AcquisitionValidGramTest, StoredOneReadsOnceThenThree)
{
    Acquisition().CAcquisitionBaseGram::SetSetting(1);
    // Reading has a side effect here: a stored 1 is reported once and reads as 3 from then on, so
    // two readings in a row may differ.
    EXPECT_EQ(GetThrough(kAreaAcquisition, 15), 1u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 15), 3u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 15), 3u);
}

TEST_F(AcquisitionValidGramTest, SettingZeroSelectsEveryWavelengthOnlyWhileSeveralTracesAreMeasured)
{
    RecordingAcquisitionGram& gram = Acquisition();
    unit_.SetUnitType(5);
    Menu().SetMenuFunction(1);

    EXPECT_EQ(gram.SetSetting(0), 0);
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetSetting(), 0);
    // Setting 0 is stored, but function 16 is not touched as long as no request for every
    // wavelength is held. The same call below, with the request set, sends 0xFFFE and fills the
    // list from the unit.
    EXPECT_FALSE(gram.Last(16).has_value());

    gram.SetAllWavelengthsRequest(1); // the setting mode holds
    EXPECT_EQ(gram.SetSetting(0), 0);
    EXPECT_EQ(gram.Last(16), 0xFFFE);
    EXPECT_EQ(Entries(), (AcqValidEntryList{3, 5, 6, kAcqValidNone}));
}

TEST_F(AcquisitionValidGramTest, MultiWavelengthSettingStartsTheListAtTheCurrentWavelength)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Trace().SetWavelength(1550);
    // The old code 3 must vanish from the whole list: entry 0 takes 5, the code of 1550 nm, and
    // the others become empty.
    FillEntries(3);
    EXPECT_EQ(gram.SetSetting(3), 0);
    EXPECT_EQ(Entries(), (AcqValidEntryList{5, kAcqValidNone, kAcqValidNone, kAcqValidNone}));
}

// ---- Wavelength (function 16) and the wavelength list ----

TEST_F(AcquisitionValidGramTest, EveryWavelengthFillsTheListFromTheUnit)
{
    RecordingAcquisitionGram& gram = Acquisition();
    unit_.SetUnitType(5);
    gram.CAcquisitionBaseGram::SetSetting(2);
    // Filled with a code the unit's list does not contain, so leftovers would show.
    FillEntries(9);

    EXPECT_EQ(SetThrough(kAreaAcquisition, 16, 0xFFFE), 0);
    EXPECT_EQ(Entries(), (AcqValidEntryList{3, 5, 6, kAcqValidNone}));
    EXPECT_EQ(gram.GetAllWavelengthsRequest(), 1);
    // The group word and the fibre type follow list entry 0 (1310 nm, single mode).
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetCurrentWavelengthGroup(), gram.MapThroughController(3));
    EXPECT_EQ(gram.Last(45), 1);
}

TEST_F(AcquisitionValidGramTest, SettingAListEntryEmptiesTheLaterEntries)
{
    FillEntries(3);
    // Function 86 addresses entry 0 and function 88 entry 2. Entries before the one being set keep
    // their value, those after it are emptied.
    EXPECT_EQ(SetThrough(kAreaAcquisition, 86, 5), 0);
    EXPECT_EQ(Entries(), (AcqValidEntryList{5, kAcqValidNone, kAcqValidNone, kAcqValidNone}));

    FillEntries(3);
    EXPECT_EQ(SetThrough(kAreaAcquisition, 88, 6), 0);
    EXPECT_EQ(Entries(), (AcqValidEntryList{3, 3, 6, kAcqValidNone}));

    // An entry beyond the list stores nothing and empties nothing.
    FillEntries(3);
    // Function 85 takes the entry number from the request's index, so the request is built by
    // hand. Index 0xFFFF lies beyond the four entries and still answers 0.
    GramFunctionRequest request{};
    request.operation = kOperationSet;
    request.area = kAreaAcquisition;
    request.function = 85;
    request.index = 0xFFFF;
    request.SetValue16(5);
    EXPECT_EQ(gram_->Dispatch(&request), 0);
    EXPECT_EQ(Entries(), (AcqValidEntryList{3, 3, 3, 3}));
}

TEST_F(AcquisitionValidGramTest, SingleWavelengthPicksThePairsFibreType)
{
    RecordingAcquisitionGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(2);
    EXPECT_EQ(gram.SetWavelength(2), 0);
    EXPECT_EQ(Entries(), (AcqValidEntryList{2, kAcqValidNone, kAcqValidNone, kAcqValidNone}));
    EXPECT_EQ(gram.Last(45), 2); // 1300 nm: graded index
    // Choosing one wavelength ends the request for every wavelength, which would otherwise still
    // influence a later setting 0.
    EXPECT_EQ(gram.GetAllWavelengthsRequest(), 0);
}

// ---- Fibre constants ----

TEST_F(AcquisitionValidGramTest, FibreConstantsAreClamped)
{
    struct Case {
        int32_t value;
        int32_t expected;
    };
    // The limits are -64990 and -10000, and the last digit is dropped towards zero. So -12345
    // becomes -12340, -10005 becomes -10000, and -70000 stops at -64990.
    for (const Case& c : {Case{-9000, -10000}, Case{-12345, -12340}, Case{-70000, -64990}, Case{-10000, -10000},
                          Case{-64990, -64990}, Case{-10005, -10000}}) {
        EXPECT_EQ(CAcquisitionValidGram::ClampBackscatterCoefficient(c.value), c.expected) << c.value;
    }
    // The group index is only limited, to 130000 at the low end and 179999 at the high end; 146800
    // lies between them and passes unchanged.
    for (const Case& c : {Case{200000, 179999}, Case{100000, 130000}, Case{146800, 146800}}) {
        EXPECT_EQ(CAcquisitionValidGram::ClampGroupIndex(c.value), c.expected) << c.value;
    }
}

TEST_F(AcquisitionValidGramTest, FibreConstantsReadTheTraceOfTheWavelength)
{
    Trace().SetWavelength(1550);
    Trace().SetBackscatterCoefficient(-52000);
    Trace().SetGroupIndex(146800);
    // Entry 0 holds the code of the trace's wavelength and entry 1 is empty. Function 35 reads for
    // the current wavelength, 36 for entry 0 and 37 for entry 1, which therefore gives 0.
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 5, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(1, kAcqValidNone, 0);

    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAcquisition, 35)), -52000);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAcquisition, 36)), -52000);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 37), 0u); // empty entry
    EXPECT_EQ(GetThrough(kAreaAcquisition, 40), 146800u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 41), 146800u);
    EXPECT_EQ(SetThrough(kAreaAcquisition, 37, static_cast<uint32_t>(-40000)), 0);

    // A measured trace of another wavelength in every slot: no trace of 1550 nm.
    Trace().SetWavelength(1310);
    Trace().SetDataPoint(0, 1000);
    // The coefficient stayed on the trace when its wavelength changed. Code 5 no longer finds a
    // trace and gives 0, while code 3, which is 1310 nm, now reads -52000.
    EXPECT_EQ(Acquisition().GetBackscatterCoefficientFor(5), 0);
    EXPECT_EQ(Acquisition().GetBackscatterCoefficientFor(3), -52000);
}

// ---- Sampling interval by language ----

TEST_F(AcquisitionValidGramTest, SamplingIntervalModeFollowsTheLanguageAndRange)
{
    struct Case {
        const char* language;
        int32_t range;
        uint16_t value;
        uint16_t expected;
    };
    // In HC and HM the range decides and the value passed in is ignored: 500000 gives 0x4000 and
    // 250000 gives 0x8000. In the HE and HJ rows the two modes pass through whatever the range is,
    // and the plain value 200 becomes 0x4000.
    const Case cases[] = {
        {"HC", 500000, 0x8000, 0x4000}, {"HC", 250000, 0x4000, 0x8000}, {"HM", 500000, 0x4000, 0x4000},
        {"HM", 250000, 0x8000, 0x8000}, {"HE", 500000, 0x8000, 0x8000}, {"HE", 250000, 0x4000, 0x4000},
        {"HE", 250000, 200, 0x4000},    {"HJ", 250000, 0x8000, 0x8000},
    };
    for (const Case& c : cases) {
        validWorldLanguage = c.language;
        Trace().SetAcquisitionRange(c.range);
        Acquisition().sets.clear();
        Acquisition().ApplySamplingIntervalMode(c.value);
        EXPECT_EQ(Acquisition().Last(28), c.expected) << c.language << " " << c.range << " " << c.value;
    }
}

TEST_F(AcquisitionValidGramTest, DistanceRangeSelectsTheSamplingIntervalInHcAndHm)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Record().SetSettingCode(2); // High Resolution now
    validWorldLanguage = "HC";
    // The trace's range is set by hand to match the code passed next: 500000 belongs to code 10,
    // and 250000 further down to code 5.
    Trace().SetAcquisitionRange(500000);
    EXPECT_EQ(gram.SetDistanceRange(10), 0);
    EXPECT_EQ(gram.Last(28), 0x4000);
    // A new distance range also sends 1, the automatic value, to the pulse width and the
    // attenuation.
    EXPECT_EQ(gram.Last(21), 1);
    EXPECT_EQ(gram.Last(22), 1);

    validWorldLanguage = "HM";
    Trace().SetAcquisitionRange(250000);
    EXPECT_EQ(gram.SetDistanceRange(5), 0);
    EXPECT_EQ(gram.Last(28), 0x8000);
}

// ---- Conditions changed ----

TEST_F(AcquisitionValidGramTest, EveryConditionSetterMarksTheConditionsChanged)
{
    struct Case {
        uint16_t function;
        uint32_t value;
    };
    const Case setters[] = {{1, 0},  {4, 0},   {8, 0},      {16, 5},  {20, 10}, {21, 100}, {22, 2500},
                            {24, 2}, {25, 1},  {26, 3},     {27, 2},  {28, 0x4000}, {32, 100}, {48, 1},
                            {49, 1}, {80, 1}};
    for (const Case& c : setters) {
        // The mark is raised before each row because a condition setter drops it to 0; without
        // this, later rows would pass on the 0 left by the first.
        Menu().SetFunction121(1);
        SetThrough(kAreaAcquisition, c.function, c.value);
        EXPECT_EQ(Menu().GetFunction121(), 0) << c.function;
    }
    // A setting that is no measurement condition leaves the mark alone.
    Menu().SetFunction121(1);
    SetThrough(kAreaAcquisition, 64, 1);
    EXPECT_EQ(Menu().GetFunction121(), 1);
}

TEST_F(AcquisitionValidGramTest, AverageModeTwoMakesTheAttenuationAutomatic)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Record().SetMeasurementMode(1);
    gram.SetAverageMode(1);
    // Mode 1 sends no attenuation at all, which makes the 1 recorded after mode 2 attributable to
    // that call.
    EXPECT_FALSE(gram.Last(22).has_value());
    Record().SetMeasurementMode(2); // as the kind stores it before the Valid body
    gram.SetAverageMode(2);
    EXPECT_EQ(gram.Last(22), 1);
}

TEST_F(AcquisitionValidGramTest, PulseWidthChangesCorrectTheAttenuationAndSampling)
{
    RecordingAcquisitionGram& gram = Acquisition();
    // Setting code 1 reads as sampling interval 0x4000, and that is the value the pulse width
    // change sends again to function 28.
    Record().SetSettingCode(1);
    EXPECT_EQ(gram.SetPulseWidth(100), 0);
    EXPECT_EQ(gram.Last(22), 1);
    EXPECT_EQ(gram.Last(28), 0x4000);
}

// ---- Factory defaults ----

TEST_F(AcquisitionValidGramTest, RestoreTakesTheUnitDefaultsAndTheFactoryAveraging)
{
    RecordingAcquisitionGram& gram = Acquisition();
    // Differs from the 2 used in the test without a factory container, so the setting stored at
    // the end is known to come from this reader.
    settings_.acquisitionSetting = 3;
    Menu().SetMenuFunction(1);
    FillEntries(5);

    EXPECT_EQ(SetThrough(kAreaAcquisition, 0, 0), 0);
    EXPECT_EQ(gram.Last(16), 3);
    EXPECT_EQ(Entries(), (AcqValidEntryList{3, kAcqValidNone, kAcqValidNone, kAcqValidNone}));
    EXPECT_EQ(gram.Last(20), 1);
    EXPECT_EQ(gram.Last(24), 2);
    EXPECT_EQ(gram.Last(25), 2);
    // The averaging value and function 33 depend on the menu function: function 1 gives 10 and 0,
    // function 7 gives 1 and 1, and function 13 gives 10 and 1.
    EXPECT_EQ(gram.Last(26), 10);
    EXPECT_EQ(gram.Last(27), 1);
    EXPECT_EQ(gram.Last(33), 0);
    EXPECT_EQ(gram.Last(46), 0);
    EXPECT_EQ(gram.Last(47), 1);
    EXPECT_EQ(gram.Last(71), 0);
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetSetting(), 3);

    Menu().SetMenuFunction(7);
    // Last would otherwise still return values from the restore before, and a function not set
    // this time would go unnoticed.
    gram.sets.clear();
    EXPECT_EQ(gram.RestoreFromRomGram(false), 0);
    EXPECT_EQ(gram.Last(26), 1);
    EXPECT_EQ(gram.Last(27), 1);
    EXPECT_EQ(gram.Last(33), 1);
    EXPECT_EQ(gram.Last(34), 1);

    Menu().SetMenuFunction(13);
    gram.sets.clear();
    gram.RestoreFromRomGram(false);
    EXPECT_EQ(gram.Last(26), 10);
    EXPECT_EQ(gram.Last(33), 1);
}

// The mark of a restore asked for by a set travels with the call: a locked
// multi-fibre project keeps its wavelength only for that call.
TEST_F(AcquisitionValidGramTest, RestoreBySetInALockedProjectKeepsTheWavelength)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Menu().SetMenuFunction(7);
    // Puts the multi-fibre project into its locked state, which matters only together with menu
    // function 7 and a restore asked for by a set.
    gram_->GetMultiFiberGram()->SetFunction34(1);

    EXPECT_EQ(SetThrough(kAreaAcquisition, 0, 0), 0);
    // Function 16 is left out for the locked project, yet list entry 0 is still given the default
    // code 3.
    EXPECT_FALSE(gram.Last(16).has_value());
    EXPECT_EQ(Entries()[0], 3);

    GramFunctionRequest get{};
    // A get of function 0 runs the restore as well, but without the mark, so the wavelength is set
    // although the project is still locked. The direct SetDefaults call behaves the same way.
    get.operation = kOperationGet;
    get.area = kAreaAcquisition;
    get.function = 0;
    EXPECT_EQ(gram_->Dispatch(&get), 0);
    EXPECT_EQ(gram.Last(16), 3);

    gram.sets.clear();
    gram.SetDefaults();
    EXPECT_EQ(gram.Last(16), 3);

    gram.sets.clear();
    gram_->GetMultiFiberGram()->SetFunction34(0);
    EXPECT_EQ(SetThrough(kAreaAcquisition, 0, 0), 0);
    EXPECT_EQ(gram.Last(16), 3);
}

TEST_F(AcquisitionValidGramTest, RestoreWithoutTheFactoryContainerKeepsTheAveraging)
{
    // The averaging defaults come from the factory container, so without it function 24 gets no
    // set. Wavelength and setting do not need it: the setting still takes the reader's 2.
    SetRomContainer(nullptr);
    RecordingAcquisitionGram& gram = Acquisition();
    settings_.acquisitionSetting = 2;
    EXPECT_EQ(gram.RestoreFromRomGram(false), 0);
    EXPECT_EQ(gram.Last(16), 3);
    EXPECT_FALSE(gram.Last(24).has_value());
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetSetting(), 2);
}

// ---- Readings ----

TEST_F(AcquisitionValidGramTest, ConditionsReadTheTraceInUseAndItsRecord)
{
    UseMeasuredTrace();
    Menu().SetMenuFunction(1);
    struct Reading {
        uint16_t function;
        uint32_t expected;
    };
    // Functions 16 and 20 read codes, while 51 and 52 give the trace's own numbers. A wavelength
    // of 1550 is 5 in the first form, and a range of 500000 is 10.
    const Reading readings[] = {{16, 5},     {20, 10},  {21, 100},   {22, 5000}, {24, 1},  {25, 2},
                                {26, 7},     {27, 4},   {28, 200},   {32, 2000}, {33, 1},  {46, 1},
                                {47, 1},     {51, 1550}, {52, 500000}, {53, 100}, {54, 5000}, {55, 1000}};
    for (const Reading& r : readings) {
        EXPECT_EQ(GetThrough(kAreaAcquisition, r.function), r.expected) << r.function;
    }
}

TEST_F(AcquisitionValidGramTest, AutomaticFlagsAndUnlistedValuesRead)
{
    UseMeasuredTrace();
    RecordingAcquisitionGram& gram = Acquisition();

    Record().SetFlagA(1); // automatic range: the pulse width and attenuation follow
    EXPECT_EQ(gram.GetDistanceRange(), 1);
    EXPECT_EQ(gram.GetPulseWidth(), 1);
    EXPECT_EQ(gram.GetAttenuation(), 1);

    Record().SetFlagA(0);
    // This flag makes only the attenuation automatic; the pulse width returns to the measured 100.
    Record().SetFlagC(1);
    EXPECT_EQ(gram.GetPulseWidth(), 100);
    EXPECT_EQ(gram.GetAttenuation(), 1);

    Record().SetFlagC(0);
    // Neither 150 nor 1234 is a listed value, so both readings give 0. A search value of 0 is a
    // case of its own and reads as 10, not as unlisted.
    Trace().SetPulseWidth(150);
    Record().SetSearchValue(1234);
    EXPECT_EQ(gram.GetPulseWidth(), 0);
    EXPECT_EQ(gram.GetAttenuation(), 0);
    Record().SetSearchValue(0);
    EXPECT_EQ(gram.GetAttenuation(), 10);

    Record().SetSettingCode(1);
    EXPECT_EQ(gram.GetSamplingInterval(), 0x4000);
    Record().SetSettingCode(2);
    EXPECT_EQ(gram.GetSamplingInterval(), 0x8000);

    // One flag makes both averaging getters read 1, in place of the recorded codes 7 and 4.
    Record().SetFlagF(1);
    EXPECT_EQ(gram.GetAverageIndex(), 1);
    EXPECT_EQ(gram.GetAverageTime(), 1);
}

TEST_F(AcquisitionValidGramTest, StepRunWithAutomaticRangeReadsItsOwnAveraging)
{
    UseMeasuredTrace();
    RecordingAcquisitionGram& gram = Acquisition();
    // The stored 1 counts only in menu function 13. There, with an automatic range, the average
    // type reads 1 instead of the recorded unit 2, and the index 9 instead of the recorded 7.
    gram.CAcquisitionBaseGram::SetStepRun(1);
    Record().SetFlagA(1);
    Menu().SetMenuFunction(1);
    EXPECT_EQ(gram.GetStepRun(), 0); // outside menu function 13
    EXPECT_EQ(gram.GetAverageType(), 2);
    Menu().SetMenuFunction(13);
    EXPECT_EQ(gram.GetStepRun(), 1);
    EXPECT_EQ(gram.GetAverageType(), 1);
    EXPECT_EQ(gram.GetAverageIndex(), 9);
}

TEST_F(AcquisitionValidGramTest, WithoutATraceTheConditionsReadZero)
{
    UseMeasuredTrace();
    // Only the waveform is detached and the record stays filled, so the zeros for functions 24 and
    // 25 come from the missing trace and not from empty fields.
    slot_->viewer.SetWaveform(nullptr);
    for (const uint16_t function : {16, 20, 21, 24, 25, 31, 51, 52}) {
        EXPECT_EQ(GetThrough(kAreaAcquisition, function), 0u) << function;
    }
}

TEST_F(AcquisitionValidGramTest, ReadingsOfTheMenuFunctionScheduleAndSystem)
{
    UseMeasuredTrace();
    RecordingAcquisitionGram& gram = Acquisition();
    // Stored as 0, so a reading of 1 further down must come from the schedule's state and not from
    // the stored value.
    gram.CAcquisitionBaseGram::SetAutoDataSave(0);

    Menu().SetMenuFunction(14);
    gram_->GetScheduleGram()->RunFunction44(); // run state 2
    EXPECT_EQ(gram.GetAutoEventSearch(), 0);
    EXPECT_EQ(gram.GetAutoDataSave(), 0);
    gram_->GetScheduleGram()->RunFunction43();
    EXPECT_EQ(gram.GetAutoEventSearch(), 1);
    EXPECT_EQ(gram.GetAutoDataSave(), 1);

    Menu().SetMenuFunction(1);
    // Back in menu function 1 the stored 0 is read again, so the schedule changed only the answer.
    EXPECT_EQ(gram.GetAutoDataSave(), 0);
    EXPECT_EQ(gram.GetFunction47(), 1);
    // Remote mode makes function 47 read 0 although the record still holds 1.
    Menu().SetRemoteMode(1);
    EXPECT_EQ(gram.GetFunction47(), 0);

    settings_.optPowerAdjust = 7;
    EXPECT_EQ(GetThrough(kAreaAcquisition, 69), 7u);
    GetInstrumentStatus().SetDeferredAlert(1);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 68), 1u);
    GetInstrumentStatus().SetDeferredAlert(0);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 68), 0u);

    Trace().SetExtraShortA(1);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 71), 1u);

    COtdrUnitSpec* unit = nullptr;
    GramFunctionRequest query{};
    query.operation = kOperationGet;
    query.area = kAreaAcquisition;
    query.function = 62;
    // The request carries the address of the local pointer, and the gram writes the unit's address
    // into it.
    query.SetValuePointer(&unit);
    gram_->Dispatch(&query);
    EXPECT_EQ(unit, &unit_);
}

TEST_F(AcquisitionValidGramTest, DataPointLimitReadsAsItsCode)
{
    // The sample count is global, so it is saved here and put back in the last line. EXPECT does
    // not end the test, so that line is reached even after a mismatch.
    const int32_t before = values::GetTraceSampleCount();
    values::SetTraceSampleCount(5000);
    // The codes run against the size: 5000 reads as 2, 50000 as 1 and 256000 as 0.
    EXPECT_EQ(GetThrough(kAreaAcquisition, 108), 2u);
    values::SetTraceSampleCount(50000);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 108), 1u);
    values::SetTraceSampleCount(256000);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 108), 0u);
    values::SetTraceSampleCount(before);
}

TEST_F(AcquisitionValidGramTest, DataPointCountStepsDownToTheLimit)
{
    struct Case {
        int32_t range;
        int32_t spacing;
        int32_t expected;
    };
    // The count is range divided by spacing, so 500000 / 20 = 25000. For 512 km at 20 that would
    // be 12800000, above the limit of 256000, so shorter ranges are tried until 10 km fits:
    // 5000000 / 20 = 250000. The range 350000 is not in the table and ends at the same figure
    // instead of 17500.
    const Case cases[] = {
        {500000, 20, 25000},      // 1 km
        {256000000, 20, 250000},  // 512 km at 20: down to 10 km
        {256000000, 1000, 256000}, // just at the limit
        {100000, 1000, 500},      // at least 500
        {350000, 20, 250000},     // a range outside the table starts at the longest
    };
    for (const Case& c : cases) {
        Trace().SetAcquisitionRange(c.range);
        Trace().SetSamplingInterval(c.spacing);
        EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAcquisition, 31)), c.expected) << c.range << " " << c.spacing;
    }
}

TEST_F(AcquisitionValidGramTest, ZeroConditionsAreFound)
{
    UseMeasuredTrace();
    Record().SetSettingCode(1);
    Record().SetAveragingUnit(1);
    RecordingAcquisitionGram& gram = Acquisition();
    EXPECT_EQ(gram.HasZeroCondition(), 0);
    // The averaging unit decides which code is examined. With unit 1 a count code of 0 is found;
    // switching to unit 2 hides it, and from then on only the time code matters.
    Record().SetAverageCountCode(0);
    EXPECT_EQ(gram.HasZeroCondition(), 1);
    Record().SetAveragingUnit(2);
    EXPECT_EQ(gram.HasZeroCondition(), 0);
    Record().SetAveragingTimeCode(0);
    EXPECT_EQ(gram.HasZeroCondition(), 1);
    Record().SetAveragingTimeCode(3);
    // A pulse width of 150 is not listed and reads as 0, so it counts as a zero condition although
    // the trace holds a value.
    Trace().SetPulseWidth(150);
    EXPECT_EQ(gram.HasZeroCondition(), 1);
}

TEST_F(AcquisitionValidGramTest, WavelengthGroupComesFromTheUnit)
{
    int32_t group = 0;
    // The fixed code 3 must be known to the unit, or the comparison below would only test the
    // fallback of 0 that unknown codes get.
    ASSERT_TRUE(unit_.GetWavelengthGroup(3, &group));
    EXPECT_EQ(Acquisition().MapThroughController(3), group);
    EXPECT_EQ(Acquisition().MapThroughController(0x7777), 0);
}

// ---- Measurement starts ----

TEST_F(AcquisitionValidGramTest, StartInSettingZeroResetsTheConditions)
{
    RecordingAcquisitionGram& gram = Acquisition();
    // Setting 0 is what makes the start reset the conditions: range, pulse width and attenuation
    // go to 1, and the averaging values are set anew. The next test uses setting 5 and expects no
    // set of function 20.
    gram.CAcquisitionBaseGram::SetSetting(0);
    EXPECT_EQ(SetThrough(kAreaAcquisition, 1, 0), 0);
    EXPECT_EQ(gram.Last(20), 1);
    EXPECT_EQ(gram.Last(21), 1);
    EXPECT_EQ(gram.Last(22), 1);
    EXPECT_EQ(gram.Last(24), 2);
    EXPECT_EQ(gram.Last(25), 2);
    EXPECT_EQ(gram.Last(26), 1);
    EXPECT_EQ(gram.Last(27), 1);
    EXPECT_EQ(gram.Last(33), 1);
    EXPECT_EQ(gram.Last(46), 0);
    EXPECT_EQ(gram.Last(47), 1);
    EXPECT_EQ(Analysis().Last(32), 1);
}

TEST_F(AcquisitionValidGramTest, StartInThePresetSettingSwitchesSplitterSearchOn)
{
    RecordingAcquisitionGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(5);
    gram.CAcquisitionBaseGram::SetSplitterStage(1);
    // The qualified call stores the menu function without running the override, so the recorded
    // sets come from the start alone.
    Menu().CMenuBaseGram::SetMenuFunction(13);
    EXPECT_EQ(gram.StartAveraging(), 0);
    EXPECT_EQ(Analysis().Last(129), 1);
    EXPECT_EQ(gram.Last(24), 2);
    EXPECT_EQ(gram.Last(33), 1);
    EXPECT_FALSE(gram.Last(20).has_value()); // not setting 0: no reset
}

TEST_F(AcquisitionValidGramTest, StartWithALaunchFibreDeletesTheReference)
{
    RecordingAcquisitionGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(2);
    // A non-zero launch fibre start is the trigger: the start then sends function 9 to the
    // analysis gram, and the recorded delete must have answered 0.
    Analysis().CAnalysisBaseGram::SetDummyFiberStart(3);
    EXPECT_EQ(gram.StartRealtime(), 0);
    EXPECT_EQ(Analysis().Last(9), 1);
    EXPECT_EQ(Analysis().deleteResults.back(), 0);
}

TEST_F(AcquisitionValidGramTest, RealtimeStartOfSeveralWavelengthsSelectsTheFirst)
{
    RecordingAcquisitionGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(3);
    // Entry 0 gets code 6, so the wavelength selected by the start can be traced to the list. In
    // menu function 7 the same start leaves function 16 alone.
    gram.CAcquisitionBaseGram::SetFunction85(0, 6, 0);
    Menu().SetMenuFunction(1);
    gram.StartRealtime();
    EXPECT_EQ(gram.Last(16), 6);

    gram.sets.clear();
    Menu().SetMenuFunction(7);
    gram.StartRealtime();
    EXPECT_FALSE(gram.Last(16).has_value());
}

// ---- Other follow-ups ----

TEST_F(AcquisitionValidGramTest, FollowUpsOfStoredValues)
{
    RecordingAcquisitionGram& gram = Acquisition();
    EXPECT_EQ(SetThrough(kAreaAcquisition, 77, 2), 0);
    // Function 71 follows function 77: the value 2 switches it on and 3 switches it off again.
    EXPECT_EQ(gram.Last(71), 1);
    SetThrough(kAreaAcquisition, 77, 3);
    EXPECT_EQ(gram.Last(71), 0);

    // Starts at 4 to show both effects of function 91: a 1 counts up to 5, and a 0 sets the
    // counter back to 0 instead of counting down.
    gram.SetCounter(4);
    SetThrough(kAreaAcquisition, 91, 1);
    EXPECT_EQ(gram.GetCounter(), 5);
    SetThrough(kAreaAcquisition, 91, 0);
    EXPECT_EQ(gram.GetCounter(), 0);

    gram.SetCurrentStep(3);
    SetThrough(kAreaAcquisition, 103, 0);
    EXPECT_EQ(gram.GetCurrentStep(), 0);

    Menu().SetMenuFunction(7);
    gram.CAcquisitionBaseGram::SetAutoDataSave(0);
    // In menu function 7 the set answers 0 but stores nothing; the same set in menu function 1 is
    // stored.
    EXPECT_EQ(SetThrough(kAreaAcquisition, 34, 1), 0);
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetAutoDataSave(), 0);
    Menu().SetMenuFunction(1);
    SetThrough(kAreaAcquisition, 34, 1);
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetAutoDataSave(), 1);
}

} // namespace
} // namespace lumidoc::test
