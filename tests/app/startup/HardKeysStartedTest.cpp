// The FILE and SETUP hard keys, the multi-fibre project's arrow panel and
// power-meter and probe menus, and the power meter's delete keys, driven by
// key codes and taps posted to the started application's menu task as the
// remote KEYCode and REMote:MOUSe commands post them.

#include "MenuKeyDriving.h"
#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/startup/SupportTasks.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/ProjectPaths.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/PowerMeterData.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/os/HostPath.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuCallbacks.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/FaultLocatorScreens.h"
#include "screens/menus/measurement/FiberProbeScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/power/LossTestMenuScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "screens/otdr/multifiber/MultiFiberListCellContainer.h"
#include "screens/otdr/multifiber/MultiFiberListContainer.h"
#include "screens/otdr/multifiber/MultiFiberPreviewContainer.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "screens/tools/PowerMeterRootContainer.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreFiberTrace.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/keys/FuncKey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace hard_keys_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::WaitUntil;

constexpr int32_t kMostOpenViews = 16;

constexpr uint16_t kSelectKey = 8;
// The project menus' soft keys.
constexpr uint16_t kSoftKey1 = 10;
constexpr uint16_t kDeleteDataKey = 12;
constexpr uint16_t kSaveKey = 13;
constexpr uint16_t kReturnKey = 14;
// The power meter's soft keys: "Delete Data" (3), "Save Data" (4), "Save" and
// "All Core Data" (5).
constexpr uint16_t kSoftKey3 = 12;
constexpr uint16_t kSoftKey4 = 13;
constexpr uint16_t kSoftKey5 = 14;
// The probe menus' "Still" (the second key of their Video/Still radio) and
// the ordinary probe menu's "Save".
constexpr uint16_t kStillKey = 11;
constexpr uint16_t kProbeSaveKey = 14;
constexpr uint32_t kProjectLoadFailed = 729;
constexpr uint32_t kFileNotWritten = 704;
// The meter's answer without a reading.
constexpr int32_t kNoPowerReading = -99990;
// The first reading's row of the power-meter table and of the preview.
constexpr int32_t kFirstReadingRowY = 513;
constexpr int32_t kFirstPreviewReadingY = 43;

int32_t IsOpen(TView& view)
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.IsViewOpen(&view);
}

// Whether the control at a soft key (1 to 5) of a cluster is enabled, as
// the menus ask it on the menu task.
std::atomic<TCluster2*> gAskedCluster{nullptr};
std::atomic<int32_t> gAskedKey{0};
std::atomic<int32_t> gKeyEnabled{-1};
void AskKeyEnabled()
{
    TControl* const control = gAskedCluster.load()->GetControlList()->controls[gAskedKey.load() - 1];
    gKeyEnabled.store(control->IsEnabled() != 0 ? 1 : 0);
}
bool IsKeyEnabled(TCluster2& cluster, int32_t key)
{
    gAskedCluster.store(&cluster);
    gAskedKey.store(key);
    gKeyEnabled.store(-1);
    EXPECT_TRUE(RunOnMenuTask(&AskKeyEnabled));
    return gKeyEnabled.load() == 1;
}

// The code the error dialog showed last (0 before any).
uint32_t LastErrorCode()
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    auto* dialog = dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    return dialog != nullptr ? dialog->GetErrorCode() : 0;
}

// One instrument function (Menu 21, with the words that choose its setup
// menu) and the menus the two keys open in it; no file menu where the key
// filter refuses FILE.
struct FunctionCase {
    int32_t function;
    int32_t analysisMode; // Analysis 56
    TView* setupKeys;
    TView* fileKeys;
};
// The multi-fibre function with no project measurement, power meter or
// probe running (MultiFiber 13).
constexpr int32_t kMultiFiberFunction = 7;
constexpr int32_t kNoProjectMeasurement = 0;
std::atomic<const FunctionCase*> gFunctionCase{nullptr};

// Every menu closed, then the case's words: each key then acts from no menu.
void EnterFunctionCase()
{
    const FunctionCase& c = *gFunctionCase.load();
    for (int32_t open = 0; open < kMostOpenViews && GetMenuManager().GetActiveView() != nullptr; ++open) {
        CloseTopView();
    }
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, c.function);
    PresetSetting(kAreaAnalysis, AnalysisFunction::AnalysisMode, c.analysisMode);
    if (c.function == kMultiFiberFunction) {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectState, kNoProjectMeasurement);
    }
}

