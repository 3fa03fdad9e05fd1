/*
 * Maps function numbers of the print area to calls on the gram and stores its settings as words of
 * one block. Dispatch takes the number from the request, and the row helper calls the setter,
 * getter or command through a member pointer, which reaches a derived gram's override. The
 * commands do nothing here and return 0, so a plain base gram keeps settings but prints nothing.
 */
#include "params/areas/PrintBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/PrintRomGram.h"

namespace {

using PrintGram = CPrintBaseGram;
using namespace gram_rows;

// Read from the area table at compile time; it answers number 1, which has no row, as well as
// numbers above 12.
constexpr int32_t kPrintUnknownFunction = GetGramAreaInfo(kAreaPrint).unknownFunctionResult;

} // namespace

CPrintBaseGram* CGram::GetPrintGram() const
{
    // No type check happens here, so whatever is registered for this area must derive from
    // CPrintBaseGram.
    return static_cast<CPrintBaseGram*>(GetAreaGram(kAreaPrint));
}

void RegisterPrintBaseGram()
{
    // Rom is covered by this call too, so its own gram is registered after it.
    RegisterGramForEveryKind(kAreaPrint, &MakeGram<CPrintBaseGram>);
    RegisterGramKind(kAreaPrint, GramKind::Rom, &MakeGram<CPrintRomGram>);
}

uint16_t CPrintBaseGram::GetFunction0() { return Data().PrintWord0; }
int32_t CPrintBaseGram::SetFunction0(uint16_t value) { return Store(Data().PrintWord0, value); }
uint16_t CPrintBaseGram::GetPrintEnable() { return Data().PrintEnable; }
int32_t CPrintBaseGram::SetPrintEnable(uint16_t value) { return Store(Data().PrintEnable, value); }
uint16_t CPrintBaseGram::GetPrinterMaker() { return Data().PrinterMaker; }
int32_t CPrintBaseGram::SetPrinterMaker(uint16_t value) { return Store(Data().PrinterMaker, value); }
uint16_t CPrintBaseGram::GetHpPrinterSetting() { return Data().HpPrinterSetting; }
int32_t CPrintBaseGram::SetHpPrinterSetting(uint16_t value) { return Store(Data().HpPrinterSetting, value); }
uint16_t CPrintBaseGram::GetEpsonPrinterSetting() { return Data().EpsonPrinterSetting; }
int32_t CPrintBaseGram::SetEpsonPrinterSetting(uint16_t value) { return Store(Data().EpsonPrinterSetting, value); }
uint16_t CPrintBaseGram::GetFunction10() { return Data().PrintWord10; }
int32_t CPrintBaseGram::SetFunction10(uint16_t value) { return Store(Data().PrintWord10, value); }
uint16_t CPrintBaseGram::GetPrintColor() { return Data().PrintColor; }
int32_t CPrintBaseGram::SetPrintColor(uint16_t value) { return Store(Data().PrintColor, value); }

int32_t CPrintBaseGram::Dispatch(GramFunctionRequest* request)
{
    // The request pointer must be valid, since it is read before the number is known.
    GramFunctionRequest& r = *request;
    PrintGram& g = *this;
    switch (r.Function16()) {
    case 0: return SetGet16(r, g, &PrintGram::SetFunction0, &PrintGram::GetFunction0);
    case 2: return Run(r, g, &PrintGram::ExecutePrint);
    case 3: return Run(r, g, &PrintGram::RunFunction3);
    case 4: return Run(r, g, &PrintGram::RunFunction4);
    case 5: return Run(r, g, &PrintGram::RunFunction5);
    case 6: return SetGet16(r, g, &PrintGram::SetPrintEnable, &PrintGram::GetPrintEnable);
    case 7: return SetGet16(r, g, &PrintGram::SetPrinterMaker, &PrintGram::GetPrinterMaker);
    case 8: return SetGet16(r, g, &PrintGram::SetHpPrinterSetting, &PrintGram::GetHpPrinterSetting);
    case 9: return SetGet16(r, g, &PrintGram::SetEpsonPrinterSetting, &PrintGram::GetEpsonPrinterSetting);
    case 10: return SetGet16(r, g, &PrintGram::SetFunction10, &PrintGram::GetFunction10);
    case 11: return SetGet16(r, g, &PrintGram::SetPrintColor, &PrintGram::GetPrintColor);
    // Number 12 has a setter but no getter, and the base setter ignores the value.
    case 12: return Set16(r, g, &PrintGram::SetFunction12);
    default: return kPrintUnknownFunction;
    }
}
