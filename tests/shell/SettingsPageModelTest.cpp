/*
 * Drives the settings pages through CSettingsPageModel without any window. LoadControls fills the
 * control states from a CSettings record and applies the enabling rules, a test then edits a state
 * as a user would, and StoreControls writes the states into another record. Changing a state does
 * not run its rule, so RunNotificationRule has to follow the edit before dependent controls are
 * checked.
 */
#include "shell/SettingsPageModel.h"

#include "platform/messages/CodePageConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

namespace ids = settings_ids;

class SettingsPageModelTest : public ::testing::Test {
protected:
    // The code page is set outside the model and outlives it, so each test starts again from
    // language 1.
    void SetUp() override { lumidoc::messages::SetTextCodePageByLanguage(1); }

    // Columns count from 1 and their control ids are consecutive. The reference lets a test change
    // the state in place.
    SettingsControlState& Column(int column) { return model.Control(SettingsPage::EventList, ids::kFirstColumn + column - 1); }
    SettingsControlState& Format(int32_t id) { return model.Control(SettingsPage::Format, id); }
    SettingsControlState& Job(int32_t id) { return model.Control(SettingsPage::JobInformation, id); }

    CSettingsPageModel model;
};

// The fields that are enabled and disabled together. kUseFileData is left out because it depends
// on section (1) alone.
constexpr int32_t kSettingsModelTestJobFields[] = {ids::kLabel,         ids::kCompanyName,   ids::kName,
                                                   ids::kFiberId,       ids::kFiberTypeList, ids::kCableId,
                                                   ids::kCableCode,     ids::kReportingDate, ids::kOriginatingLocation,
                                                   ids::kTerminatingLocation, ids::kCurrentDataFlagList};

