// The MISC file of the tree: alarm sound, back light, brightness, date and
// clock, language, battery power saving, return-loss mode and touch
// operation (Misc area), run in the OTDR function.

#include "params/GramAreaId.h"
#include "params/areas/MiscFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/MiscNetworkCommandExecutors.h"

#include <array>

namespace {

constexpr uint32_t kMiscFlags = 0x03;

// Out-of-range numbers are limited, never refused.
constexpr IntLimitRecord kMiscDayLimits{0, 31, 1};
constexpr IntLimitRecord kMiscHourLimits{0, 23, 0};
constexpr IntLimitRecord kMiscMinuteLimits{0, 59, 0};
constexpr IntLimitRecord kMiscMonthLimits{0, 12, 1};
constexpr IntLimitRecord kMiscYearLimits{0, 2035, 2006};

// Sorted by keyword.
constexpr ItemEntry kMiscBrightnessItems[] = {{0, "BRIGHT"}, {2, "DARK"}, {1, "NORMAL"}, {3, "OFF"}, {0, nullptr}};
constexpr ItemEntry kMiscDateModeItems[] = {{3, "OFF"}, {0, "TYPE1"}, {1, "TYPE2"}, {2, "TYPE3"}, {0, nullptr}};
constexpr ItemEntry kMiscPowerSaveItems[] = {{3, "A10MIN"}, {1, "A1MIN"}, {4, "A30MIN"}, {2, "A5MIN"},
                                             {0, "OFF"},    {0, nullptr}};
constexpr ItemEntry kMiscReturnLossItems[] = {{0, "NORMAL"}, {1, "NTT"}, {0, nullptr}};
constexpr ItemEntry kMiscLanguageItems[] = {
    {22, "ARABIC"},    {21, "BRAZILIAN"},  {8, "CHINESE"},  {15, "CZECH"},   {12, "DUTCH"},  {1, "ENGLISH"},
    {13, "FINNISH"},   {2, "FRENCH"},      {3, "GERMANY"},  {5, "ITALIAN"},  {0, "JAPANESE"}, {7, "KOREAN"},
    {14, "NORWEGIAN"}, {16, "POLISH"},     {18, "PORTUGUESE"}, {23, "ROMANIAN"}, {10, "RUSSIAN"}, {4, "SPANISH"},
    {17, "SWEDISH"},   {11, "TCHINESE"},   {20, "TURKEY"},  {19, "UKRAINE"}, {0, nullptr},
};

ActiveMisc g_miscGuard;
cQXCommMessageOneParamMiscBrig g_miscBrightness;
cQXCommMessageOneParamMiscLang g_miscLanguage;
cCommMiscReturnLossModeSequence g_miscReturnLossMode;

ParameterRecord MiscBoolean(int32_t function)
{
    return TreeRecord(kAreaMisc, function, value_code::kUint16, nullptr, &g_commVarBooleanType);
}

ParameterRecord MiscItems(int32_t function, const ItemEntry* items)
{
    return TreeRecord(kAreaMisc, function, value_code::kUint16, items, &g_commVarItemSelectType);
}

ParameterRecord MiscInteger(int32_t function, const IntLimitRecord* limits)
{
    return TreeRecord(kAreaMisc, function, value_code::kInt32, limits, &g_commVarIntType);
}

struct MiscNodes {
    explicit MiscNodes(cQXCmdComponent* mainRoot)
        : misc(&g_miscGuard, "MISC", kMiscFlags, std::data(miscChildren), mainRoot),
          alarm(nullptr, "ALARmsound", kMiscFlags, &alarmRecord, &g_commMessageOneParam, &misc),
          backlight(nullptr, "BACKlightoff", kMiscFlags, &backlightRecord, &g_commMessageOneParam, &misc),
          brightness(nullptr, "BRIGhtness", kMiscFlags, std::data(brightnessChildren), &misc),
          brightnessAc(nullptr, "AC", kMiscFlags, &brightnessAcRecord, &g_miscBrightness, &brightness),
          brightnessBattery(nullptr, "BATTery", kMiscFlags, &brightnessBatteryRecord, &g_miscBrightness, &brightness),
          date(nullptr, "DATE", kMiscFlags, std::data(dateChildren), &misc),
          day(nullptr, "DAY", kMiscFlags, &dayRecord, &g_commMessageOneParam, &date),
          hour(nullptr, "HOUR", kMiscFlags, &hourRecord, &g_commMessageOneParam, &date),
          minute(nullptr, "MINute", kMiscFlags, &minuteRecord, &g_commMessageOneParam, &date),
          dateMode(nullptr, "MODE", kMiscFlags, &dateModeRecord, &g_commMessageOneParam, &date),
          month(nullptr, "MONTh", kMiscFlags, &monthRecord, &g_commMessageOneParam, &date),
          second(nullptr, "SECond", kMiscFlags, &secondRecord, &g_commMessageOneParam, &date),
          dateSet(nullptr, "SET", 0, &dateSetRecord, &g_commMessageExecOnly, &date),
          year(nullptr, "YEAR", kMiscFlags, &yearRecord, &g_commMessageOneParam, &date),
          dateGet(nullptr, "GET", 0, &dateGetRecord, &g_commMessageQueryOnly, &date),
          language(nullptr, "LANGuage", kMiscFlags, &languageRecord, &g_miscLanguage, &misc),
          powerSave(nullptr, "POWersave", kMiscFlags, std::data(powerSaveChildren), &misc),
          powerSaveBattery(nullptr, "BATTery", kMiscFlags, &powerSaveRecord, &g_commMessageOneParam, &powerSave),
          returnLoss(nullptr, "RLOSsmode", 0, &returnLossRecord, &g_miscReturnLossMode, &misc),
          touch(nullptr, "TOUChope", 0, &touchRecord, &g_commMessageOneParam, &misc),
          miscChildren{&alarm, &backlight, &brightness, &date, &language, &powerSave, &returnLoss, &touch, nullptr},
          brightnessChildren{&brightnessAc, &brightnessBattery, nullptr},
          dateChildren{&day, &hour, &minute, &dateMode, &month, &second, &dateSet, &year, &dateGet, nullptr},
          powerSaveChildren{&powerSaveBattery, nullptr}
    {
    }

