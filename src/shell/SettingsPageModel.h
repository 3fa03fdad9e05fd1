#pragma once
// The controls of the settings dialog's five pages as plain states (checked,
// enabled, list selection, text), the transfer between them and a preset
// record, and the dependency rules that enable, disable and correct controls
// when a value changes. The windowed dialog mirrors these states in its
// widgets; everything here runs without a display.
//
// Texts are UTF-8, as the controls show them. The record's job texts are in
// the code page of the current language: they are converted on the way in
// and out and cut at their stored length without splitting a character.

#include "shell/Settings.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

enum class SettingsPage : int32_t { Format = 0, JobInformation = 1, EventList = 2, Style = 3, File = 4 };

// Control ids of the pages (an id is unique within its page only).
namespace settings_ids {
// Format page.
inline constexpr int32_t kFormatList = 1022;
inline constexpr int32_t kOrderList = 1023;
inline constexpr int32_t kIdPositionList = 1024;
inline constexpr int32_t kSortOrderList = 1037;
inline constexpr int32_t kUseMakerLogo = 1068;
inline constexpr int32_t kLogoPath = 1025;
inline constexpr int32_t kLogoBrowse = 1026;
// Job Information page.
inline constexpr int32_t kUseFileData = 1000;
inline constexpr int32_t kLabel = 1027;
inline constexpr int32_t kCompanyName = 1028;
inline constexpr int32_t kName = 1035;
inline constexpr int32_t kFiberId = 1029;
inline constexpr int32_t kFiberTypeList = 1025;
inline constexpr int32_t kCableId = 1032;
inline constexpr int32_t kCableCode = 1031;
inline constexpr int32_t kReportingDate = 1030;
inline constexpr int32_t kOriginatingLocation = 1033;
inline constexpr int32_t kTerminatingLocation = 1034;
inline constexpr int32_t kCurrentDataFlagList = 1026;
// Event List page: the nine column boxes, 1001 (Event No.) to 1009 (Section IOR).
inline constexpr int32_t kFirstColumn = 1001;
inline constexpr int32_t kColumnCount = 9;
// Page Layout page: the box of section (n), 1 to 11.
inline constexpr int32_t kSectionBoxes[CSettings::kSectionCount] = {1009, 1010, 1011, 1012, 1013, 1014,
                                                                    1015, 1016, 1018, 1017, 1019};
// File page.
inline constexpr int32_t kPdfFolder = 1020;
inline constexpr int32_t kPdfFolderBrowse = 1021;
inline constexpr int32_t kIntegrateReports = 1070;
inline constexpr int32_t kIntegratedFileName = 1022;
} // namespace settings_ids

// The notification codes that a page sends to the dialog.
enum SettingsNotify : int32_t {
    kNotifyFormat = 0,
    kNotifyOrder = 1,
    kNotifyUseFileData = 2,
    kNotifyJobSection = 3,
    kNotifyEventListSection = 4,
    kNotifyTraceSection = 5,
    kNotifyColumn = 6,
    kNotifySection = 7,
    kNotifyFileText = 8,
    kNotifyFormatValue = 9,
    kNotifyJobValue = 10,
    kNotifyMakerLogo = 11,
    kNotifyIntegrate = 12,
};

// The byte of `sections` that holds section (n), 1 to 11: the numbers the user
// sees, with (9) and (10) in swapped places.
int SettingsSectionByte(int section);

struct SettingsControlState {
    bool checked = false;
    bool enabled = true;
    int32_t selection = -1; // lists: -1 when no item is selected
    std::string text;       // text boxes, UTF-8
};

// The value conversions of the fibre-type list (seven items) and the
// current-data-flag list (four items).
struct FiberTypeList {
    static constexpr int32_t kItemCount = 7;
    // The position for a value: 0 to 6 select that item, anything else none.
    static int32_t PositionOf(int32_t fiberType);
    // The value of a position: 1 to 6 as they are, anything else 0.
    static int32_t ValueOf(int32_t position);
};
struct CurrentDataFlagList {
    static constexpr int32_t kItemCount = 4;
    // 1 to 3 select that item, anything else the first ("CURRENT (CC)").
    static int32_t PositionOf(int32_t flag);
    // 1 to 3 as they are, anything else 0.
    static int32_t ValueOf(int32_t position);
};

class CSettingsPageModel {
public:
    // Item counts of the Format page's lists.
    static constexpr int32_t kFormatItemCount = 2;
    static constexpr int32_t kOrderItemCount = 3;
    static constexpr int32_t kIdPositionItemCount = 2;
    static constexpr int32_t kSortOrderItemCount = 2;
    static constexpr int32_t kFormatTwoTrace = 1;
    static constexpr int32_t kOrderById = 2;
    // Stored lengths of the texts, in bytes.
    static constexpr size_t kJobTextLength = 35;
    static constexpr size_t kDateTextLength = 18;

    CSettingsPageModel();

    SettingsControlState& Control(SettingsPage page, int32_t id);
    const SettingsControlState& Control(SettingsPage page, int32_t id) const;
    // Every control, keyed by page and id.
    const std::map<std::pair<SettingsPage, int32_t>, SettingsControlState>& Controls() const { return controls_; }

    // Shows the record, then runs the format, logo, Job Information, Event
    // List, trace and integrate rules.
    void LoadControls(const CSettings& record);
    // The reverse transfer: list positions, check boxes as 1 or 0, texts cut
    // at their stored length. Disabled controls are stored like enabled ones.
    void StoreControls(CSettings& record) const;

    // Runs the rule of a page notification; true when the preview follows.
    bool RunNotificationRule(int32_t code);

    // The dependency rules.
    void UpdateLogoRule(int32_t useMakerLogo);
    void EnableJobFields(int32_t useFileData);
    void UpdateJobInformationRule();
    void UpdateTraceRule(int32_t traceSection);
    void ApplyColumnLimit();
    void UpdateEventListRule();
    void UpdateFormatRule(int32_t formatPosition);
    void UpdateIdPositionRule(int32_t orderPosition);
    void UpdateIntegrateRule(int32_t integrate);

    // The state of section (n), 1 to 11, on the Page Layout page.
    SettingsControlState& Section(int section);

private:
    SettingsControlState& Column(int column); // 1 to 9
    bool Checked(SettingsPage page, int32_t id) const { return Control(page, id).checked; }
    int32_t Selection(SettingsPage page, int32_t id) const { return Control(page, id).selection; }

    std::map<std::pair<SettingsPage, int32_t>, SettingsControlState> controls_;
};
