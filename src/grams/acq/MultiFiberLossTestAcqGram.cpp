/*
 * Turns the loss-test functions into light-source sequences and returns one code for the send and
 * the measurement stop that goes with it. RunFunction picks the step; a step finds the link
 * wavelength, fills a block with words and passes it to SendLightSourceSequence. The fibre, core,
 * position and results come from the container's power meter data, which is shared state:
 * SendFiberResult moves its position for a moment and puts it back. PSE, DEND and SKIP report
 * success with their own codes 49, 50 and 51, while CORE, STOP and PMES report 0.
 */
#include "grams/acq/MultiFiberLossTestAcqGram.h"

#include "engine/lightsource/LightSourceSequenceBlock.h"
#include "grams/acq/AcqKindSupport.h"
#include "grams/acq/LossTestWord.h"
#include "measure/LossTestResultRecord.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "params/AcquisitionRunKind.h"
#include "params/Gram.h"
#include "platform/drivers/DriverAccessInbound.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

#include <cstring>

namespace {

constexpr int32_t kLossTestLinkMaster = 0;
// Serves both as the number of wavelength slots and as the number of DSEN words in a fibre's
// result, so the two must stay equal.
constexpr int32_t kLossTestSlotCount = 3;

// The send's code unless it sent; then `sent` when the stop stopped, else the stop's code.
int32_t LossTestFinish(int32_t send, int32_t stop, int32_t sent)
{
    // A failed send hides the stop's code. With a sent sequence, a stopped measurement and `sent`
    // 49 the result is 49; if the stop gave another code, that code comes back.
    if (send != kAcqSequenceSent) {
        return send;
    }
    return stop == kAcqStoppedCode ? sent : stop;
}

} // namespace

// Null without a container, and perhaps with one, so callers test it before use.
CPowerMeterData* CMultiFiberLossTestAcqGram::PowerMeter() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

bool CMultiFiberLossTestAcqGram::LinkWavelength(uint16_t& code) const
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    return unit != nullptr && unit->GetLossTestWavelengthCode(&code);
}

LightSourceSequenceBlock CMultiFiberLossTestAcqGram::LinkBlock(int32_t repeat)
{
    LightSourceSequenceBlock block{};
    block.repeatCount = repeat;
    return block;
}

// The calibration block is handed over even when no link wavelength is found. SendStopWord and
// SendFiberResult call LinkWavelength directly and so leave this step out.
bool CMultiFiberLossTestAcqGram::PrepareLinkWords(uint16_t& link)
{
    HandOverAcqCalibrationBlock(GetOwner());
    return LinkWavelength(link);
}

// Leaves both values as they are without a power meter, so the caller must set them first.
void CMultiFiberLossTestAcqGram::CurrentFiber(int32_t& fibre, int32_t& core) const
{
    if (const CPowerMeterData* meter = PowerMeter()) {
        meter->GetLossTestCurrentFiber(fibre, core);
    }
}

int32_t CMultiFiberLossTestAcqGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 10: return SendCoreWord();
    case 11: return SendStopWord();
    case 13: return SendPmesWord();
    case 14: return RunFunction14();
    case 15: return SendPseWord();
    case 19: return SendDendWord();
    case 20: return SendSkipWord();
    default: return CMultiFiberLossTestValidGram::RunFunction(function);
    }
}

// Announces the fibre to be measured next and empties its results. The stop runs even after a
// failed send, and its code is looked at first, so a failing stop hides the send's code;
// LossTestFinish ranks them the other way round.
int32_t CMultiFiberLossTestAcqGram::SendCoreWord()
{
    if (const int32_t valid = CMultiFiberLossTestValidGram::SendCoreWord(); valid != 0) {
        return valid;
    }
    uint16_t link = 0;
    if (!PrepareLinkWords(link)) {
        return kNoLinkWavelength;
    }
    int32_t fibre = 0;
    int32_t core = 0;
    if (CPowerMeterData* meter = PowerMeter()) {
        meter->GetLossTestCurrentFiber(fibre, core);
        for (int32_t slot = 0; slot < kLossTestSlotCount; ++slot) {
            // The current fibre's three results and channel wavelengths are reset before the word
            // goes out, and they stay reset if the send then fails.
            meter->ClearCurrentFiberResult(slot);
            meter->SetChannelWavelength(static_cast<uint16_t>(slot), 0);
        }
    }
    LightSourceSequenceBlock block = LinkBlock(0);
    AddLightSourceItem(block, link, MakeCoreWord(fibre, core));
    InboundDrvOpenLink(kLossTestLinkMaster);
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    const int32_t stop = StopAcqMeasurement(GetOwner());
    if (stop != kAcqStoppedCode) {
        return stop;
    }
    if (send != kAcqSequenceSent) {
        return send;
    }
    // The hold flag is set only when the word was sent and the measurement stopped; the earlier
    // returns leave it alone.
    if (CPowerMeterData* meter = PowerMeter()) {
        meter->SetHoldFlag(1);
    }
    return 0;
}

