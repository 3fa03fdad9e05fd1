/*
 * Builds the soft-key menus of the top level and of the averaging measurement, and hands the start
 * routines to the launcher screens. The data is layered: records describe keys, key objects are
 * built from them, five-slot arrays arrange the objects into pages, and a cluster record ties the
 * pages to a page byte and a page count. These tables are constant-initialised and refer to one
 * another by address, while BuildTopMenuScreens gives the objects their records, keys before
 * clusters. It then enters the finished menus under their roles and view sets. The AVERAGE key
 * takes a path of its own, from its key entry through OtdrExecKey to the operation lock.
 */
#include "screens/menus/measurement/TopMenuScreens.h"

#include "menus/callbacks/ModeEntryActions.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ScheduleMenuActions.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/KnobKeys.h"
#include "screens/menus/measurement/MeasurementMenuScreens.h"
#include "screens/menus/measurement/QuickAction.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "screens/tools/ModeLauncherTable.h"

using namespace lumidoc::message_ids;

// Screen texts of this group: 4100 "OPM\nLS", 4101 "IP Test", 4102 "Marker".

namespace top_menu_decl {

// Sizes the key table and the page list and sets the cluster's page count. A fifth page would also
// need its own five keys and an entry in topMenuPages.
constexpr int32_t kTopMenuPages = 4;

// ---- TopMenuKeys ----

constinit ButtonDescriptor topMenuKeyRecords[] = {
    ScreenActionKey(kMsgOtdr, 1, RunScreenKeyAction<OpenOtdrFunction>),
    ScreenActionKey(kMsgMultiFiberProject, 2, RunScreenKeyAction<OpenMultiFiberProject>),
    ScreenActionKey(kMsgScheduleMeasurement, 3, RunScreenKeyAction<OpenScheduleFunction>),
    ScreenActionKey(kMsgOtdrFibrographKey, 1, RunScreenKeyAction<OpenFibrographFunction>),
    ScreenActionKey(kMsgFaultLocator, 2, RunScreenKeyAction<OpenFaultLocatorFunction>),
    ScreenActionKey(kMsgLightSourceKey, 1, RunScreenKeyAction<OpenLightSourceFunction>),
    ScreenActionKey(kMsgPowerMeterKey, 2, RunScreenKeyAction<OpenOpmFunction>),
    ScreenActionKey(kMsgPowerChecker, 3, RunScreenKeyAction<OpenPowerCheckerFunction>),
    ScreenActionKey(kMsgVisibleLightSourceKey, 4, RunScreenKeyAction<OpenVisibleLightFunction>),
    ScreenActionKey(kMsgFiberProbe, 1, RunScreenKeyAction<OpenFiberScopeFiles>),
    ScreenActionKey(kMsgFilePrint, 2, RunScreenKeyAction<OpenFilePrintMenu>),
    ScreenActionKey(kMsgFileReport, 3, RunScreenKeyAction<OpenFileReportMenu>),
    ScreenActionKey(kMsgNext1Of4, 5, RunScreenKeyAction<NextTopMenuPage>),
    ScreenActionKey(kMsgNext1Of4 + 1, 5, RunScreenKeyAction<NextTopMenuPage>),
    ScreenActionKey(kMsgNext1Of4 + 2, 5, RunScreenKeyAction<NextTopMenuPage>),
    ScreenActionKey(kMsgNext1Of4 + 3, 5, RunScreenKeyAction<NextTopMenuPage>),
};
// Comes to 16: indices 0 to 11 are the mode and file keys in page order, 12 to 15 the four Next
// keys. topMenuKeys refers to these positions by number, so a record inserted in the middle shifts
// the later keys unless that table is changed with it.
constexpr int32_t kTopMenuKeyCount = sizeof(topMenuKeyRecords) / sizeof(topMenuKeyRecords[0]);
constinit ScreenObject<TActionButton> topMenuActionKeys[kTopMenuKeyCount];
// Index + 1 is the slot, so topMenuEmptyKeys[3] fills the fourth slot; pages 0, 1 and 3 share that
// one object.
constinit PlaceholderDescriptor topMenuEmptyRecords[4] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3),
                                                          ScreenEmptyKey(4)};
