/*
 * Label texts and values pass through here into the information records of the traces. Texts are
 * first cut to the label size, then a small store function is applied either to the viewer in use
 * or to every multi-trace entry, and a refusal by a record becomes result 1. Functions 0 to 7 and
 * 18 write the records without calling the Valid handler; the others call it first. Changing the
 * fibre number or tape type goes on to reset the core index, and function 10 builds the numbered
 * label from those stored values.
 */
#include "grams/analysis/LabelAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/MasterGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/values/DoubleByteText.h"
#include "trace/model/MiscInformation.h"
#include "trace/view/IWaveformViewer.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kLabelProjectSlots = 4;
constexpr int32_t kLabelRefused = 1;

// The text cut to at most 36 bytes without splitting a two-byte character
// of the system code page.
struct LabelCutText {
    explicit LabelCutText(const char* text)
    {
        const char* source = text != nullptr ? text : "";
        // The copy may fill the whole array and leave no terminator; the truncation on the next
        // line brings the text down to its limit.
        std::memcpy(bytes, source, strnlen(source, sizeof bytes));
        lumidoc::values::TruncateTextForCodePage(bytes, sizeof bytes, GetSystemCodePage());
    }
    char bytes[kLabelTextSize] = {};
};

int32_t LabelResult(bool accepted)
{
    return accepted ? 0 : kLabelRefused;
}

} // namespace

// The store function returns whether the record accepted the value. Without a viewer or record
// nothing is written and the result is 0, the same as for an accepted value.
template <typename Store>
int32_t CLabelAnalysisGram::ApplyToViewerInUse(Store&& store)
{
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    CMiscInformation* record = viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
    return record != nullptr ? LabelResult(store(*record)) : 0;
}

template <typename Store>
int32_t CLabelAnalysisGram::ApplyToTargets(Store&& store)
{
    const CGram& gram = *GetOwner();
    if (!IsMultiTraceView(gram)) {
        return ApplyToViewerInUse(store);
    }
    const int32_t entries = CountMultiTraceEntries(gram);
    // Entries without a record are skipped. When one refuses, the entries before it keep the new
    // value and those after it keep the old one.
    for (int32_t i = 0; i < entries; ++i) {
        IWaveformViewer* viewer = gram.GetWaveformViewerAt(i);
        CMiscInformation* record = viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
        if (record != nullptr && !store(*record)) {
            return kLabelRefused;
        }
    }
    return 0;
}

// Cuts the text once and gives the same bytes to each target; the member pointer picks which field
// of the record receives them.
int32_t CLabelAnalysisGram::ApplyText(const char* text, bool (CMiscInformation::*set)(const char*))
{
    const LabelCutText cut(text);
    return ApplyToTargets([&](CMiscInformation& record) { return (record.*set)(cut.bytes); });
}

void CLabelAnalysisGram::MarkProjectUpdate()
{
    CGram* master = GetMasterGram();
    if (master == nullptr) {
        return;
    }
    // The lock is held until the function returns, so both the lookup of the MultiFiber gram and
    // the setting of its flag happen under it.
    const auto lock = master->LockGuard();
    if (CMultiFiberBaseGram* multiFiber = master->GetMultiFiberGram()) {
        multiFiber->SetUpdateFlag(1);
    }
}

int32_t CLabelAnalysisGram::SetOperator(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetOperator);
}

int32_t CLabelAnalysisGram::SetCompany(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetMakerText);
}

int32_t CLabelAnalysisGram::SetCableId(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetCableId);
}

int32_t CLabelAnalysisGram::SetFiberId(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetFiberId);
}

int32_t CLabelAnalysisGram::SetFiberType(uint16_t value)
{
    return ApplyToTargets([&](CMiscInformation& record) { return record.SetFiberTypeCode(value); });
}

int32_t CLabelAnalysisGram::SetOriginatingLocation(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetOriginatingLocation);
}

int32_t CLabelAnalysisGram::SetTerminatingLocation(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetTerminatingLocation);
}

int32_t CLabelAnalysisGram::SetCableCode(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetCableCode);
}

int32_t CLabelAnalysisGram::SetCurrentDataFlag(uint16_t value)
{
    // A nonzero Valid result ends the call with 0 and leaves the records alone, unlike the other
    // handlers here, which pass that result on.
    if (CLabelValidGram::SetCurrentDataFlag(value) != 0) {
        return 0;
    }
    return ApplyToTargets([&](CMiscInformation& record) { return record.SetCurrentDataCode(value); });
}

int32_t CLabelAnalysisGram::SetFunction18Text(const char* text)
{
    return ApplyText(text, &CMiscInformation::SetMakerText2);
}

// There are three destinations. The multi-trace view writes every entry and marks no project
// update; the multi-fibre menu with project state 1 writes the first four viewer slots; any other
// case writes the viewer in use.
int32_t CLabelAnalysisGram::SetLabel(const char* text)
{
    if (const int32_t base = CLabelValidGram::SetLabel(text); base != 0) {
        return base;
    }
    const CGram& gram = *GetOwner();
    if (IsMultiTraceView(gram)) {
        return ApplyText(text, &CMiscInformation::SetMakerText2);
    }
    const LabelCutText cut(text);
    if (ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiFiber &&
        ReadAreaWord(gram, kAreaMultiFiber, MultiFiberFunction::ProjectState) == 1) {
        for (int32_t slot = 0; slot < kLabelProjectSlots; ++slot) {
            IWaveformViewer* viewer = gram.GetWaveformViewerAt(slot);
            CMiscInformation* record = viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
            // A refusal leaves before the project is marked, although earlier slots may already
            // hold the new text.
            if (record != nullptr && !record->SetMakerText2(cut.bytes)) {
                return kLabelRefused;
            }
        }
        MarkProjectUpdate();
        return 0;
    }
    // A refusal by the record only suppresses the update mark; the handler still returns 0.
    if (ApplyToViewerInUse([&](CMiscInformation& record) { return record.SetMakerText2(cut.bytes); }) == 0) {
        MarkProjectUpdate();
    }
    return 0;
}

