// Front-panel keys pressed over the port of `lumidoc --serve` (KEYCode)
// while the instrument's echoes of the controller's commands reach its
// menus: no key is lost, and a key the menus refuse never takes the next
// one with it; averaging in the multi-fibre project measures on the
// simulated unit and counts the fibre done, after a reset too; its
// measurement keeps the trace in sight until Label pops the keyboard, and
// its second wavelength is set at its own entry; an end-face count without
// limit is edited without a digit cursor.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ProjectScreen.h"
#include "support/shell/serve/ServedInstrument.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using remote_test::ScreenPicture;
using remote_test::TakeScreenPicture;
using serve_test::kNoError;
using serve_test::ProjectEntryShown;

constexpr int kKeysScreenSettleS = 10 * serve_test::kSanitizerSlowdown;
constexpr int32_t kKeyRounds = 20;
// A point of the trace panel that the marker dialog covers.
constexpr int32_t kTracePanelX = 300;
constexpr int32_t kTracePanelY = 300;
// The project's soft keys: its menu title, which stays after its
// measurement, and "Open Trace", which a measured fibre enables.
constexpr int32_t kMenuTitleLeft = 686;
constexpr int32_t kMenuTitleTop = 28;
constexpr int32_t kMenuTitleRight = 797;
constexpr int32_t kMenuTitleBottom = 58;
constexpr int32_t kOpenTraceLeft = 700;
constexpr int32_t kOpenTraceTop = 405;
constexpr int32_t kOpenTraceRight = 780;
constexpr int32_t kOpenTraceBottom = 440;
// Its fourth key, "Delete Check Mark" on a measured fibre and "Skip" on
// one without data.
constexpr int32_t kMarkKeyLeft = 700;
constexpr int32_t kMarkKeyTop = 320;
constexpr int32_t kMarkKeyRight = 780;
constexpr int32_t kMarkKeyBottom = 368;
// The question's lines in the alert over the grid, a blank point of its
// body, and the ink of three lines of text (a lone "?" has far less).
constexpr int32_t kQuestionLeft = 60;
constexpr int32_t kQuestionTop = 150;
constexpr int32_t kQuestionRight = 440;
constexpr int32_t kQuestionBottom = 250;
constexpr int32_t kQuestionBlankX = 60;
constexpr int32_t kQuestionBlankY = 265;
constexpr int32_t kQuestionInk = 600;
// The status bar's count of the project's fibres, "Num Of Fibers 00/96":
// the two digits of the fibres done and the "/96" after them.
constexpr int32_t kCountTop = 3;
constexpr int32_t kCountBottom = 19;
constexpr int32_t kDoneLeft = 523;
constexpr int32_t kDoneRight = 538;
constexpr int32_t kOfLeft = 539;
constexpr int32_t kOfRight = 562;
// The project preview's "Wavelength 2" row (its label) and a blank point of
// the row.
constexpr int32_t kSecondWavelengthLeft = 20;
constexpr int32_t kSecondWavelengthTop = 459;
constexpr int32_t kSecondWavelengthRight = 115;
constexpr int32_t kSecondWavelengthBottom = 474;
constexpr int32_t kSecondWavelengthBlankX = 140;
// The second fibre's cell in the project's grid, and a box below the cell
// that the operate panel centred on it covers.
constexpr int32_t kSecondCellX = 141;
constexpr int32_t kSecondCellY = 64;
constexpr int32_t kPanelBelowHalfWidth = 100;
constexpr int32_t kPanelBelowTop = 25;
constexpr int32_t kPanelBelowBottom = 50;
constexpr int32_t kSecondWavelengthInk = 50;
// An averaged measurement of the simulated unit is stored within seconds.
constexpr auto kMeasureStoredWait = std::chrono::seconds(30 * serve_test::kSanitizerSlowdown);
constexpr auto kStoredPoll = std::chrono::milliseconds(100);

