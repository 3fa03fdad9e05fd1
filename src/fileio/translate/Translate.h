#pragma once
// Moves values between a trace file's blocks (CSorVer2, into which every
// trace format is read) and the live model: the settings of the parameter
// store and one trace slot reached through its viewer. Loading copies a file
// into the model, storing fills a cleared file image from the model, and the
// file-data checks decide whether a loaded file may be moved in at all.
//
// The class has no data; every group operation is virtual so that a caller
// can run one group alone. Group operations return false for a null object
// and at the first value the model or the file refuses; values set before
// that stay. Units: times are 10-ps units in the model and 100-ps units in
// the file, levels and losses thousandths of a dB, group index
// hundred-thousandths, wavelengths nm.

#include <cstdint>

class CSorVer2;
class CGram;
class IWaveformViewer;
class IWaveform;
class IEventList;
class IMarker;
class CAcquisitionParameter;
class CMiscInformation;
class CSystemInformation;
class IAutoSearchAdapter;
class IIntervalAnalysisMarker;
class CMulticoreFiberProject;
class CMulticoreFiberProjectParams;
class CMulticoreFiberSystemParams;
class CMulticoreFiberFiberDataParams;
class CMulticoreFiberGroupItemParams;
class CMulticoreFiberTraceStatus;
class CMulticoreFiberOverviewDataPts;
class CMulticoreFiberPowerMeterDataParams;
class CMulticoreFiberFiberInspecProbeStatus;
class CMulticoreFiberFiberInspecOverviewDataPts;
class CMulticoreFiberLabelParams;
class CMacroAcqParams;
class CMacroAnalysisParams;
class CMacroEventParams;
class CMulticoreFiberProjectDataBase;
class CMulticoreFiberGroups;
class CMulticoreFiber;
class CMulticoreFiberTrace;
class CMulticoreFiberAcquisitionParameter;
class CMulticoreFiberAnalysisParameter;
class CMulticoreFiberOverviewDataPoints;
class CMulticorePowerMeterData;
class CMulticoreFiberInspecProbe;
class CMulticoreFiberInspecProbeOverview;
class CMulticoreLabelData;
class CReroutingProject;
class CReroutingDazUrarUvodParams;
class CReroutingCommonViewParams;
class CReroutingJudgementParams;
class CReroutingFiberDataParams;
class CReroutingWaveDataPts;
class CReroutingFiberOverviewDataPts;
class CReroutingDataManager;
class CReroutingFiberParameter;
class CReroutingFiberTrace;
class CReroutingOverviewDataPoints;

// What the project-settings store hands back to the walk over the fibres.
struct MulticoreProjectSummary {
    int32_t wavelengthCount = 0;
    uint8_t autoSearch = 0;
    uint8_t plugCheck = 0;
    uint8_t fiberInUseAlarm = 0;
    int32_t fiberRecordCount = 0;
    int32_t firstFiberNumber = 0;
};

class CTranslate {
public:
    CTranslate() = default;
    virtual ~CTranslate() = default;

    // ---- Load groups ----
    // Acquisition conditions into the settings; only for trace index -1 and
    // in the instrument's setting mode (true at once otherwise).
    virtual bool LoadAcquisitionSettings(CSorVer2* fileData, CGram* gram, int32_t traceIndex);
    // No display or analysis setting is taken from a file.
    virtual bool LoadDisplaySettings(CSorVer2* fileData, CGram* gram);
    virtual bool LoadAnalysisSettings(CSorVer2* fileData, CGram* gram);
    // loadPoints non-zero copies the data points.
    virtual bool LoadWaveform(CSorVer2* fileData, IWaveform* trace, uint16_t loadPoints);
    // Rebuilds the event table from the key events. Writes 0 into the
    // analysis block's event-table reference value when the table refuses it.
    virtual bool LoadEventList(CSorVer2* fileData, IEventList* eventList, int32_t language);
    virtual bool LoadMarker(CSorVer2* fileData, IMarker* marker);
    virtual bool LoadAcquisitionParameter(CSorVer2* fileData, CAcquisitionParameter* parameters, int32_t traceMode);
    virtual bool LoadMiscInformation(CSorVer2* fileData, CMiscInformation* misc, int32_t language,
                                     uint16_t loadPoints, int32_t labelSetting);
    virtual bool LoadSystemInformation(CSorVer2* fileData, CSystemInformation* system, const char* sourceText,
                                       int32_t language);
    virtual bool LoadAnalysisThresholds(CSorVer2* fileData, IAutoSearchAdapter* adapter);
    virtual bool LoadIntervalMarker(CSorVer2* fileData, IIntervalAnalysisMarker* marker);