int32_t CMultiFiberLossTestAcqGram::SendStopWord()
{
    if (const int32_t valid = CMultiFiberLossTestValidGram::SendStopWord(); valid != 0) {
        return valid;
    }
    // Cleared before the link test, so a repeated sequence is ended even when the unit has no link
    // wavelength.
    ClearLightSourceRepeatFlag();
    uint16_t link = 0;
    if (!LinkWavelength(link)) {
        return kNoLinkWavelength;
    }
    LightSourceSequenceBlock block = LinkBlock(0);
    AddLightSourceItem(block, link, MakeStopWord());
    CInstrumentStatus& status = GetInstrumentStatus();
    // The status shows the light source on just for the length of the send. It is reset before the
    // send's code is tested, so a failed send cannot leave it on.
    status.SetOpticalLightSourceOn(true);
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    status.SetOpticalLightSourceOn(false);
    if (send != kAcqSequenceSent) {
        return send;
    }
    const int32_t stop = StopAcqMeasurement(GetOwner());
    return stop == kAcqStoppedCode ? 0 : stop;
}

// Sends one word per selected wavelength, on the wavelength it names and not on the link
// wavelength, so the partner can measure the light that carries it.
int32_t CMultiFiberLossTestAcqGram::SendPmesWord()
{
    if (const int32_t valid = CMultiFiberLossTestValidGram::SendPmesWord(); valid != 0) {
        return valid;
    }
    HandOverAcqCalibrationBlock(GetOwner());
    const uint16_t codes[kLossTestSlotCount] = {GetWavelength1(), GetWavelength2(), GetWavelength3()};
    // The first wavelength is required; the second and third may be 0 and are then left out.
    if (codes[0] == 0) {
        return kNoLinkWavelength;
    }
    // The total is counted before a word is built because each word carries it. Codes {3, 0, 5}
    // give a count of 2 and the words 1 of 2 and 2 of 2: the gap uses up no item number.
    int32_t count = 0;
    for (uint16_t code : codes) {
        count += code != 0 ? 1 : 0;
    }
    LightSourceSequenceBlock block{};
    block.displayFlag = 1;
    int32_t item = 0;
    for (uint16_t code : codes) {
        if (code != 0) {
            AddLightSourceItem(block, code, MakePmesWord(lumidoc::values::WavelengthIndexToNm(code), ++item, count));
        }
    }
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    const int32_t stop = StopAcqMeasurement(GetOwner());
    if (stop != kAcqStoppedCode) {
        return stop;
    }
    return send == kAcqSequenceSent ? 0 : send;
}

int32_t CMultiFiberLossTestAcqGram::RunFunction14()
{
    if (const int32_t valid = CMultiFiberLossTestValidGram::RunFunction14(); valid != 0) {
        return valid;
    }
    ClearLightSourceRepeatFlag();
    const int32_t stop = StopAcqMeasurement(GetOwner());
    return stop == kAcqStoppedCode ? 0 : stop;
}

