#include "screens/tools/PowerMeterMemoryRootContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/toolkit/GTLabel.h"
#include "gfx/toolkit/GTListPanel.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/multifiber/MultiCoreNumberListContainer.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/PowerMeterMemoryTexts.h"
#include "screens/tools/PowerTextFormat.h"
#include "screens/tools/ToolPanelSupport.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kMemoryHistoryWeights[] = {6, 3, 5, 11, 6, 11, 9, 12};
constexpr const char* kMemoryHistoryHeaders[] = {"Core", "No", "nm", "Data", "Mod.", "Ref", "Offset", "Date"};
constexpr const char* kMemoryModulations[] = {"CW", "270Hz", "1kHz", "2kHz"};
constexpr int32_t kMemoryCaptionIds[] = {kMsgWavelength, kMsgModulation, kMsgReference, kMsgOffset};
constexpr size_t kMemoryCaptionLength = 29;
constexpr int32_t kMemoryTextBytes = 128;
constexpr int32_t kMemoryGuidanceBytes = 1024;

enum MemoryReadingColumn : int32_t { kReadingWavelength, kReadingModulation, kReadingReference, kReadingOffset,
                                     kReadingLevel };

// Message id's text, cut to the buffer; empty when the id has none.
void LoadMemoryMessage(int32_t id, char* buffer, size_t size)
{
    char text[lumidoc::messages::kMessageTextSize] = {};
    if (lumidoc::messages::GetMessageText(id, text, 0) < 0) {
        text[0] = '\0';
    }
    std::snprintf(buffer, size, "%s", text);
}

void AppendMemoryMessage(int32_t id, char* buffer, size_t size)
{
    char text[kMemoryGuidanceBytes];
    LoadMemoryMessage(id, text, sizeof text);
    const size_t used = std::strlen(buffer);
    if (used < size) {
        std::snprintf(buffer + used, size - used, "%s", text);
    }
}

} // namespace

PowerMeterMemoryTexts& GetPowerMeterMemoryTexts()
{
    static PowerMeterMemoryTexts texts{};
    return texts;
}

CPowerMeterMemoryRootContainer::CPowerMeterMemoryRootContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                               cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent),
      lossTestSettings_(&GetMultiFiberLossTestSetting())
{
    SetMouseListener(&listener_);
    PowerMeterMemoryTexts& texts = GetPowerMeterMemoryTexts();
    for (int32_t row = 0; row < kHistoryRows; ++row) {
        PowerMeterHistoryRow& history = texts.history[row];
        const char* cells[kHistoryColumns] = {history.position, history.number,   history.wavelength,
                                              history.level,    history.modulation, history.reference,
                                              history.offset,   history.date};
        std::copy(std::begin(cells), std::end(cells), texts.historyCells[row]);
        texts.historyRows[row] = texts.historyCells[row];
        std::snprintf(history.number, sizeof history.number, "%d", row % kSlots + 1);
    }
    for (int32_t row = 0; row < kReadingRows; ++row) {
        for (int32_t column = 0; column < kReadingColumns; ++column) {
            texts.readingCells[row][column] = texts.reading[row][column];
        }
        texts.readingRows[row] = texts.readingCells[row];
    }
    for (int32_t column = 0; column < kReadingColumns; ++column) {
        texts.captionTexts[column] = texts.captions[column];
    }
}

CPowerMeterMemoryRootContainer::~CPowerMeterMemoryRootContainer() = default;

CPowerMeterData* CPowerMeterMemoryRootContainer::Data() const
{
    return data_ != nullptr ? data_ : ScreenPowerMeterData();
}

uint32_t CPowerMeterMemoryRootContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(GetColourScheme(), entry);
}

const char* CPowerMeterMemoryRootContainer::GetHistoryCell(int32_t row, int32_t column)
{
    return row >= 0 && row < kHistoryRows && column >= 0 && column < kHistoryColumns
               ? GetPowerMeterMemoryTexts().historyCells[row][column]
               : "";
}

