#include "screens/tools/FiberScopeRootContainer.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "params/GramAreaId.h"
#include "params/areas/FiberScopeFunction.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/ToolFibreBadge.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"

#include <cstdio>
#include <iterator>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kScopeMultiFiberFunction = 7;
constexpr int32_t kScopeFunctionKeyFunction = 8;
constexpr int32_t kScopeCellWidth = 101;
constexpr int32_t kScopeCellHeight = 23;

struct ScopeViewGeometry {
    int32_t frameX, frameY, frameWidth, frameHeight;
    int32_t pictureX, pictureY, pictureWidth, pictureHeight;
};

constexpr ScopeViewGeometry kScopeViews[2] = {
    {160, 90, 360, 380, 180, 110, 320, 240}, // normal
    {0, 30, 680, 570, 20, 50, 640, 480},     // enlarged
};

// Converted from the display language's code page; empty when that fails.
void StoreScopeText(const char* text, char* destination, size_t size)
{
    if (text == nullptr ||
        lumidoc::messages::ConvertLocalTextToUtf8(lumidoc::messages::GetTextCodePageKind(), text, destination,
                                                  size) < 0) {
        destination[0] = '\0';
    }
}

const char* ScopeConnectorStandard(int32_t value)
{
    constexpr const char* kStandards[] = {"UPC", "SPC", "APC", "---"};
    return value >= 0 && value < static_cast<int32_t>(std::size(kStandards)) ? kStandards[value] : "User";
}

} // namespace

CFiberScopeRootContainer::CFiberScopeRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

uint32_t CFiberScopeRootContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(GetColourScheme(), entry);
}

CFiberScopeManager& CFiberScopeRootContainer::ScopeManager() const
{
    return GetFiberScopeManager();
}

CMulticoreFiber* CFiberScopeRootContainer::FindCurrentFibre(int32_t& fibre, int32_t& coreIndex) const
{
    return FindToolCurrentFibre(fibre, coreIndex);
}

void CFiberScopeRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    SelectBackground(0);
}

void CFiberScopeRootContainer::SelectBackground(uint8_t flag)
{
    background_ = flag != 0 ? 1 : 0;
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    SetFillColour(SchemeColour(background_ != 0 ? SchemeEntry::GraphFill : SchemeEntry::RootFill));
}

void CFiberScopeRootContainer::SetMessageText(const char* text)
{
    StoreScopeText(text, nextFileName_, sizeof nextFileName_);
}

void CFiberScopeRootContainer::SetFileName(const char* text)
{
    StoreScopeText(text, savedFileName_, sizeof savedFileName_);
}

bool CFiberScopeRootContainer::HasFunctionKeyArea()
{
    return ReadToolMenuFunction() == kScopeFunctionKeyFunction;
}

void CFiberScopeRootContainer::RedrawNormalView()
{
    if (enlarged_ == 0) {
        Redraw();
    }
}

void CFiberScopeRootContainer::DrawCentred(int32_t x, int32_t y, const char* text)
{
    DrawTextIn(x, y, text, 1, 1, SchemeColour(SchemeEntry::Text), kGtColourNone, 0);
}

void CFiberScopeRootContainer::DrawCaptioned(int32_t y, int32_t item, const char* value)
{
    char caption[kTextBytes] = {};
    if (GetLabelSet() != nullptr) {
        GetLabelText(*GetLabelSet(), item, kLabelCaption, caption, sizeof caption);
    }
    char line[kTextBytes + 4];
    std::snprintf(line, sizeof line, "%s : ", caption);
    const uint32_t colour = SchemeColour(SchemeEntry::Text);
    DrawTextIn(60, y, line, 0, 0, colour, kGtColourNone, 0);
    DrawTextIn(120, y + 16, value, 0, 0, colour, kGtColourNone, 0);
}

void CFiberScopeRootContainer::DrawFileTexts()
{
    DrawCaptioned(40, 25, savedFileName_);
    char path[kTextBytes] = {};
    char folder[kTextBytes] = {};
    if (TFileAccessor* accessor = GetFirstFileAccessor()) {
        accessor->CopyCurrentPath(path, sizeof path);
        TFileAccessor::MapPathToMountName(path, folder, sizeof folder);
    }
    DrawCaptioned(500, 140, folder);
    DrawCaptioned(540, 169, nextFileName_);
}

