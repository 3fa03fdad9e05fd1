/*
 * Holds the fixed layout of the label set as one constant array: for each slot, the area function
 * that supplies the value, the message that serves as caption and the way the value becomes text.
 * A LabelItem copies its settings from one entry and then sends its own requests, so the table is
 * not needed for later value reads. Compile-time checks tie a row's position to its slot number,
 * which lets a reader index the table directly. Readers get it as a read-only span that includes
 * the closing end row.
 */
#include "params/values/LabelLayoutTable.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LabelFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "params/areas/SystemFunction.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/MessageIds.h"

#include <iterator>

using namespace lumidoc::message_ids;

namespace {

namespace values = lumidoc::values;

// The columns are slot, area, function, index base, code-table flag, caption message, unit length
// and formatter. A row with the flag set has a null formatter, because its text comes from the
// code table. With neither, as in slot 97 for the model name, GetValueText gives no text and the
// function's own text is read with GetTextValue. Caption 0 means no caption. The unit length has
// to equal the number of characters the value text ends with as its unit, 5 for "dB/km", because
// GetValueTextWithoutUnit cuts by count and doesn't look at the characters.
constexpr LabelLayoutEntry kLabelLayoutTable[] = {
    {0, kAreaAcquisition, AcquisitionFunction::CurrentTraceWavelength, 0, false, kMsgWavelength, 2, FormatWavelengthText}, // "Wavelength"
    {1, kAreaAcquisition, AcquisitionFunction::DistanceRangeInUse, 0, false, kMsgDistanceRange, 2, FormatDistanceTextAlt}, // "Distance Range"
    {2, kAreaAcquisition, AcquisitionFunction::DistanceRange, 0, true, kMsgDistRange, 0, nullptr}, // "Dist. Range"
    {3, kAreaAcquisition, AcquisitionFunction::PulseWidthInUse, 0, false, kMsgPulseWidth, 2, values::FormatPulseWidthText}, // "Pulse Width"
    {4, kAreaAcquisition, AcquisitionFunction::PulseWidth, 0, true, kMsgPulseWidth, 0, nullptr}, // "Pulse Width"
    {5, kAreaAcquisition, AcquisitionFunction::AttenuationInUse, 0, false, kMsgAttenuation, 2, FormatLossText}, // "Attenuation"
    {6, kAreaAcquisition, AcquisitionFunction::Attenuation, 0, true, kMsgAttn, 0, nullptr}, // "Attn."
    {7, kAreaAcquisition, AcquisitionFunction::AverageType, 0, true, kMsgAverageUnit, 0, nullptr}, // "Average Unit"
    {8, kAreaAcquisition, AcquisitionFunction::AverageIndex, 0, true, kMsgAverageTimes, 0, nullptr}, // "Average Times"
    {9, kAreaAcquisition, AcquisitionFunction::AverageTime, 0, true, kMsgAverageDuration, 3, nullptr}, // "Average Duration"
    {10, kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, 0, false, kMsgIor, 0, values::FormatFiveDecimals}, // "IOR"
    {11, kAreaAcquisition, AcquisitionFunction::DataPointCount, 0, false, kMsgDataSize, 0, values::FormatInt5}, // "Data Size"
    {12, kAreaAcquisition, AcquisitionFunction::AverageMode, 0, true, kMsgAverageMethod, 0, nullptr}, // "Average Method"
    {13, kAreaAcquisition, AcquisitionFunction::AutoEventSearch, 0, true, kMsgEventSearch, 0, nullptr}, // "Event Search"
    {14, kAreaDisplay, DisplayFunction::ApproximationLine, 0, true, kMsgApproxLine, 0, nullptr}, // "Approx. Line"
    {15, kAreaAcquisition, AcquisitionFunction::BackscatterCoefficient, 0, false, kMsgBackscatterLevel, 2, values::FormatDbTwoDecimals}, // "Backscatter Level"
    {16, kAreaAnalysis, AnalysisFunction::FreeMarkerLoss, 0, false, kMsgSpliceLoss, 2, FormatDbFixed}, // "Splice Loss"
    {17, kAreaAnalysis, AnalysisFunction::SpliceLossThreshold, 0, false, kMsgSpliceLoss, 2, values::FormatDbTwoDecimals}, // "Splice Loss"
    {18, kAreaAnalysis, AnalysisFunction::FreeMarkerReturnLoss, 0, false, kMsgReturnLoss, 2, FormatLimitFixedDb}, // "Return Loss"
    {19, kAreaAnalysis, AnalysisFunction::FreeMarkerReflection, 0, false, kMsgReflectionLevel, 2, FormatLimitFixedDb}, // "Reflection level"
    {20, kAreaAnalysis, AnalysisFunction::ReturnLossThreshold, 0, false, kMsgReturnLoss, 2, values::FormatWholeDb}, // "Return Loss"
    {21, kAreaAnalysis, AnalysisFunction::EndOfFiberThreshold, 0, false, kMsgEndOfFiber, 2, values::FormatWholeDb}, // "End of Fiber"
    {22, kAreaAnalysis, AnalysisFunction::AutoSearchEventCount, 0, false, kMsgNumberOfEvent, 0, values::FormatInt3}, // "Number of Event"
    {23, kAreaAnalysis, AnalysisFunction::TotalReturnLoss, 0, false, kMsgTotalRl, 2, FormatLimitFixedDb}, // "Total RL"
    {24, kAreaAnalysis, AnalysisFunction::TotalLoss, 0, false, kMsgTotalLoss, 2, FormatDbFixed}, // "Total Loss"
    {25, kAreaDisplay, DisplayFunction::LoadedFileName, 0, false, kMsgFileName, 0, nullptr}, // "File Name"
    {26, kAreaLabel, LabelFunction::TraceLabel, 0, false, kMsgLabel, 0, nullptr}, // "Label"
    {27, kAreaNone, 0, 0, false, kMsgMeasuredDate, 0, nullptr}, // "Measured Date"
    {28, kAreaAnalysis, AnalysisFunction::CursorDistance, 0, false, kMsgCursor, 2, FormatDistanceWithUnit}, // "Cursor"
    {29, kAreaAnalysis, AnalysisFunction::CursorLevel, 0, false, kMsgCursor, 2, FormatDbFixed}, // "Cursor"
    {30, kAreaDisplay, DisplayFunction::LeftDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {31, kAreaDisplay, DisplayFunction::RightDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {32, kAreaDisplay, DisplayFunction::DistanceDivision, 0, false, 0, 6, FormatDistancePerDivision},
    {33, kAreaAcquisition, AcquisitionFunction::SamplingIntervalInUse, 0, false, 0, 2, FormatDistanceText},
    {34, kAreaDisplay, DisplayFunction::UpperLevel, 0, false, 0, 2, FormatDbFixed},
    {35, kAreaDisplay, DisplayFunction::LevelDivision, 0, true, 0, 6, nullptr},
    {36, kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, 0, true, kMsgLsaTpaMarker, 0, nullptr}, // "LSA/TPA(Marker)"
    {37, kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, 0, true, kMsgLsaTpaEvent, 0, nullptr}, // "LSA/TPA(Event)"
    {38, kAreaAnalysis, AnalysisFunction::SectionTechnique, 0, true, kMsgLsaTpaMarker, 0, nullptr}, // "LSA/TPA(Marker)"
    {39, kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, 0, false, 0, 2, FormatDistanceWithUnit},
    {40, kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, 3, false, 0, 2, FormatDistanceWithUnit},
    {41, kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, 5, false, 0, 2, FormatDistanceWithUnit},
    {42, kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, 1, false, 0, 2, FormatDistanceWithUnit},
    {43, kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, 4, false, 0, 2, FormatDistanceWithUnit},
    {44, kAreaAnalysis, AnalysisFunction::FreeMarkerPosition, 2, false, 0, 2, FormatDistanceWithUnit},
    {45, kAreaAnalysis, AnalysisFunction::FreeMarkerLeftDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {46, kAreaAnalysis, AnalysisFunction::FreeMarkerLeftLoss, 0, false, 0, 2, FormatDbFixed},
    {47, kAreaAnalysis, AnalysisFunction::FreeMarkerLeftUnitLoss, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {48, kAreaAnalysis, AnalysisFunction::FreeMarkerRightDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {49, kAreaAnalysis, AnalysisFunction::FreeMarkerRightLoss, 0, false, 0, 2, FormatDbFixed},
    {50, kAreaAnalysis, AnalysisFunction::FreeMarkerRightUnitLoss, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {51, kAreaAnalysis, AnalysisFunction::EventNumberCode, 0, false, kMsgEventNoHeading, 0, FormatEventNumberMarked},
    {52, kAreaAnalysis, AnalysisFunction::EventDistance, 0, false, kMsgDistanceKm, 2, FormatDistanceWithUnitMarked},
    {53, kAreaAnalysis, AnalysisFunction::EventDistance, 0, false, kMsgDistanceMi, 2, FormatDistanceWithUnitMarked},
    {54, kAreaAnalysis, AnalysisFunction::EventDistance, 0, false, kMsgDistanceKf, 2, FormatDistanceWithUnitMarked},
    {55, kAreaAnalysis, AnalysisFunction::EventLoss, 0, false, kMsgSpliceLossDB, 2, FormatDbFixed},
    {56, kAreaAnalysis, AnalysisFunction::EventReturnLoss, 0, false, kMsgReturnLossDB, 2, FormatLimitFixedDb},
    {57, kAreaAnalysis, AnalysisFunction::EventCumulativeLoss, 0, false, kMsgCumulateLossDB, 2, FormatDbFixed},
    {58, kAreaAnalysis, AnalysisFunction::EventUnitLoss, 0, false, kMsgDbPerKm, 5, FormatSignedFixedPerUnit}, // "dB/km"
    {59, kAreaAnalysis, AnalysisFunction::EventType, 0, false, kMsgEventTypeHeading, 0, values::FormatIconEscape},
    {60, kAreaAnalysis, AnalysisFunction::EventIndexOfRefraction, 0, false, kMsgSectionIorHeading, 0, values::FormatFiveDecimals},
    {61, kAreaAnalysis, AnalysisFunction::EventMarkerM1Distance, 0, false, 0, 2, FormatDistanceWithUnit},
    {62, kAreaAnalysis, AnalysisFunction::EventMarkerM3Distance, 0, false, 0, 2, FormatDistanceWithUnit},
    {63, kAreaAnalysis, AnalysisFunction::EventEndDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {64, kAreaAnalysis, AnalysisFunction::EventMarkerNDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {65, kAreaAnalysis, AnalysisFunction::EventLeftSpan, 0, false, 0, 2, FormatDistanceWithUnit},
    {66, kAreaAnalysis, AnalysisFunction::EventLeftLevelDrop, 0, false, 0, 2, FormatDbFixed},
    {67, kAreaAnalysis, AnalysisFunction::EventLeftUnitLoss, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {68, kAreaAnalysis, AnalysisFunction::EventRightSpan, 0, false, 0, 2, FormatDistanceWithUnit},
    {69, kAreaAnalysis, AnalysisFunction::EventRightLevelDrop, 0, false, 0, 2, FormatDbFixed},
    {70, kAreaAnalysis, AnalysisFunction::EventRightUnitLoss, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {71, kAreaAnalysis, AnalysisFunction::EventNumberCode, 0, false, kMsgEventNo, 0, FormatEventNumberMarked}, // "EventNo"
    {72, kAreaAnalysis, AnalysisFunction::EventDistance, 0, false, kMsgDistance, 2, FormatDistanceWithUnit}, // "Distance"
    {73, kAreaAnalysis, AnalysisFunction::EventCumulativeLoss, 0, false, kMsgCumulLoss, 2, FormatDbFixed}, // "Cumul-Loss"
    {74, kAreaAnalysis, AnalysisFunction::EventType, 0, false, kMsgEventType, 0, values::FormatIconEscape}, // "Event Type"
    {75, kAreaAnalysis, AnalysisFunction::EventIndexOfRefraction, 0, false, kMsgSectionIor, 0, values::FormatFiveDecimals}, // "Section IOR"
    {76, kAreaAnalysis, AnalysisFunction::MergedEventNumberCode, 0, false, kMsgEventNoHeading, 0, FormatEventNumberMarked},
    {77, kAreaAnalysis, AnalysisFunction::MergedEventDistance, 0, false, kMsgDistanceKm, 2, FormatDistanceWithUnit},
    {78, kAreaAnalysis, AnalysisFunction::MergedEventLoss, 0, false, kMsgSpliceLossDB, 2, FormatDbFixed},
    {79, kAreaAnalysis, AnalysisFunction::MergedEventReturnLoss, 0, false, kMsgReturnLossDB, 2, FormatLimitFixedDb},
    {80, kAreaAnalysis, AnalysisFunction::MergedEventCumulativeLoss, 0, false, kMsgCumulateLossDB, 2, FormatDbFixed},
    {81, kAreaAnalysis, AnalysisFunction::MergedEventUnitLoss, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {82, kAreaAnalysis, AnalysisFunction::MergedEventType, 0, false, kMsgEventTypeHeading, 0, values::FormatIconEscape},
    {83, kAreaDisplay, DisplayFunction::KnobStep, 0, true, 0, 0, nullptr},
    {84, kAreaAnalysis, AnalysisFunction::SectionStart, 0, false, kMsgStartDistance, 2, FormatDistanceWithUnit}, // "StartDistance"
    {85, kAreaAnalysis, AnalysisFunction::SectionEnd, 0, false, kMsgEndDistance, 2, FormatDistanceWithUnit}, // "End Distance"
    {86, kAreaAnalysis, AnalysisFunction::SectionBaseLevel, 0, false, kMsgBaseLevel, 2, FormatDbFixed}, // "Base Level"
    {87, kAreaAnalysis, AnalysisFunction::SectionDistance, 0, false, kMsgDistance, 2, FormatDistanceWithUnit}, // "Distance"
    {88, kAreaAnalysis, AnalysisFunction::SectionLoss, 0, false, kMsgLoss, 2, FormatDbFixed}, // "Loss"
    {89, kAreaAnalysis, AnalysisFunction::SectionReturnLoss, 0, false, kMsgReturnLoss, 2, FormatLimitFixedDb}, // "Return Loss"
    {90, kAreaAnalysis, AnalysisFunction::SectionUnitLoss, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {91, kAreaAnalysis, AnalysisFunction::MergedTotalLoss, 0, false, kMsgTotalLoss, 2, FormatDbFixed}, // "Total Loss"
    {92, kAreaNone, 0, 0, false, kMsgOpticalPowerChecker, 0, nullptr}, // "Optical Power Checker"
    {93, kAreaPowerMonitor, PowerMonitorFunction::MeasurementData, 0, false, 0, 3, values::FormatSignedValueOrDashes},
    {94, kAreaPowerMonitor, PowerMonitorFunction::MaxValue, 0, false, 0, 3, values::FormatSignedValueOrDashes},
    {95, kAreaPowerMonitor, PowerMonitorFunction::MinValue, 0, false, 0, 3, values::FormatSignedValueOrDashes},
    {96, kAreaNone, 0, 0, false, kMsgLightSource3242, 0, nullptr}, // "Light Source"
    {97, kAreaSystem, SystemFunction::Model, 0, false, kMsgModelName, 0, nullptr}, // "Model Name"
    {98, kAreaSystem, SystemFunction::SerialNumber, 0, false, kMsgSerialNumber, 0, nullptr}, // "Serial Number"
    {99, kAreaSystem, SystemFunction::LanguageCode, 0, false, kMsgLanguage, 0, nullptr}, // "Language"
    {100, kAreaSystem, SystemFunction::PowerCode, 0, false, kMsgPowerCode, 0, nullptr}, // "Power code"
    {101, kAreaSystem, SystemFunction::ConfigurationCode, 0, false, kMsgAdderFpgaVersion, 0, values::FormatVersionText}, // "Adder FPGA Ver."
    {102, kAreaSystem, SystemFunction::FpgaVersionNumber, 0, false, kMsgControlFpgaVersion, 0, values::FormatVersionText}, // "Control FPGA Ver."
    {103, kAreaSystem, SystemFunction::FirmwareVersion, 0, false, kMsgFirmwareVersion, 0, nullptr}, // "FW Ver."
    {104, kAreaSystem, SystemFunction::BuildDate, 0, false, 0, 0, nullptr},
    {105, kAreaSystem, SystemFunction::MacAddress, 0, false, kMsgMacAddress, 0, nullptr}, // "Mac Address"
    {106, kAreaSystem, SystemFunction::ModelCode, 0, false, kMsgSuffixCode, 0, nullptr}, // "Suffix Code"
    {107, kAreaFile, FileFunction::FileName, 0, false, kMsgFileName, 0, nullptr}, // "File Name"
    {108, kAreaNone, 0, 0, false, kMsgMaxInputPower0dBm, 0, nullptr}, // "Max. Input Power 0dBm"
    {109, kAreaNone, 0, 0, false, kMsgLightSource, 0, nullptr}, // "Light Source"
    {110, kAreaNone, 0, 0, false, kMsgPowerMeter, 0, nullptr}, // "Power Meter"
    {111, kAreaNone, 0, 0, false, kMsgPonPowerMeter, 0, nullptr}, // "PON Power Meter"
    {112, kAreaLightSource, LightSourceFunction::Wavelength, 0, true, kMsgWavelength, 2, nullptr}, // "Wavelength"
    {113, kAreaLightSource, LightSourceFunction::Modulation, 0, true, kMsgModulation, 0, nullptr}, // "Modulation"
    {114, kAreaPowerMeter, PowerMeterFunction::WavelengthChoice, 0, true, kMsgWavelength, 2, nullptr}, // "Wavelength"
    {115, kAreaPowerMeter, PowerMeterFunction::Modulation, 0, true, kMsgModulation, 0, nullptr}, // "Modulation"
    {116, kAreaPowerMeter, PowerMeterFunction::Offset, 0, false, kMsgOffset, 2, values::FormatDbTwoDecimals}, // "Offset"
    {117, kAreaPowerMeter, PowerMeterFunction::UpperThreshold, 0, false, kMsgThreshold, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {118, kAreaPowerMeter, PowerMeterFunction::LowerThreshold, 0, false, kMsgThreshold, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {119, kAreaPowerMeter, PowerMeterFunction::Reference, 0, false, kMsgReference, 3, values::FormatMilliValueWithUnit}, // "Reference"
    {120, kAreaPowerMeter, PowerMeterFunction::UpperRangeLimit, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {121, kAreaPowerMeter, PowerMeterFunction::LowerRangeLimit, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {122, kAreaPowerMeter, PowerMeterFunction::MaxValue, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {123, kAreaPowerMeter, PowerMeterFunction::MinValue, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {124, kAreaPowerMeter, PowerMeterFunction::Unit, 0, true, kMsgUnit, 0, nullptr}, // "Unit"
    {125, kAreaPowerMeter, PowerMeterFunction::MaxMinHold, 0, true, kMsgMaxMin, 0, nullptr}, // "Max/Min"
    {126, kAreaAnalysis, AnalysisFunction::EventFixState, 0, true, 0, 0, nullptr},
    {127, kAreaNone, 0, 0, false, 0, 0, nullptr},
    {128, kAreaNone, 0, 0, false, 3326, 0, nullptr},
    {129, kAreaNone, 0, 0, false, kMsgVisibleLightSource, 0, nullptr}, // "Visible Light Source"
    {130, kAreaLabel, LabelFunction::Label, 0, false, kMsgLabel, 0, nullptr}, // "Label"
    {131, kAreaNone, 0, 0, false, kMsgWarmingUpLabel, 0, nullptr}, // "Warming Up"
    {132, kAreaNone, 0, 0, false, 3345, 0, nullptr},
    {133, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 0, true, kMsgWavelength1, 0, nullptr}, // "Wavelength 1"
    {134, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 1, true, kMsgWavelength2, 0, nullptr}, // "Wavelength 2"
    {135, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 2, true, kMsgWavelength3, 0, nullptr}, // "Wavelength 3"
    {136, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 3, true, kMsgWavelength4, 0, nullptr}, // "Wavelength 4"
    {137, kAreaNone, 0, 0, false, 3371, 0, nullptr},
    {138, kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, false, kMsgProjectName, 0, nullptr}, // "Project Name"
    {139, kAreaMultiFiber, MultiFiberFunction::ProjectMedium, 0, true, kMsgDrive, 0, nullptr}, // "Drive"
    {140, kAreaMultiFiber, MultiFiberFunction::ProjectFolder, 0, false, kMsgDestFolder, 0, nullptr}, // "Dest. Folder"
    {141, kAreaMultiFiber, MultiFiberFunction::TraceSaveFolder, 0, false, kMsgSaveFolderSor, 0, nullptr}, // "Save Folder (SOR)"
    {142, kAreaMultiFiber, MultiFiberFunction::FirstFiberNumber, 0, false, kMsgStartNo, 0, values::FormatIntTextB}, // "Start No"
    {143, kAreaMultiFiber, MultiFiberFunction::ProjectFiberCount, 0, false, kMsgFiberCount, 0, values::FormatIntTextB}, // "Num Of Fibers"
    {144, kAreaMultiFiber, MultiFiberFunction::TapeType, 0, true, kMsgTapeNo2775, 0, nullptr}, // "Tape No."
    {145, kAreaMultiFiber, MultiFiberFunction::TraceFileName, 0, false, kMsgFileName, 0, nullptr}, // "File Name"
    {146, kAreaAcquisition, AcquisitionFunction::DistanceRange, 0, true, kMsgDistRange, 0, nullptr}, // "Dist. Range"
    {147, kAreaAcquisition, AcquisitionFunction::DistanceRange, 0, true, kMsgDistRange, 0, nullptr}, // "Dist. Range"
    {148, kAreaAcquisition, AcquisitionFunction::DistanceRange, 0, true, kMsgDistRange, 0, nullptr}, // "Dist. Range"
    {149, kAreaAcquisition, AcquisitionFunction::PulseWidth, 0, true, kMsgPulseWidth, 0, nullptr}, // "Pulse Width"
    {150, kAreaAcquisition, AcquisitionFunction::Attenuation, 0, true, kMsgAttn, 0, nullptr}, // "Attn."
    {151, kAreaAcquisition, AcquisitionFunction::AverageTime, 0, true, kMsgAverageDuration, 0, nullptr}, // "Average Duration"
    {152, kAreaAcquisition, AcquisitionFunction::AutoDataSave, 0, true, kMsgAutoSave, 0, nullptr}, // "Auto Save"
    {153, kAreaAnalysis, AnalysisFunction::FailedEventCount, 0, false, kMsgFaultEvent, 0, values::FormatIntText}, // "Fault Event"
    {154, kAreaAnalysis, AnalysisFunction::FailedEventCount, 0, false, 0, 0, FormatModeDependentValue},
    {155, kAreaNone, 0, 0, false, kMsgFaultyPoint, 0, nullptr}, // "Faulty Point"
    {156, kAreaNone, 0, 0, false, kMsgSelectMasterSlaveGuide, 0, nullptr},
    {157, kAreaNone, 0, 0, false, kMsgMasterProjectChoiceGuide, 0, nullptr},
    {158, kAreaNone, 0, 0, false, kMsgConnectLsForCommunication, 0, nullptr},
    {159, kAreaNone, 0, 0, false, kMsgConnectFiberToOpmStep, 0, nullptr},
    {160, kAreaNone, 0, 0, false, kMsgSelectCoreStep, 0, nullptr}, // "2.  Select core number."
    {161, kAreaNone, 0, 0, false, kMsgSlaveProjectChoiceGuide, 0, nullptr},
    {162, kAreaNone, 0, 0, false, kMsgConnectOpmForCommunication, 0, nullptr},
    {163, kAreaNone, 0, 0, false, kMsgConnectFiberToLsNote, 0, nullptr},
    {164, kAreaNone, 0, 0, false, kMsgSelectCoreStep, 0, nullptr}, // "2.  Select core number."
    {165, kAreaNone, 0, 0, false, kMsgPressF3ToStartStep, 0, nullptr}, // "3.  Press [F3] Key to start."
    {166, kAreaNone, 0, 0, false, 3470, 0, nullptr},
    {167, kAreaNone, 0, 0, false, 3478, 0, nullptr},
    {168, kAreaNone, 0, 0, false, kMsgReceivingProjectNote, 0, nullptr},
    {169, kAreaNone, 0, 0, false, kMsgNextFileName, 0, nullptr}, // "Next File Name"
    {170, kAreaNone, 0, 0, false, kMsgCheckPoint, 0, nullptr}, // "CheckPoint"
    {171, kAreaNone, 0, 0, false, kMsgBeforeWork, 0, nullptr}, // "Before Work"
    {172, kAreaNone, 0, 0, false, kMsgAfterWork, 0, nullptr}, // "After Work"
    {173, kAreaNone, 0, 0, false, kMsgJudge, 0, nullptr}, // "Judge"
    {174, kAreaNone, 0, 0, false, 0, 0, nullptr},
    {175, kAreaPowerMonitor, PowerMonitorFunction::Wavelength, 0, true, kMsgWavelength, 2, nullptr}, // "Wavelength"
    {176, kAreaPowerMonitor, PowerMonitorFunction::Offset, 0, false, kMsgOffset, 2, values::FormatDbTwoDecimals}, // "Offset"
    {177, kAreaPowerMonitor, PowerMonitorFunction::LowerThreshold, 0, false, kMsgThreshold, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {178, kAreaPowerMonitor, PowerMonitorFunction::UpperThreshold, 0, false, kMsgThreshold, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {179, kAreaPowerMonitor, PowerMonitorFunction::RawReading, 0, false, 0, 0, values::FormatIntTextB},
    {180, kAreaPowerMonitor, PowerMonitorFunction::Unit, 0, true, kMsgUnit, 0, nullptr}, // "Unit"
    {181, kAreaPowerMonitor, PowerMonitorFunction::Reference, 0, false, kMsgReference, 3, values::FormatMilliValueWithUnit}, // "Reference"
    {182, kAreaPowerMonitor, PowerMonitorFunction::MaxValue, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {183, kAreaPowerMonitor, PowerMonitorFunction::MinValue, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {184, kAreaAnalysis, AnalysisFunction::EventLoss, 0, false, kMsgSpliceLoss, 2, FormatDbFixed}, // "Splice Loss"
    {185, kAreaAnalysis, AnalysisFunction::EventReturnLoss, 0, false, kMsgReturnLoss, 2, FormatLimitFixedDb}, // "Return Loss"
    {186, kAreaAnalysis, AnalysisFunction::EventSpacing, 0, false, 0, 2, FormatDistanceWithUnit},
    {187, kAreaAnalysis, AnalysisFunction::EventDistance, 0, false, kMsgTotalDistance, 2, FormatDistanceWithUnit}, // "Total distance"
    {188, kAreaAnalysis, AnalysisFunction::FailedEventCount, 0, false, kMsgJudgement, 0, FormatModeDependentValue}, // "Judgement"
    {189, kAreaAnalysis, AnalysisFunction::ReferenceDistance, 0, false, 0, 2, FormatDistanceWithUnit},
    {190, kAreaAnalysis, AnalysisFunction::EventNumberCode, 0, false, kMsgEventNo, 0, values::FormatEventNumber}, // "EventNo"
    {191, kAreaAnalysis, AnalysisFunction::EventNewMark, 0, false, kMsgEventFixType, 0, values::FormatNewMark},
    {192, kAreaLabel, LabelFunction::Function20, 0, false, kMsgLabel, 0, nullptr}, // "Label"
    {kLabelLayoutEnd, kAreaNone, 0, 0, false, 0, 0, nullptr},
};

// The array takes its length from the rows, so a row added or removed without the matching change
// to kLabelSlotCount stops the build here. Slots 0 to 192 make a count of 193, and the end row
// brings the array to 194 entries. The check also covers the reads in AreSlotsInOrder, whose
// highest index is kLabelSlotCount, the last element. A new label therefore needs three things
// together: a row placed before the end row, the next slot number in it, and a raised count.
static_assert(std::size(kLabelLayoutTable) == kLabelSlotCount + 1);

// Entry n is the layout of slot n, so a slot finds its entry by index.
constexpr bool AreSlotsInOrder()
{
    // Runs over the label slots and stops before the end row, whose slot field holds a marker and
    // not its position. With 193 slots, n goes from 0 to 192, and the end row at index 193 is
    // tested separately after the loop.
    for (int32_t n = 0; n < kLabelSlotCount; ++n) {
        // Catches what the size check can't. If the rows of slots 40 and 41 were swapped, the
        // table would still have 194 entries, but at n = 40 the stored number would be 41. Only
        // the slot number is compared: a row with the right number and the wrong function, caption
        // or unit length passes, so those columns need care when a row is copied from a neighbour.
        if (kLabelLayoutTable[n].slot != n) {
            // One mismatch is enough to reject the table. A row inserted in the middle without
            // renumbering the rest shifts every later row by one, and the first shifted row
            // already ends the check.
            return false;
        }
    }
    // Reached once all slots match their positions. Index kLabelSlotCount, 193, is the last
    // element, and it has to hold the end marker, so that code which walks the rows until it meets
    // kLabelLayoutEnd stops right after slot 192 and does not run past the array.
    return kLabelLayoutTable[kLabelSlotCount].slot == kLabelLayoutEnd;
}
// Evaluated while compiling, so it costs nothing at run time and a misplaced row becomes a build
// error instead of a label that shows another setting's value. This works because the table is
// constexpr, which in turn requires constants in each row: message ids, function numbers and the
// addresses of formatter functions. A formatter picked at run time can't be put in the table.
static_assert(AreSlotsInOrder());

} // namespace

// Element n describes label slot n, so a caller that knows the slot needs no search. The way back
// is not unique: EventDistance supplies slots 52, 53 and 54 under the captions kMsgDistanceKm,
// kMsgDistanceMi and kMsgDistanceKf, and also slots 72 and 187. Other slots share a function and
// differ in the index base: slots 39 to 44 read FreeMarkerPosition at indexes 0, 3, 5, 1, 4 and 2,
// and slots 133 to 136 read WavelengthListEntry at 0 to 3. Area and function alone therefore don't
// identify a slot.
std::span<const LabelLayoutEntry> GetLabelLayoutTable()
{
    // The array converts to a span over its static storage: nothing is copied, and the view stays
    // valid for the whole run of the program. Its size is 194, one more than the number of slots,
    // since the end row is part of it. A loop over the whole span therefore also meets that row,
    // with kAreaNone and no caption, and has to stop at kLabelLayoutEnd or at kLabelSlotCount if
    // it wants labels only.
    return kLabelLayoutTable;
}
