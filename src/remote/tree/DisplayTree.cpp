// The DISPlay file of the tree: how the OTDR trace screen looks (Display
// area), run in the OTDR function.

#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumberSelectTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/DisplayCommandExecutors.h"

#include <array>

namespace {

constexpr uint32_t kDisplayFlags = 0x03;
constexpr uint32_t kDisplayDecibelSuffix = 0x100;

constexpr DrealLimitRecord kDisplayUpperLimits{kDisplayDecibelSuffix, kRealFixed, 3, 70.0, 1.6};
// dB per division: the Display area's code and the number in dB.
constexpr NumberSelectRealEntry kDisplayDecibelDivisions[] = {
    {200, 0, 0.2}, {500, 0, 0.5}, {1000, 0, 1.0}, {2000, 0, 2.0}, {5000, 0, 5.0}, {7500, 0, 7.5},
    {0, 0, kNumberSelectRealEnd},
};
constexpr NumberSelectRealRecord kDisplayDivisionRecord{kDisplayDecibelSuffix, kRealFixed, 1,
                                                        kDisplayDecibelDivisions};

// Sorted by keyword.
constexpr ItemEntry kDisplayColorItems[] = {{3, "BLACKWHITE"}, {0, "COLOR"}, {0, nullptr}};
constexpr ItemEntry kDisplayCursorItems[] = {{0, "CROSS"}, {1, "LINE"}, {0, nullptr}};
constexpr ItemEntry kDisplayDecibelDigitItems[] = {{0, "DIGIT1"}, {1, "DIGIT2"}, {2, "DIGIT3"}, {0, nullptr}};
constexpr ItemEntry kDisplayDistanceDigitItems[] = {{2, "DIGIT3"}, {3, "DIGIT4"}, {4, "DIGIT5"}, {0, nullptr}};

ActiveDisplay g_displayGuard;
cCommDispBaseSequence g_displayBase;
cCommDispDistanceSequence g_displayDistance;
cQXCommVarDrealTypeIntTypeDecibelBase g_displayDecibelType;
cQXCommVarDrealTypeIntTypeDistBase g_displayDistanceType;
cQXCommVarDrealTypeIntTypeDivideDist g_displayDivideType;

ParameterRecord DisplayBoolean(int32_t function)
{
    return TreeRecord(kAreaDisplay, function, value_code::kUint16, nullptr, &g_commVarBooleanType);
}

ParameterRecord DisplayItems(int32_t function, const ItemEntry* items)
{
    return TreeRecord(kAreaDisplay, function, value_code::kUint16, items, &g_commVarItemSelectType);
}

struct DisplayNodes {
    explicit DisplayNodes(cQXCmdComponent* mainRoot)
        : display(&g_displayGuard, "DISPlay", kDisplayFlags, std::data(displayChildren), mainRoot),
          aline(nullptr, "ALINe", kDisplayFlags, &alineRecord, &g_commMessageOneParam, &display),
          color(nullptr, "COLor", kDisplayFlags, &colorRecord, &g_commMessageOneParam, &display),
          cursor(nullptr, "CURSor", kDisplayFlags, std::data(cursorChildren), &display),
          cursorDecibel(nullptr, "DBValue", kDisplayFlags, &cursorDecibelRecord, &g_commMessageOneParam, &cursor),
          cursorSecond(nullptr, "SECond", kDisplayFlags, &cursorSecondRecord, &g_commMessageOneParam, &cursor),
          cursorType(nullptr, "TYPE", kDisplayFlags, &cursorTypeRecord, &g_commMessageOneParam, &cursor),
          decibel(nullptr, "DECibel", kDisplayFlags, std::data(decibelChildren), &display),
          decibelUpper(nullptr, "UPPer", kDisplayFlags, &decibelUpperRecord, &g_displayBase, &decibel),
          distance(nullptr, "DISTance", kDisplayFlags, std::data(distanceChildren), &display),
          distanceLeft(nullptr, "LEFT", kDisplayFlags, &distanceLeftRecord, &g_displayDistance, &distance),
          digit(nullptr, "DIGit", kDisplayFlags, std::data(digitChildren), &display),
          digitDecibel(nullptr, "DECibel", kDisplayFlags, &digitDecibelRecord, &g_commMessageOneParam, &digit),
          digitDistance(nullptr, "DISTance", kDisplayFlags, &digitDistanceRecord, &g_commMessageOneParam, &digit),
          divide(nullptr, "DIVide", kDisplayFlags, std::data(divideChildren), &display),
          divideDecibel(nullptr, "DECibel", kDisplayFlags, &divideDecibelRecord, &g_displayBase, &divide),
          divideDistance(nullptr, "DISTance", kDisplayFlags, &divideDistanceRecord, &g_displayBase, &divide),
          event(nullptr, "EVENt", 0, std::data(eventChildren), &display),
          eventZoom(nullptr, "AZOom", kDisplayFlags, &eventZoomRecord, &g_commMessageOneParam, &event),
          marker(nullptr, "MARKer", 0, std::data(markerChildren), &display),
          markerInformation(nullptr, "INFormation", kDisplayFlags, &markerInformationRecord, &g_commMessageOneParam,
                            &marker),
          initialize(nullptr, "INITialize", 0, std::data(initializeChildren), &display),
          initializeScale(nullptr, "SCALe", 0, &initializeScaleRecord, &g_commMessageExecOnly, &initialize),
          scale(nullptr, "SCALe", 0, &scaleRecord, &g_commMessageOneParam, &display),
          wave(nullptr, "WAVE", 0, std::data(waveChildren), &display),
          waveExpand(nullptr, "EXPAnd", 0, &waveExpandRecord, &g_commMessageOneParam, &wave),
          displayChildren{&aline, &color, &cursor, &decibel, &distance, &digit,
                          &divide, &event, &marker, &initialize, &scale, &wave, nullptr},
          cursorChildren{&cursorDecibel, &cursorSecond, &cursorType, nullptr}, decibelChildren{&decibelUpper, nullptr},
          distanceChildren{&distanceLeft, nullptr}, digitChildren{&digitDecibel, &digitDistance, nullptr},
          divideChildren{&divideDecibel, &divideDistance, nullptr}, eventChildren{&eventZoom, nullptr},
          markerChildren{&markerInformation, nullptr}, initializeChildren{&initializeScale, nullptr},
          waveChildren{&waveExpand, nullptr}
    {
    }

