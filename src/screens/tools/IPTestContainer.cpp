#include "screens/tools/IPTestContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "gfx/toolkit/GTListPanel.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"

#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr const char* kIPTestHeaders[] = {"Sent", "Received", "Lost", "Loss(%)"};

// Every counter "0", the list's pointer tables into the cells.
bool StartIPTestCounterTexts(IPTestCounterTexts& texts)
{
    for (int32_t i = 0; i < IPTestCounterTexts::kColumns; ++i) {
        std::snprintf(texts.cells[i], sizeof texts.cells[i], "0");
        texts.cellPointers[i] = texts.cells[i];
    }
    texts.rows[0] = texts.cellPointers;
    return true;
}

void LoadIPTestMessage(int32_t id, char* text)
{
    if (lumidoc::messages::GetMessageText(id, text, 0) < 0) {
        text[0] = '\0';
    }
}

} // namespace

IPTestCounterTexts& GetIPTestCounterTexts()
{
    static IPTestCounterTexts texts{};
    static const bool started = StartIPTestCounterTexts(texts);
    (void)started;
    return texts;
}

CIPTestContainer::CIPTestContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* /*labels*/, ColourScheme* /*scheme*/, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent)
{
}

CIPTestContainer::~CIPTestContainer() = default;

void CIPTestContainer::BuildChildren()
{
    if (title_ != nullptr) {
        return;
    }
    title_ = std::make_unique<cGTTitleLabel>(100, 10, 360, 482, 20, this);
    address_ = std::make_unique<cGTTitleLabel>(101, 10, 380, 482, 20, this);
    for (cGTTitleLabel* label : {title_.get(), address_.get()}) {
        label->SetHorizontalAlignment(1)->SetVerticalAlignment(1);
        label->SetFrameShown(1);
    }
    SetAddressText("XXX.XXX.XXX.XXX");
    IPTestCounterTexts& counters = GetIPTestCounterTexts();
    statistics_ = std::make_unique<cGTListPanel>(102, 10, 400, 482, 48, this);
    statistics_->SetVisibleRowCount(1)
        ->SetColumnCount(IPTestCounterTexts::kColumns)
        ->SetHeaderShown(1)
        ->SetHeaderTexts(kIPTestHeaders)
        ->SetRowLinesShown(1)
        ->SetColumnLinesShown(1)
        ->SetSelectionShown(0)
        ->SetAllRowsFit(1)
        ->SetScrollBarEnabled(0)
        ->SetCellTexts(counters.rows, 1, IPTestCounterTexts::kColumns)
        ->SetRowCount(1);
}

void CIPTestContainer::SetAddressText(const char* text)
{
    std::snprintf(addressText_, sizeof addressText_, "%.*s", static_cast<int>(kAddressBytes),
                  text != nullptr ? text : "");
    char caption[lumidoc::messages::kMessageTextSize];
    LoadIPTestMessage(kMsgDestAddress, caption);
    char shown[kGtTitleBytes];
    if (std::snprintf(shown, sizeof shown, "%s : %s", caption, addressText_) < 0) {
        shown[0] = '\0';
    }
    if (address_ != nullptr) {
        address_->SetText(shown);
    }
}

void CIPTestContainer::RefreshTexts()
{
    char title[lumidoc::messages::kMessageTextSize];
    LoadIPTestMessage(kMsgPingStatistics, title);
    if (title_ != nullptr) {
        title_->SetText(title);
    }
    char address[kAddressBytes + 1];
    std::memcpy(address, addressText_, sizeof address);
    SetAddressText(address);
}

void CIPTestContainer::Redraw()
{
    if (IsVisible() == 0) {
        return;
    }
    RefreshTexts();
    if (statistics_ != nullptr) {
        statistics_->Redraw();
    }
    cGTContainer::Redraw();
}