void CFiberScopeRootContainer::DrawAnalysisCounts(const EndFaceResult& result)
{
    FillRectIn(30, 550, 40, 40, kGtColourBlack, 0);
    DrawRectIn(30, 550, 40, 40, kGtColourWhite, 0, 0);
    const ToolImage& mark = GetToolImage(result.pass == 1 ? ToolImageId::CheckMark : ToolImageId::Cross);
    PutImageIn(34, 554, mark.width, mark.height, mark.pixels);
    const uint32_t outline = SchemeColour(SchemeEntry::Text);
    for (const int32_t x : {185, 285, 385}) {
        DrawRectIn(x, 531, kScopeCellWidth, kScopeCellHeight, outline, 0, 0);
    }
    for (const int32_t y : {553, 575}) {
        for (const int32_t x : {85, 185, 285, 385}) {
            DrawRectIn(x, y, kScopeCellWidth, kScopeCellHeight, outline, 0, 0);
        }
    }
    DrawCentred(235, 542, "Core");
    DrawCentred(335, 542, "Cladding");
    DrawCentred(435, 542, "Contact");
    DrawCentred(135, 564, "Scratches");
    DrawCentred(135, 586, "Defects");
    const int32_t coreScratches = result.coreScratch1 + result.coreScratch2;
    const int32_t claddingScratches = result.claddingScratch1 + result.claddingScratch2;
    const struct {
        int32_t x, y, count;
    } counts[] = {
        {235, 564, coreScratches},
        {335, 564, claddingScratches},
        {435, 564, result.scratches - coreScratches - claddingScratches},
        {235, 586, result.coreDefect1 + result.coreDefect2},
        {335, 586, result.claddingDefect1 + result.claddingDefect2 + result.claddingDefect3},
        {435, 586, result.contactDefects},
    };
    for (const auto& cell : counts) {
        char text[16];
        std::snprintf(text, sizeof text, "%3d", cell.count);
        DrawCentred(cell.x, cell.y, text);
    }
}

void CFiberScopeRootContainer::DrawAnalysis()
{
    CFiberScopeManager& manager = ScopeManager();
    if (manager.GetAnalysisState() == CFiberScopeManager::kAnalysisDone) {
        FiberScopeAnalysisRequested.store(0);
        DrawAnalysisCounts(manager.GetAnalysisResult());
    } else if (FiberScopeAnalysisRequested.load() == 1) {
        char analysing[lumidoc::messages::kMessageTextSize] = {};
        lumidoc::messages::GetMessageText(kMsgPassFailAnalyzing, analysing, 0);
        DrawCentred(335, 542, analysing);
    }
    const uint32_t outline = SchemeColour(SchemeEntry::Text);
    for (const int32_t y : {553, 575}) {
        DrawRectIn(495, y, kScopeCellWidth, kScopeCellHeight, outline, 0, 0);
        DrawRectIn(595, y, 61, kScopeCellHeight, outline, 0, 0);
    }
    DrawCentred(545, 564, "Fiber Type");
    DrawCentred(545, 586, "Standard");
    char fibreType[lumidoc::messages::kMessageTextSize] = {};
    lumidoc::messages::GetMessageText(
            ReadToolSetting(kAreaFiberScope, FiberScopeFunction::FiberType) == 1 ? kMsgSm : kMsgMm, fibreType, 0);
    DrawCentred(625, 564, fibreType);
    DrawCentred(625, 586, ScopeConnectorStandard(ReadToolSetting(kAreaFiberScope, FiberScopeFunction::CriteriaPreset)));
}

void CFiberScopeRootContainer::Redraw()
{
    const ScopeViewGeometry& view = kScopeViews[enlarged_];
    cGTContainer::Redraw();
    FillRectIn(view.frameX, view.frameY, view.frameWidth, view.frameHeight, SchemeColour(SchemeEntry::ProbeImageFill),
               0);
    DrawRectIn(view.frameX, view.frameY, view.frameWidth + 1, view.frameHeight + 1, kGtColourWhite, 0, 0);
    FillRectIn(view.pictureX, view.pictureY, view.pictureWidth, view.pictureHeight, kGtColourBlack, 0);
    if (ReadToolMenuFunction() == kScopeMultiFiberFunction) {
        int32_t fibre = 0;
        int32_t coreIndex = 0;
        CMulticoreFiber* record = FindCurrentFibre(fibre, coreIndex);
        DrawToolFibreBadge(*this, GetColourScheme(), fibre, coreIndex, record);
    } else if (enlarged_ == 0) {
        DrawFileTexts();
    }
    if (enlarged_ == 0) {
        DrawTextIn(665, 40, "Unknown", 2, 0, SchemeColour(SchemeEntry::Text), kGtColourNone, 0);
    } else {
        DrawAnalysis();
    }
    DrawToolTouchKeys(*this, HasFunctionKeyArea());
}
