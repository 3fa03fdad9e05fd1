/*
 * Checks the exact text that each formatter gives for a stored value under given settings. Apply
 * writes the settings of a case into the analysis data and the display gram, then Format runs one
 * formatter and returns its text, so Apply has to come first. Where a text also depends on the
 * trace or its events, a test installs read functions of its own and changes their answers through
 * static locals between calls. The later tests cover the marks at the end of the data, the
 * judgement by mode, a missing analysis side and short buffers.
 */
#include "support/params/values/ValueTextWorld.h"

#include "params/values/SettingValueTexts.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/ValueTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::test {
namespace {

namespace values = lumidoc::values;

// FormatDateTime of 5 January 2018, 09:07 in the format given as the value.
void FormatTestDate(int32_t format, char* buffer, size_t size)
{
    // The empty braces leave tm_mon at 0, which is January. tm_year counts from 1900, so 118 is
    // 2018.
    std::tm when{};
    when.tm_year = 118;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    values::FormatDateTime(when, format, buffer, size);
}

// The defaults are the settings most cases run with, so a case names just the field in which it
// differs.
struct Settings {
    uint16_t distanceUnit = 0;   // Analysis 78: 0 km, 1 mi, 2 kf
    uint16_t distanceDigits = 2; // Display 20
    uint16_t levelDigits = 2;    // Display 21
};

class SettingValueTextsTest : public ValueTextWorld {
protected:
    // Writes all three settings each time, so nothing set by one case of a table is left over for
    // the next.
    void Apply(const Settings& settings)
    {
        Analysis().distanceUnit = settings.distanceUnit;
        gram_->GetDisplayGram()->SetDigitDistance(settings.distanceDigits);
        gram_->GetDisplayGram()->SetDigitDecibel(settings.levelDigits);
    }