// The settings the menus read hold the case's words.
bool MenusRead(const FunctionCase& c)
{
    return GetGramShortValue({kAreaMenu, MenuFunction::InstrumentFunction, 0, 0}) == c.function &&
           GetGramShortValue({kAreaAnalysis, AnalysisFunction::AnalysisMode, 0, 0}) == c.analysisMode &&
           (c.function != kMultiFiberFunction ||
            GetGramShortValue({kAreaMultiFiber, MultiFiberFunction::ProjectState, 0, 0}) == kNoProjectMeasurement);
}

void RunFileAndSetupOpenTheirMenus(const std::vector<FunctionCase>& cases)
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " analysis " << c.analysisMode);
        gFunctionCase.store(&c);
        ASSERT_TRUE(RunOnMenuTask(&EnterFunctionCase));
        ASSERT_TRUE(WaitUntil([&c] { return MenusRead(c); }));
        EXPECT_TRUE(PressMenuKeyUntil(kKeyCodeSetup, [&c] { return ActiveView() == c.setupKeys; }));
        if (c.fileKeys != nullptr) {
            EXPECT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [&c] { return ActiveView() == c.fileKeys; }));
        } else {
            PressMenuKey(kKeyCodeFile);
            EXPECT_EQ(IsOpen(FileMenuKeys.Get()), 0) << "FILE is refused here";
        }
    }
}

TEST(HardKeysStartedTest, FileAndSetupOpenTheMenusOfTheInstrumentFunction)
{
    const std::vector<FunctionCase> cases = {
        {1, 0, &OtdrSetupKeys.Get(), &FileMenuKeys.Get()},
        {1, 6, &EventSearchSetupKeys.Get(), &FileMenuKeys.Get()},
        {2, 0, &PowerCheckerSetupKeys.Get(), nullptr},
        {5, 0, &PowerMeterSetupKeys.Get(), &FileMenuKeys.Get()},
        {7, 0, &SetupScreenKeys.Get(), &FileMenuKeys.Get()},
        {9, 0, &FaultLocatorSetupKeys.Get(), &FileMenuKeys.Get()},
        {13, 0, &SecondSetupKeys.Get(), &FileMenuKeys.Get()},
        {14, 0, &SetupMenuKeys.Get(), &FileMenuKeys.Get()},
        {3, 0, &SystemSetupKeys.Get(), nullptr},
        {8, 0, &ProbeSetupKeys.Get(), &ProbeFileKeys.Get()},
    };
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFileAndSetupOpenTheirMenus(cases));
}

// The open project's entry of fibre 1, core 0, the one the project keys
// act on.
CMulticoreFiber& FirstEntry()
{
    return *GetAnalysisTask().GetContainer()->GetMulticoreProjectDataBase()->GetFiberEntry(1, 0);
}

bool PowerReadingsAre(uint8_t first, uint8_t second)
{
    CMulticoreFiber& entry = FirstEntry();
    return entry.GetPowerMeterData(0)->GetDataFlag() == first && entry.GetPowerMeterData(1)->GetDataFlag() == second;
}

// Opens the arrow panel on the project menu's current fibre with a select
// key and presses the panel's arrow; true once the menu it opens is active.
bool OpenFromArrowPanel(uint16_t arrow, TView& menu)
{
    TView* const panel = GetMenuView(MenuViewRole::MultiFiberOperatePanel);
    if (!PressMenuKeyUntil(kSelectKey, [panel] { return ActiveView() == panel; })) {
        return false;
    }
    PressMenuKey(arrow);
    return WaitUntil([&menu] { return ActiveView() == &menu; });
}

// Opens a project menu from the arrow panel and presses FILE on it, which the
// key filter refuses on the project's power-meter and probe menus.
void OpenWhereFileIsRefused(uint16_t arrow, TView& menu)
{
    ASSERT_TRUE(OpenFromArrowPanel(arrow, menu));
    PressMenuKey(kKeyCodeFile);
    EXPECT_EQ(IsOpen(FileMenuKeys.Get()), 0) << "FILE is refused";
    ASSERT_TRUE(WaitUntil([&menu] { return ActiveView() == &menu; }));
}

