// The page header, the report title with its judgement, the two condition
// sections and the withdrawal of sections that must follow the trace.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/ValueTextBuilder.h"
#include "report/compose/PdfReportText.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gPageHeader.h"
#include "report/layout/Pdf10gQntrLogo.h"
#include "report/layout/Pdf10gText.h"
#include "report/pdf/PdfPassFailIcon.h"

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::ValueTextBuilder;

constexpr const char* kSectionsLinkReport = "Link Report";
constexpr const char* kSectionsDecibel = "dB";
// A condition panel's top lies this far below the title's top.
constexpr float kSectionsConditionPanelDrop = 14.0F;

// Row labels of the pass/fail panel. The order must match the indexes of section.values in
// WritePassFailConditions, since label and value are paired by row number alone.
constexpr int32_t kSectionsPassFailLabels[] = {kMsgConnectorLoss, kMsgSpliceLoss, kMsgReturnLoss, kMsgSplitterLoss,
                                               kMsgDbPerKm, kMsgTotalLoss};
// The same pairing holds here with the values filled in by WriteEventSearchConditions: row 4 is
// the backscatter level, row 5 macro bending.
constexpr int32_t kSectionsEventSearchLabels[] = {kMsgSpliceLoss, kMsgReturnLoss, kMsgEndOfFiber, kMsgSplitterLoss,
                                                  kMsgBackscatterLevel, kMsgMacroBending};

// "<value / 1000 with decimals> dB".
void FormatSectionDecibels(int32_t thousandths, int decimals, char* out, size_t size)
{
    // With 250 and two decimals this gives "0.25 dB". The division is done in double, so the
    // fraction survives until AppendFixed rounds it.
    ValueTextBuilder(out, size)
        .AppendFixed(static_cast<double>(thousandths) / 1000.0, decimals)
        .Append(' ')
        .Append(kSectionsDecibel);
}

// "<whole decibels, cut> dB".
void FormatSectionWholeDecibels(int32_t thousandths, char* out, size_t size)
{
    // Integer division drops the fraction instead of rounding: 32900 gives "32 dB".
    ValueTextBuilder(out, size).AppendInt(thousandths / 1000).Append(' ').Append(kSectionsDecibel);
}

void HideSectionComponent(CPdf10gComponent* component)
{
    if (component != nullptr) {
        component->SetVisible(false);
    }
}

} // namespace

// Styles a section title, fills in its text and fits it on the page. The height is returned so
// that the caller can set the panel against the title; it is returned even if the title did not
// fit.
float CPdfPageManager::PlaceSectionTitle(CPdf10gPage& page, CPdf10gText& title, int32_t messageId, float left,
                                         float right, float top, float leftInset)
{
    title.SetFontSizeCode(2);
    title.SetTextColor(CPdf10gComponent::kColorBlack);
    title.SetBackColor(CPdf10gComponent::kColorLightGrey);
    title.SetBorder(CPdf10gComponent::kSideAll, true);
    title.SetAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
    // The font code comes from the same code page kind that GetPdfMessageText converts to, so the
    // two belong together: text in one code page with the font of another would print wrong
    // characters.
    title.SetFontCode(GetPdfFontCode());
    char text[kCellTextSize] = {};
    GetPdfMessageText(messageId, text, sizeof text);
    title.SetText(text, sizeof text);
    // Asked for after the font and the text are set, and before the frame, which is built from it.
    const float height = title.GetPreferredHeight();
    // The arguments run left, bottom, right, top, with y growing upwards. The title therefore
    // starts kSectionTitleInset below top and extends upwards from there by its own height.
    title.SetFrame(left + leftInset, top - kSectionTitleInset, right - kSectionTitleInset,
                   top - kSectionTitleInset + height);
    page.FitChild(&title);
    return height;
}

// Gives a panel its common look. The row count and the frame must already be set, because the last
// call lays out the cells; cell texts are written afterwards.
void CPdfPageManager::PrepareSectionPanel(CPdf10gListPanel& panel)
{
    panel.SetBorder(CPdf10gComponent::kSideAll, true);
    panel.SetLineWidth(1.0F);
    panel.SetBodyAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
    panel.SetFontCode(GetPdfFontCode());
    panel.LayoutCells();
}