constinit ScreenObject<TNothingCntl> topMenuEmptyKeys[4];

// One 20-key array over the four pages.
constinit TControl* const topMenuKeys[kTopMenuPages][5] = {
    {&topMenuActionKeys[0], &topMenuActionKeys[1], &topMenuActionKeys[2], &topMenuEmptyKeys[3],
     &topMenuActionKeys[12]},
    {&topMenuActionKeys[3], &topMenuActionKeys[4], &topMenuEmptyKeys[2], &topMenuEmptyKeys[3],
     &topMenuActionKeys[13]},
    {&topMenuActionKeys[5], &topMenuActionKeys[6], &topMenuActionKeys[7], &topMenuActionKeys[8],
     &topMenuActionKeys[14]},
    {&topMenuActionKeys[9], &topMenuActionKeys[10], &topMenuActionKeys[11], &topMenuEmptyKeys[3],
     &topMenuActionKeys[15]},
};
// The order follows the rows of topMenuKeys: the list at index 2 holds the light source, power
// meter, power checker and visible light keys.
constinit ClusterControlList topMenuPages[kTopMenuPages] = {
    ScreenKeyPage(kMsgTopMenu, topMenuKeys[0], kClusterFlaggedOptions),
    ScreenKeyPage(kMsgTopMenu, topMenuKeys[1], kClusterFlaggedOptions),
    ScreenKeyPage(kMsgTopMenu, topMenuKeys[2], kClusterFlaggedOptions),
    ScreenKeyPage(kMsgTopMenu, topMenuKeys[3], kClusterFlaggedOptions)};
// One group, whose pointer leads to the first of four consecutive page lists. The lists must
// therefore stay in one array.
constinit ClusterControlList* topMenuGroups[] = {topMenuPages};
constinit uint8_t topMenuPage = 0;
constinit uint8_t topMenuPageCount = kTopMenuPages;
// The page number is supplied by GetTopMenuPage, whereas the Average and Advanced Measurement
// records pass no selector and have a page byte that starts at 0. The record keeps the addresses
// of the page byte and the count, so both have to outlive the cluster.
constinit ClusterDescriptor topMenuRecord{&topMenuPage, &gScreenSharedZeroByte, topMenuGroups, GetTopMenuPage, 1,
                                          &topMenuPageCount};

// ---- OpmTopMenuKeys ----

constinit ButtonDescriptor opmTopMenuKeyRecords[5] = {
    ScreenActionKey(kMsgOpmLs, 1, RunScreenKeyAction<OpenOpmFunction>),
    ScreenActionKey(kMsgAutoLossTest, 2, RunScreenKeyAction<OpenAutoLossTest>),
    ScreenActionKey(kMsgMultiCoreLossTest, 3, RunScreenKeyAction<OpenMultiCoreLossTest>),
    ScreenActionKey(kMsgFiberProbe, 4, RunScreenKeyAction<OpenFiberScopeFiles>),
    ScreenActionKey(kMsgIpTest, 5, RunScreenKeyAction<OpenIpTestFunction>),
};
// Record index, key index and slot run in step here: index 4 is slot 5, which is free for IP Test
// because a single page has no Next key.
constinit ScreenObject<TActionButton> opmTopMenuActionKeys[5];
constinit TControl* const opmTopMenuKeys[5] = {&opmTopMenuActionKeys[0], &opmTopMenuActionKeys[1],
                                               &opmTopMenuActionKeys[2], &opmTopMenuActionKeys[3],
                                               &opmTopMenuActionKeys[4]};