// The project menu on a fresh project (the program started in the top
// menu, the user folder new), fibre 1 current, and the multi-fibre screen's
// grid for the arrow panel.
void StartOnTheProjectMenu()
{
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&EnterProjectMenu));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));
    ASSERT_TRUE(GetAnalysisTask().GetContainer()->GetMulticoreTraceRecord()->SetSelectedFiber(1));
    auto* screen = static_cast<CMultiFiberRootContainer*>(GetDisplayManager().GetMultiFiberRoot());
    ASSERT_NE(screen, nullptr);
    const std::lock_guard lock(GetMenuManager().GetLock());
    screen->SetGridLayout(2, 2, 10);
    screen->SetCurrentCell(0);
}

// The arrow panel's power-meter picture opens the project's power-meter
// menu: FILE is refused there, Save sends MultiFiber 51 (a reading goes into
// the fibre's entry), "Delete Data" opens the delete menu whose "No.1" sends
// MultiFiber 52 with 0 and closes it, and the last key goes back to the
// project menu.
void RunProjectPowerMeterMenu()
{
    lumidoc::util::test::TempFolder folder;
    StartOnTheProjectMenu();
    ASSERT_NO_FATAL_FAILURE(OpenWhereFileIsRefused(kKeyCodeRight, ProjectPowerMeterKeys.Get()));
    // A key the filter refuses while the last one's work is pending is
    // pressed again, as a user would.
    EXPECT_TRUE(PressMenuKeyUntil(kSaveKey, [] { return PowerReadingsAre(1, 0); }));
    EXPECT_TRUE(PressMenuKeyUntil(kSaveKey, [] { return PowerReadingsAre(1, 1); }));
    ASSERT_TRUE(PressMenuKeyUntil(kDeleteDataKey, [] { return ActiveView() == &ProjectDeleteDataKeys.Get(); }));
    EXPECT_TRUE(PressMenuKeyUntil(kSoftKey1, [] { return ActiveView() == &ProjectPowerMeterKeys.Get(); }));
    EXPECT_TRUE(WaitUntil([] { return PowerReadingsAre(0, 1); })) << "No.1 deletes the first reading only";
    EXPECT_TRUE(PressMenuKeyUntil(kReturnKey, [] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));
    EXPECT_EQ(GetInstrumentStatus().IsOpticalPowerMeterRunning(), false) << "the meter stopped";
    EXPECT_NE(LastErrorCode(), kProjectLoadFailed) << "a new user folder's project failed no load";
}

// The folder of the current project's traces and pictures, as a host path.
std::string ProjectTraceFolder()
{
    const CMulticoreFiberProjectDataBase& project = *GetAnalysisTask().GetContainer()->GetMulticoreProjectDataBase();
    char folder[kProjectPathSize];
    std::string host;
    if (!BuildProjectTraceFolder(project.GetRootPath(), project.GetFolder(), project.GetProjectFileName(), folder) ||
        !lumidoc::os::ToHostPath(folder, host)) {
        return {};
    }
    return host;
}

// Whether the folder holds a picture file.
bool HoldsPicture(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".BMP" || extension == ".JPG") {
            return true;
        }
    }
    return false;
}

// The arrow panel's probe picture opens the project's probe menu: FILE is
// refused there and the last key goes back to the project menu; opened
// again, Save stays disabled until "Still" holds a picture, then sends
// MultiFiber 53, which stores the picture into the fibre's entry and its
// file into the project's folder of a fresh user folder, and the key after
// it is served at once.
void RunProjectProbeMenu()
{
    lumidoc::util::test::TempFolder folder;
    StartOnTheProjectMenu();
    ASSERT_NO_FATAL_FAILURE(OpenWhereFileIsRefused(kKeyCodeLeft, ProjectProbeKeys.Get()));
    EXPECT_TRUE(PressMenuKeyUntil(kReturnKey, [] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));

    ASSERT_TRUE(OpenFromArrowPanel(kKeyCodeLeft, ProjectProbeKeys.Get()));
    EXPECT_FALSE(IsKeyEnabled(ProjectProbeKeys.Get(), 4)) << "no picture held yet";
    PressMenuKey(kStillKey);
    ASSERT_TRUE(WaitUntil([] { return IsKeyEnabled(ProjectProbeKeys.Get(), 4); })) << "a held picture enables Save";
    EXPECT_TRUE(PressMenuKeyUntil(kSaveKey, [] { return FirstEntry().GetInspecProbe()->GetDateTime() != 0; }));
    EXPECT_TRUE(WaitUntil([] { return HoldsPicture(ProjectTraceFolder()); })) << ProjectTraceFolder();
    EXPECT_TRUE(PressMenuKeyUntil(kReturnKey, [] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));
    EXPECT_NE(LastErrorCode(), kProjectLoadFailed) << "a new user folder's project failed no load";
    EXPECT_NE(LastErrorCode(), kFileNotWritten);
}