// Column 0 takes the label and column 1 the value. Both arrays need at least count rows of
// kCellTextSize bytes each.
void CPdfPageManager::WriteLabelValueRows(CPdf10gListPanel& panel, const char (*labels)[kCellTextSize],
                                          const char (*values)[kCellTextSize], int32_t count)
{
    for (int32_t row = 0; row < count; ++row) {
        panel.SetCellText(row, 0, labels[row], kCellTextSize);
        panel.SetCellText(row, 1, values[row], kCellTextSize);
    }
}

// Frames the header at the layout cursor, puts the logo inside it and fits it on the page. A page
// without a header component is left as it is, with no error to the caller.
void CPdfPageManager::WritePageHeader(CGram* /*gram*/, CPdf10gPage* page, const PageComponentIndex& table)
{
    auto* header = FindComponent<CPdf10gPageHeader>(page, table, PdfLayoutKey::kPageHeader);
    if (header == nullptr) {
        return;
    }
    header->SetBorder(CPdf10gComponent::kSideBottom, true);
    Pdf10gRect cursor;
    page->GetLayoutCursor(cursor, 1);
    header->SetFrame(cursor.left, cursor.bottom, cursor.right, cursor.top);
    // If the first child is not a logo component the cast gives null; the logo is then skipped and
    // the header is still placed.
    if (auto* logo = dynamic_cast<CPdf10gQntrLogo*>(header->GetChild(0))) {
        Pdf10gRect inner;
        header->GetLayoutCursor(inner, 1);
        logo->SetFrame(inner.left, inner.bottom, inner.right, inner.top);
        // An empty path stands for the built-in logo. CreateReportFile empties it when the user's
        // logo cannot be read.
        if (logoPath_[0] != '\0') {
            // The user's logo in place of the built-in one: a loaded BMP, or
            // the JPEG file the logo component reads itself.
            logo->SetPicture(logoImage_.get());
            logo->SetPicturePath(logoPath_);
        }
    }
    page->FitChild(header);
}

// Places the title, then adds the pass or fail icon beside it. The icon needs the cursor and the
// title height, so both are worked out first, even on a page that has no title component.
void CPdfPageManager::WriteLinkReportTitle(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table)
{
    auto* title = FindComponent<CPdf10gText>(page, table, PdfLayoutKey::kReportTitle);
    Pdf10gRect cursor;
    float height = 0.0F;
    if (title != nullptr) {
        title->SetFontCode(GetPdfFontCode());
        title->SetFontSizeCode(1);
        title->SetBackColor(CPdf10gComponent::kColorWhite);
        title->SetBorder(CPdf10gComponent::kSideAll, false);
        title->SetAlign(CPdf10gText::kAlignCentre, CPdf10gText::kAlignCentre);
        title->SetText(kSectionsLinkReport, CPdf10gText::kTextSize);
        page->GetLayoutCursor(cursor, 1);
        height = title->GetPreferredHeight();
        title->SetFrame(cursor.left, cursor.top - height, cursor.right, cursor.top);
        page->FitChild(title);
        // FitChild can leave a component invisible when there is no room, so the section counts as
        // placed only if it is still visible.
        if (title->IsVisible()) {
            SetPlaced(PdfLayoutKey::kReportTitle, true);
        }
    } else if (page != nullptr) {
        page->GetLayoutCursor(cursor, 0); // read without moving: nothing is placed
    } else {
        return;
    }

    // Two sources can ask for an icon: the event judgement and the fibre end-face inspection.
    // Either one is enough to show it, and a failure in either turns it to fail; with neither, no
    // icon is added.
    bool show = false;
    bool pass = true;
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    // Function 77 reads -1 when the trace has no event table: no events then.
    if (analysis != nullptr && analysis->GetFailEventDetection() != 0 && analysis->GetAutoSearchEventCount() > 0) {
        show = true;
        pass = IsLinkJudgementPass(gram);
    }
    // A non-empty CSV path is the sign that FindInspectionResult found a result for this run.
    if (inspectionCsvPath_[0] != '\0') {
        show = true;
        if (inspectionPassed_ == 0) {
            pass = false;
        }
    }
    if (show && passFailIcon_ != nullptr) {
        // The lower edge is the title's lower edge; without a title, height is 0 and the edge is
        // the cursor's top. The last argument is 1 for pass and 0 for fail.
        passFailIcon_->AddJudgement(kJudgementLeft, cursor.top - height, cursor.right, kJudgementTop, pass ? 1 : 0);
    }
}

