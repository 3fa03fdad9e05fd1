/*
 * Builds the views that the analysis menus show beside their keys or pop up: two picture dialogs,
 * the preset text dialog and the note keyboard. Constant tables give each picture its place,
 * heading, image and action, PicturePage turns such a table into controls and a dialog page, and
 * BuildAnalysisMenuDialogs joins pages, windows and dialogs. Pressing a picture runs its action;
 * for the advanced analyses that first sends the analysis kind and then opens the menu. Records,
 * text buffers and objects have static storage because the build hands out their addresses, and it
 * has to run before a menu shows these views.
 */
#include "screens/menus/measurement/AnalysisMenuDialogs.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/PresetScheduleCallbacks.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "widgets/controls/BitmapButton.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/input/KeyboardScreens.h"

#include <array>
#include <cstddef>

using namespace lumidoc::message_ids;

// Screen texts of this file: 5902 to 5905 "<< 2 Point Markers >>", "<< 4
// Point Markers >>", "<< 5 Point Markers >>", "<< 6 Point Markers >>", 5906
// to 5909 "<< Multi Trace >>", "<< 2-Way Trace >>", "<< Diff. Trace >>",
// "<< Section Analysis >>".

namespace analysis_menu_dialogs_decl {

// A picture: its centred heading, its button and image, and the action.
struct Picture {
    // Left edge of both heading and button, counted from the corner of the dialog's window. The
    // second marker picture ends at 278 + 232 = 510 in a window that is 660 - 130 = 530 wide.
    int16_t left;
    int16_t headingTop;
    // Given apart from headingTop because the distance differs: the button starts 25 below the
    // heading's top on the marker pages and 30 below it on the analysis page. The heading itself
    // takes 20.
    int16_t buttonTop;
    int16_t width;
    int16_t height;
    uint32_t heading;
    int32_t image;
    ButtonActionCallback action;
};

// The pictures of one dialog page and their objects, owned by the window.
template <size_t N>
struct PicturePage {
    // Members rather than locals of Build, since each heading and button is built from the address
    // of its record.
    std::array<StaticTextDescriptor, N> headingRecords{};
    std::array<ButtonDescriptor, N> buttonRecords{};
    ScreenObject<TStaticText> headings[N];
    ScreenObject<TBitmapButton> buttons[N];
    std::array<TView*, N> controls{};
    std::array<TView*, N> statics{};
    uint8_t focus = 0;

