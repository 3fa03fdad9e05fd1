/*
 * Saves a fibre end-face picture and its analysis result as files, and checks the CSV text and
 * what lands on disk. The fixture hands the gram a fake manager, so a test sets public fields on
 * manager_ and the gram reads them back as picture, limits and counts. Some tests take the text
 * straight from ComposeEndFaceResult, others go through RunFunction and look into the folder dst.
 * The image file type has to be set before PictureName is asked, because the name ends with the
 * type's text.
 */
#include "support/grams/file/FileGramWorld.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "grams/file/FiberScopeFileGram.h"
#include "params/areas/FiberScopeBaseGram.h"

#include <array>
#include <map>

namespace filegramtest {
namespace {

using lumidoc::util::test::ReadHostFile;

// A manager with a small grey picture, an analysis result and criteria set
// by the test.
class FakeEndFaceManager : public CFiberScopeManager {
public:
    const uint8_t* GetImage(int32_t& width, int32_t& height) override
    {
        // Sizes and pointer must agree: with a picture they describe the 16 x 8 array below,
        // without one the sizes are 0 and the pointer is null.
        width = hasImage ? 16 : 0;
        height = hasImage ? 8 : 0;
        return hasImage ? pixels.data() : nullptr;
    }
    int32_t GetPaletteEntry(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue) override
    {
        // The index is used for the three channels alike, so entry 200 gives the grey (200, 200,
        // 200).
        red = green = blue = static_cast<uint8_t>(index);
        return 0;
    }
    int32_t GetAnalysisState() const override { return analysed ? kAnalysisDone : kAnalysisNone; }
    EndFaceResult GetAnalysisResult() const override { return result; }
    double GetAnalysisParameter(int32_t index) const override
    {
        // A criterion the test did not set reads 1000, the value the CSV prints as NoLimit, so
        // untouched classes put no limit into a test.
        const auto found = criteria.find(index);
        return found != criteria.end() ? found->second : 1000;
    }
    int32_t GetAnalysisMode() const override { return mode; }
    int32_t GetCriteriaStandard() const override { return standard; }

    bool hasImage = true;
    bool analysed = true;
    EndFaceResult result{};
    std::map<int32_t, double> criteria;
    int32_t mode = 0;
    int32_t standard = 0;
    std::array<uint8_t, 16 * 8> pixels{};
};

class FiberScopeFileGramTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        Scope().SetManager(&manager_);
        // Together with the comment "INS" below, this mode gives the fixed stem that the tests
        // look for as INS.CSV.
        Scope().SetFileNamingMode(1);
        Scope().SetFileComment("INS");
        GetFirstFileAccessor()->ListDirectory(folder_->Path("dst").c_str());
        // The saves below succeed under menu function 8; under function 1 an existing picture
        // gives 717 instead of 7.
        Container().GetMenuGram()->SetMenuFunction(8);
    }
    CFiberScopeFileGram& Scope() { return *dynamic_cast<CFiberScopeFileGram*>(Container().GetFiberScopeGram()); }
    // The picture's name as the area makes it ("INS." and the type's text).
    std::string PictureName()
    {
        char name[CFiberScopeBaseGram::kImageFileNameSize] = {};
        Scope().BuildImageFileName(name, sizeof name);
        return name;
    }
    // The CSV line of the class label.
    std::string LineOf(const std::string& text, const std::string& label)
    {
        // The newline in front ties the label to a line start and the comma ends it, so the text's
        // first line cannot be found this way. For "X\nA,1\n" and label "A", at is 1 and the next
        // newline is at 5, so three characters from position 2 are taken: "A,1".
        const size_t at = text.find("\n" + label + ",");
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    }
    FakeEndFaceManager manager_;
};

TEST_F(FiberScopeFileGramTest, ClassLinesCarryLimitCountAndJudgement)
{
    // A limit of 0 allows no defect at all: the count 1 is above it and the line ends in Fail.
    manager_.criteria[10] = 0; // single-mode core defects, small
    manager_.result.coreDefect1 = 1;
    // The limit is rounded before it is printed and compared: 499.6 becomes 500, and 500 defects
    // still pass. Against the raw 499.6 they would fail.
    manager_.criteria[14] = 499.6;
    manager_.result.coreDefect2 = 500;
    manager_.criteria[6] = 1000; // no limit written
    manager_.result.claddingScratch1 = 1000;
    // A negative limit also prints NoLimit, but the last column stays empty, whereas 1000 gives
    // Pass.
    manager_.criteria[7] = -1; // not judged
    manager_.result.claddingScratch2 = 5;
    const std::string text = Scope().ComposeEndFaceResult("INS.BMP");
    EXPECT_EQ(LineOf(text, "Core,Defect1"), "Core,Defect1,<=3um,0,1,Fail");
    EXPECT_EQ(LineOf(text, "Core,Defect2"), "Core,Defect2,>3um,500,500,Pass");
    EXPECT_EQ(LineOf(text, "Cladding,Scratch1"), "Cladding,Scratch1,<=3um,NoLimit,1000,Pass");
    EXPECT_EQ(LineOf(text, "Cladding,Scratch2"), "Cladding,Scratch2,>3um,NoLimit,5,");
    EXPECT_TRUE(text.starts_with("BMP File,INS.BMP\nResult,FAIL\nFiber Type,SM\nStandard,UPC\n"
                                 "Area,Kind, Condition,Setting,Result,Judge\nCore,Scratch1,"))
        << text;
}

