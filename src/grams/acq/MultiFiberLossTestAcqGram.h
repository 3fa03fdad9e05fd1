#pragma once
// The MultiFiberLossTest area's gram in the acquisition task's container: the
// loss-test steps that send words over the light source (the partner's power
// meter learns from them which fibre, core and wavelength come next, the
// project's layout and the stored results). After the Valid step each
// handler builds a light-source sequence of one to three words and hands it
// to the acquisition context; every word but PMES goes on the unit's link
// wavelength.

#include "grams/valid/MultiFiberLossTestValidGram.h"

#include <cstdint>

class CPowerMeterData;
struct LightSourceSequenceBlock;

class CMultiFiberLossTestAcqGram : public CMultiFiberLossTestValidGram {
public:
    static constexpr int32_t kNoLinkWavelength = 9;
    static constexpr int32_t kFiberNotSelectable = 47;
    static constexpr int32_t kPseSent = 49;
    static constexpr int32_t kDendSent = 50;
    static constexpr int32_t kSkipSent = 51;

    using CMultiFiberLossTestValidGram::CMultiFiberLossTestValidGram;

    int32_t RunFunction(uint16_t function) override;

    int32_t SendCoreWord();  // 10
    int32_t SendStopWord();  // 11
    int32_t SendPmesWord();  // 13
    int32_t RunFunction14(); // 14: ends a repeated sequence
    int32_t SendPseWord();   // 15
    int32_t SendDendWord();  // 19
    int32_t SendSkipWord();  // 20
    // The three DSEN words of a fibre and core; the loss-test position is
    // kept. 47 (nothing sent) when the fibre cannot be selected.
    int32_t SendFiberResult(int32_t fibre, int32_t core);

private:
    CPowerMeterData* PowerMeter() const;
    // The unit's link wavelength; false without a unit or an entry.
    bool LinkWavelength(uint16_t& code) const;
    // The calibration step, then the link wavelength (false without one).
    bool PrepareLinkWords(uint16_t& link);
    void CurrentFiber(int32_t& fibre, int32_t& core) const;
    // An empty block of link words (modulation 0, no display) with its repeat field.
    static LightSourceSequenceBlock LinkBlock(int32_t repeat);
};