    // Fills one slot per picture and returns a page that points into this object's own arrays and
    // focus byte. The returned DialogPage may be copied, as the callers do, but the PicturePage
    // itself must stay where it is while the page is in use.
    DialogPage Build(const std::array<Picture, N>& pictures, TWindow* window)
    {
        for (size_t at = 0; at < N; ++at) {
            const Picture& picture = pictures[at];
            // With left 278, width 232, tops 30 and 55 and height 177, the heading covers (278,
            // 30) to (510, 50) and the button (278, 55) to (510, 232).
            const auto right = static_cast<int16_t>(picture.left + picture.width);
            headingRecords[at] = ScreenText(picture.left, picture.headingTop, right,
                                            static_cast<int16_t>(picture.headingTop + 20), picture.heading, 1);
            buttonRecords[at] = ButtonDescriptor{{kTypeActionButton, 0, 0x100, kScreenButtonFlags,
                                                  PackPoint(picture.left, picture.buttonTop),
                                                  PackPoint(right, picture.buttonTop + picture.height)},
                                                 {-1, -1, 0, 0, 0}, picture.action, 0, 0, nullptr, nullptr,
                                                 nullptr, nullptr};
            statics[at] = &headings[at].Build(&headingRecords[at], window);
            controls[at] = &buttons[at].Build(&buttonRecords[at], picture.image, 0, window);
        }
        // The buttons are the page's controls and share its focus byte; the headings go in as
        // statics. Both lists hold N entries because each picture has exactly one of each.
        return DialogPage{N, controls.data(), N, statics.data(), nullptr, &focus, &gScreenSharedZeroByte, 0,
                          nullptr, 0, 0, 0};
    }
};

// ---- MarkerImageDialog ----

constexpr int16_t kMarkerPictureWidth = 232;
constexpr int16_t kMarkerPictureHeight = 177;
// Two pictures in the upper row and one below. The lower button ends at 265 + 177 = 442, inside
// the window's height of 490 - 30 = 460.
constexpr std::array<Picture, 3> kPointPictures = {
    {{20, 30, 55, kMarkerPictureWidth, kMarkerPictureHeight, kMsgTwoPointMarkersPicture, 60002,
      RunScreenKeyAction<OpenTwoPointMarkerMenu>},
     {278, 30, 55, kMarkerPictureWidth, kMarkerPictureHeight, kMsgFourPointMarkersPicture, 60003,
      RunScreenKeyAction<OpenFourPointMarkerMenu>},
     {20, 240, 265, kMarkerPictureWidth, kMarkerPictureHeight, kMsgSixPointMarkersPicture, 60005,
      RunScreenKeyAction<OpenSixPointMarkerMenu>}}};
// The two-point picture has the same heading as on the other page, but a different image and a
// different action: it leads to the select menu instead of the point keys.
constexpr std::array<Picture, 2> kLinePictures = {
    {{20, 30, 55, kMarkerPictureWidth, kMarkerPictureHeight, kMsgTwoPointMarkersPicture, 60001,
      RunScreenKeyAction<OpenTwoPointFiveFamilyMenu>},
     {278, 30, 55, kMarkerPictureWidth, kMarkerPictureHeight, kMsgFivePointMarkersPicture, 60004,
      RunScreenKeyAction<OpenFivePointMarkerMenu>}}};
constinit PicturePage<3> pointPicturePage;
constinit PicturePage<2> linePicturePage;
// The order is fixed by SelectMarkerPicturePage: entry 0 is the point page, entry 1 the line page.
// Both are empty until BuildAnalysisMenuDialogs fills them.
constinit std::array<DialogPage, 2> markerPages{};
constinit uint8_t markerPageByte = 0;
constinit ScreenObject<TWindow> markerWindow;
constinit WindowDescriptor markerWindowRecord{{130, 30, 660, 490}};

// Makes the same test as the page selector of the Marker menu, so the pictures change together
// with the keys beside them. The result has to be 0 or 1, as there are two pages.
uint8_t SelectMarkerPicturePage()
{
    return IsMarkerModeOn();
}
constinit DialogDescriptor markerRecord{
    {kTypeDialog, kMsgMarker, kDialogEventMask, 0, PackPoint(130, 30), PackPoint(660, 490)},
    0, 0, markerPages.data(), &markerPageByte, SelectMarkerPicturePage, 0x10002, nullptr, 0, nullptr, nullptr, 0,
    nullptr};

// ---- AdvancedAnalysisDialog ----

constexpr int16_t kAnalysisPictureWidth = 240;
constexpr int16_t kAnalysisPictureHeight = 130;
// Laid out two by two. Each action must send the same kind as the key of that analysis in the
// advanced menu; the macro bending key there has no picture.
constexpr std::array<Picture, 4> kAnalysisPictures = {
    {{20, 30, 60, kAnalysisPictureWidth, kAnalysisPictureHeight, kMsgMultiTracePicture, 70000,
      RunScreenKeyAction<ChooseMultiTrace>},
     {270, 30, 60, kAnalysisPictureWidth, kAnalysisPictureHeight, kMsgTwoWayTracePicture, 70003,
      RunScreenKeyAction<ChooseTwoWayTrace>},
     {20, 210, 240, kAnalysisPictureWidth, kAnalysisPictureHeight, kMsgDiffTracePicture, 70002,
      RunScreenKeyAction<ChooseDiffTrace>},
     {270, 210, 240, kAnalysisPictureWidth, kAnalysisPictureHeight, kMsgSectionAnalysisPicture, 70001,
      RunScreenKeyAction<ChooseSectionAnalysis>}}};
constinit PicturePage<4> analysisPicturePage;
constinit DialogPage analysisPage{};
constinit uint8_t analysisPageByte = 0;
constinit ScreenObject<TWindow> analysisWindow;
constinit WindowDescriptor analysisWindowRecord{{130, 30, 660, 430}};
constinit DialogDescriptor analysisRecord =
    ScreenOnePageDialog(kMsgAdvancedAnalysis, 130, 30, 660, 430, &analysisPage, &analysisPageByte);

// Sends the analysis kind, then opens its menu.
void ChooseAnalysis(uint16_t kind, TView& menu)
{
    // The kind goes out before the menu opens, so that the menu comes up with its mode already
    // requested.
    PresetSetting(kAreaAnalysis, AnalysisFunction::AnalysisMode, kind);
    menu.Open(0);
}

// ---- MarkerPresetDialog ----

constexpr size_t kPresetTextBytes = 512;
constinit std::array<std::array<char, kPresetTextBytes>, 2> presetTexts{};
constexpr TextBoxDescriptor PresetBox(int16_t left, char* buffer)
{
    // The box is 165 wide: left 30 gives 30 to 195 and left 225 gives 225 to 390, matching the
    // right edges of the two headings. The setting key is -1 because the text comes from the
    // callback operations passed when the box is built.
    return TextBoxDescriptor{kTypeText,         0x14,    PackPoint(left, 55), PackPoint(left + 165, 135),
                             kPresetTextBytes,  buffer,  {-1, -1, 0, 0},      nullptr,
                             0,                 nullptr, nullptr,             nullptr};
}
constinit TextBoxDescriptor presetBoxRecords[2] = {PresetBox(30, presetTexts[0].data()),
                                                   PresetBox(225, presetTexts[1].data())};
constinit StaticTextDescriptor presetHeadingRecords[2] = {ScreenText(10, 30, 195, 55, kMsgPresetLabel1, 1),
                                                          ScreenText(205, 30, 390, 55, kMsgPresetLabel2, 1)};
constinit ScreenObject<TStaticText> presetHeadings[2];
constinit ScreenObject<TTextBox> presetBoxes[2];
constinit TView* const presetStatics[4] = {&presetHeadings[0], &presetHeadings[1], &presetBoxes[0], &presetBoxes[1]};
constinit uint8_t presetFocus = 0;
// Zero controls and four statics: the dialog only displays the presets, and nothing in it can take
// the focus.
constinit DialogPage presetPage{0, nullptr, 4, presetStatics, nullptr, &presetFocus, &gScreenSharedZeroByte, 0,
                                nullptr, 0, 0, 0};
constinit uint8_t presetPageByte = 0;
constinit ScreenObject<TWindow> presetWindow;
constinit WindowDescriptor presetWindowRecord{{250, 400, 650, 550}};
constinit DialogDescriptor presetRecord =
    ScreenOnePageDialog(kMsgPreset, 250, 400, 650, 550, &presetPage, &presetPageByte);

// ---- EventNoteKeyboard ----

// The event note: at most 15 characters.
constexpr size_t kEventNoteBytes = 16;
constexpr int32_t kEventNoteMode = 2;
constinit std::array<char, kEventNoteBytes> eventNoteText{};
// Unlike the preset boxes, this one is bound to a setting, CurrentEventComment. The size passed is
// that of eventNoteText, so the two must change together.
constinit TextBoxDescriptor eventNoteRecord{kTypeKeyboardTextBox,
                                            0, kRuntimeRectTopLeft, kRuntimeRectBottomRight, kEventNoteBytes,
                                            eventNoteText.data(),
                                            {kAreaAnalysis, AnalysisFunction::CurrentEventComment, 0, 0}, nullptr, 0,
                                            nullptr, nullptr, nullptr};
constinit ScreenObject<TTextBox> eventNoteBox;

} // namespace analysis_menu_dialogs_decl

