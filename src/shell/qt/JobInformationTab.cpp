/*
 * Builds a two-column form of captions and fields below a check box, from one table of rows. The
 * constructor walks the table to make the controls, and SetTexts walks it again to caption them by
 * id, so a new plain text field needs just a new table row. The two lists are the exceptions, with
 * combo box classes of their own.
 */
#include "shell/qt/JobInformationTab.h"

#include "platform/messages/MessageIds.h"
#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/CurrentDataFlagComboBox.h"
#include "shell/qt/FiberTypeComboBox.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

using namespace lumidoc::message_ids;

namespace ids = settings_ids;

namespace {

// The rows of the page: label id, catalogue id of its text, field control.
struct JobInformationTabRow {
    int32_t labelId;
    int32_t labelText;
    int32_t controlId;
};

// The order here is the order on the page: the first entry goes to grid row 1, below the check
// box, and the last to row 11.
constexpr JobInformationTabRow kJobInformationTabRows[] = {
    {1039, kMsgLabel, ids::kLabel},          {1040, kMsgCompanyName, ids::kCompanyName},
    {1041, kMsgName, ids::kName},           {1042, kMsgFiberId, ids::kFiberId},
    {1043, kMsgFiberType, ids::kFiberTypeList},  {1044, kMsgCableId, ids::kCableId},
    {1045, kMsgCableCode, ids::kCableCode},      {1046, kMsgReportingDate, ids::kReportingDate},
    {1047, kMsgOriginatingLocA, ids::kOriginatingLocation}, {1048, kMsgTerminatingLocB, ids::kTerminatingLocation},
    {1049, kMsgCurrentDataFlag, ids::kCurrentDataFlagList},
};

} // namespace

CJobInformationTab::CJobInformationTab(QWidget* parent) : CSettingTabDialog(parent)
{
    AddCheckBox(ids::kUseFileData, 0, 0, kNotifyUseFileData, 2);
    int row = 1;
    for (const JobInformationTabRow& line : kJobInformationTabRows) {
        AddLabel(line.labelId, row, 0);
        if (line.controlId == ids::kFiberTypeList) {
            AddList(line.controlId, row, 1, kNotifyJobValue, new CFiberTypeComboBox(this));
        } else if (line.controlId == ids::kCurrentDataFlagList) {
            // SetTexts casts this control back to CCurrentDataFlagComboBox without a check, so the
            // class made here and the cast there must change together.
            AddList(line.controlId, row, 1, kNotifyJobValue, new CCurrentDataFlagComboBox(this));
        } else {
            AddTextBox(line.controlId, row, 1, kNotifyJobValue,
                       static_cast<int>(line.controlId == ids::kReportingDate ? CSettingsPageModel::kDateTextLength
                                                                              : CSettingsPageModel::kJobTextLength));
        }
        ++row;
    }
    // The row is 12 by now, below the last field; this empty row takes the spare height and keeps
    // the fields together at the top.
    Grid()->setRowStretch(row, 1);
}

void CJobInformationTab::SetTexts()
{
    static_cast<QAbstractButton*>(ControlById(ids::kUseFileData))->setText(CatalogueText(kMsgUseFileData));
    for (const JobInformationTabRow& line : kJobInformationTabRows) {
        static_cast<QLabel*>(ControlById(line.labelId))->setText(CatalogueText(line.labelText));
    }
    static_cast<CCurrentDataFlagComboBox*>(ControlById(ids::kCurrentDataFlagList))->SetTexts();
}
