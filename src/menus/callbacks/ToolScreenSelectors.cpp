/*
 * Answers the tool screens' questions about which page, label or key variant to show, by mapping
 * settings and status flags to small indexes. The parameter areas are only read here and no state
 * is kept between calls, so an answer is as fresh as the call that asked for it. The returned
 * numbers pick among the variants of a screen, so renumbering one means changing the screen that
 * uses it. The remaining callbacks build the second-wavelength list and replace certain values by
 * words.
 */
#include "menus/callbacks/ToolScreenSelectors.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <array>

using namespace lumidoc::message_ids;

namespace {

constexpr size_t kToolWordBytes = 11;      // ten characters and the end
constexpr int32_t kReferenceOffset = 5;
constexpr size_t kProjectNameBytes = 64;

// Each pair is listed in both directions because the search goes by the first code alone; listed
// once, it would offer no partner when the other wavelength is chosen first.
struct WavelengthPartner {
    uint16_t first;
    uint16_t partner;
};

// GI 850 and 1300 nm, SM 1310 and 1550 nm.
constexpr std::array<WavelengthPartner, 4> kLossTestPartners{{{1, 2}, {2, 1}, {3, 5}, {5, 3}}};

uint16_t PowerMeterSetting(int32_t function)
{
    return ReadSettingShort(kAreaPowerMeter, function);
}

uint16_t LossTestSetting(int32_t function)
{
    return ReadSettingShort(kAreaMultiFiberLossTest, function);
}

// 1 and 2 as they are, any other value 0.
uint8_t OneOrTwo(uint16_t value)
{
    return value == 1 || value == 2 ? static_cast<uint8_t>(value) : 0;
}

uint8_t IsToolSettingOn(uint16_t value)
{
    return value != 0 ? 1 : 0;
}

// The reference moved 5 away from zero (0 counts as positive).
int32_t ReferenceForRotary(int32_t area, int32_t function)
{
    const int32_t value = ReadSettingInt(area, function);
    // Five is half of the ten to which the setters truncate. A stored 120 comes out as 125 and is
    // cut back to 120 when set again; -120 gives -125 and returns the same way.
    return value < 0 ? value - kReferenceOffset : value + kReferenceOffset;
}

// The catalogue word (at most ten characters) in place of the value when
// `word` holds, else FormatItemValue's text.
void FormatValueOrWord(bool word, int32_t wordId, const int32_t* value, char* out, size_t size,
                       const ValueFormatRecord& record, int32_t valuePrefix, int32_t displayPrefix)
{
    if (word) {
        // The smaller limit wins, so the copy never runs past the caller's buffer, and a long word
        // is cut even where the buffer has more room.
        CopyMessageText(wordId, out, std::min(size, kToolWordBytes));
        return;
    }
    FormatItemValue(value, out, size, record, valuePrefix, displayPrefix);
}

} // namespace

uint8_t IsPingRunning() { return GetInstrumentStatus().IsNetworkBusy() ? 1 : 0; }

uint8_t GetTxModeIndex() { return OneOrTwo(ReadSettingShort(kAreaNetwork, NetworkFunction::PingMode)); }

uint8_t SelectTapeLabel() { return IsToolSettingOn(PowerMeterSetting(PowerMeterFunction::TapeType)); }

uint8_t SelectPowerMeterWavelengthInput() { return OneOrTwo(PowerMeterSetting(PowerMeterFunction::WavelengthMode)); }

uint8_t SelectByPowerMeterUnit() { return IsToolSettingOn(PowerMeterSetting(PowerMonitorFunction::Unit)); }

// Inverted against the other on/off selectors: state 0 gives row 1 and any other state row 0.
uint8_t SelectMaxMinRow() { return PowerMeterSetting(PowerMeterFunction::MaxMinState) == 0 ? 1 : 0; }

uint8_t IsPowerMeterHeld() { return IsToolSettingOn(PowerMeterSetting(PowerMeterFunction::Hold)); }

// The hold state counts only once a loss-test role is set; with role 0 the index stays 0 even
// while the reading is held.
uint8_t GetHoldKeyIndex()
{
    if (PowerMeterSetting(PowerMeterFunction::LossTestRole) == 0) {
        return 0;
    }
    return IsPowerMeterHeld() != 0 ? 2 : 1;
}

uint8_t IsPowerMeterFunction() { return IsToolSettingOn(PowerMeterSetting(PowerMeterFunction::LossTestRole)); }

uint8_t SelectDeleteDataPage()
{
    return PowerMeterSetting(PowerMeterFunction::PonMode) != 0 || PowerMeterSetting(PowerMeterFunction::AutoMode) != 0
                   ? 1
                   : 0;
}

uint8_t SelectPowerMeterMenuPage() { return GetInstrumentStatus().IsOpticalPowerMeterLogging() ? 1 : 0; }

// Setup view 0 splits further, and there the auto mode goes before the PON mode: with both at 1
// the page is 4, not 2. The page numbers do not follow the view numbers, since view 1 gives page 3
// and any higher view page 1.
uint8_t SelectOpmSetupPage()
{
    switch (PowerMeterSetting(PowerMeterFunction::SetupView)) {
    case 0:
        if (PowerMeterSetting(PowerMeterFunction::AutoMode) == 1) {
            return 4;
        }
        return PowerMeterSetting(PowerMeterFunction::PonMode) == 1 ? 2 : 0;
    case 1: return 3;
    default: return 1;
    }
}

