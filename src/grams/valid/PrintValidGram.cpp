/*
 * Works out what the print settings answer from the stored maker and the File area's mode word.
 * Direct printing holds when either of the two says so, and the getters fall back to fixed values
 * where a setting does not apply. The output selection combines the enable word, the maker, the
 * print colour and the Display area's colour.
 */
#include "grams/valid/PrintValidGram.h"

#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FileBaseGram.h"

namespace {

constexpr uint16_t kPrintOutputMono = 3;

} // namespace

void RegisterPrintValidGram()
{
    RegisterGramKind(kAreaPrint, GramKind::Valid, &MakeGram<CPrintValidGram>);
}

uint16_t CPrintValidGram::QueryFileMode()
{
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    return file != nullptr ? file->GetFunction23() : 0;
}

bool CPrintValidGram::IsDirectPrint()
{
    return QueryFileMode() == kPrintFileModeDirect || CPrintBaseGram::GetPrinterMaker() == kPrintMakerDirect;
}

uint16_t CPrintValidGram::GetFunction0()
{
    return IsDirectPrint() ? CPrintBaseGram::GetFunction0() : 0;
}

uint16_t CPrintValidGram::GetPrinterMaker()
{
    // Asks the base class's enable word, since the override in this class is fixed at 1.
    if (CPrintBaseGram::GetPrintEnable() == 0) {
        return 0;
    }
    return QueryFileMode() == kPrintFileModeDirect ? kPrintMakerDirect : CPrintBaseGram::GetPrinterMaker();
}

uint16_t CPrintValidGram::GetHpPrinterSetting()
{
    return GetPrinterMaker() == 1 ? CPrintBaseGram::GetHpPrinterSetting() : 1;
}

uint16_t CPrintValidGram::GetEpsonPrinterSetting()
{
    return GetPrinterMaker() == 2 ? CPrintBaseGram::GetEpsonPrinterSetting() : 2;
}

uint16_t CPrintValidGram::GetFunction10()
{
    return IsDirectPrint() ? CPrintBaseGram::GetFunction10() : 0;
}

uint16_t CPrintValidGram::GetPrintColor()
{
    const bool plain = GetPrintEnable() != 0 && QueryFileMode() != kPrintFileModeDirect &&
                       CPrintBaseGram::GetPrinterMaker() != kPrintMakerDirect;
    return plain ? CPrintBaseGram::GetPrintColor() : 1;
}

uint16_t CPrintValidGram::GetOutputSelection()
{
    if (GetPrintEnable() == 0 || GetPrinterMaker() == kPrintMakerDirect) {
        return kPrintOutputMono;
    }
    // Here a non-zero print colour means black and white.
    if (GetPrintColor() != 0) {
        return kPrintOutputMono;
    }
    CDisplayBaseGram* display = GetOwner() != nullptr ? GetOwner()->GetDisplayGram() : nullptr;
    const uint16_t color = display != nullptr ? display->GetColor() : 0;
    // A display colour of 3 would read as the black-and-white answer, so it becomes 0.
    return color == kPrintOutputMono ? 0 : color;
}