const char* CPowerMeterMemoryRootContainer::GetReadingCell(int32_t row, int32_t column)
{
    return row >= 0 && row < kReadingRows && column >= 0 && column < kReadingColumns
               ? GetPowerMeterMemoryTexts().reading[row][column]
               : "";
}

void CPowerMeterMemoryRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    PowerMeterMemoryTexts& texts = GetPowerMeterMemoryTexts();
    statusBar_ = BuildStatusBar();
    title_ = std::make_unique<cGTTitleLabel>(9, 10, 25, 40, 20, this);
    numberList_ =
        std::make_unique<CMultiCoreNumberListContainer>(5, 10, 50, 650, 300, GetLabelSet(), GetColourScheme(), this);
    numberList_->Build();
    historyTable_ = std::make_unique<cGTListPanel>(6, 10, 365, 650, 80, this);
    historyTable_->SetVisibleRowCount(3)
        ->SetColumnCount(kHistoryColumns)
        ->SetColumnWeights(kMemoryHistoryWeights)
        ->SetHeaderTexts(kMemoryHistoryHeaders)
        ->SetRowLinesShown(1)
        ->SetColumnLinesShown(1)
        ->SetAllRowsFit(1)
        ->SetSelectionShown(0)
        ->SetCellTexts(texts.historyRows, kHistoryRows, kHistoryColumns)
        ->SetRowCount(kHistoryRows);
    historyTable_->SetCellColourTable(texts.cellColours, static_cast<int32_t>(std::size(texts.cellColours)));
    powerMeterLabel_ = std::make_unique<cGTTitleLabel>(0, 10, 455, 650, 20, this);
    powerMeterLabel_->SetHorizontalAlignment(1)->SetVerticalAlignment(1);
    powerMeterLabel_->SetFrameShown(1);
    readingTable_ = std::make_unique<cGTListPanel>(4, 10, 475, 650, 80, this);
    readingTable_->SetVisibleRowCount(kReadingRows)
        ->SetColumnCount(kReadingColumns)
        ->SetRowLinesShown(1)
        ->SetColumnLinesShown(1)
        ->SetHeaderShown(1)
        ->SetAllRowsFit(0)
        ->SetSelectionShown(0)
        ->SetHeaderTexts(texts.captionTexts)
        ->SetCellTexts(texts.readingRows, kReadingRows, kReadingColumns)
        ->SetRowCount(kReadingRows)
        ->SetScrollBarEnabled(0);
    holdLabel_ = std::make_unique<cGTTitleLabel>(10, 10, 455, 490, 20, this);
    holdLabel_->SetHorizontalAlignment(2)->SetVerticalAlignment(1);
    guidance_ = std::make_unique<cGTContentsLabel>(7, 5, 360, 500, 120, this);
    guidance_->SetHorizontalAlignment(1)->SetVerticalAlignment(1);
    guidance_->SetFrameShown(1);
    guidance_->SetFillStyle(1);
    numberListView_ = 1;
    Refresh();
}

int32_t CPowerMeterMemoryRootContainer::PositionCount() const
{
    const CPowerMeterData* data = Data();
    if (data == nullptr) {
        return 0;
    }
    const int32_t tape = data->GetLossTestTapeType();
    const int32_t count = data->GetLossTestFiberCount() * (tape > 0 ? tape + 1 : 1);
    return std::clamp(count, 0, kPositions);
}

int32_t CPowerMeterMemoryRootContainer::CurrentGroup() const
{
    const CPowerMeterData* data = Data();
    if (data == nullptr) {
        return 0;
    }
    int32_t group = data->GetLossTestCurrentPosition() - data->GetLossTestStartNumber();
    if (group < 0) {
        group += kPositions;
    }
    return group;
}

