// The File Valid gram's file-name rules: the items and their presets, the
// ID and sub numbers, the comments, and the names File 35 gives by menu
// function (automatic, timed, project and standard names).

#include "support/grams/sync/ValidGramWorld.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/EnglishScreenTexts.h"

#include "grams/valid/FileValidGram.h"
#include "params/areas/LabelBaseGram.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/os/Os.h"
#include "platform/status/ScheduleTimerHolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lumidoc::test {
namespace {

// A Label gram with texts longer than the Label area keeps, so that the
// shares of the automatic name can be seen.
class LongTextLabelGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;
    void GetCompany(char* buffer, size_t size) override { values::CopyStringBounded(buffer, company.c_str(), size); }
    void GetOperator(char* buffer, size_t size) override
    {
        values::CopyStringBounded(buffer, operatorName.c_str(), size);
    }
    static inline std::string company;
    static inline std::string operatorName;
};

constexpr GramSlotFill kNameWorldAreas[] = {
    {kAreaFile, GramKind::Valid},       {kAreaAcquisition, GramKind::Valid}, {kAreaAnalysis, GramKind::Valid},
    {kAreaDisplay, GramKind::Valid},    {kAreaMultiFiber, GramKind::Valid},  {kAreaMenu, GramKind::Valid},
    {kAreaLabel, GramKind::Valid},
};

class FileValidNamesTest : public ValidGramWorld {
protected:
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        RegisterFileValidGram();
        RegisterGramKind(kAreaLabel, GramKind::Valid, &MakeGram<LongTextLabelGram>);
        RebuildContainer(kNameWorldAreas);
        messages::SetTextCodePageKind(messages::kTextCodeCp1252);
        LongTextLabelGram::company.clear();
        LongTextLabelGram::operatorName.clear();
        // OTDR, operation 0, SOR; the area's defaults hold the items (1, 18, 2).
        File().SetDefaults();
        Menu().SetMenuFunction(1);
        File().SetFunction23(0);
        File().SetFileType(1);
        ASSERT_TRUE(Trace().SetWavelength(1310));
    }
    void TearDown() override
    {
        messages::SetTextCodePageKind(messages::kTextCodeCp1252);
        ValidGramWorld::TearDown();
    }

    CFileValidGram& File() { return *static_cast<CFileValidGram*>(gram_->GetFileGram()); }
    EnglishScreenTextRange texts_;
    std::string Name()
    {
        char buffer[kFileTextBufferSize] = "untouched";
        TextOn(*gram_, kAreaFile, 35, kOperationGet, buffer);
        return buffer;
    }
    std::array<uint16_t, 10> Items()
    {
        std::array<uint16_t, 10> items{};
        for (uint16_t p = 0; p < 10; ++p) {
            items[p] = static_cast<uint16_t>(GetThrough(kAreaFile, 57, p));
        }
        return items;
    }
    int32_t SetItem(uint16_t position, uint16_t code)
    {
        GramFunctionRequest request = LocalAreaRequest(kAreaFile, 57, kOperationSet, position);
        request.SetValue16(code);
        return gram_->Dispatch(&request);
    }
    int32_t SetComment(uint16_t index, const char* text)
    {
        GramFunctionRequest request = LocalAreaRequest(kAreaFile, 28, kOperationSet, index);
        request.SetValuePointer(text);
        return gram_->Dispatch(&request);
    }
    void SetItems(std::initializer_list<uint16_t> codes)
    {
        uint16_t p = 0;
        for (uint16_t code : codes) {
            File().CFileBaseGram::SetSaveItem(p++, code);
        }
        while (p < 10) {
            File().CFileBaseGram::SetSaveItem(p++, 0);
        }
    }
};

TEST_F(FileValidNamesTest, AutomaticNameFromTheItems)
{
    ASSERT_EQ(SetThrough(kAreaFile, 59, 1), 0);
    ASSERT_EQ(SetComment(0, "ABC"), 0);
    ASSERT_EQ(SetThrough(kAreaFile, 30, 12), 0);
    EXPECT_EQ(Name(), "1310nm_ABC_0012.SOR");

    ASSERT_EQ(SetThrough(kAreaFile, 32, 2), 0);
    ASSERT_EQ(SetThrough(kAreaFile, 31, 1), 0);
    EXPECT_EQ(Name(), "1310nm_ABC_0012b.SOR");

    ASSERT_EQ(SetThrough(kAreaFile, 32, 0), 0);
    File().SetFileType(20);
    EXPECT_EQ(Name(), "1310nm_ABC_0012.SOR");
    File().SetFileType(6);
    EXPECT_EQ(Name(), "1310nm_ABC_0012.BMP");
    File().SetFileType(3); // read as SOR in operation 0
    EXPECT_EQ(Name(), "1310nm_ABC_0012.SOR");

    // An item after an empty one still gets its separator; other separators.
    SetItems({0, 18, 2});
    ASSERT_EQ(SetThrough(kAreaFile, 59, 2), 0);
    EXPECT_EQ(Name(), "~ABC~0012.SOR");
    ASSERT_EQ(SetThrough(kAreaFile, 59, 0), 0);
    EXPECT_EQ(Name(), "ABC0012.SOR");
}

