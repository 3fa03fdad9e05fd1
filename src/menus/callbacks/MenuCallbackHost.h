#pragma once
// What the menu callbacks need from the layers above the widget library: the
// installed unit's capabilities, the display-kind and synchronisation grams'
// own queries, the current trace viewer, the system manager and the loss-test
// screen. Start-up installs the application's answers (InstallMenuCallbackHost);
// until then every query gives its neutral answer (nothing listed, 0, empty).
// Menu task only.

#include <cstddef>
#include <cstdint>

class COtdrUnitSpec;
struct AcquisitionCondition;
struct SelectableList;
struct WavelengthCodeList;

class IMenuCallbackHost {
public:
    virtual ~IMenuCallbackHost() = default;

    // The installed OTDR unit's capabilities; null when there is none.
    virtual const COtdrUnitSpec* GetUnitCapabilities() { return nullptr; }
    // The unit's look-ups the callbacks use; each asks GetUnitCapabilities and
    // answers false without a unit.
    virtual bool GetUnitWavelengths(WavelengthCodeList* list);
    virtual bool GetUnitWavelengthGroup(uint16_t code, int32_t* group);
    virtual bool GetUnitWavelengthsOfPort(int32_t port, WavelengthCodeList* list);
    virtual bool GetUnitDistanceRanges(const AcquisitionCondition& condition, SelectableList* list);
    virtual bool GetUnitPulseWidths(const AcquisitionCondition& condition, SelectableList* list);
    virtual bool GetUnitAttenuations(const AcquisitionCondition& condition, SelectableList* list);
    virtual bool GetUnitCommonDistanceRanges(const WavelengthCodeList& wavelengths, SelectableList* list);
    virtual bool GetUnitCommonPulseWidths(const WavelengthCodeList& wavelengths, const AcquisitionCondition& condition,
                                          SelectableList* list);
    virtual bool GetUnitCommonAttenuations(const WavelengthCodeList& wavelengths, const AcquisitionCondition& condition,
                                           SelectableList* list);
    virtual bool GetUnitModulations(uint16_t code, SelectableList* list);
    virtual bool GetUnitPowerMonitorWavelengths(WavelengthCodeList* list);
    // The display-kind MultiFiber gram: the project name ends in a fibre number.
    virtual bool HasFiberNumberSuffix() { return false; }
    // The MultiFiber gram's own counts of the open project.
    virtual int32_t GetProjectFiberCount() { return 0; }
    virtual int32_t GetProjectStartNumber() { return 0; }
    // The wavelength codes of the current multi-fibre project, in order.
    virtual void GetProjectWavelengths(WavelengthCodeList* list);
    // The Acquisition gram's own multi-wavelength test (setting mode 3).
    virtual bool IsMultiWavelengthMeasurement() { return false; }
    // The Schedule gram's display value.
    virtual uint16_t GetScheduleDisplay() { return 0; }
    // The current trace viewer's largest and smallest division widths in
    // centimetres; false when there is no viewer.
    virtual bool GetViewerDivisionLimits(int32_t* largest, int32_t* smallest);
    // The flag of the system information block that the waveform-edit key reads.
    virtual uint8_t GetSystemInfoFlag() { return 0; }
    // Hands a reference default (thousandths of a dB) to the loss-test screen
    // when it is the active view.
    virtual void ApplyLossTestReferenceDefault(int32_t /*value*/) {}

    // The measurement file-name line's sources.
    virtual void GetCurrentFileName(char* buffer, size_t size);
    virtual uint16_t GetMultiFiberMeasurementState() { return 0; }
    virtual int32_t GetProjectFiberNumber() { return 0; }
    // The multicore project database marks its traces with letters a to h;
    // the multicore trace record's current trace (0 = "a").
    virtual bool HasMulticoreTraceLetters() { return false; }
    virtual int32_t GetMulticoreCurrentTrace() { return 0; }

    // ---- The system manager's stored codes: the administrator PIN and the
    // operation-lock code, each kept as a text (empty without a manager).
    virtual void GetStoredAdminPin(char* buffer, size_t size);
    virtual void SetStoredAdminPin(const char* /*text*/) {}
    virtual void GetStoredLockCode(char* buffer, size_t size);
    virtual void SetStoredLockCode(const char* /*text*/) {}