void CPowerMeterMemoryRootContainer::Refresh()
{
    if (statusBar_ == nullptr) {
        return;
    }
    UpdateNumberList();
    ResetHistoryTable();
    FillHistoryTable();
    ApplyListLayout();
    LoadCaptions();
    ShowWavelengthHeaders();
    if (viewByte_ == 1) {
        guidance_->SetVisible(0);
    } else {
        guidance_->SetVisible(1);
        ShowGuidance();
    }
    ApplyColours();
}

void CPowerMeterMemoryRootContainer::UpdateNumberList()
{
    const CPowerMeterData* data = Data();
    if (numberList_ == nullptr || data == nullptr) {
        return;
    }
    numberList_->SetPowerMeterData(data);
    numberList_->SetStartNumber(data->GetLossTestStartNumber());
    numberList_->SetFiberCount(data->GetLossTestFiberCount());
    numberList_->SetTapeType(data->GetLossTestTapeType());
    numberList_->SetCurrentIndex(data->GetLossTestCurrentPosition());
    numberList_->Layout();
}

void CPowerMeterMemoryRootContainer::ShowWavelengthHeaders()
{
    const CPowerMeterData* data = Data();
    if (readingTable_ == nullptr || data == nullptr) {
        return;
    }
    int32_t rows = 1;
    int32_t offset = 0;
    if (ponView_ != 0 && ponDirection_ != 0) {
        rows = 2;
        offset = 1;
    } else if (ponView_ == 0 && channelView_ != 0) {
        ShowChannelHeaders();
        return;
    }
    readingTable_->SetVisibleRowCount(rows);
    auto& reading = GetPowerMeterMemoryTexts().reading;
    for (int32_t i = 0; i < rows; ++i) {
        const auto slot = static_cast<uint16_t>(i + offset);
        std::snprintf(reading[i][kReadingWavelength], sizeof reading[i][0], "%d nm", data->GetSettingWavelength(slot));
        FormatModulationText(data->GetModulation(), reading[i][kReadingModulation], sizeof reading[i][0]);
        FormatDbmText(channelView_ != 0 ? data->GetChannelReference(static_cast<uint16_t>(i)) : data->GetReference(slot),
                      reading[i][kReadingReference], sizeof reading[i][0]);
        FormatDbText(data->GetCalibrationOffset(slot), reading[i][kReadingOffset], sizeof reading[i][0]);
    }
}

void CPowerMeterMemoryRootContainer::ShowChannelHeaders()
{
    const CPowerMeterData* data = Data();
    if (readingTable_ == nullptr || data == nullptr) {
        return;
    }
    const int32_t channels = std::min<int32_t>(data->GetChannelCount(), kReadingRows);
    readingTable_->SetVisibleRowCount(std::max(channels, 1));
    auto& reading = GetPowerMeterMemoryTexts().reading;
    for (int32_t i = 0; i < channels; ++i) {
        const auto channel = static_cast<uint16_t>(i);
        std::snprintf(reading[i][kReadingWavelength], sizeof reading[i][0], "%d nm",
                      data->GetChannelWavelength(channel));
        SetPowerMeterMemoryCell(reading[i][kReadingModulation], "CW");
        FormatDbmText(data->GetChannelReference(channel), reading[i][kReadingReference], sizeof reading[i][0]);
        FormatDbText(data->GetCalibrationOffset(channel), reading[i][kReadingOffset], sizeof reading[i][0]);
    }
}

void CPowerMeterMemoryRootContainer::RefreshReadings()
{
    const CPowerMeterData* data = Data();
    if (readingTable_ == nullptr || data == nullptr) {
        return;
    }
    const bool pon = ponView_ != 0 && ponDirection_ != 0;
    const int32_t first = pon ? 1 : 0;
    const int32_t count = channelView_ != 0 ? data->GetChannelCount() : (pon ? 2 : 1);
    ShowWavelengthHeaders();
    auto& reading = GetPowerMeterMemoryTexts().reading;
    for (int32_t i = 0; i < count && i < kReadingRows; ++i) {
        const auto slot = static_cast<uint16_t>(first + i);
        const int32_t unit = channelView_ != 0 ? data->GetUnitForAuto() : data->GetUnit();
        const int32_t reference = channelView_ != 0 ? data->GetChannelReference(slot) : data->GetReference(slot);
        FormatLevelText(data->GetChannelPower(slot), unit, reference, false, reading[i][kReadingLevel],
                        sizeof reading[i][0]);
    }
    readingTable_->Redraw();
    holdLabel_->SetText(hold_ != 0 ? " HOLD " : "");
    holdLabel_->Redraw();
}

