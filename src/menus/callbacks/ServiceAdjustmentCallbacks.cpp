/*
 * Connects service adjustment widgets to three stores: the setting grams, the filter service
 * values and the acquisition controller's range value. Setters write straight through and getters
 * read back, so no adjustment value is cached here. The two radio lists work in two steps: a
 * register call keeps the descriptor, and the getter called later installs the item table and
 * count before it returns the current code. Without a registered descriptor the getter still
 * returns its code but installs nothing.
 */
#include "menus/callbacks/ServiceAdjustmentCallbacks.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "engine/acquisition/AcqController.h"
#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/WidgetRequests.h"

#include <array>

using namespace lumidoc::message_ids;

namespace {

// Must not exceed the rows of UnitTypeTexts, which is indexed up to this count without a check.
constexpr size_t kUnitTypeCount = 13;
constexpr size_t kOpmHeadCount = 5;

// The unit models in catalogue order, closed by the entry -1.
std::array<RadioItem, kUnitTypeCount + 1>& UnitTypeItems()
{
    // Built once, on first use, and kept for the process because the descriptor holds a pointer to
    // it.
    static std::array<RadioItem, kUnitTypeCount + 1> items = [] {
        std::array<RadioItem, kUnitTypeCount + 1> table{};
        for (size_t k = 0; k < kUnitTypeCount; ++k) {
            const auto& row = lumidoc::messages::UnitTypeTexts[k];
            table[k] = {static_cast<uint32_t>(row.textId), static_cast<int16_t>(row.code), 1, 0, nullptr};
        }
        // The closing entry is not part of the installed count, which stays 13 while the array has
        // 14 elements.
        table[kUnitTypeCount] = {0, -1, 0, 0, nullptr};
        return table;
    }();
    return items;
}

std::array<RadioItem, kOpmHeadCount>& OpmHeadItems()
{
    static std::array<RadioItem, kOpmHeadCount> items = [] {
        std::array<RadioItem, kOpmHeadCount> table{};
        for (size_t k = 0; k < kOpmHeadCount; ++k) {
            // Captions are taken as consecutive message ids from kMsgNone, so code 0 shows that
            // text and code 4 the fourth id after it. Renumbering those messages would change the
            // captions.
            table[k] = {kMsgNone + static_cast<uint32_t>(k), static_cast<int16_t>(k), 1, 0, nullptr};
        }
        return table;
    }();
    return items;
}

// Returns a reference so that RegisterUnitTypeList can assign through it; null until then.
RadioButtonDescriptor*& UnitTypeList()
{
    static RadioButtonDescriptor* list = nullptr;
    return list;
}

RadioButtonDescriptor*& OpmHeadList()
{
    static RadioButtonDescriptor* list = nullptr;
    return list;
}

// Points the list at the table and installs its count.
void InstallServiceItems(RadioButtonDescriptor* list, RadioItem* items, size_t count)
{
    if (list != nullptr) {
        list->items = items;
        // The count shares its byte with the installed flag, so it must stay clear of the flag's
        // bits.
        list->count = static_cast<uint8_t>(count | kRadioCountInstalled);
    }
}

// Only 1 counts as on; a stored 2, for example, reads as 0.
uint16_t OnOffCode(uint16_t value)
{
    return value == 1 ? 1 : 0;
}

} // namespace

void SetFilterAdjust(uint16_t value)
{
    SetGramShort({kAreaAcquisition, AcquisitionFunction::FilterState, 0, 0}, OnOffCode(value));
}

uint16_t GetFilterAdjust()
{
    return OnOffCode(ReadSettingShort(kAreaAcquisition, AcquisitionFunction::FilterState));
}

void SetMuraFilter(uint16_t value)
{
    // Handed over unchanged, unlike SetFilterAdjust; the reduction to 0 or 1 happens in
    // GetMuraFilter.
    GetFilterServiceValues().SetTwoPassPermission(value);
}

uint16_t GetMuraFilter()
{
    return OnOffCode(GetFilterServiceValues().GetTwoPassPermission());
}

void SetRefStartPosition(int32_t value)
{
    SetAcqServiceRangeValue(value);
}

int32_t GetRefStartPosition()
{
    return GetAcqServiceRangeValue();
}

void SetRefIndex(int32_t value)
{
    SetGramInt({kAreaAcquisition, AcquisitionFunction::FilterReferenceIndex, 0, 0}, value);
}

int32_t GetRefIndex()
{
    return ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FilterReferenceIndex);
}

void SetEpsilonCoefficient(int32_t value)
{
    GetFilterServiceValues().SetEpsilonFactorThousandths(value);
}

int32_t GetEpsilonCoefficient()
{
    return GetFilterServiceValues().GetEpsilonFactorThousandths();
}

void SetFilterAverageCount(int32_t value)
{
    // The average count is kept in the setting named FilterEpsilon, while the epsilon coefficient
    // goes to the filter service values, so the two do not overwrite each other.
    SetGramInt({kAreaAcquisition, AcquisitionFunction::FilterEpsilon, 0, 0}, value);
}

int32_t GetFilterAverageCount()
{
    return ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FilterEpsilon);
}

void SetFilterMedianCount(int32_t value)
{
    SetGramInt({kAreaAcquisition, AcquisitionFunction::FilterMedianLength, 0, 0}, value);
}

int32_t GetFilterMedianCount()
{
    return ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FilterMedianLength);
}

uint8_t GetAdjustmentPage()
{
    uint16_t page = 0;
    // The page starts at 0, which stands if the read stores nothing; only the low byte is
    // returned, so 257 would come back as 1.
    GetGramShort({kAreaMenu, MenuFunction::PageNumber, 0, 0}, &page);
    return static_cast<uint8_t>(page & 0xFFu);
}

void RegisterUnitTypeList(RadioButtonDescriptor* descriptor)
{
    UnitTypeList() = descriptor;
}

// Reading the current type also refreshes the list: the table and count are installed again on
// every call, so the descriptor has to be registered first for the items to appear.
uint16_t ListUnitTypes()
{
    InstallServiceItems(UnitTypeList(), UnitTypeItems().data(), kUnitTypeCount);
    uint16_t type = 0;
    GetGramShort({kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType, 0, 0}, &type);
    return type;
}

uint16_t GetMeasurementMode()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting);
}

// The argument is ignored: any call stores 1, and GetGramKey5Value reads the same setting back.
void SetQwjModeOn(uint16_t)
{
    SetGramShort({kAreaSystem, SystemFunction::ProductModeFlag, 0, 0}, 1);
}

uint16_t GetGramKey5Value()
{
    return ReadSettingShort(kAreaSystem, SystemFunction::ProductModeFlag);
}

void RegisterOpmHeadList(RadioButtonDescriptor* descriptor)
{
    OpmHeadList() = descriptor;
}

uint16_t GetOpmHeadType()
{
    InstallServiceItems(OpmHeadList(), OpmHeadItems().data(), kOpmHeadCount);
    // The selected detector serves as the index of the second read, so the result is that
    // detector's type code, whereas GetOpmIndex returns the detector number itself.
    const int32_t head = ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::SelectedDetector);
    return ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::PowerMeterType, 0, head);
}

int32_t GetOpmIndex()
{
    return ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::SelectedDetector);
}