    // The buffer is filled with 'x' first, so the formatter has to end the text itself. An
    // expected "" holds only when the formatter has put a zero in the first byte.
    static std::string Format(values::ValueFormatter formatter, int32_t value)
    {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        formatter(value, buffer, sizeof buffer);
        return buffer;
    }
};

constexpr Settings kKm{};
constexpr Settings kMiles{.distanceUnit = 1};
constexpr Settings kKilofeet{.distanceUnit = 2};
// Two digits show three decimals and four show five: 1234567 stands for 12.34567 km and reads
// 12.345 under kKm, but 12.34567 here.
constexpr Settings kDigits4{.distanceDigits = 4};
// Levels are in thousandths and lose a decimal per digit taken away: 1234 reads 1.234 at two
// digits, 1.23 here and 1.2 at zero.
constexpr Settings kLevelDigits1{.levelDigits = 1};
constexpr Settings kLevelDigits0{.levelDigits = 0};

TEST_F(SettingValueTextsTest, EveryFormatterWithItsSettings)
{
    // The name is printed on failure, because the value and the text alone do not tell which
    // formatter was run.
    struct Case {
        const char* name;
        values::ValueFormatter formatter;
        // The scale belongs to the formatter. 1000000 is 2 km to FormatDistanceText, at 500000 to
        // the kilometre, while 250000 is 2.5 km to FormatDistancePerDivision, at 100000 to the
        // kilometre.
        int32_t value;
        Settings settings;
        // Leading and trailing blanks are part of the expected text, as they keep numbers of
        // different length in their columns.
        const char* text;
    };
    // Surplus decimals are cut, not rounded: 12.34567 gives 12.345, -12345 gives -12.34dBm, -12999
    // gives -12dB and a 1500 ns pulse gives 1us. For the distance and loss formatters -1 means no
    // value and gives "", while other negative numbers, such as -500, are shown. In a limit, the
    // bit 0x100000 adds the "<" and is not part of the number. In an event number, 0x100 is a flag
    // beside the number: 0x105 is event 5, shown as *5 by the marking formatter.
    const Case cases[] = {
        // Fixed-point distances with the distance digits.
        {"distance fixed", FormatDistanceFixed, 1234567, kKm, "   12.345"},
        {"distance fixed digits 4", FormatDistanceFixed, 1234567, kDigits4, "   12.34567"},
        {"distance fixed negative", FormatDistanceFixed, -500, kKm, "   -0.005"},
        {"distance fixed none", FormatDistanceFixed, -1, kKm, ""},
        {"distance with unit", FormatDistanceWithUnit, 1234567, kKm, "   12.345km"},
        {"distance with unit mi", FormatDistanceWithUnit, 1234567, kMiles, "   12.345mi"},
        {"distance with unit none", FormatDistanceWithUnit, -1, kKm, ""},
        // Distances in 1/500000 km in the distance unit.
        {"distance metres", FormatDistanceText, 1000000, kKm, "2000 m"},
        {"distance feet", FormatDistanceText, 50000, kKilofeet, "328.08ft"},
        {"distance miles", FormatDistanceText, 1000000, kMiles, "1.243mi"},
        {"distance none", FormatDistanceText, -1, kKm, ""},
        {"distance alt km", FormatDistanceTextAlt, 1000000, kKm, "2km"},
        {"distance alt metres", FormatDistanceTextAlt, 250000, kKm, "500 m"},
        {"per division metres", FormatDistancePerDivision, 50000, kKm, "500 m/div"},
        {"per division km", FormatDistancePerDivision, 250000, kKm, "2.5km/div"},
        {"per division kf", FormatDistancePerDivision, 250000, kKilofeet, "2.50kf/div"},
        // Fixed-point levels and limits with the level digits.
        {"signed fixed", FormatSignedFixed, -1234, kKm, " -1.234"},
        {"signed fixed wide", FormatSignedFixed, -12345, kKm, "-12.345"},
        {"signed fixed out of range", FormatSignedFixed, 100000, kKm, ""},
        {"dB fixed", FormatDbFixed, -1234, kKm, " -1.234dB"},
        {"dB fixed none", FormatDbFixed, static_cast<int32_t>(values::kNoFixedPointValue), kKm, ""},
        {"per unit km", FormatSignedFixedPerUnit, 350, kKm, "  0.350dB/km"},
        {"per unit kf", FormatSignedFixedPerUnit, 350, kKilofeet, "  0.350dB/kf"},
        {"limit digits 1", FormatLimitFixed, 1234, kLevelDigits1, "  1.23 "},
        {"limit marked", FormatLimitFixed, 1234 | 0x100000, kLevelDigits1, " <1.23 "},
        {"limit digits 0", FormatLimitFixedDb, 1234, kLevelDigits0, "  1.2  dB"},
        {"limit dB none", FormatLimitFixedDb, 100000, kKm, ""},
        // Losses and wavelengths of the current trace (single mode).
        {"loss", FormatLossText, 1234, kKm, "1.23dB"},
        {"loss negative", FormatLossText, -1500, kKm, "-1.50dB"},
        {"loss small negative", FormatLossText, -500, kKm, "-0.50dB"},
        {"loss none", FormatLossText, -1, kKm, ""},
        {"wavelength", FormatWavelengthText, 1310, kKm, "SM 1310nm"},
        {"wavelength none", FormatWavelengthText, -1, kKm, ""},
        // Plain formatters.
        {"dashes", values::FormatSignedValueOrDashes, -99990, kKm, "---.--   "},
        {"dashes small", values::FormatSignedValueOrDashes, 500, kKm, "  0.50dBm"},
        {"dashes negative", values::FormatSignedValueOrDashes, -12345, kKm, "-12.34dBm"},
        {"pulse us", values::FormatPulseWidthText, 1500, kKm, "1us"},
        {"pulse ns", values::FormatPulseWidthText, 50, kKm, "50ns"},
        {"pulse none", values::FormatPulseWidthText, -1, kKm, ""},
        {"bcd", values::FormatBcdVersion, 0x0123, kKm, "1.23"},
        {"bcd two digits", values::FormatBcdVersion, 0x1205, kKm, "12.05"},
        {"date", FormatTestDate, 2, kKm, "2018.JAN.05 09:07"},
        {"event number", values::FormatEventNumber, 0x100 + 5, kKm, "5"},
        {"event number marked", FormatEventNumberMarked, 0x100 + 5, kKm, "*5"},
        {"event end", FormatEventNumberMarked, 0, kKm, "E"},
        {"event reference", FormatEventNumberMarked, 101, kKm, "R"},
        {"icon", values::FormatIconEscape, 3, kKm, "@@20025@@"},
        {"five decimals", values::FormatFiveDecimals, -1, kKm, ""},
        {"whole dB", values::FormatWholeDb, -12999, kKm, "-12dB"},
        {"dB two decimals", values::FormatDbTwoDecimals, 1234, kKm, " 1.23dB"},
        {"dBm", values::FormatMilliValueWithUnit, -1500, kKm, "-1.50dBm"},
        {"int3", values::FormatInt3, -5, kKm, ""},
        {"new", values::FormatNewMark, 0, kKm, "NEW"},
        // Judgement outside a step run: the value, then the event list.
        {"pass", FormatModeDependentValue, 0, kKm, "PASS"},
        {"fail", FormatModeDependentValue, 1, kKm, "FAIL"},
    };
    for (const Case& c : cases) {
        Apply(c.settings);
        EXPECT_EQ(Format(c.formatter, c.value), c.text) << c.name;
    }
}

// The prefix comes from the fibre type of the waveform in view and takes three columns, followed
// by the number in four. Type 0 leaves the prefix blank, so 850 has four blanks before it and all
// three texts are equally long.
TEST_F(SettingValueTextsTest, WavelengthPrefixFollowsTheFibreType)
{
    struct Case {
        int32_t fiberType;
        const char* text;
    };
    for (const Case& c : {Case{0, "    850nm"}, Case{1, "SM  850nm"}, Case{2, "GI  850nm"}}) {
        viewer_.waveform->SetFiberType(c.fiberType);
        EXPECT_EQ(Format(FormatWavelengthText, 850), c.text) << c.fiberType;
    }
    // Without a trace in use there is no prefix to give.
    record_.Show(nullptr);
    EXPECT_EQ(Format(FormatWavelengthText, 850), "");
}

// The loss is hidden for one pair of modes, display 1 with view 2. The other cases change one of
// the two and get the text back.
TEST_F(SettingValueTextsTest, LossIsHiddenInTheTracesSecondViewMode)
{
    struct Modes {
        int32_t display;
        int32_t view;
    };
    // Static, so that the lambdas below can read it without a capture. The loop changes it after
    // the reads are installed.
    static Modes modes{};
    ValueTextTraceReads reads;
    reads.displayMode = [](IWaveform*) { return modes.display; };
    reads.viewMode = [](IWaveformViewer*) { return modes.view; };
    SetValueTextTraceReads(reads);
    struct Case {
        Modes modes;
        const char* text;
    };
    for (const Case& c : {Case{{1, 2}, ""}, Case{{1, 1}, "1.23dB"}, Case{{0, 2}, "1.23dB"}, Case{{2, 2}, "1.23dB"}}) {
        modes = c.modes;
        EXPECT_EQ(Format(FormatLossText, 1234), c.text) << c.modes.display << "/" << c.modes.view;
    }
    // A container given directly is read instead of the analysis side's.
    modes = {1, 2};
    // FormatLossText gives "" for these modes, as the first case shows, so a text here proves that
    // the null container was used and not the current trace.
    char buffer[16];
    FormatLossValue(nullptr, 1234, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "1.23dB");
}

// A distance is marked when the data ends at the last event and the distance is that event's own.
// The ">" takes the place of the blank before the number, so the text keeps its length.
TEST_F(SettingValueTextsTest, EndOfDataMarks)
{
    Apply(kKm);
    AddEvents(3);
    static bool atEnd = false;
    SetLastEventAtDataEndTest([](CAnalysisBaseGram*) { return atEnd; });
    // The last event (2) lies at 2 x 1000 + 500.
    struct Case {
        bool atEnd;
        int32_t distance;
        const char* text;
    };
    // The second case changes the distance and the third the end test, which shows that both
    // conditions are needed. With two digits 2500 reads 0.025.
    for (const Case& c : {Case{true, 2500, "   >0.025km"}, Case{true, 1500, "    0.015km"},
                          Case{false, 2500, "    0.025km"}}) {
        atEnd = c.atEnd;
        EXPECT_EQ(Format(FormatDistanceWithUnitMarked, c.distance), c.text) << c.distance;
    }
    atEnd = true;
    EXPECT_EQ(Format(FormatEventNumberMarked, 0), "*E");
    // One star comes from the flag 0x100 and one from the end of the data. A numbered event gets
    // just the flag's star, as the next check shows.
    EXPECT_EQ(Format(FormatEventNumberMarked, 0x100), "**E");
    EXPECT_EQ(Format(FormatEventNumberMarked, 0x100 + 7), "*7");
    // Nothing to mark in a text without a leading blank.
    EXPECT_EQ(Format(FormatDistanceWithUnitMarked, -1), "");
}

// A value of 1 fails at once. With 0 or -4 the event list is asked about event 3, the number set
// through SetFunction93, so a failure of event 2 changes nothing.
TEST_F(SettingValueTextsTest, ModeDependentJudgement)
{
    static int32_t failedEvent = -1;
    ValueTextTraceReads reads;
    reads.isEventFailed = [](IEventList*, int32_t event) { return event == failedEvent; };
    SetValueTextTraceReads(reads);
    gram_->GetAnalysisGram()->SetFunction93(3);

    failedEvent = 3;
    EXPECT_EQ(Format(FormatModeDependentValue, 0), "FAIL");
    EXPECT_EQ(Format(FormatModeDependentValue, -4), "FAIL");
    failedEvent = 2;
    EXPECT_EQ(Format(FormatModeDependentValue, 0), "PASS");
    EXPECT_EQ(Format(FormatModeDependentValue, 1), "FAIL");

    // In a step run of Menu function 13 only the failed-event count and the
    // total loss against its threshold decide.
    gram_->GetMenuGram()->SetMenuFunction(13);
    gram_->GetAcquisitionGram()->SetStepRun(1);
    struct Case {
        int32_t failedEvents, threshold, totalLoss, value;
        const char* text;
    };
    // The first case passes with value 1, so the value is ignored here. A total loss of 15000
    // fails against 10000 but passes against 15000: it has to exceed the threshold.
    for (const Case& c : {Case{0, 20000, 15000, 1, "PASS"}, Case{1, 20000, 15000, 0, "FAIL"},
                          Case{0, 10000, 15000, 0, "FAIL"}, Case{0, 15000, 15000, 0, "PASS"}}) {
        Analysis().failedEvents = c.failedEvents;
        Analysis().lossThreshold = c.threshold;
        Analysis().totalLoss = c.totalLoss;
        EXPECT_EQ(Format(FormatModeDependentValue, c.value), c.text)
            << c.failedEvents << "/" << c.threshold << "/" << c.totalLoss;
    }
    // Menu function 13 without the step run judges by the value again.
    gram_->GetAcquisitionGram()->SetStepRun(0);
    EXPECT_EQ(Format(FormatModeDependentValue, 1), "FAIL");
}

TEST_F(SettingValueTextsTest, WithoutTheAnalysisSideEverySettingReadsZero)
{
    SetAnalysisSideGram(nullptr);
    // Kilometres, distance digits 0, level digits 0, no trace.
    EXPECT_EQ(Format(FormatDistanceWithUnit, 1234567), "   12.3km");
    // The two decimals cut away stay as blanks, which keeps dB in its column. The distance above
    // has its unit directly after the last digit.
    EXPECT_EQ(Format(FormatDbFixed, -1234), " -1.2  dB");
    EXPECT_EQ(Format(FormatDistanceText, 1000000), "2000 m");
    EXPECT_EQ(Format(FormatWavelengthText, 1310), "");
    EXPECT_EQ(Format(FormatLossText, 1234), "1.23dB");
    EXPECT_EQ(Format(FormatModeDependentValue, 0), "PASS");
    EXPECT_EQ(Format(FormatDistanceWithUnitMarked, 2500), "    0.0km");
}

// Eight bytes hold the seven characters of " -1.234" and the terminator, so dB is dropped whole.
// Three bytes leave two characters, and the number or word itself is cut.
TEST_F(SettingValueTextsTest, UnitsAreCutByTheBuffer)
{
    Apply(kKm);
    char buffer[8];
    FormatDbFixed(-1234, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, " -1.234");
    char tiny[3];
    FormatSignedFixedPerUnit(-1234, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, " -");
    FormatModeDependentValue(0, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "PA");
}

} // namespace
} // namespace lumidoc::test
