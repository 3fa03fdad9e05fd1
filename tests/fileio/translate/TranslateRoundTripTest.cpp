// A trace slot stored into a file image, written by the SOR writer, read back
// and loaded into another slot carries the same values.

#include "fileio/translate/Translate.h"

#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/translate/TranslateSlot.h"
#include "TranslateTableBuilder.h"
#include "fileio/sor/FileIoSor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using translatetest::TranslateSettings;
using translatetest::TranslateSlot;

// Kind 1 is not in this list, so a difference in kind 1 alone does not show up in
// ExpectSameMarker.
constexpr int32_t kMarkerKinds[] = {0, 2, 3, 4, 5};

// Compares the raw point numbers, so a point that is unset (negative) on one side has to be unset
// on the other as well. The text in what names the marker in the failure message, since one test
// calls this for many markers.
void ExpectSameMarker(const IMarker& a, const IMarker& b, const std::string& what)
{
    for (int32_t kind : kMarkerKinds) {
        EXPECT_EQ(a.GetMarkerPoint(kind), b.GetMarkerPoint(kind)) << what << " kind " << kind;
    }
}

// Both sides must match exactly, with no tolerance for the units of the file. The checks are
// non-fatal, so one run reports each header value that differs.
void ExpectSameTrace(const CWaveform& a, const CWaveform& b)
{
    // The file stamp holds 32 bits: a date of 2^32 + 1700000000 is stored as 1700000000. Equality
    // therefore needs a date that already fits, as one loaded from a file does.
    EXPECT_EQ(a.GetDateTime(), b.GetDateTime());
    EXPECT_EQ(a.GetWavelength(), b.GetWavelength());
    EXPECT_EQ(a.GetAcquisitionRange(), b.GetAcquisitionRange());
    EXPECT_EQ(a.GetPulseWidth(), b.GetPulseWidth());
    // The fixed block keeps this value in steps of 100 (-50000 becomes 800), while the analysis
    // block keeps 50000. A value such as -50050 can return exactly only by way of the analysis
    // block.
    EXPECT_EQ(a.GetBackscatterCoefficient(), b.GetBackscatterCoefficient());
    EXPECT_EQ(a.GetGroupIndex(), b.GetGroupIndex());
    EXPECT_EQ(a.GetFiberType(), b.GetFiberType());
    EXPECT_EQ(a.GetDataPointCount(), b.GetDataPointCount());
    EXPECT_EQ(a.GetSamplingInterval(), b.GetSamplingInterval());
    EXPECT_EQ(a.GetAcquisitionOffset(), b.GetAcquisitionOffset());
    EXPECT_EQ(a.GetAverageCount(), b.GetAverageCount());
    EXPECT_EQ(a.GetAveragingTime(), b.GetAveragingTime());
    EXPECT_EQ(a.GetLevelLimit(), b.GetLevelLimit());
    EXPECT_EQ(a.GetAnalysisLevel(), b.GetAnalysisLevel());
    EXPECT_EQ(a.GetAcquisitionMode(), b.GetAcquisitionMode());
    EXPECT_EQ(a.GetExtraValueA(), b.GetExtraValueA());
    EXPECT_EQ(a.GetExtraValueB(), b.GetExtraValueB());
    EXPECT_EQ(a.GetExtraValueC(), b.GetExtraValueC());
    EXPECT_EQ(a.GetExtraShortA(), b.GetExtraShortA());
    EXPECT_EQ(a.GetExtraShortB(), b.GetExtraShortB());
    EXPECT_EQ(a.GetExtraIndex(), b.GetExtraIndex());
    EXPECT_EQ(a.GetExtraListCount(), b.GetExtraListCount());
    // Differing points are counted and checked once, so a trace shifted by one point gives a
    // single failure with the count instead of thousands of lines.
    int32_t differing = 0;
    for (int32_t i = 0; i < a.GetDataPointCount(); ++i) {
        differing += a.GetDataPoint(i) != b.GetDataPoint(i) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

// The last event of a table with a marker point unset is stored with a
// marker location of 0, which makes the loading side place it anew at its
// event point (and fit its marker points itself).
bool IsPlacedAnew(CEventList& list, int32_t n)
{
    // The marker is read before n is compared with the count, so n must be a valid event index.
    const IMarker& marker = *list.GetEvent(n)->GetMarker();
    if (n != list.GetEventCount() - 1) {
        return false;
    }
    // A negative point means unset. Kind 3 is left out because it is the event point itself, which
    // ExpectSameEvents still compares for a marker placed anew.
    for (int32_t kind : {0, 2, 4, 5}) {
        if (marker.GetMarkerPoint(kind) < 0) {
            return true;
        }
    }
    return false;
}

// The order of the arguments matters: a is the table that was stored and b the one loaded from it,
// because IsPlacedAnew is asked about a only.
void ExpectSameEvents(CEventList& a, CEventList& b)
{
    // A table is analysed again when it holds events: an analysed table
    // without events is stored without key events.
    if (a.GetEventCount() > 0) {
        EXPECT_EQ(a.IsAnalysed(), b.IsAnalysed());
    }
    EXPECT_EQ(a.HasStartPoint(), b.HasStartPoint());
    EXPECT_EQ(a.GetStartPoint(), b.GetStartPoint());
    EXPECT_EQ(a.HasReferenceEvent(), b.HasReferenceEvent());
    EXPECT_EQ(a.GetApproximationMethod(), b.GetApproximationMethod());
    EXPECT_EQ(a.GetOptionFlag(), b.GetOptionFlag());
    EXPECT_EQ(a.GetSpliceLossThreshold(), b.GetSpliceLossThreshold());
    EXPECT_EQ(a.GetReturnLossThreshold(), b.GetReturnLossThreshold());
    EXPECT_EQ(a.GetSplitterLossThreshold(), b.GetSplitterLossThreshold());
    EXPECT_EQ(a.GetSectionLossThreshold(), b.GetSectionLossThreshold());
    EXPECT_EQ(a.GetTotalLossThreshold(), b.GetTotalLossThreshold());
    EXPECT_EQ(a.GetReflectiveLossThreshold(), b.GetReflectiveLossThreshold());
    // A reference on one side only has already been reported above. The condition keeps the item
    // from being read where there is none.
    if (a.HasReferenceEvent() && b.HasReferenceEvent()) {
        ExpectSameMarker(*a.GetReferenceItem()->GetMarker(), *b.GetReferenceItem()->GetMarker(), "reference");
        EXPECT_STREQ(a.GetReferenceItem()->GetComment(), b.GetReferenceItem()->GetComment());
    }
    // Fatal, because the loop below uses a's count to index both tables.
    ASSERT_EQ(a.GetEventCount(), b.GetEventCount());
    for (int32_t i = 0; i < a.GetEventCount(); ++i) {
        const std::string what = "event " + std::to_string(i);
        EXPECT_STREQ(a.GetEvent(i)->GetComment(), b.GetEvent(i)->GetComment()) << what;
        EXPECT_EQ(a.GetEventGroupIndex(i), b.GetEventGroupIndex(i)) << what;
        // For such an event the comment, the group index and the event point must still agree. The
        // other marker points and the event class are left out, since the loading side fits those
        // points itself.
        if (IsPlacedAnew(a, i)) {
            EXPECT_EQ(a.GetEvent(i)->GetMarker()->GetMarkerPoint(3), b.GetEvent(i)->GetMarker()->GetMarkerPoint(3))
                << what;
            continue;
        }
        ExpectSameMarker(*a.GetEvent(i)->GetMarker(), *b.GetEvent(i)->GetMarker(), what);
        // Each event is classified with the method of its own table, so a wrongly loaded method
        // can show up here as well as in the direct comparison above.
        EXPECT_EQ(a.GetEvent(i)->ClassifyEvent(a.GetApproximationMethod(), 0),
                  b.GetEvent(i)->ClassifyEvent(b.GetApproximationMethod(), 0))
            << what;
    }
}

// Texts are compared by content with EXPECT_STREQ, because EXPECT_EQ on two char pointers would
// compare addresses, which differ between two slots.
void ExpectSameInformation(const TranslateSlot& a, const TranslateSlot& b)
{
    EXPECT_STREQ(a.misc.GetOperator(), b.misc.GetOperator());
    EXPECT_STREQ(a.misc.GetMakerText(), b.misc.GetMakerText());
    EXPECT_STREQ(a.misc.GetCableId(), b.misc.GetCableId());
    EXPECT_STREQ(a.misc.GetFiberId(), b.misc.GetFiberId());
    // The general block stores 652 for the codes 0, 7 and -1 alike, so that number alone cannot
    // tell these codes apart.
    EXPECT_EQ(a.misc.GetFiberTypeCode(), b.misc.GetFiberTypeCode());
    EXPECT_STREQ(a.misc.GetOriginatingLocation(), b.misc.GetOriginatingLocation());
    EXPECT_STREQ(a.misc.GetTerminatingLocation(), b.misc.GetTerminatingLocation());
    EXPECT_STREQ(a.misc.GetCableCode(), b.misc.GetCableCode());
    EXPECT_EQ(a.misc.GetCurrentDataCode(), b.misc.GetCurrentDataCode());
    EXPECT_STREQ(a.misc.GetComment(), b.misc.GetComment());
    EXPECT_EQ(a.misc.GetMakerCode(), b.misc.GetMakerCode());
    EXPECT_EQ(a.misc.GetMakerNumber(), b.misc.GetMakerNumber());
    EXPECT_EQ(a.misc.GetItemCount(), b.misc.GetItemCount());
    EXPECT_EQ(a.misc.GetItemIndex(), b.misc.GetItemIndex());
    EXPECT_STREQ(a.misc.GetMakerText2(), b.misc.GetMakerText2());

    EXPECT_STREQ(a.system.GetFileName(), b.system.GetFileName());
    EXPECT_STREQ(a.system.GetLanguageCode(), b.system.GetLanguageCode());
    EXPECT_STREQ(a.system.GetSupplierName(), b.system.GetSupplierName());
    EXPECT_STREQ(a.system.GetMainframeId(), b.system.GetMainframeId());
    EXPECT_STREQ(a.system.GetMainframeSerialNumber(), b.system.GetMainframeSerialNumber());
    EXPECT_STREQ(a.system.GetOpticalModuleId(), b.system.GetOpticalModuleId());
    EXPECT_STREQ(a.system.GetOpticalModuleSerialNumber(), b.system.GetOpticalModuleSerialNumber());
    EXPECT_STREQ(a.system.GetSoftwareRevision(), b.system.GetSoftwareRevision());
    EXPECT_EQ(a.system.GetSystemCode(), b.system.GetSystemCode());
    EXPECT_STREQ(a.system.GetSystemTextA(), b.system.GetSystemTextA());
    EXPECT_STREQ(a.system.GetSystemTextB(), b.system.GetSystemTextB());
    EXPECT_STREQ(a.system.GetSystemTextC(), b.system.GetSystemTextC());
    EXPECT_STREQ(a.system.GetSystemTextD(), b.system.GetSystemTextD());
    EXPECT_STREQ(a.system.GetSystemTextE(), b.system.GetSystemTextE());
    EXPECT_STREQ(a.system.GetSystemTextF(), b.system.GetSystemTextF());
    EXPECT_STREQ(a.system.GetSystemTextG(), b.system.GetSystemTextG());
    EXPECT_EQ(a.system.GetSystemFlag(), b.system.GetSystemFlag());

    EXPECT_EQ(a.parameters.GetFlagA(), b.parameters.GetFlagA());
    EXPECT_EQ(a.parameters.GetFlagB(), b.parameters.GetFlagB());
    // For measurement mode 2 the store sets the file's third flag even when flag C is 0. A slot
    // filled by hand with that pair leaves no trace of the 0 in that flag.
    EXPECT_EQ(a.parameters.GetFlagC(), b.parameters.GetFlagC());
    EXPECT_EQ(a.parameters.GetMeasurementMode(), b.parameters.GetMeasurementMode());
    EXPECT_EQ(a.parameters.GetSettingCode(), b.parameters.GetSettingCode());
    EXPECT_EQ(a.parameters.GetSearchValue(), b.parameters.GetSearchValue());
    EXPECT_EQ(a.parameters.GetAveragingUnit(), b.parameters.GetAveragingUnit());
    // The store writes a text only for the averaging unit in use: unit 1 fills the count text and
    // leaves the time text empty, unit 2 does the reverse.
    EXPECT_EQ(a.parameters.GetAverageCountCode(), b.parameters.GetAverageCountCode());
    EXPECT_EQ(a.parameters.GetAveragingTimeCode(), b.parameters.GetAveragingTimeCode());
}

// A fatal failure inside ExpectSameEvents ends only that function, so the marker, information and
// viewer values are still compared after it.
void ExpectSameSlot(TranslateSlot& a, TranslateSlot& b)
{
    ExpectSameTrace(*a.trace, *b.trace);
    ExpectSameEvents(a.events, b.events);
    ExpectSameMarker(a.marker, b.marker, "free marker");
    EXPECT_EQ(a.marker.GetApproximationMethod(), b.marker.GetApproximationMethod());
    ExpectSameInformation(a, b);
    // The store writes the interval only when both ends are set, so a start on its own would have
    // nothing in the file to come back from.
    EXPECT_EQ(a.interval.GetStart(), b.interval.GetStart());
    EXPECT_EQ(a.interval.GetEnd(), b.interval.GetEnd());
    EXPECT_EQ(a.adapter.GetSpliceLossThreshold(), b.adapter.GetSpliceLossThreshold());
    // A threshold above 65535, such as 70000, is cut to 65535 in the fixed block and kept whole in
    // the analysis block.
    EXPECT_EQ(a.adapter.GetReturnLossThreshold(), b.adapter.GetReturnLossThreshold());
    EXPECT_EQ(a.adapter.GetEndOfFiberThreshold(), b.adapter.GetEndOfFiberThreshold());
    EXPECT_EQ(a.viewer.GetCursorPoint(), b.viewer.GetCursorPoint());
    EXPECT_EQ(a.viewer.GetZoomSpan(), b.viewer.GetZoomSpan());
    EXPECT_EQ(a.viewer.GetStartPoint(), b.viewer.GetStartPoint());
    EXPECT_EQ(a.viewer.GetLevelRange(), b.viewer.GetLevelRange());
    EXPECT_EQ(a.viewer.GetLevelScale(), b.viewer.GetLevelScale());
    EXPECT_EQ(a.viewer.GetLevelPosition(), b.viewer.GetLevelPosition());
}

// Holds two file images and the slots of one settings container. A test fills slot 0, sends it
// through stored_, a file in memory and readBack_, then loads slot 1 and compares. Using a
// separate image for reading means a value the writer dropped cannot be seen through stored_.
class TranslateRoundTripTest : public ::testing::Test {
protected:
    // The two images have default initialisers, so they exist by the time this body clears them.
    TranslateRoundTripTest() : buffer_(sortest::kWorkBufferLength)
    {
        stored_->Initialize();
        readBack_->Initialize();
    }

    // The file is local to this call and io_ still points to it afterwards, so io_ must be
    // attached again before its next use. The error code is dropped; callers see only success or
    // failure.
    bool ReadBytes(std::vector<uint8_t> bytes, CSorVer2& sor)
    {
        sortest::CMemoryFile file(std::move(bytes));
        int32_t error = -1;
        io_.Attach(buffer_.data(), sortest::kWorkBufferLength, &file);
        return io_.Read(sor, "C:\\TRACE.SOR", error);
    }

    // Stores slot n as the file task saves a trace, writes it with the SOR
    // writer and reads the file back.
    void StoreWriteAndRead(int32_t n)
    {
        // Clears what the previous pass left. Some store steps leave a field as it is, so an old
        // value could otherwise pass for a new one.
        stored_->Initialize();
        // Settings go in before the trace, because both write the supplier texts and those of the
        // trace have to win. The final 0 asks for the instrument identity too.
        ASSERT_TRUE(translate_.StoreSettingsToFile(&settings_.Gram(), stored_.get(), &Slot(n).viewer, 0));
        // The final 1 is needed for the round trip: with 0 the file would hold neither key events
        // nor data points.
        ASSERT_TRUE(translate_.StoreTraceToFile(&Slot(n).viewer, stored_.get(), 0, 1));
        sortest::CMemoryFile file;
        // Starts at -1 so that the message of a failed write shows whether the writer set a code
        // at all.
        int32_t error = -1;
        io_.Attach(buffer_.data(), sortest::kWorkBufferLength, &file);
        ASSERT_TRUE(io_.Write(*stored_, "C:\\STORED.SOR", error)) << error;
        ASSERT_TRUE(ReadBytes(file.Bytes(), *readBack_));
    }

    // Only the viewer is handed over; the trace, events and information of slot n are reached
    // through it. Both loads of a comparison should get the same name, since ExpectSameInformation
    // compares the file names.
    bool Load(CSorVer2& sor, int32_t n, const char* name)
    {
        return translate_.LoadTraceFromFile(&sor, &Slot(n).viewer, name, 1, 1, &settings_.Gram());
    }

    TranslateSlot& Slot(int32_t n) { return settings_.Slot(n); }

    CTranslate translate_;
    TranslateSettings settings_;
    CFileIoSor io_;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<CSorVer2> stored_ = std::make_unique<CSorVer2>();
    std::unique_ptr<CSorVer2> readBack_ = std::make_unique<CSorVer2>();
};

// The comparison is between slot 0, loaded from the sample, and slot 1, loaded from the saved
// copy. The bytes of the two files are not compared and may differ.
TEST_F(TranslateRoundTripTest, SampleFilesComeBackThroughASavedFile)
{
    const std::vector<std::string> names = sortest::SampleNames();
    if (names.empty()) {
        GTEST_SKIP() << "no sample SOR files";
    }
    auto original = std::make_unique<CSorVer2>();
    int32_t events = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // One image serves all samples, so it is cleared before each read.
        original->Initialize();
        ASSERT_TRUE(ReadBytes(sortest::LoadBytes(sortest::SampleFolder() / name), *original));
        ASSERT_TRUE(Load(*original, 0, name.c_str()));
        StoreWriteAndRead(0);
        ASSERT_TRUE(Load(*readBack_, 1, name.c_str()));
        events += Slot(0).events.GetEventCount();
        ExpectSameSlot(Slot(0), Slot(1));
    }
    // Without this, samples that hold no events would pass with the event loop of ExpectSameEvents
    // never entered.
    EXPECT_GT(events, 0);
}

// ---- Key-event times with an acquisition offset ----

TEST_F(TranslateRoundTripTest, EventPointsComeBackWithAnAcquisitionOffset)
{
    struct Case {
        // In steps of 10 ps: 200 is 20 file units, 2499 is 249.9 and 25 is 2.5. With the last two,
        // points can fall between file units and must still come back as the same point number.
        int32_t interval;
        // A whole number of points in each case, such as 40000 / 200 = 200 or 74970 / 2499 = 30,
        // and a multiple of 10, so the offset itself fits the file unit without rounding.
        int32_t offset;
        bool reference;
    };
    // Intervals that are and are not a multiple of the file's 100-ps unit;
    // offsets of many points.
    const Case cases[] = {
        {200, 0, true},      {200, 40000, true},   {200, 40000, false},
        {2499, 24990, true}, {2499, 74970, false}, {25, 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.interval << " offset " << c.offset << " reference "
                                          << c.reference);
        settings_.Slot(0).viewer.Initialise();
        translatetest::FillTrace(Slot(0), c.interval, c.offset);
        translatetest::FillTable(Slot(0), c.reference);
        // A fatal failure in a helper ends only the helper, so the test has to stop itself before
        // it stores a half-filled slot.
        if (HasFatalFailure()) {
            return;
        }
        StoreWriteAndRead(0);
        ASSERT_TRUE(Load(*readBack_, 1, "TRACE.SOR"));
        // The reference event takes a key-event place in the file but does not count as a table
        // event, so the count is 3 with and without it.
        ASSERT_EQ(Slot(1).events.GetEventCount(), 3);
        EXPECT_EQ(Slot(1).events.HasReferenceEvent(), c.reference);
        ExpectSameEvents(Slot(0).events, Slot(1).events);
        // A fixed text is checked as well, because two tables that had both lost the comment would
        // still compare equal.
        EXPECT_STREQ(Slot(1).events.GetEvent(0)->GetComment(), "splice");
    }
}

// Every label format the user can choose, the wavelength-first ones
// included, is stored as its own text and loaded back.
TEST_F(TranslateRoundTripTest, LabelFormatsComeBackThroughASavedFile)
{
    // Code 9 could not be used here: it is stored as "Comment+No", the text of code 2, and so
    // could not be told apart on loading.
    const std::pair<int32_t, const char*> formats[] = {{2, "Comment+No"}, {6, "WL+Comment+No"}, {7, "WL+No"},
                                                       {8, "No+WL"}};
    settings_.Label().SetFunction15(2); // label settings go into the file
    for (const auto& [format, text] : formats) {
        SCOPED_TRACE(::testing::Message() << "format " << format);
        Slot(0).viewer.Initialise();
        translatetest::FillTrace(Slot(0), 200, 0);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(Slot(0).misc.SetMakerCode(format));
        StoreWriteAndRead(0);
        // The text in the file is checked on its own, since a wrong text used alike by store and
        // load would still bring the code back.
        EXPECT_STREQ(readBack_->GetSpecialBlock()->GetMiscParametersBlock()->GetLabelFormat(), text);
        ASSERT_TRUE(Load(*readBack_, 1, "TRACE.SOR"));
        EXPECT_EQ(Slot(1).misc.GetMakerCode(), format);
    }
}

// Without analysis only the reference point is stored, as the user offset.
TEST_F(TranslateRoundTripTest, ReferencePointComesBackWithoutAnalysis)
{
    for (int32_t interval : {200, 2499, 156}) {
        SCOPED_TRACE(::testing::Message() << "interval " << interval);
        Slot(0).viewer.Initialise();
        translatetest::FillTrace(Slot(0), interval, interval * 10);
        translatetest::FillTable(Slot(0), true);
        // Comes after FillTable, which leaves its events in place; with the flag cleared they are
        // not written as key events.
        Slot(0).events.SetAnalysed(false);
        if (HasFatalFailure()) {
            return;
        }
        StoreWriteAndRead(0);
        EXPECT_STREQ(readBack_->GetSpecialBlock()->GetAnalysisParametersBlock()->GetDistanceReference(), "RefPoint");
        ASSERT_TRUE(Load(*readBack_, 1, "TRACE.SOR"));
        ASSERT_TRUE(Slot(1).events.HasReferenceEvent());
        // FillTable puts the reference at point 101. At an interval of 156 a point is 15.6 file
        // units, so the number returns only if loading undoes the rounding of the stored time.
        EXPECT_EQ(Slot(1).events.GetReferenceItem()->GetMarker()->GetMarkerPoint(3), 101);
    }
}

} // namespace
