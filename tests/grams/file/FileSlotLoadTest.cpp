/*
 * Loads traces into numbered positions through tasks 6, 7 and 8 and then looks at which positions
 * hold data. A test lists the source folder, puts the dialog cursor on an entry, sets the position
 * and runs the task. The listing has to come first, because the cursor is set by entry number.
 */
#include "support/grams/file/FileGramWorld.h"

#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

namespace filegramtest {
namespace {

class SlotLoadTest : public FileGramWorld {
protected:
    bool HasTrace(int32_t n)
    {
        IWaveform* trace = Container().GetWaveformAt(n);
        // A missing waveform and one without data both count as empty.
        return trace != nullptr && trace->HasData();
    }
    void SelectEntry(const std::string& name) { GetFileDialogCursor().SetCursor(EntryOf(name)); }
};

#define SKIP_WITHOUT_SAMPLES(call)                                                                                     \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(SlotLoadTest, TheSelectedTraceGoesToTheNumberedPosition)
{
    SKIP_WITHOUT_SAMPLES(AddSample("B.SOR", "trace-b.SOR"));
    ListSource();
    SelectEntry("B.SOR");
    File().SetFunction39(2);
    EXPECT_EQ(Run(6), 0);
    EXPECT_TRUE(HasTrace(2));
    EXPECT_FALSE(HasTrace(0));
}

TEST_F(SlotLoadTest, AMissingSelectedFileChangesNoTrace)
{
    SKIP_WITHOUT_SAMPLES(AddSample("GONE.SOR"));
    ListSource();
    SelectEntry("GONE.SOR");
    // Removed after the listing, so the cursor still stands on an entry whose file is gone; each
    // task reports 614.
    std::filesystem::remove(SourceHost("GONE.SOR"));
    File().SetFunction39(1);
    EXPECT_EQ(Run(6), 614);
    File().SetFunction40(0);
    EXPECT_EQ(Run(7), 614);
    File().SetFunction41(0);
    EXPECT_EQ(Run(8), 614);
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_FALSE(HasTrace(n)) << n;
    }
}

} // namespace
} // namespace filegramtest