// In format 0 the columns are not the user's choice. The record starts with every flag at 0, so
// the ones found after storing can only come from the model, which also shows that disabled
// controls are stored.
TEST_F(SettingsPageModelTest, OneTraceFormatChecksAndDisablesEveryColumn)
{
    CSettings record;
    record.format = 0;
    std::memset(record.eventColumns, 0, sizeof record.eventColumns);
    record.sectionIorColumn = 0;
    model.LoadControls(record);
    for (int column = 1; column <= 9; ++column) {
        EXPECT_TRUE(Column(column).checked) << column;
        EXPECT_FALSE(Column(column).enabled) << column;
    }
    CSettings stored;
    model.StoreControls(stored);
    for (const uint8_t flag : stored.eventColumns) {
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(stored.sectionIorColumn, 1);
}

// At most five columns fit in format 1. Six flags are on here, so the sixth is dropped on loading
// and every unchecked column is disabled. Unchecking one leaves four, and all nine can be chosen
// again.
TEST_F(SettingsPageModelTest, TwoTraceEventListKeepsTheFirstFiveColumns)
{
    CSettings record;
    record.format = 1;
    record.sections[CSettings::kSectionEventList] = 1;
    // Event No., Distance, Section, Splice Loss, Return Loss and dB/km.
    const uint8_t columns[8] = {1, 1, 1, 1, 1, 0, 1, 0};
    std::memcpy(record.eventColumns, columns, sizeof columns);
    record.sectionIorColumn = 0;
    model.LoadControls(record);
    for (int column = 1; column <= 9; ++column) {
        const bool kept = column <= 5;
        EXPECT_EQ(Column(column).checked, kept) << column;
        EXPECT_EQ(Column(column).enabled, kept) << column;
    }
    Column(2).checked = false; // the user unchecks Distance
    EXPECT_TRUE(model.RunNotificationRule(kNotifyColumn));
    for (int column = 1; column <= 9; ++column) {
        EXPECT_TRUE(Column(column).enabled) << column;
    }
}

// (6) and (8) depend on the trace (5). Switching it off clears and disables both; switching it on
// again only enables them, and their earlier checks do not come back.
TEST_F(SettingsPageModelTest, TraceSectionControlsMarkerAndOverview)
{
    model.LoadControls(CSettings());
    ASSERT_TRUE(model.Section(6).checked);
    model.Section(5).checked = false;
    EXPECT_TRUE(model.RunNotificationRule(kNotifyTraceSection));
    for (const int section : {6, 8}) {
        EXPECT_FALSE(model.Section(section).checked);
        EXPECT_FALSE(model.Section(section).enabled);
    }
    model.Section(5).checked = true;
    model.RunNotificationRule(kNotifyTraceSection);
    for (const int section : {6, 8}) {
        EXPECT_FALSE(model.Section(section).checked);
        EXPECT_TRUE(model.Section(section).enabled);
    }
}

// The job fields are enabled only while section (1) is checked and kUseFileData is not. The three
// steps break first one condition, then the other, then meet both.
TEST_F(SettingsPageModelTest, JobSectionAndFileDataDisableTheJobFields)
{
    model.LoadControls(CSettings());
    model.Section(1).checked = false;
    model.RunNotificationRule(kNotifyJobSection);
    EXPECT_FALSE(Job(ids::kUseFileData).enabled);
    for (const int32_t id : kSettingsModelTestJobFields) {
        EXPECT_FALSE(Job(id).enabled) << id;
    }
    Job(ids::kUseFileData).checked = true;
    model.Section(1).checked = true;
    model.RunNotificationRule(kNotifyJobSection);
    EXPECT_TRUE(Job(ids::kUseFileData).enabled);
    for (const int32_t id : kSettingsModelTestJobFields) {
        EXPECT_FALSE(Job(id).enabled) << id;
    }
    Job(ids::kUseFileData).checked = false;
    // The rule returns false although it has just enabled the fields, so false does not mean that
    // nothing changed.
    EXPECT_FALSE(model.RunNotificationRule(kNotifyUseFileData));
    for (const int32_t id : kSettingsModelTestJobFields) {
        EXPECT_TRUE(Job(id).enabled) << id;
    }
}

// The integrate box on the File page also governs lists on the Format page. The ID position list
// needs more than that box: it stays disabled until the order list is at position 2.
TEST_F(SettingsPageModelTest, IntegrateEnablesOrderListsOfTheOneTraceFormat)
{
    CSettings record;
    record.format = 0;
    record.integrateReports = 0;
    record.order = 0;
    model.LoadControls(record);
    EXPECT_FALSE(Format(ids::kOrderList).enabled);
    EXPECT_FALSE(Format(ids::kSortOrderList).enabled);
    EXPECT_FALSE(Format(ids::kIdPositionList).enabled);
    EXPECT_FALSE(model.Control(SettingsPage::File, ids::kIntegratedFileName).enabled);

    model.Control(SettingsPage::File, ids::kIntegrateReports).checked = true;
    model.RunNotificationRule(kNotifyIntegrate);
    EXPECT_TRUE(Format(ids::kOrderList).enabled);
    EXPECT_TRUE(Format(ids::kSortOrderList).enabled);
    EXPECT_FALSE(Format(ids::kIdPositionList).enabled);
    EXPECT_TRUE(model.Control(SettingsPage::File, ids::kIntegratedFileName).enabled);

    Format(ids::kOrderList).selection = 2; // "ID"
    EXPECT_TRUE(model.RunNotificationRule(kNotifyOrder));
    EXPECT_TRUE(Format(ids::kIdPositionList).enabled);
}

TEST_F(SettingsPageModelTest, LogoRuleFollowsTheMakerLogoBox)
{
    model.LoadControls(CSettings()); // maker logo on
    EXPECT_FALSE(Format(ids::kLogoPath).enabled);
    EXPECT_FALSE(Format(ids::kLogoBrowse).enabled);
    Format(ids::kUseMakerLogo).checked = false;
    EXPECT_FALSE(model.RunNotificationRule(kNotifyMakerLogo));
    EXPECT_TRUE(Format(ids::kLogoPath).enabled);
    EXPECT_TRUE(Format(ids::kLogoBrowse).enabled);
}

// Unknown values are handled differently by the two lists: fiber type 9 selects nothing (-1),
// while flag 7 falls back to position 0. Both are stored as 0, and the 5 set beforehand shows that
// storing with no selection still overwrites the field.
TEST_F(SettingsPageModelTest, ListValueConversions)
{
    CSettings record;
    record.fiberType = 9;
    record.currentDataFlag = 7;
    model.LoadControls(record);
    EXPECT_EQ(Job(ids::kFiberTypeList).selection, -1);
    EXPECT_EQ(Job(ids::kCurrentDataFlagList).selection, 0); // "CURRENT (CC)"
    CSettings stored;
    stored.fiberType = 5;
    model.StoreControls(stored);
    EXPECT_EQ(stored.fiberType, 0);
    EXPECT_EQ(stored.currentDataFlag, 0);

    struct Case {
        int32_t value, fiberPosition, fiberValue, flagPosition, flagValue;
    };
    // Each value is tried both as a stored value and as a list position. The last one kept is 6
    // for the fiber type and 3 for the flag, since 4 already gives 0.
    const Case cases[] = {{0, 0, 0, 0, 0},  {1, 1, 1, 1, 1},   {3, 3, 3, 3, 3},  {4, 4, 4, 0, 0},
                          {6, 6, 6, 0, 0},  {7, -1, 0, 0, 0},  {-1, -1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FiberTypeList::PositionOf(c.value), c.fiberPosition) << c.value;
        EXPECT_EQ(FiberTypeList::ValueOf(c.value), c.fiberValue) << c.value;
        EXPECT_EQ(CurrentDataFlagList::PositionOf(c.value), c.flagPosition) << c.value;
        EXPECT_EQ(CurrentDataFlagList::ValueOf(c.value), c.flagValue) << c.value;
    }
}

// The label is cut to 35 characters and the date to 18, one less than their fields in the record
// could hold. The folder is cut to 255, which leaves only the terminator in its field.
TEST_F(SettingsPageModelTest, TextsAreCutAtTheirStoredLength)
{
    model.LoadControls(CSettings());
    Job(ids::kLabel).text = std::string(40, 'L');
    Job(ids::kReportingDate).text = std::string(25, 'D');
    model.Control(SettingsPage::File, ids::kPdfFolder).text = std::string(300, 'p');
    CSettings stored;
    model.StoreControls(stored);
    EXPECT_EQ(std::string(stored.label), std::string(35, 'L'));
    EXPECT_EQ(std::string(stored.reportingDate), std::string(18, 'D'));
    EXPECT_EQ(std::string(stored.pdfFolder), std::string(255, 'p'));
}

TEST_F(SettingsPageModelTest, JapaneseTextsStayUtf8WithoutSplittingACharacter)
{
    lumidoc::messages::SetTextCodePageByLanguage(0); // Shift_JIS
    std::string shown;
    for (int i = 0; i < 20; ++i) {
        shown += "\xE6\x97\xA5"; // U+65E5, two bytes in Shift_JIS
    }
    model.LoadControls(CSettings());
    Job(ids::kLabel).text = "A" + shown; // 1 + 60 bytes: 11 characters fit after "A" in 35
    CSettings stored;
    model.StoreControls(stored);
    // The limit counts UTF-8 bytes: 1 + 11 * 3 = 34, and a twelfth character would need 37.
    // Counted in Shift_JIS, 17 characters would have fitted.
    EXPECT_EQ(std::strlen(stored.label), 34u);
    EXPECT_EQ(static_cast<uint8_t>(stored.label[1]), 0xE6u); // as entered, whatever the language

    // A second model makes sure the text comes from the record and not from a control still
    // holding the long input.
    CSettingsPageModel shownAgain;
    shownAgain.LoadControls(stored);
    std::string expected = "A";
    for (int i = 0; i < 11; ++i) {
        expected += "\xE6\x97\xA5";
    }
    EXPECT_EQ(shownAgain.Control(SettingsPage::JobInformation, ids::kLabel).text, expected);
    lumidoc::messages::SetTextCodePageByLanguage(1);
}

// Storing starts from a default record, so a field that is not carried over shows up only if its
// value here differs from the default. Format 1 is used because format 0 would force the columns
// on; the four default columns stay under its limit of five.
TEST_F(SettingsPageModelTest, LoadAndStoreKeepEveryField)
{
    CSettings record;
    record.format = 1;
    record.order = 2;
    record.idPosition = 1;
    record.sortOrder = 1;
    record.useFileData = 1;
    CSettings::CopyJobText(record.companyName, sizeof record.companyName, "Company");
    CSettings::CopyJobText(record.terminatingLocation, sizeof record.terminatingLocation, "B end");
    record.fiberType = 4;
    record.currentDataFlag = 2;
    record.sections[CSettings::kSectionPassFail] = 0;
    record.sections[CSettings::kSectionEventSearch] = 1;
    CSettings::CopyPathText(record.pdfFolder, sizeof record.pdfFolder, "/home/user/pdf");
    record.integrateReports = 1;
    CSettings::CopyPathText(record.integratedFileName, sizeof record.integratedFileName, "all");
    record.useMakerLogo = 0;
    CSettings::CopyPathText(record.logoPath, sizeof record.logoPath, "/home/user/logo.bmp");
    model.LoadControls(record);
    CSettings stored;
    model.StoreControls(stored);
    CPresetArchive a;
    CPresetArchive b;
    // Comparing the serialized bytes also covers the fields that are not set above.
    record.Serialize(a);
    stored.Serialize(b);
    EXPECT_EQ(a.Bytes(), b.Bytes());
}

} // namespace
