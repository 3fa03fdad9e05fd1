#include "shell/qt/CurrentDataFlagComboBox.h"

#include "platform/messages/MessageIds.h"
#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"

#include <QSignalBlocker>

using namespace lumidoc::message_ids;

CCurrentDataFlagComboBox::CCurrentDataFlagComboBox(QWidget* parent) : QComboBox(parent)
{
    SetTexts();
}

void CCurrentDataFlagComboBox::SetTexts()
{
    const QSignalBlocker blocker(this);
    const int selection = currentIndex();
    clear();
    for (const int32_t id : {kMsgCurrentCc, kMsgBuiltBc, kMsgRepairedRc, kMsgOtherOt}) {
        addItem(CatalogueText(id));
    }
    setCurrentIndex(selection);
}

int32_t CCurrentDataFlagComboBox::GetCurrentDataFlag() const
{
    return CurrentDataFlagList::ValueOf(currentIndex());
}

void CCurrentDataFlagComboBox::SetCurrentDataFlag(int32_t flag)
{
    setCurrentIndex(CurrentDataFlagList::PositionOf(flag));
}
