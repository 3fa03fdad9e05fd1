/*
 * Answers reads of the Label area from the trace record that the owner's current waveform viewer
 * gives at the moment of the call. Text getters pass a pointer to one of the record's getters to
 * CopyLabelText, number getters pass one to LabelNumber, and both look the record up again through
 * LabelRecord. Nothing is cached here, so a change of viewer shows in the next read. Function 20
 * takes another path, through the current multicore project entry.
 */
#include "grams/valid/LabelValidGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/GramText.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>

void RegisterLabelValidGram()
{
    RegisterGramKind(kAreaLabel, GramKind::Valid, &MakeGram<CLabelValidGram>);
}

const CMiscInformation* CLabelValidGram::LabelRecord() const
{
    const IWaveformViewer* viewer = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveformViewer() : nullptr;
    return viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
}

void CLabelValidGram::CopyLabelText(const char* (CMiscInformation::*text)() const, char* buffer, size_t size) const
{
    const CMiscInformation* record = LabelRecord();
    // The smaller limit wins: a caller's size of 10 stays 10, while 100 is cut to kLabelTextSize.
    const size_t bounded = std::min(size, static_cast<size_t>(kLabelTextSize));
    CopyGramText(buffer, bounded, record != nullptr ? (record->*text)() : "", kLabelTextSize);
}

// Lets record getters of different number types share one null check. The 16-bit getters narrow
// the result again and so keep its low 16 bits: 65537 would come out as 1.
template <typename Number>
int32_t CLabelValidGram::LabelNumber(Number (CMiscInformation::*number)() const) const
{
    const CMiscInformation* record = LabelRecord();
    return record != nullptr ? static_cast<int32_t>((record->*number)()) : 0;
}

void CLabelValidGram::GetLabel(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetMakerText2, buffer, size);
}

// Reads the same record text as GetLabel, so with equal sizes the two give the same result;
// GetCompany reads GetMakerText instead.
void CLabelValidGram::GetFunction18Text(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetMakerText2, buffer, size);
}

void CLabelValidGram::GetOperator(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetOperator, buffer, size);
}

void CLabelValidGram::GetCompany(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetMakerText, buffer, size);
}

void CLabelValidGram::GetCableId(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetCableId, buffer, size);
}

void CLabelValidGram::GetFiberId(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetFiberId, buffer, size);
}

uint16_t CLabelValidGram::GetFiberType()
{
    return static_cast<uint16_t>(LabelNumber(&CMiscInformation::GetFiberTypeCode));
}

void CLabelValidGram::GetOriginatingLocation(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetOriginatingLocation, buffer, size);
}

void CLabelValidGram::GetTerminatingLocation(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetTerminatingLocation, buffer, size);
}

void CLabelValidGram::GetCableCode(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetCableCode, buffer, size);
}

uint16_t CLabelValidGram::GetCurrentDataFlag()
{
    return static_cast<uint16_t>(LabelNumber(&CMiscInformation::GetCurrentDataCode));
}

int32_t CLabelValidGram::GetFunction12() { return LabelNumber(&CMiscInformation::GetMakerNumber); }

uint16_t CLabelValidGram::GetFunction13()
{
    return static_cast<uint16_t>(LabelNumber(&CMiscInformation::GetMakerCode));
}

int32_t CLabelValidGram::GetFunction14() { return LabelNumber(&CMiscInformation::GetItemIndex); }

uint16_t CLabelValidGram::GetFunction16()
{
    return static_cast<uint16_t>(LabelNumber(&CMiscInformation::GetItemCount));
}

void CLabelValidGram::GetFunction17Text(char* buffer, size_t size)
{
    CopyLabelText(&CMiscInformation::GetComment, buffer, size);
}

void CLabelValidGram::QueryFunction20(void* buffer)
{
    // The lookup takes the owner by reference, so a missing owner has to be sorted out first; it
    // then counts as having no entry.
    CMulticoreFiber* entry = GetOwner() != nullptr ? FindCurrentProjectEntry(*GetOwner()) : nullptr;
    const char* text = entry != nullptr ? entry->GetLabelData()->GetText() : "";
    // No size comes with the buffer, so the caller must provide at least kTextSize bytes.
    CopyGramText(static_cast<char*>(buffer), CMulticoreLabelData::kTextSize, text, CMulticoreLabelData::kTextSize);
}