    // ---- Store groups ----
    virtual bool StoreAcquisitionSettings(CGram* gram, CSorVer2* fileData);
    virtual bool StoreDisplaySettings(CGram* gram, CSorVer2* fileData, IWaveformViewer* viewer);
    virtual bool StoreAnalysisSettings(CGram* gram, CSorVer2* fileData);
    virtual bool StoreLabelSettings(CGram* gram, CSorVer2* fileData);
    // distanceUnit: 1 mi, 2 kf, any other value km.
    virtual bool StoreWaveform(IWaveform* trace, CSorVer2* fileData, int32_t distanceUnit, uint16_t storePoints);
    virtual bool StoreEventList(IEventList* eventList, int32_t acquisitionOffset, int32_t samplingInterval,
                                CSorVer2* fileData, int32_t distanceUnit, IWaveform* trace,
                                uint16_t copyInformation);
    virtual bool StoreMarker(IMarker* marker, CSorVer2* fileData);
    virtual bool StoreAcquisitionParameter(CAcquisitionParameter* parameters, CSorVer2* fileData,
                                           int32_t traceMode);
    virtual bool StoreMiscInformation(CMiscInformation* misc, CSorVer2* fileData);
    virtual bool StoreSystemInformation(CSystemInformation* system, CSorVer2* fileData, uint16_t copyInformation);
    virtual bool StoreAnalysisThresholds(IAutoSearchAdapter* adapter, CSorVer2* fileData);
    virtual bool StoreIntervalMarker(IIntervalAnalysisMarker* marker, CSorVer2* fileData);

    // ---- Multicore project groups ----
    // The project database of the container is initialised for the project
    // folder, then takes the file's project settings and fibre groups.
    virtual bool LoadMulticoreProjectSettings(CMulticoreFiberProject* projectFile,
                                              CMulticoreFiberProjectDataBase* database);
    // Initialises the entry; D4 = 0 clears its trace data.
    virtual bool LoadMulticoreFiber(CMulticoreFiberFiberDataParams* record, CMulticoreFiber* fiber);
    // Dates and times are the record's 32 bits, zero-extended.
    virtual bool LoadMulticoreTraceStatus(CMulticoreFiberTraceStatus* record, CMulticoreFiberTrace* trace);
    // The system record tells whether the averaging count codes come from an
    // early writer ("1.05"), whose codes are corrected.
    virtual bool LoadMulticoreAcquisition(CMacroAcqParams* record, CMulticoreFiberAcquisitionParameter* parameters,
                                          CMulticoreFiberSystemParams* system);
    virtual bool LoadMulticoreAnalysis(CMacroAnalysisParams* record, CMacroEventParams* eventRecord,
                                       CMulticoreFiberAnalysisParameter* parameters);
    virtual bool LoadMulticoreOverview(CMulticoreFiberOverviewDataPts* record,
                                       CMulticoreFiberOverviewDataPoints* overview);
    virtual bool LoadMulticorePowerMeterData(CMulticoreFiberPowerMeterDataParams* record,
                                             CMulticorePowerMeterData* reading);
    virtual bool LoadMulticoreInspection(CMulticoreFiberFiberInspecProbeStatus* record,
                                         CMulticoreFiberInspecProbe* inspection);
    virtual bool LoadMulticoreInspectionOverview(CMulticoreFiberFiberInspecOverviewDataPts* record,
                                                 CMulticoreFiberInspecProbeOverview* thumbnail);
    // The fibre's label text and the multicore trace record's misc
    // information; every text cut to 36 characters for the language.
    virtual bool LoadMulticoreLabel(CGram* gram, CMulticoreFiberLabelParams* record, int32_t language,
                                    CMulticoreLabelData* label);
    virtual bool StoreMulticoreSystem(CGram* gram, CMulticoreFiberSystemParams* record);
    virtual bool StoreMulticoreProjectSettings(CMulticoreFiberProjectDataBase* database,
                                               CMulticoreFiberProjectParams* record, MulticoreProjectSummary& summary);
    virtual bool StoreMulticoreGroup(CMulticoreFiberGroups* groups, int32_t number,
                                     CMulticoreFiberGroupItemParams* record);
    virtual bool StoreMulticoreFiber(CMulticoreFiber* fiber, int32_t fiberNumber, int32_t traceCount,
                                     int32_t coreIndex, CMulticoreFiberFiberDataParams* record);
    virtual bool StoreMulticoreTraceStatus(CMulticoreFiberTrace* trace, CMulticoreFiberTraceStatus* record);
    virtual bool StoreMulticoreAcquisition(CMulticoreFiberAcquisitionParameter* parameters, uint8_t autoSearch,
                                           uint8_t plugCheck, uint8_t fiberInUseAlarm, CMacroAcqParams* record);
    virtual bool StoreMulticoreAnalysis(CMulticoreFiberAnalysisParameter* parameters, CMacroAnalysisParams* record);
    virtual bool StoreMulticoreEventSettings(CMulticoreFiberAnalysisParameter* parameters, CMacroEventParams* record);
    virtual bool StoreMulticoreOverview(CMulticoreFiberOverviewDataPoints* overview,
                                        CMulticoreFiberOverviewDataPts* record);
    virtual bool StoreMulticorePowerMeterData(CMulticorePowerMeterData* reading,
                                              CMulticoreFiberPowerMeterDataParams* record);
    virtual bool StoreMulticoreInspection(CMulticoreFiberInspecProbe* inspection,
                                          CMulticoreFiberFiberInspecProbeStatus* record);
    virtual bool StoreMulticoreInspectionOverview(CMulticoreFiberInspecProbeOverview* thumbnail,
                                                  CMulticoreFiberFiberInspecOverviewDataPts* record);
    virtual bool StoreMulticoreLabel(CGram* gram, CMulticoreFiberLabelParams* record, CMulticoreLabelData* label);