    ParameterRecord alarmRecord = MiscBoolean(MiscFunction::AlarmSound);
    ParameterRecord backlightRecord = MiscBoolean(MiscFunction::BacklightOff);
    ParameterRecord brightnessAcRecord = MiscItems(MiscFunction::BrightnessOnAc, kMiscBrightnessItems);
    ParameterRecord brightnessBatteryRecord = MiscItems(MiscFunction::BrightnessOnBattery, kMiscBrightnessItems);
    ParameterRecord dayRecord = MiscInteger(MiscFunction::DateDay, &kMiscDayLimits);
    ParameterRecord hourRecord = MiscInteger(MiscFunction::DateHour, &kMiscHourLimits);
    ParameterRecord minuteRecord = MiscInteger(MiscFunction::DateMinute, &kMiscMinuteLimits);
    ParameterRecord dateModeRecord = MiscItems(MiscFunction::DateMode, kMiscDateModeItems);
    ParameterRecord monthRecord = MiscInteger(MiscFunction::DateMonth, &kMiscMonthLimits);
    ParameterRecord secondRecord = MiscInteger(MiscFunction::DateSecond, &kMiscMinuteLimits);
    ParameterRecord dateSetRecord =
            TreeRecord(kAreaMisc, MiscFunction::SetDate, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord yearRecord = MiscInteger(MiscFunction::DateYear, &kMiscYearLimits);
    ParameterRecord dateGetRecord =
            TreeRecord(kAreaMisc, MiscFunction::DateText, value_code::kText, nullptr, &g_commVarStringType);
    ParameterRecord languageRecord = MiscItems(MiscFunction::Language, kMiscLanguageItems);
    ParameterRecord powerSaveRecord = MiscItems(MiscFunction::BatteryPowerSave, kMiscPowerSaveItems);
    ParameterRecord returnLossRecord = MiscItems(MiscFunction::ReturnLossMode, kMiscReturnLossItems);
    ParameterRecord touchRecord = MiscBoolean(MiscFunction::TouchOperation);
    cQXCmdComposite misc;
    cQXCmdLeaf alarm;
    cQXCmdLeaf backlight;
    cQXCmdComposite brightness;
    cQXCmdLeaf brightnessAc;
    cQXCmdLeaf brightnessBattery;
    cQXCmdComposite date;
    cQXCmdLeaf day;
    cQXCmdLeaf hour;
    cQXCmdLeaf minute;
    cQXCmdLeaf dateMode;
    cQXCmdLeaf month;
    cQXCmdLeaf second;
    cQXCmdLeaf dateSet;
    cQXCmdLeaf year;
    cQXCmdLeaf dateGet;
    cQXCmdLeaf language;
    cQXCmdComposite powerSave;
    cQXCmdLeaf powerSaveBattery;
    cQXCmdLeaf returnLoss;
    cQXCmdLeaf touch;
    std::array<cQXCmdComponent*, 9> miscChildren;
    std::array<cQXCmdComponent*, 3> brightnessChildren;
    std::array<cQXCmdComponent*, 10> dateChildren;
    std::array<cQXCmdComponent*, 2> powerSaveChildren;
};

} // namespace

cQXCmdComponent* DeclareMiscBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new MiscNodes(mainRoot);
    return &nodes->misc;
}