constinit ClusterControlList opmTopMenuPage = ScreenKeyPage(kMsgTopMenu, opmTopMenuKeys, kClusterFlaggedOptions);
constinit ClusterControlList* opmTopMenuGroups[] = {&opmTopMenuPage};
constinit uint8_t opmTopMenuPageByte = 0;
constinit uint8_t opmTopMenuPageCount = 1;

// A constant selector: with a page count of 1, index 0 is the one valid page.
uint8_t OpmTopMenuPageSelector()
{
    return 0;
}

constinit ClusterDescriptor opmTopMenuRecord{&opmTopMenuPageByte, &gScreenSharedZeroByte, opmTopMenuGroups,
                                             OpmTopMenuPageSelector, 1, &opmTopMenuPageCount};

// ---- AverageKeys ----

constinit TView* const averageMarkerViews[1] = {&MarkerKeys};
// A pop-up key takes an array of views even when it opens a single one, hence these one-element
// lists.
constinit TView* const averageCommentViews[1] = {&CommentSetupDialog};
constinit TView* const averageLabelViews[1] = {&LabelSetupDialog};
constinit PopUpDescriptor averageKeyRecords[3] = {ScreenPopUpKey(kMsgMarker, 1, averageMarkerViews),
                                                  ScreenPopUpKey(kMsgComment, 2, averageCommentViews),
                                                  ScreenPopUpKey(kMsgLabel, 3, averageLabelViews)};
