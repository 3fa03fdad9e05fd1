// The ANALysis file of the tree: event search and thresholds, cursor, launch
// and receive fibre, event list, event and free markers, distance reference,
// section analysis, splitter and macrobending, group index and backscatter
// coefficient. No node has a guard: only the execution gate decides.

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/AnalysisCommandExecutors.h"
#include "remote/tree/AnalysisValueTypes.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/FreeMarkerSequences.h"

#include <array>

namespace {

constexpr uint32_t kAnalysisBranch = 0x03;
constexpr uint32_t kAnalysisLearn = 0x43;
constexpr int32_t kAnalysisFreeMarkerPoints = 3;

constexpr uint32_t kAnalysisShort = value_code::kUint16;
constexpr uint32_t kAnalysisInt = value_code::kInt32;
constexpr uint32_t kAnalysisNoValue = value_code::kNoValue;

// Ranges and forms of the real leaves.
constexpr DrealLimitRecord kAnalysisBackscatterLimits{0, kRealFixed, 2, -10.0, -64.99};
constexpr DrealLimitRecord kAnalysisCursorLevelLimits{0, kRealFixed, 3, 99.0, -99.999};
constexpr DrealLimitRecord kAnalysisGroupIndexLimits{0, kRealFixed, 5, 1.79999, 1.3};
constexpr DrealLimitRecord kAnalysisSmallLossLimits{0, kRealFixed, 2, 9.99, 0.01};
constexpr DrealLimitRecord kAnalysisEndOfFiberLimits{0, kRealFixed, 0, 65.0, 3.0};
constexpr DrealLimitRecord kAnalysisReflectionLimits{0, kRealFixed, 0, 70.0, 20.0};
constexpr DrealLimitRecord kAnalysisSplitterLossLimits{0, kRealFixed, 0, 200.0, 10.0};
constexpr DrealLimitRecord kAnalysisTotalLossLimits{0, kRealFixed, 0, 65.0, 1.0};
constexpr UshortLimitRecord kAnalysisDummyLimits{0, 2, 0};
constexpr IntLimitRecord kAnalysisEventNumberLimits{0, 100, -1};

// Keyword lists, sorted by keyword.
constexpr ItemEntry kAnalysisDistanceUnitItems[] = {{2, "KF"}, {0, "KM"}, {1, "MILE"}, {0, nullptr}};
constexpr ItemEntry kAnalysisTechniqueItems[] = {{1, "LSA"}, {0, "TPA"}, {0, nullptr}};
constexpr ItemEntry kAnalysisEventTypeItems[] = {{4, "BENDing"}, {-1, "NAN"},  {1, "REFLectance"},
                                                 {3, "SMINus"},  {2, "SPLus"}, {0, nullptr}};
constexpr ItemEntry kAnalysisFixModeItems[] = {{1, "MODE1"}, {2, "MODE2"}, {0, nullptr}};

ParameterRecord AnalysisRecord(int32_t function, uint32_t mask, const void* limit, cQXVariable* type)
{
    return TreeRecord(kAreaAnalysis, function, mask, limit, type);
}

ParameterRecord AnalysisCommand(int32_t function)
{
    return AnalysisRecord(function, kAnalysisNoValue, nullptr, nullptr);
}

ParameterRecord AnalysisBoolean(int32_t function)
{
    return AnalysisRecord(function, kAnalysisShort, nullptr, &g_commVarBooleanType);
}

ParameterRecord AnalysisTechnique(int32_t function)
{
    return AnalysisRecord(function, kAnalysisShort, kAnalysisTechniqueItems, &g_commVarItemSelectType);
}

ParameterRecord AnalysisLevel(int32_t function, const DrealLimitRecord* limits = nullptr)
{
    return AnalysisRecord(function, kAnalysisInt, limits, &g_commVarThrType);
}

ParameterRecord AnalysisDistance(int32_t function)
{
    return AnalysisRecord(function, kAnalysisInt, nullptr, &g_commVarDistType);
}

ParameterRecord AnalysisSaturation(int32_t function)
{
    return AnalysisRecord(function, kAnalysisInt, nullptr, &g_commVarSaturatedType);
}

// Records and suffix records first, then the nodes parents first.
struct AnalysisNodes {
    explicit AnalysisNodes(cQXCmdComponent* mainRoot)
        : analysis(nullptr, "ANALysis", kAnalysisBranch, std::data(analysisChildren), mainRoot),
          autoSearch(nullptr, "ASEarch", kAnalysisBranch, std::data(autoSearchChildren), &analysis),
          autoSearchExecute(nullptr, "EXECute", 0, &autoSearchExecuteRecord, &g_commMessageExecOnly, &autoSearch),
          autoSearchNumber(nullptr, "NUMBer", 0, &autoSearchNumberRecord, &g_commMessageQueryOnly, &autoSearch),
          backscatter(nullptr, "BCOefficient", kAnalysisBranch, &backscatterRecord, &g_commMessageOneParam,
                      &analysis),
          cursor(nullptr, "CURSor", kAnalysisBranch, std::data(cursorChildren), &analysis),
          cursorDelete(nullptr, "DELete", 0, &cursorDeleteRecord, &g_commMessageExecOnly, &cursor),
          cursorLevel(nullptr, "DECibel", 0, &cursorLevelRecord, &g_commMessageOneParam, &cursor),
          cursorDistance(nullptr, "DISTance", kAnalysisBranch, &cursorDistanceRecord, &g_commMessageOneParam,
                         &cursor),
          cursorLink(nullptr, "LINK", kAnalysisBranch, &cursorLinkRecord, &g_commMessageOneParam, &cursor),
          dummy(nullptr, "DUMMy", kAnalysisBranch, std::data(dummyChildren), &analysis),
          dummyStart(nullptr, "STARt", kAnalysisBranch, &dummyStartRecord, &g_commMessageOneParam, &dummy),
          dummyEnd(nullptr, "END", kAnalysisBranch, &dummyEndRecord, &g_commMessageOneParam, &dummy),
          distanceUnit(nullptr, "DUNit", kAnalysisBranch, &distanceUnitRecord, &g_commMessageOneParam, &analysis),
          eventMarker(nullptr, "EMARker", kAnalysisBranch, std::data(eventMarkerChildren), &analysis),
          eventMarkerTechnique(nullptr, "LMTechnique", kAnalysisBranch, &eventMarkerTechniqueRecord,
                               &g_commMessageOneParam, &eventMarker),
          eventMarkerSet(nullptr, "SET", kAnalysisBranch, std::data(eventMarkerSetChildren), &eventMarker),
          eventMarkerM1(nullptr, "M1", 0, &eventMarkerM1Record, &g_eventMarkerM, &eventMarkerSet),
          eventMarkerM2(nullptr, "M2", 0, &eventMarkerM2Record, &g_eventMarkerM, &eventMarkerSet),
          eventMarkerM3(nullptr, "M3", 0, &eventMarkerM3Record, &g_eventMarkerM, &eventMarkerSet),
          eventMarkerY2(nullptr, "Y2", 0, &eventMarkerY2Record, &g_eventMarkerM, &eventMarkerSet),
          event(nullptr, "EVENt", kAnalysisBranch, std::data(eventChildren), &analysis),
          current(nullptr, "CURRent", kAnalysisBranch, std::data(currentChildren), &event),
          currentCumulative(nullptr, "CUMLoss", 0, &currentCumulativeRecord, &g_commMessageQueryOnly, &current),
          currentDistance(nullptr, "DISTance", 0, &currentDistanceRecord, &g_commMessageQueryOnly, &current),
          currentIndex(nullptr, "INDex", 0, &currentIndexRecord, &g_commMessageOneParam, &current),
          currentGroupIndex(nullptr, "IOR", kAnalysisBranch, &eventGroupIndexRecord, &g_commMessageOneParam,
                            &current),
          currentLoss(nullptr, "LOSS", 0, &currentLossRecord, &g_commMessageQueryOnly, &current),
          currentReturnLoss(nullptr, "RETurnloss", 0, &currentReturnLossRecord, &g_commMessageQueryOnly, &current),
          currentUnitLoss(nullptr, "UNITloss", 0, &currentUnitLossRecord, &g_commMessageQueryOnly, &current),
          currentType(nullptr, "TYPE", 0, &currentTypeRecord, &g_commMessageQueryOnly, &current),
          eventDelete(nullptr, "DELete", 0, &eventDeleteRecord, &g_commMessageExecOnly, &event),
          fix(nullptr, "FIX", 0, std::data(fixChildren), &event),
          fixState(nullptr, "STATe", 0, &fixStateRecord, &g_commMessageOneParam, &fix),
          fixMode(nullptr, "MODE", 0, &fixModeRecord, &g_commMessageOneParam, &fix),
          eventInsert(nullptr, "INSert", 0, &eventInsertRecord, &g_commMessageExecOnly, &event),
          eventGroupIndex(nullptr, "IOR", kAnalysisBranch, &eventGroupIndexRecord, &g_commMessageOneParam, &event),
          endDetection(nullptr, "FEDetection", kAnalysisBranch, &endDetectionRecord, &g_commMessageOneParam,
                       &analysis),
          freeMarker(nullptr, "FMARker", kAnalysisBranch, std::data(freeMarkerChildren), &analysis),
          freeMarkerDelete(nullptr, "DELete", 0, &freeMarkerDeleteRecord, &g_commMessageExecOnly, &freeMarker),
          freeMarkerTechnique(nullptr, "LMTechnique", kAnalysisBranch, &freeMarkerTechniqueRecord,
                              &g_commMessageOneParam, &freeMarker),
          freeMarkerLoss(nullptr, "LOSS", 0, &freeMarkerLossRecord, &g_commMessageQueryOnly, &freeMarker),
          reflection(nullptr, "REFLection", kAnalysisBranch, std::data(reflectionChildren), &freeMarker),
          reflectionSaturated(nullptr, "SATurated", 0, &reflectionSaturatedRecord, &g_commMessageQueryOnly,
                              &reflection),
          reflectionValue(nullptr, "VALue", 0, &reflectionValueRecord, &g_commMessageQueryOnly, &reflection),
          markerReturnLoss(nullptr, "RETurnloss", 0, std::data(markerReturnLossChildren), &freeMarker),
          markerReturnLossSaturated(nullptr, "SATurated", 0, &markerReturnLossSaturatedRecord,
                                    &g_commMessageQueryOnly, &markerReturnLoss),
          markerReturnLossValue(nullptr, "VALue", 0, &markerReturnLossValueRecord, &g_commMessageQueryOnly,
                                &markerReturnLoss),
          left(nullptr, "LEFT", 0, std::data(leftChildren), &freeMarker),
          leftDistance(nullptr, "DISTance", 0, &leftDistanceRecord, &g_commMessageQueryOnly, &left),
          leftLoss(nullptr, "LOSS", 0, &leftLossRecord, &g_commMessageQueryOnly, &left),
          leftUnitLoss(nullptr, "UNITloss", 0, &leftUnitLossRecord, &g_commMessageQueryOnly, &left),
          right(nullptr, "RIGHt", 0, std::data(rightChildren), &freeMarker),
          rightLoss(nullptr, "LOSS", 0, &rightLossRecord, &g_commMessageQueryOnly, &right),
          rightDistance(nullptr, "DISTance", 0, &rightDistanceRecord, &g_commMessageQueryOnly, &right),
          rightUnitLoss(nullptr, "UNITloss", 0, &rightUnitLossRecord, &g_commMessageQueryOnly, &right),
          freeMarkerSet(nullptr, "SET", kAnalysisBranch, std::data(freeMarkerSetChildren), &freeMarker),
          freeMarkerM(nullptr, &freeMarkerMKeyword, 0, &freeMarkerMRecord, &g_standardFreeMarkerM, &freeMarkerSet),
          freeMarkerY(nullptr, &freeMarkerYKeyword, 0, &freeMarkerYRecord, &g_standardFreeMarkerY, &freeMarkerSet),
          groupIndex(nullptr, "IOR", kAnalysisLearn, &groupIndexRecord, &g_commMessageOneParam, &analysis),
          reference(nullptr, "REFerence", 0, std::data(referenceChildren), &analysis),
          referenceDelete(nullptr, "DELete", 0, &referenceDeleteRecord, &g_commMessageExecOnly, &reference),
          referenceDistance(nullptr, "DISTance", 0, &referenceDistanceRecord, &g_distanceReference, &reference),
          threshold(nullptr, "THReshold", kAnalysisBranch, std::data(thresholdChildren), &analysis),
          endOfFiber(nullptr, "EOFiber", kAnalysisBranch, &endOfFiberRecord, &g_commMessageOneParam, &threshold),
          fecLoss(nullptr, "FECLoss", kAnalysisBranch, &fecLossRecord, &g_commMessageOneParam, &threshold),
          ferLoss(nullptr, "FERLoss", kAnalysisBranch, &ferLossRecord, &g_commMessageOneParam, &threshold),
          fesLoss(nullptr, "FESLoss", kAnalysisBranch, &fesLossRecord, &g_commMessageOneParam, &threshold),
          fespLoss(nullptr, "FESPloss", kAnalysisBranch, &fespLossRecord, &g_commMessageOneParam, &threshold),
          fetLoss(nullptr, "FETLoss", kAnalysisBranch, &fetLossRecord, &g_commMessageOneParam, &threshold),
          feuLoss(nullptr, "FEULoss", kAnalysisBranch, &feuLossRecord, &g_commMessageOneParam, &threshold),
          reflectionLoss(nullptr, "RLOSs", kAnalysisBranch, &reflectionLossRecord, &g_commMessageOneParam,
                         &threshold),
          spliceLoss(nullptr, "SLOSs", kAnalysisBranch, &spliceLossRecord, &g_commMessageOneParam, &threshold),
          splitterLoss(nullptr, "SPLOss", kAnalysisBranch, &splitterLossRecord, &g_commMessageOneParam, &threshold),
          section(nullptr, "SECTion", kAnalysisBranch, std::data(sectionChildren), &analysis),
          sectionBase(nullptr, "BASelevel", kAnalysisBranch, &sectionBaseRecord, &g_commMessageQueryOnly, &section),
          sectionDelete(nullptr, "DELete", 0, &sectionDeleteRecord, &g_commMessageExecOnly, &section),
          sectionDistance(nullptr, "DISTance", kAnalysisBranch, &sectionDistanceRecord, &g_commMessageQueryOnly,
                          &section),
          sectionEnd(nullptr, "END", kAnalysisBranch, &sectionEndRecord, &g_partialStartDistance, &section),
          sectionStart(nullptr, "STARt", kAnalysisBranch, &sectionStartRecord, &g_partialStartDistance, &section),
          sectionTechnique(nullptr, "LMTechnique", kAnalysisBranch, &sectionTechniqueRecord, &g_commMessageOneParam,
                           &section),
          sectionLoss(nullptr, "LOSS", kAnalysisBranch, &sectionLossRecord, &g_commMessageQueryOnly, &section),
          sectionReference(nullptr, "REFerence", 0, &sectionReferenceRecord, &g_commMessageExecOnly, &section),
          sectionReturnLoss(nullptr, "RETurnloss", 0, std::data(sectionReturnLossChildren), &section),
          sectionReturnLossSaturated(nullptr, "SATurated", kAnalysisBranch, &sectionReturnLossSaturatedRecord,
                                     &g_commMessageQueryOnly, &sectionReturnLoss),
          sectionReturnLossValue(nullptr, "VALue", kAnalysisBranch, &sectionReturnLossValueRecord,
                                 &g_commMessageQueryOnly, &sectionReturnLoss),
          splitter(nullptr, "SPLitter", 0, std::data(splitterChildren), &analysis),
          splitterState(nullptr, "STATe", 0, &splitterStateRecord, &g_commMessageOneParam, &splitter),
          macrobending(nullptr, "MACRobending", 0, std::data(macrobendingChildren), &analysis),
          macrobendingDisplay(nullptr, "DISPlay", 0, &macrobendingDisplayRecord, &g_commMessageOneParam,
                              &macrobending),
          macrobendingThreshold(nullptr, "THReshold", 0, &macrobendingThresholdRecord, &g_commMessageOneParam,
                                &macrobending),
          analysisChildren{&autoSearch, &backscatter, &cursor,     &dummy,     &distanceUnit,
                           &eventMarker, &event,      &endDetection, &freeMarker, &groupIndex,
                           &reference,  &threshold,   &section,    &splitter,  &macrobending, nullptr},
          autoSearchChildren{&autoSearchExecute, &autoSearchNumber, nullptr},
          cursorChildren{&cursorDelete, &cursorLevel, &cursorDistance, &cursorLink, nullptr},
          dummyChildren{&dummyStart, &dummyEnd, nullptr},
          eventMarkerChildren{&eventMarkerTechnique, &eventMarkerSet, nullptr},
          eventMarkerSetChildren{&eventMarkerM1, &eventMarkerM2, &eventMarkerM3, &eventMarkerY2, nullptr},
          eventChildren{&current, &eventDelete, &fix, &eventInsert, &eventGroupIndex, nullptr},
          currentChildren{&currentCumulative, &currentDistance,   &currentIndex,    &currentGroupIndex,
                          &currentLoss,       &currentReturnLoss, &currentUnitLoss, &currentType, nullptr},
          fixChildren{&fixState, &fixMode, nullptr},
          freeMarkerChildren{&freeMarkerDelete, &freeMarkerTechnique, &freeMarkerLoss, &reflection,
                             &markerReturnLoss, &left,                &right,          &freeMarkerSet, nullptr},
          reflectionChildren{&reflectionSaturated, &reflectionValue, nullptr},
          markerReturnLossChildren{&markerReturnLossSaturated, &markerReturnLossValue, nullptr},
          leftChildren{&leftDistance, &leftLoss, &leftUnitLoss, nullptr},
          rightChildren{&rightLoss, &rightDistance, &rightUnitLoss, nullptr},
          freeMarkerSetChildren{&freeMarkerM, &freeMarkerY, nullptr},
          referenceChildren{&referenceDelete, &referenceDistance, nullptr},
          thresholdChildren{&endOfFiber, &fecLoss,        &ferLoss,    &fesLoss,      &fespLoss,
                            &fetLoss,    &feuLoss,        &reflectionLoss, &spliceLoss, &splitterLoss, nullptr},
          sectionChildren{&sectionBase,      &sectionDelete, &sectionDistance,  &sectionEnd,        &sectionStart,
                          &sectionTechnique, &sectionLoss,   &sectionReference, &sectionReturnLoss, nullptr},
          sectionReturnLossChildren{&sectionReturnLossSaturated, &sectionReturnLossValue, nullptr},
          splitterChildren{&splitterState, nullptr},
          macrobendingChildren{&macrobendingDisplay, &macrobendingThreshold, nullptr}
    {
    }