// Screen points that tell the fibre-probe screens apart: the probe
// picture's frame (black on the top menu), the pass/fail dialog's face
// (black on the probe screen, and black again while a popped editor dims
// the dialog).
constexpr int32_t kProbeFrameX = 200;
constexpr int32_t kProbeFrameY = 330;
constexpr int32_t kPassFailFaceX = 300;
constexpr int32_t kPassFailFaceY = 560;
// The pass/fail dialog's focus from Fiber Type to the check of Cladding
// Scratch(<=3um), a row without limit: Standard, then the checks in order.
constexpr int32_t kStepsToNoLimitCheck = 8;
// The popped count editor's value, below its header, at the count's line
// (Cladding Scratch(<=3um), its field from x 490, y 318), its text (and
// digit cursor) colour, and the cursor: a cell filled behind one digit,
// whose rows above the digit are solid.
constexpr int32_t kEditorLeft = 500;
constexpr int32_t kEditorTop = 342;
constexpr int32_t kEditorRight = 630;
constexpr int32_t kEditorBottom = 372;
constexpr uint8_t kEditorTextColour = 35;
constexpr int32_t kCursorWidth = 6;
constexpr int32_t kCursorHeight = 4;

// True when a solid block of the editor's text colour, as wide as a digit
// cursor's top rows, lies in the editor's value (a glyph's strokes are
// thinner).
bool HasDigitCursor(const ScreenPicture& picture)
{
    for (int32_t top = kEditorTop; top + kCursorHeight <= kEditorBottom; ++top) {
        for (int32_t left = kEditorLeft; left + kCursorWidth <= kEditorRight; ++left) {
            bool filled = true;
            for (int32_t y = top; y < top + kCursorHeight && filled; ++y) {
                for (int32_t x = left; x < left + kCursorWidth && filled; ++x) {
                    filled = picture.At(x, y) == kEditorTextColour;
                }
            }
            if (filled) {
                return true;
            }
        }
    }
    return false;
}

class ServeKeysTest : public serve_test::ServedClientTest {
protected:
    // Reads the screen until the colour at the trace panel's point is (or
    // is not) the one given; false when it never came.
    bool AwaitPanelColour(uint8_t colour, bool equal)
    {
        last_ = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, [&](const ScreenPicture& picture) {
            return (picture.At(kTracePanelX, kTracePanelY) == colour) == equal;
        });
        const bool came = last_.IsWhole() && (last_.At(kTracePanelX, kTracePanelY) == colour) == equal;
        if (!came) {
            last_.SaveForALook("keys-failed");
        }
        return came;
    }

    // F2 of the top menu in local operation opens a new multi-fibre
    // project: its screen once the first fibre's entry shows (or the last
    // one read).
    ScreenPicture OpenANewProject()
    {
        EXPECT_EQ(Run("MENU:FUNC TOP").second, kNoError);
        EXPECT_EQ(client_->Query("KEYC F1"), "");
        EXPECT_EQ(client_->Query("KEYC F2"), "");
        return remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, ProjectEntryShown);
    }

    // F2 of the top menu in local operation opens a new multi-fibre
    // project; AVERAGE measures its first fibre, whose trace is stored in
    // the project's folder, the project's menu comes back and the status
    // bar counts the fibre done ("01/96"). The measured screen.
    ScreenPicture MeasureTheFirstFibreOfANewProject()
    {
        // AVERAGE once the project shows its first fibre, as a user presses it.
        const ScreenPicture project = OpenANewProject();
        EXPECT_TRUE(ProjectEntryShown(project)) << "the first fibre's file name";
        EXPECT_EQ(client_->Query("KEYC AVERAGE"), "");
        const std::filesystem::path stored = Data() + "/MPJ/NewProject/_0001.SOR";
        const auto end = std::chrono::steady_clock::now() + kMeasureStoredWait;
        while (!std::filesystem::exists(stored) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(kStoredPoll);
        }
        EXPECT_TRUE(std::filesystem::exists(stored)) << stored;
        project.SaveForALook("project-before-average");
        const auto projectKeysBack = [&](const ScreenPicture& picture) {
            return picture.SameIn(project, kMenuTitleLeft, kMenuTitleTop, kMenuTitleRight, kMenuTitleBottom) &&
                   !picture.SameIn(project, kOpenTraceLeft, kOpenTraceTop, kOpenTraceRight, kOpenTraceBottom);
        };
        const auto fibreCounted = [&](const ScreenPicture& picture) {
            return !picture.SameIn(project, kDoneLeft, kCountTop, kDoneRight, kCountBottom) &&
                   picture.SameIn(project, kOfLeft, kCountTop, kOfRight, kCountBottom);
        };
        const ScreenPicture measured = remote_test::AwaitScreenPicture(
            *client_, kKeysScreenSettleS, [&](const ScreenPicture& p) { return projectKeysBack(p) && fibreCounted(p); });
        measured.SaveForALook("project-after-average");
        EXPECT_TRUE(projectKeysBack(measured)) << "the project's soft keys with Open Trace enabled";
        EXPECT_TRUE(fibreCounted(measured)) << "the fibres done count 01, of 96 still";
        return measured;
    }

    ScreenPicture last_;
};

