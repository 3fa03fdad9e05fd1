#include "shell/qt/EventListTab.h"

#include "platform/messages/MessageIds.h"
#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"

#include <QAbstractButton>
#include <QGridLayout>

using namespace lumidoc::message_ids;

namespace ids = settings_ids;

namespace {

// Catalogue ids of the column boxes 1001 to 1009.
constexpr int32_t kEventListTabTexts[ids::kColumnCount] = {kMsgEventNo,    kMsgDistance,   kMsgSectionKm,
                                                           kMsgSpliceLoss, kMsgReturnLoss, kMsgCumulLoss,
                                                           kMsgDbPerKm,    kMsgEventType,  kMsgSectionIor};

} // namespace

CEventListTab::CEventListTab(QWidget* parent) : CSettingTabDialog(parent)
{
    for (int i = 0; i < ids::kColumnCount; ++i) {
        AddCheckBox(ids::kFirstColumn + i, i, 0, kNotifyColumn);
    }
    Grid()->setRowStretch(ids::kColumnCount, 1);
    SetTexts();
}

void CEventListTab::SetTexts()
{
    for (int i = 0; i < ids::kColumnCount; ++i) {
        static_cast<QAbstractButton*>(ControlById(ids::kFirstColumn + i))->setText(CatalogueText(kEventListTabTexts[i]));
    }
}