TEST_F(FileValidNamesTest, TextItemsShareTheRoomLeft)
{
    // Items (1, 4, 2) with a separator: 60 - 6 - 4 - 2 = 48 for the company.
    SetItems({1, 4, 2});
    ASSERT_EQ(SetThrough(kAreaFile, 59, 1), 0);
    LongTextLabelGram::company = std::string(70, 'C');
    EXPECT_EQ(Name(), "1310nm_" + std::string(48, 'C') + "_0000.SOR");

    ASSERT_EQ(SetThrough(kAreaFile, 59, 0), 0);
    SetItems({4, 5});
    LongTextLabelGram::company = std::string(40, 'C');
    LongTextLabelGram::operatorName = std::string(40, 'O');
    EXPECT_EQ(Name(), std::string(30, 'C') + std::string(30, 'O') + ".SOR");
    LongTextLabelGram::company = std::string(10, 'C');
    LongTextLabelGram::operatorName = std::string(80, 'O');
    EXPECT_EQ(Name(), std::string(10, 'C') + std::string(50, 'O') + ".SOR");
}

TEST_F(FileValidNamesTest, CutNeverSplitsATwoByteCharacter)
{
    messages::SetTextCodePageKind(messages::kTextCodeShiftJis);
    SetItems({4, 5});
    // 40 bytes of two-byte characters behind one single byte: a share of 30
    // bytes would end inside a character and is taken one byte shorter.
    LongTextLabelGram::company = "A" + std::string(40, '\x82');
    LongTextLabelGram::operatorName = std::string(40, 'O');
    EXPECT_EQ(Name(), "A" + std::string(28, '\x82') + std::string(30, 'O') + ".SOR");

    // A comment longer than its field is cut before the character it would split.
    const std::string comment = "A" + std::string(40, '\x88');
    ASSERT_EQ(SetComment(0, comment.c_str()), 0);
    char stored[kFileCommentSize] = {};
    File().GetCommentText(0, stored, sizeof stored);
    EXPECT_EQ(std::string(stored), "A" + std::string(28, '\x88'));
    // In a single-byte language the field is filled.
    messages::SetTextCodePageKind(messages::kTextCodeCp1252);
    ASSERT_EQ(SetComment(0, comment.c_str()), 0);
    File().GetCommentText(0, stored, sizeof stored);
    EXPECT_EQ(std::string(stored).size(), 30u);
}

TEST_F(FileValidNamesTest, NameItemsStayUnique)
{
    EXPECT_EQ(Items(), (std::array<uint16_t, 10>{1, 18, 2}));
    EXPECT_EQ(SetItem(3, 2), 0);
    EXPECT_EQ(Items(), (std::array<uint16_t, 10>{1, 18, 0, 2}));
    EXPECT_EQ(SetItem(2, 1), 0); // position 0 keeps its code
    EXPECT_EQ(Items(), (std::array<uint16_t, 10>{1, 18, 0, 2}));
    EXPECT_EQ(SetItem(0, 18), 0);
    EXPECT_EQ(Items(), (std::array<uint16_t, 10>{18, 0, 0, 2}));
}

TEST_F(FileValidNamesTest, NamingTypeSelectsAPreset)
{
    EXPECT_EQ(GetThrough(kAreaFile, 27), 6u); // the defaults are preset 6
    EXPECT_EQ(SetThrough(kAreaFile, 27, 3), 0);
    EXPECT_EQ(Items(), (std::array<uint16_t, 10>{2, 18}));
    EXPECT_EQ(GetThrough(kAreaFile, 27), 3u);
    EXPECT_EQ(SetThrough(kAreaFile, 27, 6), 0);
    EXPECT_EQ(Items(), (std::array<uint16_t, 10>{1, 18, 2}));
    EXPECT_EQ(GetThrough(kAreaFile, 27), 6u);
    EXPECT_EQ(SetItem(3, 5), 0);
    EXPECT_EQ(GetThrough(kAreaFile, 27), 9u);
    EXPECT_EQ(SetThrough(kAreaFile, 27, 12), 0); // no preset: nothing changes
    EXPECT_EQ(GetThrough(kAreaFile, 27), 9u);

    // The top menu keeps a word of its own.
    Menu().SetMenuFunction(0);
    EXPECT_EQ(SetThrough(kAreaFile, 27, 4), 0);
    EXPECT_EQ(GetThrough(kAreaFile, 27), 4u);
    EXPECT_EQ(Items()[0], 1);
}