    // ---- Rerouting project groups ----
    // Each copies one record; a value the data manager or the record refuses
    // is skipped. All return true.
    virtual bool StoreReroutingSettings(CReroutingDataManager* manager, CGram* gram,
                                        CReroutingDazUrarUvodParams* record);
    virtual bool StoreReroutingView(CReroutingDataManager* manager, CGram* gram, CReroutingCommonViewParams* record);
    virtual bool StoreReroutingJudgement(CReroutingDataManager* manager, CGram* gram,
                                         CReroutingJudgementParams* record);
    virtual bool StoreReroutingFiber(CReroutingFiberParameter* fiber, int32_t fiberNumber, int32_t phaseCount,
                                     int32_t coreIndex, CReroutingFiberDataParams* record);
    virtual bool StoreReroutingWave(CReroutingFiberTrace* trace, int32_t fiberNumber, int32_t phase,
                                    int32_t coreIndex, CReroutingWaveDataPts* record);
    virtual bool StoreReroutingOverview(CReroutingOverviewDataPoints* overview,
                                        CReroutingFiberOverviewDataPts* record);
    virtual bool LoadReroutingSettings(CReroutingDataManager* manager, CGram* gram,
                                       CReroutingDazUrarUvodParams* record);
    virtual bool LoadReroutingView(CReroutingDataManager* manager, CGram* gram, CReroutingCommonViewParams* record);
    virtual bool LoadReroutingJudgement(CReroutingDataManager* manager, CGram* gram,
                                        CReroutingJudgementParams* record);
    virtual bool LoadReroutingFiber(CReroutingFiberParameter* fiber, int32_t fiberNumber, int32_t phaseCount,
                                    int32_t coreIndex, CReroutingFiberDataParams* record);
    virtual bool LoadReroutingWave(CReroutingFiberTrace* trace, int32_t fiberNumber, int32_t phase,
                                   int32_t coreIndex, CReroutingWaveDataPts* record);
    virtual bool LoadReroutingOverview(CReroutingOverviewDataPoints* overview,
                                       CReroutingFiberOverviewDataPts* record);

    // The smallest distance-range code whose time (10-ps units) is not below
    // rangeTime; 0 from 256,000,000 on.
    virtual int32_t RangeCodeAtOrAbove(int32_t rangeTime);

    // ---- Entry points ----
    // Acquisition, display and analysis settings in this order; stops at the
    // first false. traceIndex -1 is the file task's main trace load.
    virtual bool LoadSettingsFromFile(CSorVer2* fileData, CGram* gram, int32_t traceIndex);
    // Fills the trace slot behind viewer. sourceText becomes the trace's file
    // name; language is used when the file names none. True unless a pointer
    // is null: a failed group is repaired (event table and free marker reset)
    // or left as the reset made it.
    virtual bool LoadTraceFromFile(CSorVer2* fileData, IWaveformViewer* viewer, const char* sourceText,
                                   int32_t language, uint16_t loadPoints, CGram* gram);
    // The settings groups; without settingsOnly also the instrument identity.
    virtual bool StoreSettingsToFile(CGram* gram, CSorVer2* fileData, IWaveformViewer* viewer,
                                     uint16_t settingsOnly);
    // The trace of the viewer with its table, markers and information records,
    // then the view values.
    virtual bool StoreTraceToFile(IWaveformViewer* viewer, CSorVer2* fileData, int32_t distanceUnit,
                                  uint16_t copyInformation);
    // A freshly read project file into the container's multicore project
    // database; false at the first missing record or entry, refused value, or
    // trace condition the installed unit cannot offer.
    virtual bool LoadMulticoreProject(CMulticoreFiberProject* projectFile, CGram* gram);
    // The container's multicore project database into a reset project file.
    virtual bool StoreMulticoreProject(CGram* gram, CMulticoreFiberProject* projectFile);
    // The container's rerouting data manager into the project records: the
    // settings, list view and judgement, then every fibre core with the
    // first trace of each of its two phases. False for a null pointer or a
    // missing fibre record or entry.
    virtual bool StoreReroutingProject(CGram* gram, CReroutingProject* projectFile);
    // The records of a read container back into the data manager, by the
    // same walk.
    virtual bool LoadReroutingProject(CGram* gram, CReroutingProject* projectFile);
    // Nine ordered tests of the file's values; the first failing one gives its
    // code (709 to 716, 722). skipSpanTest 1 skips the last test.
    virtual bool CheckFileData(CSorVer2* fileData, int32_t& errorCode, uint8_t skipSpanTest);
    // Tests 5 to 8 of CheckFileData.
    virtual bool CheckFileDataLimits(CSorVer2* fileData, int32_t& errorCode, CGram* gram, int32_t flag);
};
