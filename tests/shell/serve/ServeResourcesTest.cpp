// Where `lumidoc --serve` finds its resources (the folder "res" with the
// screen fonts): run as the README runs it, as an installed copy and as a
// copy with its resources beside it, each from another working folder, the
// screens read over the port show their texts; a copy without resources
// says so on stderr at its start.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using remote_test::RemoteFramedClient;
using remote_test::ScreenPicture;
using serve_test::ServedInstrument;

constexpr int kCopyStartTimeoutMs = 60000;
constexpr int kCopyStopTimeoutMs = 10000;
constexpr int kCopyScreenSettleS = 10 * serve_test::kSanitizerSlowdown;
constexpr uint8_t kCopyTextColour = 215;
// Pixels of text colour that a label's text gives at least.
constexpr int32_t kCopyTextPixels = 40;

struct LabelBox {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The top menu's captions: the foot of each grid cell that has a tool (170 x
// 144 cells from y 22), below its icon.
std::vector<LabelBox> TopMenuCaptionBoxes()
{
    constexpr int32_t kRowsOfColumn[4] = {3, 2, 4, 4};
    std::vector<LabelBox> boxes;
    for (int32_t column = 0; column < 4; ++column) {
        for (int32_t row = 0; row < kRowsOfColumn[column]; ++row) {
            const int32_t left = column * 170;
            const int32_t top = 22 + row * 144;
            boxes.push_back({left + 2, top + 114, left + 167, top + 143});
        }
    }
    return boxes;
}

// Labels of the OTDR screen's condition and cursor panels: "Wavelength",
// "Distance Range", "Pulse Width", "Cursor", "Splice Loss".
const std::vector<LabelBox> kOtdrLabelBoxes = {
    {8, 406, 150, 424}, {8, 436, 150, 454}, {8, 466, 150, 484}, {330, 406, 460, 424}, {330, 438, 460, 456}};

// The label boxes of the picture that hold text.
int32_t LabelsWithText(const ScreenPicture& picture, const std::vector<LabelBox>& boxes)
{
    int32_t withText = 0;
    for (const LabelBox& box : boxes) {
        withText += picture.CountIn(box.left, box.top, box.right, box.bottom, kCopyTextColour) >= kCopyTextPixels ? 1 : 0;
    }
    return withText;
}

class ServeResourcesTest : public testing::Test {
protected:
    ServeResourcesTest()
    {
        std::string pattern = (fs::temp_directory_path() / "lumidoc-copy-XXXXXX").string();
        tree_ = mkdtemp(pattern.data());
        fs::create_directories(tree_ + "/work");
        instrument_.CaptureStderr(instrument_.Home() + "/stderr.log");
    }
    ~ServeResourcesTest() override
    {
        client_.reset();
        std::error_code ignored;
        fs::remove_all(tree_, ignored);
    }

    // The program copied to the folder of the tree, with SYSTEM.INI beside
    // it, and the built resources copied to the folder given (none for "").
    std::string PlaceCopy(const std::string& programFolder, const std::string& resources)
    {
        fs::create_directories(tree_ + "/" + programFolder);
        const std::string program = tree_ + "/" + programFolder + "/lumidoc";
        fs::copy_file(LUMIDOC_PROGRAM, program);
        fs::copy_file(LUMIDOC_SYSTEM_INI, tree_ + "/" + programFolder + "/SYSTEM.INI");
        if (!resources.empty()) {
            fs::create_directories(tree_ + "/" + resources);
            for (const fs::directory_entry& font : fs::directory_iterator(LUMIDOC_RESOURCE_DIR)) {
                if (font.path().extension() == ".bdf") {
                    fs::copy_file(font.path(), tree_ + "/" + resources + "/" + font.path().filename().string());
                }
            }
        }
        return program;
    }