bool CPowerMeterMemoryRootContainer::FindLossTestPortGroup(int32_t& group) const
{
    const auto code = static_cast<uint16_t>(lumidoc::values::WavelengthToIndex(lossTestSettings_->GetWavelength(0)));
    return code != 0 && GetMenuCallbackHost().GetUnitWavelengthGroup(code, &group);
}

void CPowerMeterMemoryRootContainer::ShowGuidance()
{
    if (guidance_ == nullptr) {
        return;
    }
    char text[kMemoryGuidanceBytes] = {};
    switch (lossTestSettings_->GetMode()) {
    case 0:
        if (masterSide_ != 0) {
            char steps[4][kMemoryGuidanceBytes / 5];
            const int32_t ids[] = {kMsgConnectFiberToOpmStep, kMsgSelectCoreStep, kMsgPressF3ToStartStep,
                                   kMsgSendProjectGuide};
            for (size_t i = 0; i < std::size(ids); ++i) {
                LoadMemoryMessage(ids[i], steps[i], sizeof steps[i]);
            }
            std::snprintf(text, sizeof text, "%s\n%s\n%s\n \n%s", steps[0], steps[1], steps[2], steps[3]);
        } else {
            AppendMemoryMessage(kMsgWaitingForCoreNumber, text, sizeof text);
            std::strncat(text, "\n", sizeof text - std::strlen(text) - 1);
        }
        break;
    case 1:
        AppendMemoryMessage(kMsgMeasurementInProgress, text, sizeof text);
        std::strncat(text, "\n", sizeof text - std::strlen(text) - 1);
        break;
    case 2:
        AppendMemoryMessage(3478, text, sizeof text);
        break;
    case 3: {
        AppendMemoryMessage(kMsgConnectFiberToLsNote, text, sizeof text);
        int32_t fibre = 0;
        int32_t core = 0;
        const CPowerMeterData* data = Data();
        if (data != nullptr) {
            data->GetLossTestCurrentFiber(fibre, core);
        }
        int32_t group = 0;
        const char* port = FindLossTestPortGroup(group) ? (group == 1 ? "Port = Port2" : "Port = Port3") : "";
        char position[kMemoryTextBytes];
        if (data != nullptr && data->GetLossTestTapeType() != 0) {
            std::snprintf(position, sizeof position, "%d%c, %s)", fibre, static_cast<char>('a' + core - 1), port);
        } else {
            std::snprintf(position, sizeof position, "%d, %s)", fibre, port);
        }
        std::strncat(text, position, sizeof text - std::strlen(text) - 1);
        break;
    }
    default:
        break;
    }
    guidance_->SetContents(text);
}

void CPowerMeterMemoryRootContainer::ShowProjectTitle()
{
    if (title_ == nullptr) {
        return;
    }
    char name[CMultiFiberLossTestSetting::kProjectNameSize] = {};
    lossTestSettings_->GetProjectName(name, sizeof name);
    char converted[kMemoryTextBytes] = {};
    if (lumidoc::messages::ConvertLocalTextToUtf8(lumidoc::messages::GetTextCodePageKind(), name, converted,
                                                  sizeof converted) < 0) {
        converted[0] = '\0';
    }
    char text[kMemoryTextBytes * 2] = {};
    AppendMemoryMessage(kMsgProjectName, text, sizeof text);
    std::strncat(text, " : ", sizeof text - std::strlen(text) - 1);
    std::strncat(text, converted, sizeof text - std::strlen(text) - 1);
    title_->SetText(text);
    if (viewByte_ == 1) {
        title_->SetVisible(0);
    }
}