    // ---- The trace model ----
    // The wavelength in nanometres of the display-kind container's current
    // waveform (0 without one).
    virtual int32_t GetCurrentWaveformWavelength() { return 0; }
    // The display-kind container's current viewer reports trace slot 0 to 3 set.
    virtual bool IsViewerSlotSet(int32_t /*slot*/) { return false; }
    // The synchronisation container's current event table: a distance
    // reference is set; its event count.
    virtual bool HasDistanceReference() { return false; }
    virtual int32_t GetCurrentEventCount() { return 0; }
    // The synchronisation container's trace 0 to 3 is present.
    virtual bool IsTracePresent(int32_t /*slot*/) { return false; }
    // The wavelength in nanometres of the synchronisation container's current
    // waveform when it holds data, else 0.
    virtual int32_t GetLoadedWaveformWavelength() { return 0; }
    // The trace viewer of slot 0 to 3 holds a valid trace.
    virtual bool IsViewerTraceValid(int32_t /*slot*/) { return false; }
    // The trace slot of the trace measured at the wavelength (nanometres), as
    // the container's trace-slot search answers; -1 without a container.
    virtual int32_t FindTraceSlotByWavelength(int32_t /*nanometres*/) { return -1; }
    // The current trace viewer's division width in centimetres; false
    // without a viewer.
    virtual bool GetViewerDivision(int32_t* /*width*/) { return false; }
    // The knob's direct update: writes the value into the Analysis area of
    // the analysis-task and display-task containers (each under its lock),
    // redraws the trace panel of the OTDR root (of the fault-locator root
    // when faultLocator), queues a display update of kind 5 and wakes the
    // window task.
    virtual void UpdateTracePanelDirect(int32_t /*function*/, int32_t /*value*/, bool /*faultLocator*/) {}
    // The trace screen's own answers: its default sub-view selector and its
    // icon flag; the screen's redraw-request flag.
    virtual uint8_t GetTraceScreenDefaultView() { return 0; }
    virtual bool IsTraceIconFlagSet() { return false; }
    virtual void RequestTraceScreenRedraw() {}
    // The system manager's flagged state (the display cluster of mode 8).
    virtual bool IsSystemStateFlagged() { return false; }
    // The menu return request of the Notify menu gram (0 OK, 1 Cancel).
    virtual void PostMenuReturnRequest(uint16_t /*answer*/) {}

    // ---- The schedule screen ----
    // The schedule container's zoom-initialise and auto-zoom operations; each
    // also sets the screen's redraw-request flag.
    virtual void InitializeScheduleZoom() {}
    virtual void AutoZoomSchedule() {}
    // Series 0 to 3: false when not valid; else its two codes (wavelength and
    // trace kind).
    virtual bool GetScheduleSeries(int32_t /*series*/, uint16_t* /*wavelength*/, uint16_t* /*kind*/) { return false; }
    // The scheduled start as wall-clock seconds.
    virtual int64_t GetScheduledStartTime() { return 0; }
    // The free space of the schedule's target medium in the unit of the
    // space that Schedule 13 needs.
    virtual int64_t GetScheduleFreeSpace() { return 0; }
    // The countdown label of the schedule screen: reset, and with a timed
    // start given the start time and the interval in seconds.
    virtual void ResetScheduleCountdown(bool /*timed*/, int64_t /*start*/, int32_t /*intervalSeconds*/) {}
    // Refreshes the schedule root container.
    virtual void RefreshScheduleRoot() {}
    // The instrument runs on the AC supply.
    virtual bool IsOnAcSupply() { return true; }

    // ---- The tool screens ----
    // The light source reports the wavelength (code) ready.
    virtual bool IsLightSourceReady(int32_t /*wavelength*/) { return false; }
    // Resets the power meter's averaging and logged values.
    virtual void ResetPowerMeterAveraging() {}
    // The display manager's power-meter step code.
    virtual int32_t GetPowerMeterStepCode() { return 0; }
    // The light-source wavelength index of the loss-test record (mode 11).
    virtual int32_t GetLossTestWavelength() { return 0; }
    // The system manager's UPnP state (0 running; -1 until reported) and the
    // four bytes of the WAN address it reports.
    virtual int32_t GetUpnpStatus() { return -1; }
    virtual void GetUpnpAddress(uint8_t* address);

    // ---- The multicore project ----
    // Releases the multicore trace record and rebuilds the project file path
    // with the project's own name (a condition that invalidates its traces).
    virtual void ReleaseProjectTraceRecord() {}
    // The project database marks settings made fibre by fibre.
    virtual bool HasIndividualFiberSettings() { return false; }
    // Clears that mark and copies the first fibre's settings onto every
    // fibre (the project-settings refresh of the analysis side).
    virtual void ApplyFirstFiberSettingsToAll() {}
    // Resets the project database (with its own default name) and the
    // multicore trace record (slots 0, 0 and 4).
    virtual void ResetProjectDatabase() {}
};

// Null restores the neutral answers.
void InstallMenuCallbackHost(IMenuCallbackHost* host);
IMenuCallbackHost& GetMenuCallbackHost();