    void Start(const std::string& program, const std::string& workingFolder)
    {
        instrument_.UseProgram(program);
        instrument_.UseWorkingFolder(workingFolder);
        const uint16_t port = instrument_.Serve(kCopyStartTimeoutMs);
        ASSERT_NE(port, 0);
        client_ = std::make_unique<RemoteFramedClient>(port);
        ASSERT_TRUE(client_->LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    }

    template <typename Condition>
    ScreenPicture AwaitScreen(Condition condition)
    {
        return remote_test::AwaitScreenPicture(*client_, kCopyScreenSettleS, condition);
    }

    // The top menu's captions and the OTDR screen's labels: how many show
    // text once each screen is drawn (and, when text is awaited, once every
    // label has it).
    std::pair<int32_t, int32_t> ScreenTexts(bool awaitText)
    {
        const std::vector<LabelBox> captions = TopMenuCaptionBoxes();
        // The first tool's icon is drawn with the top menu.
        const ScreenPicture top = AwaitScreen([&](const ScreenPicture& picture) {
            return picture.At(85, 94) != 0 &&
                   (!awaitText || LabelsWithText(picture, captions) == static_cast<int32_t>(captions.size()));
        });
        top.SaveForALook("resources-top");
        EXPECT_EQ(client_->Query("MENU:FUNC OTDR"), "");
        // The trace panel covers the middle of the screen.
        const ScreenPicture otdr = AwaitScreen([&](const ScreenPicture& picture) {
            return picture.At(300, 300) != top.At(300, 300) &&
                   (!awaitText ||
                    LabelsWithText(picture, kOtdrLabelBoxes) == static_cast<int32_t>(kOtdrLabelBoxes.size()));
        });
        otdr.SaveForALook("resources-otdr");
        return {LabelsWithText(top, captions), LabelsWithText(otdr, kOtdrLabelBoxes)};
    }

    std::string Stop()
    {
        client_.reset();
        EXPECT_EQ(instrument_.Stop(SIGTERM, kCopyStopTimeoutMs), 0);
        return serve_test::ReadText(instrument_.Home() + "/stderr.log");
    }

    ServedInstrument instrument_;
    std::string tree_;
    std::unique_ptr<RemoteFramedClient> client_;
};

const std::pair<int32_t, int32_t> kEveryText{static_cast<int32_t>(TopMenuCaptionBoxes().size()),
                                             static_cast<int32_t>(kOtdrLabelBoxes.size())};
constexpr const char* kNoResourcesLine = "lumidoc: the program's resources (folder res, the screen fonts) were found";

TEST_F(ServeResourcesTest, ProgramRunAsTheReadmeSaysDrawsItsTexts)
{
    ASSERT_NO_FATAL_FAILURE(Start(LUMIDOC_PROGRAM, LUMIDOC_SOURCE_DIR));
    EXPECT_EQ(ScreenTexts(true), kEveryText);
    EXPECT_EQ(Stop().find(kNoResourcesLine), std::string::npos);
}

TEST_F(ServeResourcesTest, InstalledCopyAndCopyWithResourcesBesideDrawTheirTexts)
{
    const struct {
        const char* programFolder;
        const char* resources;
    } layouts[] = {{"bin", "share/lumidoc/res"}, {"copy", "copy/res"}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.resources);
        const std::string program = PlaceCopy(layout.programFolder, layout.resources);
        ASSERT_NO_FATAL_FAILURE(Start(program, tree_ + "/work"));
        EXPECT_EQ(ScreenTexts(true), kEveryText);
        EXPECT_EQ(Stop().find(kNoResourcesLine), std::string::npos);
    }
}

TEST_F(ServeResourcesTest, CopyWithoutResourcesSaysSoAtItsStart)
{
    const std::string program = PlaceCopy("bare", "");
    ASSERT_NO_FATAL_FAILURE(Start(program, tree_ + "/work"));
    EXPECT_EQ(ScreenTexts(false), std::make_pair(0, 0));
    const std::string errors = Stop();
    EXPECT_NE(errors.find(kNoResourcesLine), std::string::npos) << errors;
    EXPECT_NE(errors.find(program), std::string::npos) << errors;
}

} // namespace