    ParameterRecord alineRecord = DisplayBoolean(DisplayFunction::ApproximationLine);
    ParameterRecord colorRecord = DisplayItems(DisplayFunction::ColourScheme, kDisplayColorItems);
    ParameterRecord cursorDecibelRecord = DisplayBoolean(DisplayFunction::CursorLevelShown);
    ParameterRecord cursorSecondRecord = DisplayBoolean(DisplayFunction::SecondCursor);
    ParameterRecord cursorTypeRecord = DisplayItems(DisplayFunction::CursorType, kDisplayCursorItems);
    ParameterRecord decibelUpperRecord = TreeRecord(kAreaDisplay, DisplayFunction::UpperLevel, value_code::kInt32,
                                                    &kDisplayUpperLimits, &g_displayDecibelType);
    ParameterRecord distanceLeftRecord =
        TreeRecord(kAreaDisplay, DisplayFunction::LeftDistance, value_code::kInt32, nullptr, &g_displayDistanceType);
    ParameterRecord digitDecibelRecord = DisplayItems(DisplayFunction::LevelDigits, kDisplayDecibelDigitItems);
    ParameterRecord digitDistanceRecord = DisplayItems(DisplayFunction::DistanceDigits, kDisplayDistanceDigitItems);
    ParameterRecord divideDecibelRecord = TreeRecord(kAreaDisplay, DisplayFunction::LevelDivision, value_code::kUint16,
                                                     &kDisplayDivisionRecord, &g_commVarNumberSelectDrealType);
    ParameterRecord divideDistanceRecord =
        TreeRecord(kAreaDisplay, DisplayFunction::DistanceDivision, value_code::kInt32, nullptr, &g_displayDivideType);
    ParameterRecord eventZoomRecord = DisplayBoolean(DisplayFunction::EventAutoZoom);
    ParameterRecord markerInformationRecord = DisplayBoolean(DisplayFunction::MarkerInformation);
    ParameterRecord initializeScaleRecord =
            TreeRecord(kAreaDisplay, DisplayFunction::InitializeScale, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord scaleRecord = DisplayBoolean(DisplayFunction::ScaleLabels);
    ParameterRecord waveExpandRecord = DisplayBoolean(DisplayFunction::WaveExpand);
    cQXCmdComposite display;
    cQXCmdLeaf aline;
    cQXCmdLeaf color;
    cQXCmdComposite cursor;
    cQXCmdLeaf cursorDecibel;
    cQXCmdLeaf cursorSecond;
    cQXCmdLeaf cursorType;
    cQXCmdComposite decibel;
    cQXCmdLeaf decibelUpper;
    cQXCmdComposite distance;
    cQXCmdLeaf distanceLeft;
    cQXCmdComposite digit;
    cQXCmdLeaf digitDecibel;
    cQXCmdLeaf digitDistance;
    cQXCmdComposite divide;
    cQXCmdLeaf divideDecibel;
    cQXCmdLeaf divideDistance;
    cQXCmdComposite event;
    cQXCmdLeaf eventZoom;
    cQXCmdComposite marker;
    cQXCmdLeaf markerInformation;
    cQXCmdComposite initialize;
    cQXCmdLeaf initializeScale;
    cQXCmdLeaf scale;
    cQXCmdComposite wave;
    cQXCmdLeaf waveExpand;
    std::array<cQXCmdComponent*, 13> displayChildren;
    std::array<cQXCmdComponent*, 4> cursorChildren;
    std::array<cQXCmdComponent*, 2> decibelChildren;
    std::array<cQXCmdComponent*, 2> distanceChildren;
    std::array<cQXCmdComponent*, 3> digitChildren;
    std::array<cQXCmdComponent*, 3> divideChildren;
    std::array<cQXCmdComponent*, 2> eventChildren;
    std::array<cQXCmdComponent*, 2> markerChildren;
    std::array<cQXCmdComponent*, 2> initializeChildren;
    std::array<cQXCmdComponent*, 2> waveChildren;
};

} // namespace

cQXCmdComponent* DeclareDisplayBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new DisplayNodes(mainRoot);
    return &nodes->display;
}