constinit ScreenObject<CBitmapImageDialogView> MarkerImageDialog;
constinit ScreenObject<TDialogView> MarkerPresetDialog;
constinit ScreenObject<CBitmapImageDialogView> AdvancedAnalysisDialog;
constinit ScreenObject<TKeyboardCluster> EventNoteKeyboard;

void ChooseMultiTrace()
{
    analysis_menu_dialogs_decl::ChooseAnalysis(1, MultiTraceKeys.Get());
}

void ChooseTwoWayTrace()
{
    analysis_menu_dialogs_decl::ChooseAnalysis(3, TwoWayTraceKeys.Get());
}

void ChooseDiffTrace()
{
    analysis_menu_dialogs_decl::ChooseAnalysis(2, DiffTraceKeys.Get());
}

void ChooseSectionAnalysis()
{
    analysis_menu_dialogs_decl::ChooseAnalysis(4, SectionAnalysisKeys.Get());
}

void OpenTwoPointFiveFamilyMenu()
{
    // Finds the menu by its role at the time of the press, so BuildAnalysisMenuScreens must have
    // registered TwoPointMarkerSelectMenu by then.
    OpenRoleView(MenuViewRole::TwoPointMarkerSelectMenu);
}

void BuildAnalysisMenuDialogs()
{
    using namespace analysis_menu_dialogs_decl;
    // Both pages are given the same window, since the dialog shows one of them at a time. The
    // controls take the window's address here, before the window is built from its own record.
    markerPages[0] = pointPicturePage.Build(kPointPictures, &markerWindow.Get());
    markerPages[1] = linePicturePage.Build(kLinePictures, &markerWindow.Get());
    markerWindow.Build(&markerWindowRecord);
    MarkerImageDialog.Build(&markerRecord, GetScreenOwner());

    analysisPage = analysisPicturePage.Build(kAnalysisPictures, &analysisWindow.Get());
    analysisWindow.Build(&analysisWindowRecord);
    AdvancedAnalysisDialog.Build(&analysisRecord, GetScreenOwner());

    // Only this array is local. The operations it points to are instances of a variable template
    // with static storage, so the boxes may go on using them after the function returns.
    const TextBoxValueOps* const presetOps[2] = {&kScreenCallbackTextOps<FormatFirstMarkerPreset>,
                                                 &kScreenCallbackTextOps<FormatSecondMarkerPreset>};
    for (size_t preset = 0; preset < 2; ++preset) {
        presetHeadings[preset].Build(&presetHeadingRecords[preset], &presetWindow.Get());
        presetBoxes[preset].Build(&presetBoxRecords[preset], &presetWindow.Get(), presetOps[preset], 0,
                                  kTextBoxAlignDefault);
    }
    presetWindow.Build(&presetWindowRecord);
    MarkerPresetDialog.Build(&presetRecord, GetScreenOwner());

    // The note box comes first because the keyboard is built around it and receives its address.
    eventNoteBox.Build(&eventNoteRecord, GetScreenOwner(), 0, kTextBoxAlignDefault);
    EventNoteKeyboard.Build(GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &eventNoteBox.Get(),
                            kEventNoteMode);

    // Only the picture dialogs get a role. The preset dialog is reached as the sub-view of the
    // Preset menu, and the keyboard through the Event Note key.
    RegisterMenuView(MenuViewRole::MarkerImageDialog, &MarkerImageDialog);
    RegisterMenuView(MenuViewRole::AdvancedAnalysisDialog, &AdvancedAnalysisDialog);
}
