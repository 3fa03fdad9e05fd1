/*
 * Builds the world a composer test runs in and takes it down again. SetUp registers the fake
 * grams, creates the container from the listed areas, binds it to the application record and
 * installs the message texts before it creates the composer. TearDown removes the composer first
 * and then resets the process-wide hooks, so that no test inherits another's state. The cell
 * helpers share one lookup that treats a missing cell as a normal answer.
 */
#include "support/report/compose/ComposeTestSupport.h"

#include "params/areas/FileBaseGram.h"
#include "platform/os/Os.h"

#include <utility>

namespace lumidoc::report::test {
namespace {

// The ids need no order, but each has to lie in the range given by kComposeFirstTextId and
// kComposeTextCount, because the table builder indexes by the difference without a check.
constexpr std::pair<int32_t, const char*> kComposeEnglish[] = {
    {2701, "Auto"},
    {2943, "Section\nIOR"},
    {2946, "Event\nNo"},
    {2947, "Distance"},
    {2948, "Splice\nLoss(dB)"},
    {2949, "Return\nLoss(dB)"},
    {2951, "Cumulate\nLoss(dB)"},
    {2953, "Event\nType"},
    {3035, "File Name"},
    {3876, "Section"},
    {2713, "Total RL"},
    {2714, "Company Name"},
    {2715, "Name"},
    {2716, "Cable ID"},
    {2717, "Fiber ID"},
    {2718, "Fiber Type"},
    {2719, "Cable Code"},
    {2720, "Current Data Flag"},
    {2724, "Wavelength"},
    {2725, "Distance Range"},
    {2726, "Pulse Width"},
    {2730, "IOR"},
    {2734, "Splice Loss"},
    {2735, "Return Loss"},
    {2736, "End of Fiber"},
    {2737, "Fault Event"},
    {2835, "Measure Conditions"},
    {2838, "Number of Event"},
    {2840, "Total Loss"},
    {2841, "Label"},
    {2842, "Originating Loc(A)"},
    {2843, "Terminating Loc(B)"},
    {2849, "Attenuation"},
    {2852, "Average Times"},
    {2853, "Average Duration"},
    {2854, "Backscatter Level"},
    {2855, "Sample Interval"},
    {2863, "Event Search Condition"},
    {2877, "FW Ver."},
    {3234, "Measured Date"},
    {3251, "Model Name"},
    {3391, "Judgement"},
    {3605, "dB/km"},
    {3667, "Macro Bending"},
    {3712, "Splitter Loss"},
    {3931, "Job Information"},
    {3932, "Supplier Name"},
    {3933, "Unit Name"},
    {3934, "Reporting Date"},
    {3935, "Link Summary"},
    {3936, "Pass Fail Conditions"},
    {3952, "Connector Loss"},
    {3953, "Link Distance"},
    {3802, "Fiber Surface Image"},
    {3104, "Standard"},
    {4034, "Core"},
    {4035, "Cladding"},
    {4036, "Contact"},
    {4075, "Result"},
};

constexpr GramSlotFill kComposeAreas[] = {
    {kAreaFile, GramKind::File},        {kAreaMisc, GramKind::File},  {kAreaAcquisition, GramKind::File},
    {kAreaAnalysis, GramKind::File},    {kAreaDisplay, GramKind::File}, {kAreaMenu, GramKind::File},
    {kAreaLabel, GramKind::File},
};

const CPdf10gText* BodyCellOf(const CPdf10gListPanel& panel, int32_t row, int32_t column)
{
    // The cast gives null both for a key with no child and for a child that is not a text, so the
    // callers need a single test.
    return dynamic_cast<const CPdf10gText*>(panel.GetChildByKey(CPdf10gListPanel::BodyKey(row, column)));
}

} // namespace

const char* const* ComposeEnglishTexts()
{
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid for the message registry across tests.
    static const std::array<const char*, kComposeTextCount> texts = [] {
        std::array<const char*, kComposeTextCount> table{};
        for (const auto& [id, text] : kComposeEnglish) {
            // The id 3876 lands at 3876 - 2700 = 1176. Slots of ids not listed stay null.
            table[static_cast<size_t>(id - kComposeFirstTextId)] = text;
        }
        return table;
    }();
    return texts.data();
}

std::string CellText(const CPdf10gListPanel& panel, int32_t row, int32_t column)
{
    const CPdf10gText* cell = BodyCellOf(panel, row, column);
    return cell != nullptr ? std::string(cell->GetText()) : std::string();
}

int32_t CellColor(const CPdf10gListPanel& panel, int32_t row, int32_t column)
{
    const CPdf10gText* cell = BodyCellOf(panel, row, column);
    return cell != nullptr ? cell->GetTextColor() : -1;
}

bool IsCellShown(const CPdf10gListPanel& panel, int32_t row, int32_t column)
{
    const CPdf10gText* cell = BodyCellOf(panel, row, column);
    return cell != nullptr && cell->IsVisible();
}

void ComposeTest::SetUp()
{
    // Starts from an empty registry so that registrations left by other tests do not mix in.
    lumidoc::test::ClearGramKinds();
    RegisterFileBaseGram();
    // The fakes have to be registered before the container is built: the fixture's accessors cast
    // its grams to these types without a check. The file area gets no fake and relies on
    // RegisterFileBaseGram.
    RegisterGramKind(kAreaDisplay, GramKind::File, &MakeGram<ComposeDisplayGram>);
    RegisterGramKind(kAreaMenu, GramKind::File, &MakeGram<ComposeMenuGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::File, &MakeGram<ComposeAnalysisGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::File, &MakeGram<ComposeAcquisitionGram>);
    RegisterGramKind(kAreaLabel, GramKind::File, &MakeGram<ComposeLabelGram>);
    RegisterGramKind(kAreaMisc, GramKind::File, &MakeGram<ComposeMiscGram>);
    gram_ = std::make_unique<lumidoc::test::TestContainer>(kComposeAreas);
    // The viewer is placed in the record before the container is bound to it, so the trace is
    // already there at binding.
    record_.ShowEverywhere(&viewer_);
    gram_->BindApplicationObjects(record_.Get());
    SetAnalysisSideGram(gram_.get());
    messages::SetTextCodePageKind(0);
    messages::GetMessageTextRegistry().SetRange(0, kComposeFirstTextId, kComposeTextCount, ComposeEnglishTexts());
    // A fixed zone keeps date texts the same on any machine.
    os::SetTimeZone("UTC");
    CPdfEventTypeIcon::ResetImageCache();
    // Comes last, when the gram, the texts and the time zone it may read are in place.
    composer_ = std::make_unique<ComposerProbe>();
}

void ComposeTest::TearDown()
{
    // Goes first, while the objects and hooks it worked with still exist.
    composer_.reset();
    SetReportAnalysisQueries(nullptr);
    // SetUp does not touch the trace selector, the wall clock or the analysis queries. They are
    // reset here because a test may have changed them, and a leftover selector would alter the
    // event keys of the next test.
    TraceOverride = kNoTraceOverride;
    os::SetWallClockSource(nullptr);
    os::SetTimeZone(nullptr);
    messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
    messages::SetTextCodePageKind(0);
    SetPdfFontCode(0);
    // Cleared before gram_.reset(), so the global pointer does not outlive the container.
    SetAnalysisSideGram(nullptr);
    gram_.reset();
    lumidoc::test::ClearGramKinds();
}

Pdf10gRect ComposeTest::Cursor(CPdf10gPage& page)
{
    Pdf10gRect cursor;
    page.GetLayoutCursor(cursor, 1);
    return cursor;
}

std::string ComposeTest::DrawAndSave(CPdf10gPage& page, const char* name)
{
    PdfDocument& document = *composer_->GetDocument();
    document.DrawPage(&page);
    const std::string path = folder_.Path(name);
    // EXPECT_EQ is used because the fatal ASSERT form needs a function that returns void. A failed
    // save marks the test as failed but still returns the path. The file disappears with the
    // fixture's folder.
    EXPECT_EQ(document.SaveToFile(path.c_str()), 0);
    return path;
}

} // namespace lumidoc::report::test