void CPowerMeterMemoryRootContainer::LoadCaptions()
{
    PowerMeterMemoryTexts& texts = GetPowerMeterMemoryTexts();
    char text[kMemoryCaptionLength + 1];
    if (title_ != nullptr) {
        LoadMemoryMessage(kMsgProjectName, text, sizeof text);
        title_->SetText(text);
    }
    if (powerMeterLabel_ != nullptr) {
        LoadMemoryMessage(kMsgPowerMeter, text, sizeof text);
        powerMeterLabel_->SetText(text);
    }
    for (size_t column = 0; column < std::size(kMemoryCaptionIds); ++column) {
        LoadMemoryMessage(kMemoryCaptionIds[column], texts.captions[column], kMemoryCaptionLength + 1);
    }
    SetPowerMeterMemoryCell(texts.captions[kReadingLevel], "Data");
}

void CPowerMeterMemoryRootContainer::ApplyColours()
{
    SetFillColour(SchemeColour(SchemeEntry::PowerMeterFill));
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    if (title_ != nullptr) {
        title_->SetTextColour(SchemeColour(SchemeEntry::Text));
    }
    if (powerMeterLabel_ != nullptr) {
        powerMeterLabel_->SetTextColour(SchemeColour(SchemeEntry::Text));
        powerMeterLabel_->SetFillColour(SchemeColour(SchemeEntry::TopFill));
        powerMeterLabel_->SetFrameColour(SchemeColour(SchemeEntry::StatusOutline));
    }
    if (holdLabel_ != nullptr) {
        holdLabel_->SetTextColour(SchemeColour(SchemeEntry::HoldText));
    }
    if (numberList_ != nullptr) {
        numberList_->RefreshColours(false);
    }
    if (guidance_ != nullptr) {
        guidance_->SetTextColour(SchemeColour(SchemeEntry::TopFill));
        guidance_->SetFillColour(SchemeColour(SchemeEntry::Trace1));
    }
}

void CPowerMeterMemoryRootContainer::RedrawHistoryList()
{
    if (historyTable_ != nullptr) {
        historyTable_->Redraw();
    }
}

void CPowerMeterMemoryRootContainer::RedrawNumberArea()
{
    if (numberListView_ != 0 && numberList_ != nullptr) {
        numberList_->BringCurrentIntoView();
    } else {
        RedrawHistoryList();
    }
}

void CPowerMeterMemoryRootContainer::MarkCurrentNumber()
{
    if (numberListView_ != 0 && numberList_ != nullptr) {
        numberList_->MarkCurrent();
    }
}

void CPowerMeterMemoryRootContainer::FormatDbmText(int32_t value, char* buffer, size_t size)
{
    const PowerHundredths parts = SplitPowerHundredths(value);
    const char* format = !parts.negative ? " %2d.%02d dBm" : (parts.whole > 9 ? "-%2d.%02d dBm" : " -%1d.%02d dBm");
    std::snprintf(buffer, size, format, parts.whole, parts.hundredths);
}

void CPowerMeterMemoryRootContainer::FormatDbText(int32_t value, char* buffer, size_t size)
{
    const PowerHundredths parts = SplitPowerHundredths(value);
    std::snprintf(buffer, size, parts.negative ? "-%1d.%02d dB" : " %1d.%02d dB", parts.whole, parts.hundredths);
}

void CPowerMeterMemoryRootContainer::FormatModulationText(int32_t code, char* buffer, size_t size)
{
    if (code >= 0 && code < static_cast<int32_t>(std::size(kMemoryModulations))) {
        std::snprintf(buffer, size, "%s", kMemoryModulations[code]);
    }
}

void CPowerMeterMemoryRootContainer::FormatLevelText(int32_t value, int32_t unit, int32_t reference, bool converted,
                                                     char* buffer, size_t size)
{
    if (!converted) {
        auto code = static_cast<uint16_t>(unit);
        value = CPowerMeterData::GetPowerInUnit(value, code, reference);
        unit = code;
    }
    FormatSignedPower(value, " ", PowerUnitText(unit), buffer, size);
}