TEST(HardKeysStartedTest, ProjectPowerMeterMenuServesTheProject)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunProjectPowerMeterMenu());
}

// The screen centre of a cell of the project screen's grid away from the
// screen's top left corner (the 37th), read under the menu lock.
constexpr int32_t kInnerCell = 36;
bool InnerCellCentre(int32_t& x, int32_t& y)
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    auto* screen = static_cast<CMultiFiberRootContainer*>(GetDisplayManager().GetMultiFiberRoot());
    const CMultiFiberListCellContainer* cell =
        screen != nullptr && screen->GetList() != nullptr ? screen->GetList()->GetCell(kInnerCell) : nullptr;
    if (cell == nullptr) {
        return false;
    }
    x = screen->GetList()->GetAbsoluteX() + cell->GetX() + cell->GetWidth() / 2;
    y = screen->GetList()->GetAbsoluteY() + cell->GetY() + cell->GetHeight() / 2;
    return true;
}

// A fresh project's fibre tapped on its cell opens the arrow panel there;
// the panel's pictures lie where its frame is, so a tap on the power-meter
// picture (right of the fibre number) opens the project's power-meter menu
// and does not close the panel as a tap beside its items does.
void RunArrowPanelPicturesAreTappedWhereItOpened()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&EnterProjectMenu));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));
    auto* const panel = dynamic_cast<TDialogView*>(GetMenuView(MenuViewRole::MultiFiberOperatePanel));
    ASSERT_NE(panel, nullptr);
    // The panel is built at (30, 30); it opens 240 by 120 pixels centred on
    // the cell, which lies clear of that place once the grid is laid out.
    constexpr int32_t kPanelBuiltLeft = 30;
    constexpr int32_t kPictureWidth = 80;
    constexpr int32_t kPanelHalfWidth = 120;
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(WaitUntil([&x, &y] {
        return InnerCellCentre(x, y) && x - kPanelHalfWidth > kPanelBuiltLeft + kPictureWidth;
    })) << "the grid laid out";
    ASSERT_TRUE(menu_keys::TapUntil(x, y, [panel] { return ActiveView() == panel; }));
    uint32_t topLeft = 0;
    {
        const std::lock_guard lock(GetMenuManager().GetLock());
        topLeft = panel->GetDescriptor()->topLeft;
    }
    ASSERT_EQ(PointX(topLeft), x - kPanelHalfWidth);
    // The right picture spans (160, 40)-(240, 80) of the panel.
    menu_keys::Tap(PointX(topLeft) + 200, PointY(topLeft) + 60);
    EXPECT_TRUE(WaitUntil([] { return ActiveView() == &ProjectPowerMeterKeys.Get(); }));
}

TEST(HardKeysStartedTest, ArrowPanelPicturesAreTappedWhereItOpened)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunArrowPanelPicturesAreTappedWhereItOpened());
}

// The power meter's readings of fibre 1 and 2 of the test list, as stored.
int32_t StoredPowerReadings()
{
    const CPowerMeterData& meter = GetPowerMeterData();
    const int32_t first = meter.GetLossTestStartNumber();
    return (meter.HasMeasurement(first, 0) ? 1 : 0) + (meter.HasMeasurement(first + 1, 0) ? 1 : 0);
}

// On the menu task: the loss-test position one fibre on.
void StepToTheNextFiber()
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::MoveLossTestPosition, 1);
}

// The power meter's Save Data menu: readings saved on two fibres, then
// Delete Data, "All Core Data" asks first: Cancel keeps the readings, OK
// deletes those of every fibre.
void RunAllCoreDataDeletesEveryFibreOnOk()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&menu_keys::LaunchMode<menu_keys::kPowerMeterLaunchEntry>));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &PowerMeterKeys.Get(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey4, [] { return ActiveView() == &PowerMeterSaveDataKeys.Get(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey5, [] { return StoredPowerReadings() == 1; }));
    ASSERT_TRUE(RunOnMenuTask(&StepToTheNextFiber));
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey5, [] { return StoredPowerReadings() == 2; }));
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey3, [] { return ActiveView() == &PowerMeterDeleteDataKeys.Get(); }));

    TView* const alert = GetMenuView(MenuViewRole::DeleteAllResultsAlert);
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey5, [alert] { return ActiveView() == alert; }));
    PressMenuKey(kKeyCodeExec);
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &PowerMeterDeleteDataKeys.Get(); }));
    EXPECT_EQ(StoredPowerReadings(), 2) << "Cancel (chosen at first) keeps the readings";

    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey5, [alert] { return ActiveView() == alert; }));
    PressMenuKey(kKeyCodeLeft);
    PressMenuKey(kKeyCodeExec);
    EXPECT_TRUE(WaitUntil([] { return StoredPowerReadings() == 0; })) << "OK deletes every fibre's readings";
}