int32_t CMultiFiberLossTestAcqGram::SendPseWord()
{
    if (const int32_t valid = CMultiFiberLossTestValidGram::SendPseWord(); valid != 0) {
        return valid;
    }
    // Here the measurement must be stopped before the project words are prepared; a second stop
    // follows the send.
    if (const int32_t stop = StopAcqMeasurement(GetOwner()); stop != kAcqStoppedCode) {
        return stop;
    }
    uint16_t link = 0;
    if (!PrepareLinkWords(link)) {
        return kNoLinkWavelength;
    }
    // One byte longer than the name, for the terminator, and zero-filled, so a short name leaves
    // zeros behind it. Only the first 32 bytes are copied on, without a terminator when the name
    // fills them.
    char text[kLossTestNameBytes + 1] = {};
    GetProjectName(text, sizeof text);
    uint8_t name[kLossTestNameBytes] = {};
    std::memcpy(name, text, sizeof name);
    LossTestProjectLayout layout;
    const CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
    for (uint16_t i = 0; i < kLossTestSlotCount; ++i) {
        layout.wavelengths[i] = setting.GetWavelength(i);
    }
    // Without a power meter the start fibre, tape type, count and offset go out as 0.
    if (const CPowerMeterData* meter = PowerMeter()) {
        layout.startFibre = meter->GetLossTestStartNumber();
        layout.tapeType = meter->GetLossTestTapeType();
        layout.fiberCount = meter->GetLossTestFiberCount();
        layout.calibrationOffset = meter->GetCalibrationOffset(0);
    }
    LightSourceSequenceBlock block = LinkBlock(1);
    AddLightSourceItem(block, link, MakePse1Word(name));
    AddLightSourceItem(block, link, MakePse2Word(name, layout));
    InboundDrvOpenLink(kLossTestLinkMaster);
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    // Returns before the call below, whose argument would otherwise run the stop after a failed
    // send too.
    if (send != kAcqSequenceSent) {
        return send;
    }
    return LossTestFinish(send, StopAcqMeasurement(GetOwner()), kPseSent);
}

// Returns the send's own code, so success is kAcqSequenceSent and not 0. It neither stops the
// measurement nor clears the repeat flag; that is left to the caller.
int32_t CMultiFiberLossTestAcqGram::SendFiberResult(int32_t fibre, int32_t core)
{
    CPowerMeterData* meter = PowerMeter();
    uint16_t link = 0;
    if (meter == nullptr) {
        return kFiberNotSelectable;
    }
    if (!LinkWavelength(link)) {
        return kNoLinkWavelength;
    }
    // Selecting a fibre moves the meter's current position. It is saved here and put back on the
    // failing path as well as after the send, so the loss test goes on where it was.
    const int32_t position = meter->GetLossTestCurrentPosition();
    if (!meter->SelectLossTestFiber(fibre, core)) {
        meter->SetLossTestCurrentPosition(position);
        return kFiberNotSelectable;
    }
    int32_t selectedFibre = 0;
    int32_t selectedCore = 0;
    // The numbers are read back from the selection, so the words name the fibre whose record is
    // sent.
    meter->GetLossTestCurrentFiber(selectedFibre, selectedCore);
    LossTestResultRecord record{};
    meter->GetCurrentLossTestResult(record);
    LightSourceSequenceBlock block = LinkBlock(1);
    for (int32_t slot = 0; slot < kLossTestSlotCount; ++slot) {
        AddLightSourceItem(block, link, MakeDsenWord(selectedFibre, selectedCore, record, slot));
    }
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    meter->SetLossTestCurrentPosition(position);
    return send;
}

int32_t CMultiFiberLossTestAcqGram::SendDendWord()
{
    if (const int32_t valid = CMultiFiberLossTestValidGram::SendDendWord(); valid != 0) {
        return valid;
    }
    uint16_t link = 0;
    if (!PrepareLinkWords(link)) {
        return kNoLinkWavelength;
    }
    int32_t fibre = 0;
    int32_t core = 0;
    CurrentFiber(fibre, core);
    // The results go first and DEND closes them; if they are not sent, no DEND follows.
    if (const int32_t result = SendFiberResult(fibre, core); result != kAcqSequenceSent) {
        return result;
    }
    LightSourceSequenceBlock block = LinkBlock(1);
    AddLightSourceItem(block, link, MakeDendWord());
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    ClearLightSourceRepeatFlag();
    return LossTestFinish(send, StopAcqMeasurement(GetOwner()), kDendSent);
}

// Runs no Valid handler first, unlike the other send steps here. Without a power meter the word
// carries fibre 0, core 0 and not skipped.
int32_t CMultiFiberLossTestAcqGram::SendSkipWord()
{
    uint16_t link = 0;
    if (!PrepareLinkWords(link)) {
        return kNoLinkWavelength;
    }
    int32_t fibre = 0;
    int32_t core = 0;
    bool skipped = false;
    if (const CPowerMeterData* meter = PowerMeter()) {
        meter->GetLossTestCurrentFiber(fibre, core);
        skipped = meter->IsCurrentFiberSkipped();
    }
    LightSourceSequenceBlock block = LinkBlock(1);
    AddLightSourceItem(block, link, MakeSkipWord(fibre, core, skipped));
    const int32_t send = SendLightSourceSequence(GetOwner(), block);
    ClearLightSourceRepeatFlag();
    return LossTestFinish(send, StopAcqMeasurement(GetOwner()), kSkipSent);
}