TEST_F(FiberScopeFileGramTest, AnUnlimitedLargeCoreClassMergesTheCoreConditions)
{
    // One criterion changes two lines: the first scratch class now covers any size, and the second
    // loses its condition.
    manager_.criteria[8] = -1;
    const std::string single = Scope().ComposeEndFaceResult("A.BMP");
    EXPECT_TRUE(LineOf(single, "Core,Scratch1").starts_with("Core,Scratch1,Any,")) << single;
    EXPECT_TRUE(LineOf(single, "Core,Scratch2").starts_with("Core,Scratch2,---,")) << single;
    // Mode 1 changes the fibre type to MM and the small defect class from <=3um to <=5um.
    manager_.mode = 1;
    manager_.result.pass = 1;
    manager_.standard = 3;
    const std::string multi = Scope().ComposeEndFaceResult("A.BMP");
    EXPECT_NE(multi.find("Result,PASS\nFiber Type,MM\nStandard,MM Default\n"), std::string::npos);
    EXPECT_TRUE(LineOf(multi, "Core,Defect1").starts_with("Core,Defect1,<=5um,")) << multi;
    // The fake would answer 1000 for an unset criterion, so the 0 is the gram's own answer for
    // class 11.
    EXPECT_EQ(Scope().ClassLimit(0, 11), 0);
    EXPECT_EQ(Scope().ClassCount(11), 0);
}

TEST_F(FiberScopeFileGramTest, ResultNamesReplaceTheLastExtension)
{
    EXPECT_EQ(CFiberScopeFileGram::ResultCsvName("PIC.BMP"), "PIC.CSV");
    EXPECT_EQ(CFiberScopeFileGram::ResultCsvName("PIC"), "PIC.CSV");
}

TEST_F(FiberScopeFileGramTest, ABmpPictureIsWrittenWithItsResult)
{
    Scope().SetImageFileType(6);
    ASSERT_EQ(Scope().RunFunction(4), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost(PictureName())));
    EXPECT_TRUE(ReadHostFile(DestinationHost("INS.CSV")).starts_with("BMP File," + PictureName() + "\n"));
}

TEST_F(FiberScopeFileGramTest, AnotherKindWritesOnlyTheResult)
{
    Scope().SetImageFileType(7);
    ASSERT_EQ(Scope().RunFunction(4), 0);
    // Counting whatever is not a CSV catches a picture under any name, not just the expected one.
    size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_->Host("dst"))) {
        pictures += entry.path().extension() != ".CSV" ? 1 : 0;
    }
    EXPECT_EQ(pictures, 0U);
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("INS.CSV")));
}

TEST_F(FiberScopeFileGramTest, AnExistingPictureStopsTheSaveUntilItIsOverwritten)
{
    Scope().SetImageFileType(6);
    // The temporary stream closes at the end of this statement, so the old bytes are on disk
    // before the save runs.
    std::ofstream(DestinationHost(PictureName())) << "old picture";
    EXPECT_EQ(Scope().RunFunction(4), 7);
    Container().GetMenuGram()->SetMenuFunction(1);
    EXPECT_EQ(Scope().RunFunction(4), 717);
    // Back to 8, so that remote mode is the one difference behind the next 717.
    Container().GetMenuGram()->SetMenuFunction(8);
    Container().GetMenuGram()->SetRemoteMode(1);
    EXPECT_EQ(Scope().RunFunction(4), 717);
    Container().GetMenuGram()->SetRemoteMode(0);
    EXPECT_EQ(ReadHostFile(DestinationHost(PictureName())), "old picture");

    // Function 12 is the overwrite: it replaces the file that function 4 refused to touch.
    EXPECT_EQ(Scope().RunFunction(12), 0);
    EXPECT_NE(ReadHostFile(DestinationHost(PictureName())), "old picture");
}

TEST_F(FiberScopeFileGramTest, WithoutAPictureNothingIsWritten)
{
    manager_.hasImage = false;
    Scope().SetImageFileType(6);
    // The analysis result is still there, yet a missing picture stops the CSV as well.
    EXPECT_EQ(Scope().RunFunction(4), -1);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("INS.CSV")));
}

} // namespace
} // namespace filegramtest