    int32_t freeMarkerMIndex = 0;
    int32_t freeMarkerYIndex = 0;
    SuffixKeywordRecord freeMarkerMKeyword{kAnalysisFreeMarkerPoints << 8, "M", &freeMarkerMIndex};
    SuffixKeywordRecord freeMarkerYKeyword{kAnalysisFreeMarkerPoints << 8, "Y", &freeMarkerYIndex};
    ParameterRecord autoSearchExecuteRecord = AnalysisCommand(18);
    ParameterRecord autoSearchNumberRecord =
            AnalysisRecord(AnalysisFunction::AutoSearchEventCount, kAnalysisInt, nullptr, &g_commVarIntType);
    ParameterRecord backscatterRecord = TreeRecord(kAreaAcquisition, AcquisitionFunction::BackscatterCoefficient,
                                                   kAnalysisInt, &kAnalysisBackscatterLimits, &g_commVarDecibelType);
    ParameterRecord cursorDeleteRecord = AnalysisCommand(6);
    ParameterRecord cursorLevelRecord = AnalysisLevel(5, &kAnalysisCursorLevelLimits);
    ParameterRecord cursorDistanceRecord = AnalysisDistance(3);
    ParameterRecord cursorLinkRecord = AnalysisBoolean(36);
    ParameterRecord dummyStartRecord =
        AnalysisRecord(AnalysisFunction::LaunchFiberStart, kAnalysisShort, &kAnalysisDummyLimits, &g_commVarUshortType);
    ParameterRecord dummyEndRecord = AnalysisRecord(AnalysisFunction::LaunchFiberEnd, kAnalysisShort,
                                                    &kAnalysisDummyLimits, &g_commVarUshortType);
    ParameterRecord distanceUnitRecord = AnalysisRecord(AnalysisFunction::DistanceUnit, kAnalysisShort,
                                                        kAnalysisDistanceUnitItems, &g_commVarItemSelectType);
    ParameterRecord eventMarkerTechniqueRecord = AnalysisTechnique(32);
    ParameterRecord eventMarkerM1Record = AnalysisDistance(116);
    ParameterRecord eventMarkerM2Record = AnalysisDistance(102);
    ParameterRecord eventMarkerM3Record = AnalysisDistance(117);
    ParameterRecord eventMarkerY2Record = AnalysisDistance(118);
    ParameterRecord currentCumulativeRecord = AnalysisLevel(48);
    ParameterRecord currentDistanceRecord = AnalysisDistance(45);
    ParameterRecord currentIndexRecord = AnalysisRecord(AnalysisFunction::CurrentEventIndex, kAnalysisInt,
                                                        &kAnalysisEventNumberLimits, &g_currentEventIndexType);
    ParameterRecord eventGroupIndexRecord = AnalysisRecord(AnalysisFunction::CurrentEventIndexOfRefraction,
                                                           kAnalysisInt, &kAnalysisGroupIndexLimits, &g_commVarGiType);
    ParameterRecord currentLossRecord = AnalysisLevel(46);
    ParameterRecord currentReturnLossRecord = AnalysisLevel(47);
    ParameterRecord currentUnitLossRecord = AnalysisLevel(49);
    ParameterRecord currentTypeRecord = AnalysisRecord(AnalysisFunction::CurrentEventType, kAnalysisInt,
                                                       kAnalysisEventTypeItems, &g_commVarItemSelectType);
    ParameterRecord eventDeleteRecord = AnalysisCommand(21);
    ParameterRecord fixStateRecord = AnalysisBoolean(43);
    ParameterRecord fixModeRecord = TreeRecord(kAreaMenu, MenuFunction::EventFixMode, kAnalysisShort,
                                               kAnalysisFixModeItems, &g_commVarItemSelectType);
    ParameterRecord eventInsertRecord = AnalysisCommand(20);
    ParameterRecord endDetectionRecord = AnalysisBoolean(40);
    ParameterRecord freeMarkerDeleteRecord = AnalysisCommand(16);
    ParameterRecord freeMarkerTechniqueRecord = AnalysisTechnique(31);
    ParameterRecord freeMarkerLossRecord = AnalysisLevel(66);
    ParameterRecord reflectionSaturatedRecord = AnalysisSaturation(68);
    ParameterRecord reflectionValueRecord = AnalysisLevel(68);
    ParameterRecord markerReturnLossSaturatedRecord = AnalysisSaturation(67);
    ParameterRecord markerReturnLossValueRecord = AnalysisLevel(67);
    ParameterRecord leftDistanceRecord = AnalysisDistance(69);
    ParameterRecord leftLossRecord = AnalysisLevel(70);
    ParameterRecord leftUnitLossRecord = AnalysisLevel(71);
    ParameterRecord rightLossRecord = AnalysisLevel(73);
    ParameterRecord rightDistanceRecord = AnalysisDistance(72);
    ParameterRecord rightUnitLossRecord = AnalysisLevel(74);
    ParameterRecord freeMarkerMRecord = TreeRecord(kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, kAnalysisInt,
                                                   nullptr, &g_commVarDistType, &freeMarkerMKeyword);
    ParameterRecord freeMarkerYRecord = TreeRecord(kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, kAnalysisInt,
                                                   nullptr, &g_commVarDistType, &freeMarkerYKeyword);
    ParameterRecord groupIndexRecord = TreeRecord(kAreaAcquisition, AcquisitionFunction::IndexOfRefraction,
                                                  kAnalysisInt, &kAnalysisGroupIndexLimits, &g_commVarGiType);
    ParameterRecord referenceDeleteRecord = AnalysisCommand(9);
    ParameterRecord referenceDistanceRecord = AnalysisDistance(7);
    ParameterRecord endOfFiberRecord = AnalysisLevel(39, &kAnalysisEndOfFiberLimits);
    ParameterRecord fecLossRecord = AnalysisLevel(162, &kAnalysisSmallLossLimits);
    ParameterRecord ferLossRecord = AnalysisLevel(42, &kAnalysisReflectionLimits);
    ParameterRecord fesLossRecord = AnalysisLevel(41, &kAnalysisSmallLossLimits);
    ParameterRecord fespLossRecord = AnalysisLevel(130, &kAnalysisSplitterLossLimits);
    ParameterRecord fetLossRecord = AnalysisLevel(151, &kAnalysisTotalLossLimits);
    ParameterRecord feuLossRecord = AnalysisLevel(146, &kAnalysisSmallLossLimits);
    ParameterRecord reflectionLossRecord = AnalysisLevel(38, &kAnalysisReflectionLimits);
    ParameterRecord spliceLossRecord = AnalysisLevel(37, &kAnalysisSmallLossLimits);
    ParameterRecord splitterLossRecord = AnalysisLevel(128, &kAnalysisSplitterLossLimits);
    ParameterRecord sectionBaseRecord = AnalysisLevel(87);
    ParameterRecord sectionDeleteRecord = AnalysisCommand(28);
    ParameterRecord sectionDistanceRecord = AnalysisDistance(88);
    ParameterRecord sectionEndRecord = AnalysisDistance(86);
    ParameterRecord sectionStartRecord = AnalysisDistance(85);
    ParameterRecord sectionTechniqueRecord = AnalysisTechnique(33);
    ParameterRecord sectionLossRecord = AnalysisLevel(89);
    ParameterRecord sectionReferenceRecord = AnalysisCommand(27);
    ParameterRecord sectionReturnLossSaturatedRecord = AnalysisSaturation(90);
    ParameterRecord sectionReturnLossValueRecord = AnalysisLevel(90);
    ParameterRecord splitterStateRecord = AnalysisBoolean(129);
    ParameterRecord macrobendingDisplayRecord = AnalysisBoolean(96);
    ParameterRecord macrobendingThresholdRecord = AnalysisLevel(97);
    cQXCmdComposite analysis;
    cQXCmdComposite autoSearch;
    cQXCmdLeaf autoSearchExecute;
    cQXCmdLeaf autoSearchNumber;
    cQXCmdLeaf backscatter;
    cQXCmdComposite cursor;
    cQXCmdLeaf cursorDelete;
    cQXCmdLeaf cursorLevel;
    cQXCmdLeaf cursorDistance;
    cQXCmdLeaf cursorLink;
    cQXCmdComposite dummy;
    cQXCmdLeaf dummyStart;
    cQXCmdLeaf dummyEnd;
    cQXCmdLeaf distanceUnit;
    cQXCmdComposite eventMarker;
    cQXCmdLeaf eventMarkerTechnique;
    cQXCmdComposite eventMarkerSet;
    cQXCmdLeaf eventMarkerM1;
    cQXCmdLeaf eventMarkerM2;
    cQXCmdLeaf eventMarkerM3;
    cQXCmdLeaf eventMarkerY2;
    cQXCmdComposite event;
    cQXCmdComposite current;
    cQXCmdLeaf currentCumulative;
    cQXCmdLeaf currentDistance;
    cQXCmdLeaf currentIndex;
    cQXCmdLeaf currentGroupIndex;
    cQXCmdLeaf currentLoss;
    cQXCmdLeaf currentReturnLoss;
    cQXCmdLeaf currentUnitLoss;
    cQXCmdLeaf currentType;
    cQXCmdLeaf eventDelete;
    cQXCmdComposite fix;
    cQXCmdLeaf fixState;
    cQXCmdLeaf fixMode;
    cQXCmdLeaf eventInsert;
    cQXCmdLeaf eventGroupIndex;
    cQXCmdLeaf endDetection;
    cQXCmdComposite freeMarker;
    cQXCmdLeaf freeMarkerDelete;
    cQXCmdLeaf freeMarkerTechnique;
    cQXCmdLeaf freeMarkerLoss;
    cQXCmdComposite reflection;
    cQXCmdLeaf reflectionSaturated;
    cQXCmdLeaf reflectionValue;
    cQXCmdComposite markerReturnLoss;
    cQXCmdLeaf markerReturnLossSaturated;
    cQXCmdLeaf markerReturnLossValue;
    cQXCmdComposite left;
    cQXCmdLeaf leftDistance;
    cQXCmdLeaf leftLoss;
    cQXCmdLeaf leftUnitLoss;
    cQXCmdComposite right;
    cQXCmdLeaf rightLoss;
    cQXCmdLeaf rightDistance;
    cQXCmdLeaf rightUnitLoss;
    cQXCmdComposite freeMarkerSet;
    cQXCmdLeaf freeMarkerM;
    cQXCmdLeaf freeMarkerY;
    cQXCmdLeaf groupIndex;
    cQXCmdComposite reference;
    cQXCmdLeaf referenceDelete;
    cQXCmdLeaf referenceDistance;
    cQXCmdComposite threshold;
    cQXCmdLeaf endOfFiber;
    cQXCmdLeaf fecLoss;
    cQXCmdLeaf ferLoss;
    cQXCmdLeaf fesLoss;
    cQXCmdLeaf fespLoss;
    cQXCmdLeaf fetLoss;
    cQXCmdLeaf feuLoss;
    cQXCmdLeaf reflectionLoss;
    cQXCmdLeaf spliceLoss;
    cQXCmdLeaf splitterLoss;
    cQXCmdComposite section;
    cQXCmdLeaf sectionBase;
    cQXCmdLeaf sectionDelete;
    cQXCmdLeaf sectionDistance;
    cQXCmdLeaf sectionEnd;
    cQXCmdLeaf sectionStart;
    cQXCmdLeaf sectionTechnique;
    cQXCmdLeaf sectionLoss;
    cQXCmdLeaf sectionReference;
    cQXCmdComposite sectionReturnLoss;
    cQXCmdLeaf sectionReturnLossSaturated;
    cQXCmdLeaf sectionReturnLossValue;
    cQXCmdComposite splitter;
    cQXCmdLeaf splitterState;
    cQXCmdComposite macrobending;
    cQXCmdLeaf macrobendingDisplay;
    cQXCmdLeaf macrobendingThreshold;
    std::array<cQXCmdComponent*, 16> analysisChildren;
    std::array<cQXCmdComponent*, 3> autoSearchChildren;
    std::array<cQXCmdComponent*, 5> cursorChildren;
    std::array<cQXCmdComponent*, 3> dummyChildren;
    std::array<cQXCmdComponent*, 3> eventMarkerChildren;
    std::array<cQXCmdComponent*, 5> eventMarkerSetChildren;
    std::array<cQXCmdComponent*, 6> eventChildren;
    std::array<cQXCmdComponent*, 9> currentChildren;
    std::array<cQXCmdComponent*, 3> fixChildren;
    std::array<cQXCmdComponent*, 9> freeMarkerChildren;
    std::array<cQXCmdComponent*, 3> reflectionChildren;
    std::array<cQXCmdComponent*, 3> markerReturnLossChildren;
    std::array<cQXCmdComponent*, 4> leftChildren;
    std::array<cQXCmdComponent*, 4> rightChildren;
    std::array<cQXCmdComponent*, 3> freeMarkerSetChildren;
    std::array<cQXCmdComponent*, 3> referenceChildren;
    std::array<cQXCmdComponent*, 11> thresholdChildren;
    std::array<cQXCmdComponent*, 10> sectionChildren;
    std::array<cQXCmdComponent*, 3> sectionReturnLossChildren;
    std::array<cQXCmdComponent*, 2> splitterChildren;
    std::array<cQXCmdComponent*, 3> macrobendingChildren;
};

} // namespace

cQXCmdComponent* DeclareAnalysisBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new AnalysisNodes(mainRoot);
    return &nodes->analysis;
}