TEST(HardKeysStartedTest, AllCoreDataDeletesEveryFibreOnOk)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunAllCoreDataDeletesEveryFibreOnOk());
}

// The texts a screen container draws.
struct DrawnText {
    int32_t y;
    std::string text;
};
std::vector<std::string> TextsAt(const std::vector<DrawnText>& texts, int32_t y)
{
    std::vector<std::string> found;
    for (const DrawnText& drawn : texts) {
        if (drawn.y == y) {
            found.push_back(drawn.text);
        }
    }
    return found;
}

// The power-meter screen and the multi-fibre preview as the running program
// draws them over its project, their texts kept.
class ShownPowerMeterTable : public CPowerMeterRootContainer {
public:
    ShownPowerMeterTable() : CPowerMeterRootContainer(35, 0, 0, 800, 600, nullptr, nullptr, nullptr) {}
    int32_t DrawTextIn(int32_t, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t, int32_t) override
    {
        texts.push_back({y, text});
        return 0;
    }
    std::vector<DrawnText> texts;

protected:
    void DrawTouchKeys(bool) override {}
};

class ShownProjectPreview : public CMultiFiberPreviewContainer {
public:
    ShownProjectPreview() : CMultiFiberPreviewContainer(6, 10, 400, 650, 180, nullptr, nullptr, nullptr)
    {
        SetSettings(GetDisplayTask().GetContainer());
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t, int32_t) override
    {
        if (x == kReadingX) {
            texts.push_back({y, text});
        }
        return 0;
    }
    static constexpr int32_t kReadingX = 640;
    std::vector<DrawnText> texts;
};

// The meter's settings as the user sets them: dBm, 270 Hz, a reference of
// -10 dBm on the first channel.
constexpr uint16_t kMeterDbm = 1;
constexpr uint16_t kMeter270Hz = 1;
constexpr int32_t kMeterReference = -10000;
void SetMeterForTheReading()
{
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::Unit, 0, 0}, kMeterDbm);
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::Modulation, 0, 0}, kMeter270Hz);
    SetGramInt({kAreaPowerMeter, PowerMeterFunction::Reference, 0, 0}, kMeterReference);
}

std::string ReadHostFile(const char* instrumentPath)
{
    std::string host;
    if (!lumidoc::os::ToHostPath(instrumentPath, host)) {
        return {};
    }
    std::ifstream file(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A reading saved from the project's power-meter menu keeps what the meter
// showed: the power-meter table, the multi-fibre preview and the project's
// CSV show its power in its unit, its modulation and its reference.
void RunProjectReadingShowsWhatTheMeterShowed()
{
    lumidoc::util::test::TempFolder folder;
    StartOnTheProjectMenu();
    ASSERT_TRUE(OpenFromArrowPanel(kKeyCodeRight, ProjectPowerMeterKeys.Get()));
    ASSERT_TRUE(RunOnMenuTask(&SetMeterForTheReading));
    const CPowerMeterData& meter = GetPowerMeterData();
    ASSERT_TRUE(WaitUntil([&meter] {
        return meter.GetUnit() == kMeterDbm && meter.GetModulation() == kMeter270Hz &&
               meter.GetReference(0) == kMeterReference && meter.GetChannelPower(0) != kNoPowerReading;
    }));
    ASSERT_TRUE(PressMenuKeyUntil(kSaveKey, [] { return PowerReadingsAre(1, 0); }));
    const CMulticorePowerMeterData reading = *FirstEntry().GetPowerMeterData(0);
    EXPECT_EQ(reading.GetUnit(), kMeterDbm);
    EXPECT_EQ(reading.GetModulation(), kMeter270Hz);
    EXPECT_EQ(reading.GetReference(), kMeterReference);
    const int32_t power = reading.GetPower();
    EXPECT_NE(power, kNoPowerReading);
    char data[32];
    std::snprintf(data, sizeof data, "%.2fdBm", power / 1000.0);

    ShownPowerMeterTable table;
    table.Redraw();
    const std::vector<std::string> row = TextsAt(table.texts, kFirstReadingRowY);
    ASSERT_EQ(row.size(), 6u);
    char padded[32];
    std::snprintf(padded, sizeof padded, "%6.2fdBm", power / 1000.0);
    EXPECT_EQ(row[1], padded) << "Data";
    EXPECT_EQ(row[2], "270Hz") << "Mod.";
    EXPECT_EQ(row[3], "-10.00dBm") << "Ref";

    ShownProjectPreview preview;
    preview.Redraw();
    EXPECT_EQ(TextsAt(preview.texts, kFirstPreviewReadingY), std::vector<std::string>{data});

    // Every saved reading saves the project with its result CSV.
    const CMulticoreFiberProjectDataBase& project = *GetAnalysisTask().GetContainer()->GetMulticoreProjectDataBase();
    char path[kProjectPathSize];
    ASSERT_TRUE(BuildProjectFilePath(project.GetRootPath(), project.GetFolder(), project.GetProjectFileName(), path));
    std::memcpy(path + std::strlen(path) - 3, "csv", 3);
    std::string csv;
    ASSERT_TRUE(WaitUntil([&] {
        csv = ReadHostFile(path);
        return csv.find("dBm,270Hz") != std::string::npos;
    })) << path << "\n" << csv;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d,%6.3f,dBm,270Hz,-10.00,", reading.GetWavelength(), power / 1000.0);
    EXPECT_NE(csv.find(expected), std::string::npos) << expected << " in\n" << csv;
}

TEST(HardKeysStartedTest, ProjectReadingShowsWhatTheMeterShowed)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunProjectReadingShowsWhatTheMeterShowed());
}