// A controller that has switched remote operation off (COMMunicate:ENABle
// 0, COMMunicate:REMote 0) presses the remote menu's Local key (F1) at once:
// the key meets the echo of the command before it. Local returns to local
// operation, and F1 then opens the marker dialog over the trace panel; ESC
// closes it again.
TEST_F(ServeKeysTest, LocalKeyReturnsToLocalOperationAndTheNextKeysAct)
{
    const ScreenPicture top = TakeScreenPicture(*client_);
    ASSERT_TRUE(top.IsWhole());
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_TRUE(AwaitPanelColour(top.At(kTracePanelX, kTracePanelY), false)) << "the OTDR screen is drawn";
    const uint8_t tracePanel = last_.At(kTracePanelX, kTracePanelY);
    for (int32_t round = 0; round < kKeyRounds; ++round) {
        for (const char* command : {"MENU:FUNC OTDR", "COMM:ENAB 0", "COMM:REM 0", "KEYC F1", "KEYC F1", "KEYC F1",
                                    "KEYC ESC", "KEYC F1"}) {
            ASSERT_EQ(client_->Query(command), "") << command;
        }
        ASSERT_TRUE(AwaitPanelColour(tracePanel, false)) << "round " << round << ": the marker dialog is open";
        ASSERT_EQ(client_->Query("KEYC ESC"), "");
        ASSERT_TRUE(AwaitPanelColour(tracePanel, true)) << "round " << round << ": the marker dialog is closed";
        ASSERT_EQ(Run("COMM:ENAB 1;:MENU:FUNC TOP").second, kNoError);
    }
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// In local operation the SLS key shows the light-source tool and switches
// the light on; leaving the function stops it. MENU:FUNC TOP is answered
// at once, without an error, and the top menu is the function.
TEST_F(ServeKeysTest, LeavingAFunctionWithTheLightSourceOnAnswersAtOnce)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_EQ(client_->Query("KEYC F1"), "");
    const ScreenPicture local = TakeScreenPicture(*client_);
    ASSERT_TRUE(local.IsWhole());
    ASSERT_EQ(client_->Query("KEYC SLS"), "");
    // The status bar's light-source mark.
    const ScreenPicture lit = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, [&](const ScreenPicture& p) {
        return p.ColoursIn(200, 2, 250, 20) != local.ColoursIn(200, 2, 250, 20);
    });
    ASSERT_NE(lit.ColoursIn(200, 2, 250, 20), local.ColoursIn(200, 2, 250, 20)) << "the light source is on";
    for (const char* command : {"KEYC ESC", "KEYC ESC"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    EXPECT_EQ(Run("MENU:FUNC TOP"), std::make_pair(std::string(), std::string(kNoError)));
    EXPECT_EQ(client_->Query("MENU:FUNC?"), ":MENU:FUNC TOP\n");
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// In local operation F2 of the top menu opens the multi-fibre project (a
// new project on a fresh instrument) and AVERAGE measures its first fibre:
// the start check takes the unit's calibration as loaded, so no "Hardware
// failed" refuses it, the averaged trace is stored in the project's folder,
// and the status bar counts the fibre as done ("Num Of Fibers 01/96"); a
// fibre skipped then leaves the count of fibres to measure ("01/95").
TEST_F(ServeKeysTest, AveragingInTheMultiFibreProjectMeasuresTheFirstFibre)
{
    const ScreenPicture measured = MeasureTheFirstFibreOfANewProject();
    // Skip on the second fibre leaves 95 to measure, one of them done. The
    // fourth key turns from Delete Check Mark to Skip once the project has
    // moved to the second fibre; F4 is pressed then, as a user presses it.
    ASSERT_EQ(client_->Query("KEYC RIGHT"), "");
    const auto skipKeyShown = [&](const ScreenPicture& picture) {
        return !picture.SameIn(measured, kMarkKeyLeft, kMarkKeyTop, kMarkKeyRight, kMarkKeyBottom);
    };
    ASSERT_TRUE(skipKeyShown(remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, skipKeyShown)))
            << "Skip on the second fibre";
    ASSERT_EQ(client_->Query("KEYC F4"), "");
    const auto fibreSkipped = [&](const ScreenPicture& picture) {
        return picture.SameIn(measured, kDoneLeft, kCountTop, kDoneRight, kCountBottom) &&
               !picture.SameIn(measured, kOfLeft, kCountTop, kOfRight, kCountBottom);
    };
    const ScreenPicture skipped = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, fibreSkipped);
    skipped.SaveForALook("project-fibre-skipped");
    EXPECT_TRUE(fibreSkipped(skipped)) << "01 done of 95";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// Delete Check Mark on a measured fibre asks first: the alert shows the
// project's question (that the fibre's measured file goes with the mark),
// Cancel preselected. OK (LEFT, ENTER) deletes the stored trace, and the
// status bar counts no fibre done again.
TEST_F(ServeKeysTest, DeletingACheckMarkAsksItsQuestionAndOkDeletesTheTrace)
{
    const ScreenPicture measured = MeasureTheFirstFibreOfANewProject();
    ASSERT_EQ(client_->Query("KEYC F4"), "");
    const auto questionShown = [](const ScreenPicture& picture) {
        return picture.InkIn(kQuestionLeft, kQuestionTop, kQuestionRight, kQuestionBottom, kQuestionBlankX,
                     kQuestionBlankY) >= kQuestionInk;
    };
    const ScreenPicture asked = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, questionShown);
    asked.SaveForALook("project-uncheck-question");
    ASSERT_TRUE(questionShown(asked)) << "the question's three lines";
    for (const char* command : {"KEYC LEFT", "KEYC ENTER"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    const auto countBack = [&](const ScreenPicture& picture) {
        return !picture.SameIn(measured, kDoneLeft, kCountTop, kDoneRight, kCountBottom);
    };
    const ScreenPicture unchecked = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, countBack);
    unchecked.SaveForALook("project-unchecked");
    EXPECT_TRUE(countBack(unchecked)) << "00 done of 96";
    EXPECT_FALSE(std::filesystem::exists(Data() + "/MPJ/NewProject/_0001.SOR"));
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// A skipped fibre has no data: a tap on its cell opens the operate panel
// centred on the cell, as on any fibre without data (the Skip mark is not
// stored data). RIGHT, F4 skips the second fibre; the tap then opens the
// panel over the rows below the cell.
TEST_F(ServeKeysTest, ATapOnASkippedFibreOpensItsOperatePanel)
{
    const ScreenPicture project = OpenANewProject();
    ASSERT_TRUE(ProjectEntryShown(project)) << "the first fibre's file name";
    for (const char* command : {"KEYC RIGHT", "KEYC F4"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    const auto fibreSkipped = [&](const ScreenPicture& picture) {
        return !picture.SameIn(project, kOfLeft, kCountTop, kOfRight, kCountBottom);
    };
    const ScreenPicture skipped = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, fibreSkipped);
    skipped.SaveForALook("skipped-fibre-before-tap");
    ASSERT_TRUE(fibreSkipped(skipped)) << "of 95";
    const auto panelOpen = [&](const ScreenPicture& picture) {
        return !picture.SameIn(skipped, kSecondCellX - kPanelBelowHalfWidth, kSecondCellY + kPanelBelowTop,
                       kSecondCellX + kPanelBelowHalfWidth, kSecondCellY + kPanelBelowBottom);
    };
    // A click: the press and its release in one pointer event.
    const std::string tap = "REM:MOUS RIGHT,UP," + std::to_string(kSecondCellX) + "," + std::to_string(kSecondCellY);
    ASSERT_EQ(Run(tap).second, kNoError) << tap;
    const ScreenPicture tapped = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, panelOpen);
    tapped.SaveForALook("skipped-fibre-tapped");
    EXPECT_TRUE(panelOpen(tapped)) << "the operate panel over the skipped fibre's cell";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// While the project measures a fibre its Average keys stand beside the
// trace screen; the label keyboard shows only when key 3 ("Label") pops it,
// and ESC takes it off again while the measurement runs on. Real time runs
// until it is stopped, so the keys meet a running measurement.
TEST_F(ServeKeysTest, MeasuringAProjectFibreShowsTheTraceAndLabelPopsItsKeyboard)
{
    const ScreenPicture project = OpenANewProject();
    ASSERT_TRUE(ProjectEntryShown(project)) << "the first fibre's file name";
    ASSERT_EQ(client_->Query("KEYC REALTIME"), "");
    const auto averageKeysShown = [&](const ScreenPicture& picture) {
        return !picture.SameIn(project, kMenuTitleLeft, kMenuTitleTop, kMenuTitleRight, kMenuTitleBottom);
    };
    const ScreenPicture measuring = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, averageKeysShown);
    measuring.SaveForALook("project-measuring");
    ASSERT_TRUE(averageKeysShown(measuring)) << "the Average keys";
    const uint8_t tracePanel = measuring.At(kTracePanelX, kTracePanelY);
    ASSERT_EQ(client_->Query("KEYC F3"), "");
    ASSERT_TRUE(AwaitPanelColour(tracePanel, false)) << "Label pops the keyboard over the trace panel";
    last_.SaveForALook("project-label-keyboard");
    ASSERT_EQ(client_->Query("KEYC ESC"), "");
    EXPECT_TRUE(AwaitPanelColour(tracePanel, true)) << "ESC takes the keyboard off the trace panel";
    ASSERT_EQ(client_->Query("KEYC REALTIME"), "");
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// In the project's Setup, "Meas Setup" sets "Wavelength 2" (its list
// offers SM 1310nm above Off): the second entry of the project's wavelength
// list takes it while the first keeps SM 1550nm, so the project shows two
// wavelengths when the setup is left, and no error is queued.
TEST_F(ServeKeysTest, TheProjectsSecondWavelengthIsSetWithoutTouchingTheFirst)
{
    const ScreenPicture project = OpenANewProject();
    ASSERT_TRUE(ProjectEntryShown(project)) << "the first fibre's file name";
    const auto twoWavelengths = [](const ScreenPicture& picture) {
        const uint8_t blank = picture.At(kSecondWavelengthBlankX, (kSecondWavelengthTop + kSecondWavelengthBottom) / 2);
        return kSecondWavelengthInk <=
               (kSecondWavelengthRight - kSecondWavelengthLeft + 1) * (kSecondWavelengthBottom - kSecondWavelengthTop + 1) -
                   picture.CountIn(kSecondWavelengthLeft, kSecondWavelengthTop, kSecondWavelengthRight,
                                   kSecondWavelengthBottom, blank);
    };
    ASSERT_FALSE(twoWavelengths(project)) << "a new project measures one wavelength";
    // SETUP, "Meas Setup", Wavelength 2, its list, SM 1310nm; ESC leaves.
    for (const char* command :
         {"KEYC SETUP", "KEYC F2", "KEYC DOWN", "KEYC ENTER", "KEYC UP", "KEYC ENTER", "KEYC ESC"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    const ScreenPicture left = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, twoWavelengths);
    left.SaveForALook("project-two-wavelengths");
    EXPECT_TRUE(twoWavelengths(left)) << "Wavelength 2 in the project's preview";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// *RST reloads the unit's calibration from its EEPROM: the block holds the
// unit's calibration again, so the project's start check still passes.
TEST_F(ServeKeysTest, AfterAResetAveragingInTheMultiFibreProjectStillMeasures)
{
    ASSERT_EQ(Run("*RST").second, kNoError);
    MeasureTheFirstFibreOfANewProject();
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// In local operation the top menu's fourth page opens the fibre probe and
// SETUP its pass/fail setup. Checking Cladding Scratch(<=3um), a row
// without limit, enables its count; ENTER on the count opens its editor,
// which reads "No Limit" without the digit cursor that a count shows (one
// step up gives a count, with its cursor).
TEST_F(ServeKeysTest, AnEndFaceCountWithoutLimitIsEditedWithoutADigitCursor)
{
    ASSERT_EQ(Run("MENU:FUNC TOP").second, kNoError);
    ASSERT_EQ(client_->Query("KEYC F1"), "");
    const ScreenPicture top = TakeScreenPicture(*client_);
    ASSERT_TRUE(top.IsWhole());
    for (const char* command : {"KEYC F5", "KEYC F5", "KEYC F5", "KEYC F1"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    const auto probeShown = [&top](const ScreenPicture& picture) {
        return picture.At(kProbeFrameX, kProbeFrameY) != top.At(kProbeFrameX, kProbeFrameY);
    };
    const ScreenPicture probe = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, probeShown);
    ASSERT_TRUE(probeShown(probe)) << "the fibre probe screen";
    ASSERT_EQ(client_->Query("KEYC SETUP"), "");
    const uint8_t probeFace = probe.At(kPassFailFaceX, kPassFailFaceY);
    const auto faceIsNot = [](uint8_t colour) {
        return [colour](const ScreenPicture& picture) { return picture.At(kPassFailFaceX, kPassFailFaceY) != colour; };
    };
    const ScreenPicture dialog = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, faceIsNot(probeFace));
    ASSERT_TRUE(faceIsNot(probeFace)(dialog)) << "the pass/fail setup";
    for (int32_t step = 0; step < kStepsToNoLimitCheck; ++step) {
        ASSERT_EQ(client_->Query("KEYC RIGHT"), "");
    }
    for (const char* command : {"KEYC ENTER", "KEYC DOWN", "KEYC ENTER"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    const uint8_t dialogFace = dialog.At(kPassFailFaceX, kPassFailFaceY);
    const ScreenPicture editor = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, faceIsNot(dialogFace));
    editor.SaveForALook("end-face-no-limit");
    ASSERT_TRUE(faceIsNot(dialogFace)(editor)) << "the count's editor";
    EXPECT_GT(editor.CountIn(kEditorLeft, kEditorTop, kEditorRight, kEditorBottom, kEditorTextColour), 0)
        << "the editor's value";
    EXPECT_FALSE(HasDigitCursor(editor)) << "No Limit";
    ASSERT_EQ(client_->Query("KEYC JOG_P1"), "");
    const ScreenPicture counted = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, HasDigitCursor);
    counted.SaveForALook("end-face-count");
    EXPECT_TRUE(HasDigitCursor(counted)) << "a count";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

} // namespace
