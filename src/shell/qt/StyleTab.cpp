#include "shell/qt/StyleTab.h"

#include "platform/messages/MessageIds.h"
#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"

#include <QAbstractButton>
#include <QGridLayout>

using namespace lumidoc::message_ids;

namespace ids = settings_ids;

namespace {

// Catalogue ids of the titles of sections (1) to (11).
constexpr int32_t kStyleTabTexts[CSettings::kSectionCount] = {kMsgJobInformation,
                                                              kMsgLinkSummary,
                                                              kMsgFiberSurfaceImage,
                                                              kMsgMap,
                                                              kMsgTrace,
                                                              kMsgMarkerInformation,
                                                              kMsgMeasureConditions,
                                                              kMsgOverview,
                                                              kMsgEventSearchConditions,
                                                              kMsgPassFailJudgementConditions,
                                                              kMsgEventList};

int StyleTabNotifyCode(int section)
{
    switch (section) {
    case 1:
        return kNotifyJobSection;
    case 5:
        return kNotifyTraceSection;
    case 11:
        return kNotifyEventListSection;
    default:
        return kNotifySection;
    }
}

} // namespace

CStyleTab::CStyleTab(QWidget* parent) : CSettingTabDialog(parent)
{
    for (int n = 1; n <= CSettings::kSectionCount; ++n) {
        AddCheckBox(ids::kSectionBoxes[n - 1], n - 1, 0, StyleTabNotifyCode(n));
    }
    Grid()->setRowStretch(CSettings::kSectionCount, 1);
}

void CStyleTab::SetTexts()
{
    for (int n = 1; n <= CSettings::kSectionCount; ++n) {
        static_cast<QAbstractButton*>(ControlById(ids::kSectionBoxes[n - 1]))
            ->setText(QStringLiteral("(%1) %2").arg(n).arg(CatalogueText(kStyleTabTexts[n - 1])));
    }
}
