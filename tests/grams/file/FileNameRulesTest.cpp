/*
 * Tests the rules for file names and the small helpers around them: joining a name to the current
 * folder, finding numbers in names, turning accessor errors into message numbers and replacing
 * extensions. Most tests are tables of input and expected result run through one loop, with the
 * input printed on failure. The name check depends on the menu function and the system code page
 * as well as the name, so both are set before each call. The last test creates a real folder and
 * reads the current path back.
 */
#include "support/grams/file/FileGramWorld.h"

#include "platform/kernel/Kernel.h"

#include <limits>

namespace filegramtest {
namespace {

class FileNameRulesTest : public FileGramWorld {
protected:
    void TearDown() override
    {
        // The code page is set by a free function and not held in the fixture, so 1252 is put back
        // for the tests that follow.
        SetSystemCodePage(1252);
        FileGramWorld::TearDown();
    }
};

// One row of the name table. The verdict belongs to the three inputs together: 61 letters are
// refused with menu function 0 and accepted with 7.
struct NameCase {
    const char* name;
    uint16_t menuFunction;
    int32_t codePage;
    bool accepted;
};

TEST_F(FileNameRulesTest, NamesAreCheckedByTheInstrumentsRules)
{
    // These strings must outlive the table, which keeps only their c_str() pointers. Sixty letters
    // plus ".SOR" pass although sixty-one letters alone do not, so the extension does not count
    // towards the limit.
    const std::string sixty(60, 'A');
    const std::string sixtyOne(61, 'A');
    const std::string sixtySor = sixty + ".SOR";
    // Device names are refused in either case, but only as the whole name: CON fails, CON.SOR and
    // COM10 pass. In code page 932 the pair 0x83 0x5C is one character, so its second byte must
    // not be taken for a backslash. Menu function 7 lets an empty or long name through, yet still
    // refuses "." and "..".
    const NameCase cases[] = {
        {"CON", 0, 1252, false},
        {"lpt1", 0, 1252, false},
        {"CON.SOR", 0, 1252, true},
        {"COM10", 0, 1252, true},
        {sixtyOne.c_str(), 0, 1252, false},
        {sixtyOne.c_str(), 7, 1252, true},
        {"", 7, 1252, true},
        {"", 0, 1252, false},
        {sixtySor.c_str(), 0, 1252, true},
        {"A:B", 0, 1252, false},
        {"A\tB", 0, 1252, false},
        {"A\xB1", 0, 932, false},           // half-width katakana
        {"A\x83\x5C.SOR", 0, 932, true},     // trail byte 0x5C
        {"A\xE9.SOR", 0, 1252, true},
        // A joined name must stay in its folder.
        {"../x", 0, 1252, false},
        {"..\\x", 0, 1252, false},
        {"A.S/R", 0, 1252, false},
        {"A.S\x01R", 0, 1252, false},
        {".", 7, 1252, false},
        {"..", 7, 1252, false},
    };
    for (const NameCase& c : cases) {
        SetSystemCodePage(c.codePage);
        gram_->GetMenuGram()->SetMenuFunction(c.menuFunction);
        EXPECT_EQ(File().IsAcceptableName(c.name), c.accepted) << '"' << c.name << "\" menu " << c.menuFunction;
    }
}

TEST_F(FileNameRulesTest, JoinKeepsNamesInTheCurrentFolder)
{
    char buffer[CFileFileGram::kPathBufferSize];
    EXPECT_EQ(File().JoinCurrentFolder("A.SOR", buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer), folder_->Path("src") + "/A.SOR");
    EXPECT_EQ(File().JoinCurrentFolder("../A.SOR", buffer, sizeof buffer), 608);
    // A path that already has a drive is copied unchanged and the current folder is not put before
    // it.
    EXPECT_EQ(File().JoinCurrentFolder("C:\\X\\A.SOR", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "C:\\X\\A.SOR");
    // The path has 10 characters and needs 11 bytes with its terminator, so a size of 10 is one
    // too small.
    EXPECT_EQ(File().JoinCurrentFolder("C:\\X\\A.SOR", buffer, 10), 608);
    // The folder plus the six characters of "/A.SOR" leaves no byte for the terminator. A short
    // buffer gives the same 608 as a bad name.
    EXPECT_EQ(File().JoinCurrentFolder("A.SOR", buffer, folder_->Path("src").size() + 6), 608);
}

TEST_F(FileNameRulesTest, TraceAndIdNumbers)
{
    // The number is four digits with an optional letter after them, at the end of the name or, as
    // in 1234bXY, at its start. Of a longer run the last four digits count, so X991234 gives 1234;
    // fewer than four give no number.
    const std::pair<const char*, const char*> numbers[] = {
        {"ABC1234", "1234"}, {"ABC1234a", "1234a"}, {"1234bXY", "1234b"}, {"ABC12a", nullptr},
        {"AB123", nullptr},  {"123", nullptr},      {"X991234", "1234"},
    };
    for (const auto& [name, expected] : numbers) {
        char number[8];
        EXPECT_EQ(CFileFileGram::ExtractTraceNumber(name, number, sizeof number), expected != nullptr) << name;
        // The buffer starts without a value, so it is read only in rows that expect a number.
        if (expected != nullptr) {
            EXPECT_STREQ(number, expected) << name;
        }
    }
    constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    // With 1 the digits are taken from the end of the name before its extension, with 0 from its
    // start. Leading zeros do not make the number octal: 0012 is 12.
    EXPECT_EQ(CFileFileGram::TrailingNumber("Route0012.SOR", 1), 12U);
    EXPECT_EQ(CFileFileGram::TrailingNumber("Route.SOR", 1), kNone);
    EXPECT_EQ(CFileFileGram::TrailingNumber("0042Route.SOR", 0), 42U);
    EXPECT_EQ(CFileFileGram::TrailingNumber("Route0042", 0), kNone);
    EXPECT_EQ(CFileFileGram::TrailingNumber("Route0042", 1), 42U);
}

TEST_F(FileNameRulesTest, AccessorErrorsBecomeMessages)
{
    // Each row holds the code, the kind and the message. The kind can decide the message: code 15
    // gives 636 for kind 1 but 641 for kinds 0 and 2.
    const std::tuple<int32_t, int32_t, int32_t> table[] = {
        {0, 0, 602},  {-3, 0, 602}, {18, 0, 602}, {5, 0, 612},  {12, 2, 612}, {14, 0, 612}, {6, 0, 623},
        {8, 0, 605},  {11, 0, 620}, {15, 1, 636}, {15, 0, 641}, {15, 2, 641}, {17, 0, 629}, {3, 1, 602},
    };
    for (const auto& [code, kind, message] : table) {
        EXPECT_EQ(CFileFileGram::MapAccessorError(code, kind), message) << code << " kind " << kind;
    }
}

TEST_F(FileNameRulesTest, ExtensionIsReplacedOnlyInTheLastComponent)
{
    char buffer[64];
    ASSERT_TRUE(CFileFileGram::ReplaceFileExtension("A.SOR", "PDF", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "A.PDF");
    // The only dot is in a folder name, so nothing is replaced, and the call still succeeds with
    // the path copied as it was.
    ASSERT_TRUE(CFileFileGram::ReplaceFileExtension("C:\\a.b\\TRACE", "PDF", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "C:\\a.b\\TRACE");
    ASSERT_TRUE(CFileFileGram::ReplaceFileExtension("x/y.z/NAME", "PDF", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "x/y.z/NAME");
    // "A.PDFX" has six characters and needs seven bytes, so the call fails.
    EXPECT_FALSE(CFileFileGram::ReplaceFileExtension("A.SOR", "PDFX", buffer, 6));
}

TEST_F(FileNameRulesTest, MediumAndNamedFolders)
{
    EXPECT_TRUE(File().CheckMedium());
    ASSERT_EQ(File().MakeNamedFolder(2), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder_->Host("src/MACRO")));
    char path[CFileFileGram::kPathBufferSize];
    // Making the folder also enters it, which shows in the accessor's current path.
    GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
    EXPECT_NE(std::string(path).find("MACRO"), std::string::npos);
    char date[32];
    CFileFileGram::FormatShortDateTime(date, sizeof date);
    EXPECT_EQ(std::strlen(date), 17U);
}

} // namespace
} // namespace filegramtest