// Shared by both condition sections: title first, then the panel with its labels and the values
// the caller has prepared. The section is marked as placed only when the panel fits.
void CPdfPageManager::WriteConditionSection(CPdf10gPage* page, const PageComponentIndex& table, float left,
                                            float bottom, float right, float top, int32_t rows,
                                            const ConditionSection& section)
{
    if (page == nullptr || !page->GetFitFlag()) {
        return; // something already failed to fit on this page
    }
    auto* title = FindComponent<CPdf10gText>(page, table, section.titleKey);
    float height = 0.0F;
    if (title != nullptr) {
        height = PlaceSectionTitle(*page, *title, section.titleMessage, left, right, top);
    }
    auto* panel = FindComponent<CPdf10gListPanel>(page, table, section.panelKey);
    if (panel == nullptr) {
        return;
    }
    // Zero keeps the row count the panel already has, which is what WriteFixedLayoutPage asks for.
    if (rows != 0) {
        panel->SetRowCount(rows);
    }
    // The panel follows the title height: with top at 500 and a title 14 high its upper edge is at
    // 500, with a title 20 high at 506. Without a title, height is 0 and the edge drops to 486.
    panel->SetFrame(left, bottom, right, top + height - kSectionsConditionPanelDrop);
    PrepareSectionPanel(*panel);

    char labels[kConditionRows][kCellTextSize] = {};
    for (int32_t row = 0; row < kConditionRows; ++row) {
        GetPdfMessageText(section.labelMessages[row], labels[row], kCellTextSize);
    }
    // The rows of labels lie one after another in memory, so the pointer to the first one serves
    // for all kConditionRows of them.
    AppendColonToLabels(labels[0], kCellTextSize, kConditionRows);
    WriteLabelValueRows(*panel, labels, section.values, kConditionRows);

    page->FitChild(panel);
    if (panel->IsVisible()) {
        SetPlaced(section.panelKey, true);
    } else {
        // The title was fitted before the panel. It is taken back here, or a heading would stand
        // on the page with nothing below it.
        HideSectionComponent(title);
    }
}

// Shows the limits used for the judgement. With fail-event detection off no limit applies, so all
// rows show kReportNoValue instead of numbers that play no part.
void CPdfPageManager::WritePassFailConditions(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                              float left, float bottom, float right, float top, int32_t rows)
{
    ConditionSection section{PdfLayoutKey::kPassFailTitle, PdfLayoutKey::kPassFail, kMsgPassFailConditions,
                             kSectionsPassFailLabels, {}};
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    if (analysis != nullptr && analysis->GetFailEventDetection() != 0) {
        FormatSectionDecibels(analysis->GetFecLossThreshold(), 2, section.values[0], kCellTextSize);
        FormatSectionDecibels(analysis->GetFesLossThreshold(), 2, section.values[1], kCellTextSize);
        FormatSectionWholeDecibels(analysis->GetFerLossThreshold(), section.values[2], kCellTextSize);
        // A splitter limit is shown only when the splitter state is on, and with one decimal where
        // the other fractional losses have two.
        if (analysis->GetSplitterState() != 0) {
            FormatSectionDecibels(analysis->GetFespLossThreshold(), 1, section.values[3], kCellTextSize);
        } else {
            ValueTextBuilder(section.values[3], kCellTextSize).Append(kReportNoValue);
        }
        FormatSectionDecibels(analysis->GetFeuLossThreshold(), 2, section.values[4], kCellTextSize);
        FormatSectionWholeDecibels(analysis->GetFetLossThreshold(), section.values[5], kCellTextSize);
    } else {
        for (char* value : section.values) {
            ValueTextBuilder(value, kCellTextSize).Append(kReportNoValue);
        }
    }
    WriteConditionSection(page, table, left, bottom, right, top, rows, section);
}