int32_t CLabelAnalysisGram::SetFunction10(uint16_t value)
{
    if (const int32_t base = CLabelValidGram::SetFunction10(value); base != 0) {
        return base;
    }
    // The area keeps no copy of function 10: the value set is the one read.
    if (value == 1) {
        ComposeNumberedLabel();
    }
    return 0;
}

int32_t CLabelAnalysisGram::RunFunction11()
{
    const int32_t base = CLabelValidGram::RunFunction11();
    // The record is cleared whatever the Valid handler returned; that result is handed back
    // unchanged.
    ApplyToViewerInUse([](CMiscInformation& record) {
        record.Clear();
        return true;
    });
    return base;
}

int32_t CLabelAnalysisGram::SetFunction12(int32_t value)
{
    if (const int32_t valid = CLabelValidGram::SetFunction12(value); valid != 0) {
        return valid;
    }
    const int32_t result = ApplyToViewerInUse([&](CMiscInformation& record) { return record.SetMakerNumber(value); });
    // A new fibre number starts again at core index 0. The reset goes through function 14, so the
    // Valid handler and the record both receive it, and its result is returned. A refused number
    // leaves the index as it was.
    return result != 0 ? result : SetFunction14(0);
}

int32_t CLabelAnalysisGram::SetFunction13(uint16_t value)
{
    if (const int32_t valid = CLabelValidGram::SetFunction13(value); valid != 0) {
        return valid;
    }
    const int32_t result = ApplyToViewerInUse([&](CMiscInformation& record) { return record.SetItemCount(value); });
    // The core index restarts at 0 here too, so an index chosen under the previous tape type is
    // not carried over.
    return result != 0 ? result : SetFunction14(0);
}

int32_t CLabelAnalysisGram::SetFunction14(int32_t value)
{
    if (const int32_t valid = CLabelValidGram::SetFunction14(value); valid != 0) {
        return valid;
    }
    return ApplyToViewerInUse([&](CMiscInformation& record) { return record.SetItemIndex(value); });
}

int32_t CLabelAnalysisGram::SetFunction16(uint16_t value)
{
    if (const int32_t base = CLabelValidGram::SetFunction16(value); base != 0) {
        return base;
    }
    return ApplyToViewerInUse([&](CMiscInformation& record) { return record.SetMakerCode(value); });
}

int32_t CLabelAnalysisGram::SetFunction17Text(const char* text)
{
    if (const int32_t base = CLabelValidGram::SetFunction17Text(text); base != 0) {
        return base;
    }
    const LabelCutText cut(text);
    return ApplyToViewerInUse([&](CMiscInformation& record) { return record.SetComment(cut.bytes); });
}

// The fixed layout is 31 + 1 + 4 = 36 bytes. "CABLE" with letter "a" and fibre 7 gives "CABLE", 26
// spaces, then "a0007". Four digits is a minimum width, so a number above 9999 makes the text
// longer, and the output size is then the only limit.
void CLabelAnalysisGram::FormatNumberedLabel(const char* text, const char* letter, int32_t fiber, char* out,
                                             size_t size)
{
    char head[kNumberedTextLength + 1] = {};
    const char* source = text != nullptr ? text : "";
    std::memcpy(head, source, strnlen(source, sizeof head));
    // Cutting to 31 bytes also drops the letter and number of a label composed earlier, so
    // composing again replaces them instead of adding a second set. If a two-byte character
    // straddles the limit, 30 bytes remain and the padding fills the gap.
    lumidoc::values::TruncateTextForCodePage(head, sizeof head, GetSystemCodePage());
    std::snprintf(out, size, "%-*s%.1s%04d", static_cast<int>(kNumberedTextLength), head,
                  letter != nullptr && letter[0] != '\0' ? letter : " ", fiber);
}

void CLabelAnalysisGram::ComposeNumberedLabel()
{
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    CMiscInformation* record = viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
    if (record == nullptr) {
        return;
    }
    char letter[lumidoc::messages::kMessageTextSize] = {};
    // An item count of 0 means no tapes: the letter stays empty and the formatter prints a space.
    if (record->GetItemCount() != 0) {
        const int32_t id =
            lumidoc::messages::FindTextIdByCode(lumidoc::messages::LabelLetterTexts,
                                                static_cast<uint16_t>(record->GetItemIndex()));
        // A core index without a text, or a text that cannot be read, falls back to the empty
        // letter as well.
        if (id == 0 || lumidoc::messages::GetMessageText(id, letter, 1) < 0) {
            letter[0] = '\0';
        }
    }
    char label[kLabelTextSize + kNumberedTextLength] = {};
    FormatNumberedLabel(record->GetMakerText2(), letter, record->GetMakerNumber(), label, sizeof label);
    record->SetMakerText2(label);
}
