/*
 * Chooses between the print and file-print requests and resets the status bits when a print run
 * ends.
 */
#include "grams/seq/PrintSeqGram.h"

#include "platform/status/InstrumentStatus.h"

int32_t CPrintSeqGram::ExecutePrint()
{
    return SwitchTo(CPrintValidGram::ExecutePrint(), kRequestPrint, kAllSequenceTables);
}

int32_t CPrintSeqGram::RunFunction3()
{
    return SwitchTo(CPrintBaseGram::RunFunction3(), kRequestFilePrint, kSequenceTableOtdr);
}

int32_t CPrintSeqGram::RunFunction4()
{
    // The step's result is ignored, so the status bits are reset even after a refusal.
    CPrintBaseGram::RunFunction4();
    CInstrumentStatus& status = GetInstrumentStatus();
    // An end reported while no print is marked as running asks for no redraw.
    if (status.IsPrinting()) {
        status.SetPrinting(false);
        SwitchTo(0, kRequestDraw, kAllSequenceTables);
    }
    ClearFilePrintStatus();
    return 0;
}

int32_t CPrintSeqGram::SetFunction12(uint16_t value)
{
    if (value == 1) {
        SwitchTo(0, kRequestPrint, kAllSequenceTables);
    } else {
        ClearFilePrintStatus();
    }
    return 0;
}