// Shows the thresholds of the event search. The values start out empty, so without an analysis
// area its rows stay blank; kReportNoValue is reserved for settings that exist but are not in use.
void CPdfPageManager::WriteEventSearchConditions(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                                 float left, float bottom, float right, float top, int32_t rows)
{
    ConditionSection section{PdfLayoutKey::kEventSearchTitle, PdfLayoutKey::kEventSearch, kMsgEventSearchCondition,
                             kSectionsEventSearchLabels, {}};
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    CAcquisitionBaseGram* acquisition = gram != nullptr ? gram->GetAcquisitionGram() : nullptr;
    const bool splitter = ReadSetting(analysis, &CAnalysisBaseGram::GetSplitterState) != 0;
    if (analysis != nullptr) {
        FormatSectionDecibels(analysis->GetSpliceLossThreshold(), 2, section.values[0], kCellTextSize);
        FormatSectionWholeDecibels(analysis->GetReturnLossThreshold(), section.values[1], kCellTextSize);
        // Rows 2 and 3 exclude each other: with the splitter on, the splitter loss is shown and
        // the end of fibre is not; with it off, the other way round.
        if (splitter) {
            ValueTextBuilder(section.values[2], kCellTextSize).Append(kReportNoValue);
            FormatSectionDecibels(analysis->GetSplitterLossThreshold(), 1, section.values[3], kCellTextSize);
        } else {
            FormatSectionWholeDecibels(analysis->GetEndOfFiberThreshold(), section.values[2], kCellTextSize);
            ValueTextBuilder(section.values[3], kCellTextSize).Append(kReportNoValue);
        }
        // Three decimals keep the full thousandths of the setting: 125 gives "0.125 dB".
        if (analysis->GetMacrobendingDisplay() != 0) {
            FormatSectionDecibels(analysis->GetMacrobendingThreshold(), 3, section.values[5], kCellTextSize);
        } else {
            ValueTextBuilder(section.values[5], kCellTextSize).Append(kReportNoValue);
        }
    }
    // The backscatter level comes from the acquisition area, not the analysis area, so each of the
    // two can be missing without emptying the other's rows.
    if (acquisition != nullptr) {
        FormatSectionDecibels(acquisition->GetBackscatterCoefficient(), 2, section.values[4], kCellTextSize);
    }
    WriteConditionSection(page, table, left, bottom, right, top, rows, section);
}

// Takes four sections back off the page, each with its title where it has one.
void CPdfPageManager::HideOverflowSections(CGram* /*gram*/, CPdf10gPage* page, const PageComponentIndex& table)
{
    using namespace PdfLayoutKey;
    // Acts only on sections marked as placed. Clearing the mark goes with the hiding: a section
    // left marked would count as done although it can no longer be seen.
    const auto withdraw = [this, page, &table](int32_t placedKey, int32_t panelKey, int32_t titleKey) {
        if (!IsSectionPlaced(placedKey)) {
            return;
        }
        HideSectionComponent(GetComponentByKey(page, table, panelKey));
        // A negative title key means that the section has no title of its own, as with the
        // overview graph.
        if (titleKey >= 0) {
            HideSectionComponent(GetComponentByKey(page, table, titleKey));
        }
        SetPlaced(placedKey, false);
    };
    withdraw(kMeasureConditions, kMeasureConditions, kMeasureConditionsTitle);
    withdraw(kOverviewGraph, kOverviewGraph, -1);
    withdraw(kEventSearch, kEventSearch, kEventSearchTitle);
    withdraw(kPassFail, kPassFail, kPassFailTitle);
}