int32_t IsPowerMeterUnitDb() { return PowerMeterSetting(PowerMonitorFunction::Unit) == 0 ? 1 : 0; }

int32_t IsPowerCheckerUnitDb() { return GetPowerCheckerUnit() == 0 ? 1 : 0; }

int32_t GetPowerMeterReference() { return ReferenceForRotary(kAreaPowerMeter, PowerMeterFunction::Reference); }

int32_t GetPowerCheckerReference() { return ReferenceForRotary(kAreaPowerMonitor, PowerMonitorFunction::Reference); }

uint16_t GetPowerCheckerUnit() { return ReadSettingShort(kAreaPowerMonitor, PowerMonitorFunction::Unit); }

uint8_t IsLightSourceOn() { return GetInstrumentStatus().IsOpticalLightSourceOn() ? 1 : 0; }

uint8_t IsLightSourceStarting()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    // The or is evaluated before the conditional, so either status alone gives 1. The busy status
    // is also the one AbortLightSourcePowerAdjust raises.
    return status.IsBit44Set() || status.IsLightSourceBusy() ? 1 : 0;
}

// The order of the tests is the precedence. Role 1 gives 3 whatever the source does; role 2
// without a wavelength gives 2; role 2 with a wavelength gives 1 while the source is on and 0
// while it is off.
uint8_t GetLossTestStartIndex()
{
    const uint16_t state = PowerMeterSetting(PowerMeterFunction::LossTestRole);
    if (state != 0 && state != 2) {
        return 3;
    }
    if (ReadSettingShort(kAreaLightSource, LightSourceFunction::FirstAutoModeWavelength) == 0) {
        return 2;
    }
    return IsLightSourceOn();
}

// State 2 gives 1 for either role. State 3 depends on the role, giving 2 when the test role is set
// and 0 when it is not.
uint8_t SelectLossTestStartStop()
{
    switch (LossTestSetting(MultiFiberLossTestFunction::LossTestState)) {
    case 2: return 1;
    case 3: return SelectLossTestMenuPage() != 0 ? 2 : 0;
    default: return 0;
    }
}

uint8_t IsProjectTransmitting() { return LossTestSetting(MultiFiberLossTestFunction::LossTestState) == 5 ? 1 : 0; }

uint8_t IsLossTestReceiving() { return LossTestSetting(MultiFiberLossTestFunction::LossTestState) == 4 ? 1 : 0; }

uint8_t SelectLossTestMenuPage() { return IsToolSettingOn(LossTestSetting(MultiFiberLossTestFunction::TestRole)); }

// Answers 1 while the project is incomplete. Page 0 needs a name and at least one of the three
// wavelengths; the name is looked at first, so wavelengths alone do not lead to it.
uint8_t SelectNewProjectMenuPage()
{
    std::array<char, kProjectNameBytes> name{};
    GetGramText({kAreaMultiFiberLossTest, MultiFiberLossTestFunction::ProjectName, 0, 0}, name.data(), name.size());
    if (name[0] == '\0') {
        return 1;
    }
    if (LossTestSetting(MultiFiberLossTestFunction::FirstWavelength) != 0 ||
        LossTestSetting(MultiFiberLossTestFunction::SecondWavelength) != 0) {
        return 0;
    }
    return LossTestSetting(MultiFiberLossTestFunction::ThirdWavelength) == 0 ? 1 : 0;
}

// With first wavelength 3 the list is 5 and then Off, a count of 2. With 0 or a code that has no
// partner it is Off alone, a count of 1. The table therefore needs room for two items.
uint8_t ListLossTestSecondWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    const uint16_t first = LossTestSetting(MultiFiberLossTestFunction::FirstWavelength);
    uint8_t count = 0;
    for (const WavelengthPartner& pair : kLossTestPartners) {
        if (pair.first == first) {
            const int32_t caption = lumidoc::messages::FindTextIdByCode(lumidoc::messages::FibreWavelengthTexts,
                                                                        pair.partner);
            table[count++] = {static_cast<uint32_t>(caption), static_cast<int16_t>(pair.partner), 1, 0, nullptr};
        }
    }
    // Off carries the value 0, which SelectNewProjectMenuPage reads as no wavelength chosen.
    table[count++] = {kMsgOff2791, 0, 1, 0, nullptr};
    return count;
}

void FormatTimeoutValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                        int32_t valuePrefix, int32_t displayPrefix)
{
    // The value is read before the choice is made, so the pointer has to be valid even when the
    // word is shown.
    FormatValueOrWord(*value == 0, kMsgInfinite, value, out, size, record, valuePrefix, displayPrefix);
}

void FormatEndOfFiberValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                           int32_t valuePrefix, int32_t displayPrefix)
{
    // The choice rests on the splitter state alone: at 1 the word covers whatever number is passed
    // in, and the number itself is not changed.
    const bool automatic = ReadSettingShort(kAreaAnalysis, AnalysisFunction::SplitterState) == 1;
    FormatValueOrWord(automatic, kMsgAuto, value, out, size, record, valuePrefix, displayPrefix);
}
