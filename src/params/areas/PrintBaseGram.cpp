#include "params/areas/PrintBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/PrintRomGram.h"

namespace {

using Gram = CPrintBaseGram;
using namespace gram_rows;

constexpr int32_t kUnknownFunction = GetGramAreaInfo(kAreaPrint).unknownFunctionResult;

int32_t Store(uint16_t& field, uint16_t value)
{
    field = value;
    return kGramDone;
}

} // namespace

CPrintBaseGram* CGram::GetPrintGram() const
{
    return static_cast<CPrintBaseGram*>(GetAreaGram(kAreaPrint));
}

void RegisterPrintBaseGram()
{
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
    GramFunctionRequest& r = *request;
    Gram& g = *this;
    switch (r.Function16()) {
    case 0: return SetGet16(r, g, &Gram::SetFunction0, &Gram::GetFunction0);
    case 2: return Run(r, g, &Gram::ExecutePrint);
    case 3: return Run(r, g, &Gram::RunFunction3);
    case 4: return Run(r, g, &Gram::RunFunction4);
    case 5: return Run(r, g, &Gram::RunFunction5);
    case 6: return SetGet16(r, g, &Gram::SetPrintEnable, &Gram::GetPrintEnable);
    case 7: return SetGet16(r, g, &Gram::SetPrinterMaker, &Gram::GetPrinterMaker);
    case 8: return SetGet16(r, g, &Gram::SetHpPrinterSetting, &Gram::GetHpPrinterSetting);
    case 9: return SetGet16(r, g, &Gram::SetEpsonPrinterSetting, &Gram::GetEpsonPrinterSetting);
    case 10: return SetGet16(r, g, &Gram::SetFunction10, &Gram::GetFunction10);
    case 11: return SetGet16(r, g, &Gram::SetPrintColor, &Gram::GetPrintColor);
    case 12: return Set16(r, g, &Gram::SetFunction12);
    default: return kUnknownFunction;
    }
}