TEST(HardKeysStartedTest, ProjectProbeMenuServesTheProject)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunProjectProbeMenu());
}

// The fibre-probe function's own menu: Save stays disabled until "Still"
// holds a picture, then FiberScope 4 saves it and its end notice counts the
// picture number on.
int32_t MasterPictureNumber()
{
    CGramOfSync& master = *GetSyncTask().GetContainer();
    const auto guard = master.LockGuard();
    return master.GetFiberScopeGram()->GetFileNumber();
}

void RunFiberProbeMenuSavesAHeldPicture()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&OpenFiberScopeFiles));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &FiberProbeKeys.Get(); }));
    // The screens switched to the probe: the return to the live picture
    // that the function's opening asks for has reached the menus.
    constexpr int32_t kFiberProbeFunction = 8;
    ASSERT_TRUE(WaitUntil([] {
        return GetDisplayManager().GetDisplayMode() == DisplayModeForMenuFunction(kFiberProbeFunction);
    }));
    menu_keys::FlushMenuKeys();
    const int32_t before = MasterPictureNumber();
    EXPECT_FALSE(IsKeyEnabled(FiberProbeKeys.Get(), 5)) << "no picture held yet";
    PressMenuKey(kStillKey);
    ASSERT_TRUE(WaitUntil([] { return IsKeyEnabled(FiberProbeKeys.Get(), 5); })) << "a held picture enables Save";
    EXPECT_TRUE(PressMenuKeyUntil(kProbeSaveKey, [before] { return MasterPictureNumber() == before + 1; }));
}

TEST(HardKeysStartedTest, FiberProbeMenuSavesAHeldPicture)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFiberProbeMenuSavesAHeldPicture());
}

// The project menu's "Open Trace" key is enabled only while the current
// fibre holds a stored trace.
void RunOpenTraceWantsAStoredTrace()
{
    lumidoc::util::test::TempFolder folder;
    StartOnTheProjectMenu();
    EXPECT_FALSE(IsKeyEnabled(MultiCoreProjectKeys.Get(), 5)) << "nothing stored to open";
    {
        CGramOfSync& master = *GetSyncTask().GetContainer();
        const auto guard = master.LockGuard();
        CMulticoreFiber* entry = FindCurrentProjectEntry(master);
        ASSERT_NE(entry, nullptr);
        entry->GetTrace(0)->SetDataFlag(1);
    }
    EXPECT_TRUE(IsKeyEnabled(MultiCoreProjectKeys.Get(), 5)) << "a stored trace to open";
}

TEST(HardKeysStartedTest, OpenTraceWantsAStoredTrace)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunOpenTraceWantsAStoredTrace());
}

} // namespace
} // namespace hard_keys_started_test
