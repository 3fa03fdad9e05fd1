#include "screens/tools/IPTestRootContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/IPTestContainer.h"
#include "screens/tools/ToolPanelSupport.h"

#include <algorithm>
#include <cstdio>

namespace {

IPTestPingCounters& InstalledIPTestCounters()
{
    static IPTestPingCounters counters;
    return counters;
}

uint32_t ReadIPTestCount(uint32_t (*reader)())
{
    return reader != nullptr ? reader() : 0;
}

void WriteIPTestCounter(int32_t column, int64_t value)
{
    IPTestCounterTexts& texts = GetIPTestCounterTexts();
    std::snprintf(texts.cells[column], sizeof texts.cells[column], "%lld", static_cast<long long>(value));
}

} // namespace

void SetIPTestPingCounters(const IPTestPingCounters& counters)
{
    InstalledIPTestCounters() = counters;
}

CIPTestRootContainer::CIPTestRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                           LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

CIPTestRootContainer::~CIPTestRootContainer() = default;

void CIPTestRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    panel_ = std::make_unique<CIPTestContainer>(3, 0, 0, 638, 479, GetLabelSet(), GetColourScheme(), this);
    panel_->BuildChildren();
}

void CIPTestRootContainer::ApplyColours()
{
    const ColourScheme* scheme = GetColourScheme();
    SetFillColour(ToolSchemeWord(scheme, SchemeEntry::VisibleLightFill));
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    if (panel_ != nullptr) {
        cGTTitleLabel* title = panel_->GetTitleLabel();
        title->SetTextColour(ToolSchemeWord(scheme, SchemeEntry::Text));
        title->SetFillColour(ToolSchemeWord(scheme, SchemeEntry::TopFill));
        title->SetFrameColour(ToolSchemeWord(scheme, SchemeEntry::StatusOutline));
        cGTTitleLabel* address = panel_->GetAddressLabel();
        address->SetTextColour(ToolSchemeWord(scheme, SchemeEntry::Text));
        address->SetFillColour(ToolSchemeWord(scheme, SchemeEntry::LabelFill));
    }
}

void CIPTestRootContainer::SetResultText(const char* address)
{
    if (panel_ != nullptr) {
        panel_->SetAddressText(address);
    }
}

void CIPTestRootContainer::UpdateCounters()
{
    // The IP-test task counts a ping as sent before its answer: reading the
    // received count first keeps it at or below the sent count read after.
    const IPTestPingCounters& counters = InstalledIPTestCounters();
    const int64_t received = ReadIPTestCount(counters.received);
    const int64_t sent = ReadIPTestCount(counters.sent);
    const int64_t lost = std::max<int64_t>(sent - received, 0);
    const int64_t loss =
        sent == 0 ? 100 : static_cast<int64_t>(static_cast<double>(lost) / static_cast<double>(sent) * 100.0);
    WriteIPTestCounter(0, sent);
    WriteIPTestCounter(1, received);
    WriteIPTestCounter(2, lost);
    WriteIPTestCounter(3, loss);
}

void CIPTestRootContainer::ResetCounters()
{
    for (int32_t column = 0; column < IPTestCounterTexts::kColumns; ++column) {
        WriteIPTestCounter(column, 0);
    }
}

void CIPTestRootContainer::OnToolStateChanged()
{
    if (statusBar_ != nullptr) {
        statusBar_->ToggleBlinkPhase();
    }
    Redraw();
}

void CIPTestRootContainer::OnPowerMeterChanged()
{
    if (statusBar_ != nullptr) {
        statusBar_->Redraw();
    }
}