void CPowerMeterMemoryRootContainer::FormatDateText(int64_t time, char* buffer, size_t size)
{
    FormatMonthDayTime(time, buffer, size);
}

void CPowerMeterMemoryRootContainer::DrawTouchKeys()
{
    DrawToolTouchKeys(*this, true);
}

void CPowerMeterMemoryRootContainer::Redraw()
{
    if (statusBar_ == nullptr) {
        return;
    }
    ApplyColours();
    numberList_->SetVisible(numberListView_ != 0 ? 1 : 0);
    if (viewByte_ == 1) {
        title_->SetVisible(0);
        guidance_->SetVisible(0);
        readingTable_->SetVisible(1);
        readingTable_->Redraw();
    } else {
        SetFillColour(SchemeColour(masterSide_ != 0 ? SchemeEntry::PrimarySideFill : SchemeEntry::SecondarySideFill));
        title_->SetTextColour(SchemeColour(masterSide_ != 0 ? SchemeEntry::Text : SchemeEntry::TopFill));
        readingTable_->SetVisible(0);
        ShowProjectTitle();
        title_->SetVisible(1);
        guidance_->SetVisible(1);
        ShowGuidance();
        guidance_->Redraw();
    }
    RefreshReadings();
    historyTable_->Redraw();
    cGTContainer::Redraw();
    RedrawLauncher(1);
    DrawTouchKeys();
}

void CPowerMeterMemoryRootContainer::OnColourSchemeChanged()
{
    LoadToolColourScheme(GetColourScheme());
    Redraw();
}

void CPowerMeterMemoryRootContainer::OnLanguageChanged()
{
    LoadCaptions();
    Redraw();
}

void CPowerMeterMemoryRootContainer::OnStatusMessage()
{
    if (statusBar_ != nullptr) {
        statusBar_->Redraw();
    }
}

void CPowerMeterMemoryRootContainer::OnPowerMeterChanged()
{
    if (statusBar_ != nullptr) {
        statusBar_->ToggleBlinkPhase();
        statusBar_->Redraw();
    }
}

void CPowerMeterMemoryRootContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LossTestListView) == 1) {
        return;
    }
    if (kind == kRootPointerRelease && y > 466 && y < 486) {
        if (x > 760 && x < 792) {
            PostMenuKey(1);
            return;
        }
        if (x > 690 && x < 730 && HasFunctionKeyArea()) {
            if (IsInstrumentIdleForKeys()) {
                PostMenuKey(20);
            } else {
                ArmMenuEventTimer(kMsgKeyNotValid);
            }
            return;
        }
    }
    if (numberList_ == nullptr) {
        return;
    }
    const int32_t cell = numberList_->IsVisible() == 1
                             ? numberList_->CellAt(x - numberList_->GetX(), y - numberList_->GetY())
                             : -1;
    if (cell < 0) {
        pressedCell_ = -1;
        return;
    }
    const auto select = [](int32_t selected) {
        SetGramInt(GramFunctionKey{kAreaPowerMeter, PowerMeterFunction::LossTestPosition, 0, 0},
                   ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LossTestStartNumber) + selected);
    };
    if (kind == kRootPointerRelease) {
        if (dragged_ != 0) {
            dragged_ = 0;
        } else {
            select(cell);
        }
        pressedCell_ = -1;
    } else if (const int32_t n = ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::TapeType); n != 0) {
        if (pressedCell_ < 0) {
            pressedCell_ = cell;
            select(cell);
        }
        const int32_t distance = n + 1;
        if (pressedCell_ - distance >= cell) {
            numberList_->ScrollRow(-1);
            dragged_ = 1;
        } else if (pressedCell_ + distance <= cell) {
            numberList_->ScrollRow(1);
            dragged_ = 1;
        }
    }
    AttachWindow(kRootPlane);
    Redraw();
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
}