TEST_F(FileValidNamesTest, SubNumberStepsTheIdPastItsRange)
{
    ASSERT_EQ(SetThrough(kAreaFile, 32, 3), 0);
    ASSERT_EQ(SetThrough(kAreaFile, 30, 41), 0);
    ASSERT_EQ(SetThrough(kAreaFile, 31, 3), 0);
    EXPECT_EQ(GetThrough(kAreaFile, 31), 3u);
    EXPECT_EQ(SetThrough(kAreaFile, 31, 4), 0);
    EXPECT_EQ(GetThrough(kAreaFile, 31), 0u);
    EXPECT_EQ(GetThrough(kAreaFile, 30), 42u);
    ASSERT_EQ(SetThrough(kAreaFile, 30, 9999), 0);
    EXPECT_EQ(SetThrough(kAreaFile, 31, 4), 0);
    EXPECT_EQ(GetThrough(kAreaFile, 30), 0u);

    // Without an ID item the ID stays.
    SetItems({1, 18});
    ASSERT_EQ(SetThrough(kAreaFile, 30, 5), 0);
    EXPECT_EQ(SetThrough(kAreaFile, 31, 7), 0);
    EXPECT_EQ(GetThrough(kAreaFile, 30), 5u);

    // The range reads 0 in the top menu; a stored ID of 12000 reads 0.
    Menu().SetMenuFunction(0);
    EXPECT_EQ(GetThrough(kAreaFile, 32), 0u);
    File().CFileBaseGram::SetSaveId(12000);
    EXPECT_EQ(GetThrough(kAreaFile, 30), 0u);
    EXPECT_EQ(SetThrough(kAreaFile, 30, 10000), 0);
    EXPECT_EQ(File().CFileBaseGram::GetSaveId(), 0u);
}

TEST_F(FileValidNamesTest, TimedNamesOfTheScheduleMeasurement)
{
    Menu().SetMenuFunction(14);
    File().SetFileType(1);
    lumidoc::os::BrokenDownTime time{124, 4, 6, 10, 7, 30, 0, 0};
    const int64_t saved = GetScheduleTimerHolder().GetLastStart();
    GetScheduleTimerHolder().SetLastStart(lumidoc::os::FromLocalTime(time));
    EXPECT_EQ(Name(), "1310_07.SOR");
    ASSERT_TRUE(Trace().SetWavelength(850));
    // The wavelength in nm, as the schedule's readers name the trace.
    EXPECT_EQ(Name(), "850_07.SOR");
    GetScheduleTimerHolder().SetLastStart(saved);
}

TEST_F(FileValidNamesTest, NamesByMenuFunction)
{
    // The event map names its measurement sets ".FGM".
    Menu().SetMenuFunction(13);
    File().SetFunction23(14);
    File().SetFileType(21);
    EXPECT_EQ(Name(), "1310nm0000.FGM");

    // Rerouting and the functions above 14 leave the buffer alone.
    Menu().SetMenuFunction(10);
    EXPECT_EQ(Name(), "untouched");
    Menu().SetMenuFunction(15);
    EXPECT_EQ(Name(), "untouched");

    // The top menu takes the standard name of its naming type.
    Menu().SetMenuFunction(3);
    ASSERT_EQ(SetThrough(kAreaFile, 27, 2), 0);
    ASSERT_EQ(SetComment(0, "ROUTE"), 0);
    ASSERT_EQ(SetThrough(kAreaFile, 59, 1), 0);
    ASSERT_EQ(SetThrough(kAreaFile, 30, 7), 0);
    File().SetFunction23(0);
    File().SetFileType(4);
    EXPECT_EQ(Name(), "ROUTE_0007.CSV");
}

TEST_F(FileValidNamesTest, ItemTextsOfCommentsAndCodesWithoutText)
{
    char text[64];
    File().GetNameItemText(8, text, sizeof text);
    EXPECT_STREQ(text, "");
    File().GetNameItemText(30, text, sizeof text);
    EXPECT_STREQ(text, "");
    ASSERT_EQ(SetComment(0, "NINE"), 0);
    ASSERT_EQ(SetComment(9, "LAST"), 0);
    File().GetNameItemText(27, text, sizeof text);
    EXPECT_STREQ(text, "LAST");
    File().GetNameItemText(3, text, sizeof text);
    EXPECT_STREQ(text, "NINE");
}

} // namespace
} // namespace lumidoc::test
