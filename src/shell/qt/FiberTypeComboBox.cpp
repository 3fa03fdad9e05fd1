#include "shell/qt/FiberTypeComboBox.h"

#include "shell/SettingsPageModel.h"

CFiberTypeComboBox::CFiberTypeComboBox(QWidget* parent) : QComboBox(parent)
{
    addItems({QStringLiteral("652:Conventional SMF"), QStringLiteral("653:Dispersion Shifted SMF"),
              QStringLiteral("654:Cut-Off Shited SMF"), QStringLiteral("655:Non-Zero Dispersion Shifted SMF"),
              QStringLiteral("656:NZDSF for Wideband Transport"), QStringLiteral("657:Bend Optimized SMF"),
              QStringLiteral("651:Multi-Mode Fiber")});
}

int32_t CFiberTypeComboBox::GetFiberType() const
{
    return FiberTypeList::ValueOf(currentIndex());
}

void CFiberTypeComboBox::SetFiberType(int32_t fiberType)
{
    setCurrentIndex(FiberTypeList::PositionOf(fiberType));
}