constinit ScreenObject<TPopUp> averagePopUpKeys[3];
constinit PlaceholderDescriptor averageEmptyRecords[2] = {ScreenEmptyKey(4), ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> averageEmptyKeys[2];
// Two placeholders bring the page to five entries, like the other pages of this group.
constinit TControl* const averageKeys[5] = {&averagePopUpKeys[0], &averagePopUpKeys[1], &averagePopUpKeys[2],
                                            &averageEmptyKeys[0], &averageEmptyKeys[1]};
constinit ClusterControlList averagePage = ScreenKeyPage(kMsgAverage, averageKeys, kClusterFlaggedOptions);
constinit ClusterControlList* averageGroups[] = {&averagePage};
constinit uint8_t averagePageByte = 0;
constinit uint8_t averagePageCount = 1;
constinit ClusterDescriptor averageRecord{&averagePageByte, &gScreenSharedZeroByte, averageGroups, nullptr, 1,
                                          &averagePageCount};

// ---- AdvancedMeasurementKeys ----

constinit TView* const workNoticeViews[1] = {&WorkNoticeDialog};
constinit PopUpDescriptor workNoticeKeyRecord = ScreenPopUpKey(kMsgWorkCompletionNotice, 1, workNoticeViews);
constinit ScreenObject<TPopUp> workNoticeKey;
// Index 0 stands for slot 2 here, because the notice key takes slot 1; in the Average menu the
// placeholders start at slot 4.
constinit PlaceholderDescriptor advancedEmptyRecords[4] = {ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                                           ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> advancedEmptyKeys[4];
constinit TControl* const advancedKeys[5] = {&workNoticeKey, &advancedEmptyKeys[0], &advancedEmptyKeys[1],
                                             &advancedEmptyKeys[2], &advancedEmptyKeys[3]};
// Passes kClusterOptions, where the other menus of this group pass kClusterFlaggedOptions. Keep
// the difference in mind when copying a page declaration.
constinit ClusterControlList advancedPage = ScreenKeyPage(kMsgAdvancedMeasurement, advancedKeys, kClusterOptions);
constinit ClusterControlList* advancedGroups[] = {&advancedPage};
constinit uint8_t advancedPageByte = 0;
constinit uint8_t advancedPageCount = 1;
constinit ClusterDescriptor advancedRecord{&advancedPageByte, &gScreenSharedZeroByte, advancedGroups, nullptr, 1,
                                           &advancedPageCount};

// ---- the AVERAGE key and the START/STOP key object it releases ----

constexpr uint16_t kAverageKeyCode = 22;

// The action behind the AVERAGE key. It returns 0 on every call, so the caller learns nothing from
// the result about what the operation lock decided.
int32_t RunOtdrExecKey()
{
    ExecuteWithOperationLock(0);
    return 0;
}

// The entry can take the address of OtdrExecKey before the object is defined further down, because
// the header declares it extern. The same holds for AverageKeys in the next entry.
constinit KeyTableEntry otdrExecKeyEntry{0, &OtdrExecKey};
constinit MenuKeyEntry otdrStartStopEntry{&AverageKeys};

// ---- mode launchers: the entries of the utility screen and their actions ----

struct TopMenuLauncher {
    // Entry number passed to RegisterModeLauncher. It is not the tile index of kToolTiles: the
    // light source is entry 6 but tile 8.
    size_t entry;
    ModeLaunchRoutine launch;
};
// Entries 1 (multi-fibre project) and 10 (fibre probe) wait for their mode
// entries; entry 3 is empty.
constexpr TopMenuLauncher kTopMenuLaunchers[] = {
    {0, OpenOtdrFunction},         {2, OpenScheduleFunction},      {4, OpenFibrographFunction},
    {5, OpenFaultLocatorFunction}, {6, OpenLightSourceFunction},   {7, OpenOpmFunction},
    {8, OpenPowerCheckerFunction}, {9, OpenVisibleLightFunction},  {11, OpenFilePrintMenu},
    {12, OpenFileReportMenu},      {13, OpenProductInfoMenu},
};

// The top screen's tiles (index = column x 4 + row) run the top menu's
// routines; a tile with a predicate is greyed while its hardware is missing.
struct ToolTileRoutines {
    // Column and row in one number: 13 is 3 x 4 + 1, so column 3, row 1, the file print tile.
    // Indices 3, 6 and 7 have no row in the table and get no routines here.
    int32_t index;
    void (*action)();
    // Null for a tile that has no hardware condition, such as the file and product-info tiles.
    int32_t (*enabled)();
};
constexpr ToolTileRoutines kToolTiles[] = {
    {0, OpenOtdrFunction, nullptr},
    {1, OpenMultiFiberProject, nullptr},
    {2, OpenScheduleFunction, IsOtdrUnitFitted},
    {4, OpenFibrographFunction, IsOtdrUnitFitted},
    {5, OpenFaultLocatorFunction, nullptr},
    {8, OpenLightSourceFunction, IsLightSourceFitted},
    {9, OpenOpmFunction, IsPowerMeterFitted},
    {10, OpenPowerCheckerFunction, IsPowerCheckerFitted},
    {11, OpenVisibleLightFunction, IsVisibleLightFitted},
    {12, OpenFiberScopeFiles, nullptr},
    {13, OpenFilePrintMenu, nullptr},
    {14, OpenFileReportMenu, nullptr},
    {15, OpenProductInfoMenu, nullptr},
};

} // namespace top_menu_decl

// Other code reaches these objects through the header, but they get their records only when
// BuildTopMenuScreens runs.
constinit ScreenObject<TCluster2> TopMenuKeys;
constinit ScreenObject<TCluster2> OpmTopMenuKeys;
constinit ScreenObject<TCluster2> AverageKeys;
constinit ScreenObject<TCluster2> AdvancedMeasurementKeys;
constinit ScreenObject<TOtdrExecKey> OtdrExecKey;
constinit ScreenObject<TOtdrStartStopEventKey> OtdrStartStopKey;

// Works from the inside out: keys, then the clusters that list them, then the registrations that
// make the clusters known to the menu engine. A new key needs a record, an object built from it
// and a slot in its page array.
void BuildTopMenuScreens()
{
    using namespace top_menu_decl;
    // One owner window serves the action and pop-up keys; the placeholders and clusters are built
    // without one.
    TWindow* const owner = GetScreenOwner();
    for (int32_t key = 0; key < kTopMenuKeyCount; ++key) {
        topMenuActionKeys[key].Build(&topMenuKeyRecords[key], 0, owner);
    }
    // This loop and the key loops after it use literal counts, which have to be changed together
    // with their arrays; the loop above follows its record table by itself.
    for (int32_t key = 0; key < 4; ++key) {
        topMenuEmptyKeys[key].Build(&topMenuEmptyRecords[key]);
    }
    for (int32_t key = 0; key < 5; ++key) {
        opmTopMenuActionKeys[key].Build(&opmTopMenuKeyRecords[key], 0, owner);
    }
    for (int32_t key = 0; key < 3; ++key) {
        averagePopUpKeys[key].Build(&averageKeyRecords[key], owner);
    }
    for (int32_t key = 0; key < 2; ++key) {
        averageEmptyKeys[key].Build(&averageEmptyRecords[key]);
    }
    workNoticeKey.Build(&workNoticeKeyRecord, owner);
    for (int32_t key = 0; key < 4; ++key) {
        advancedEmptyKeys[key].Build(&advancedEmptyRecords[key]);
    }
    TopMenuKeys.Build(&topMenuRecord);
    // This cluster is built but given no role or view set in this function; other code can refer
    // to it through its extern declaration.
    AdvancedMeasurementKeys.Build(&advancedRecord);
    AverageKeys.Build(&averageRecord);
    OpmTopMenuKeys.Build(&opmTopMenuRecord);
    OtdrExecKey.Build(RunOtdrExecKey);
    InstallUserKeyQuickAction();
    OtdrStartStopKey.Build(&otdrStartStopEntry, nullptr, SelectAverageStartStop);
    // Key code 22 now leads to otdrExecKeyEntry and so to OtdrExecKey, whose routine is
    // RunOtdrExecKey. The START/STOP object is registered separately, under the Otdr role.
    SetScreenKeyEntry(kAverageKeyCode, &otdrExecKeyEntry);
    RegisterStartStopKey(StartStopKeyRole::Otdr, &OtdrStartStopKey);
    RegisterMenuView(MenuViewRole::TopMenu, &TopMenuKeys);
    RegisterMenuView(MenuViewRole::OpmTopMenu, &OpmTopMenuKeys);
    // Both top menus go into the same four sets, so a test for one of these sets treats the
    // one-page menu like the four-page one. A further top menu would need the same four entries.
    for (TView* view : {static_cast<TView*>(&TopMenuKeys), static_cast<TView*>(&OpmTopMenuKeys)}) {
        AddMenuSetView(MenuViewSet::TopMenuClusters, view);
        AddMenuSetView(MenuViewSet::TopLevelMenus, view);
        AddMenuSetView(MenuViewSet::RootSoftKeySet, view);
        AddMenuSetView(MenuViewSet::EscExclusions, view);
    }
    RegisterMenuView(MenuViewRole::OtdrAverageMenu, &AverageKeys);
    // EscExclusions is the one set that the Average menu shares with the top menus; it is not
    // entered among the top-level menus.
    for (const MenuViewSet set : {MenuViewSet::AveragingMenu, MenuViewSet::MeasurementMenus, MenuViewSet::EscExclusions}) {
        AddMenuSetView(set, &AverageKeys);
    }
    // Entries that the table leaves out, 1, 3 and 10, are not passed to RegisterModeLauncher by
    // this loop.
    for (const TopMenuLauncher& launcher : kTopMenuLaunchers) {
        RegisterModeLauncher(launcher.entry, nullptr, launcher.launch, nullptr);
    }
    // A null predicate is passed on as it is, so tiles with and without a hardware condition take
    // the same call.
    for (const ToolTileRoutines& tile : kToolTiles) {
        SetToolGridRoutines(tile.index, tile.action, tile.enabled);
    }
    RegisterIpTestLauncher(OpenIpTestFunction);
    BuildKnobKeys();
}
