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

    // The system manager's UPnP state (0 running; -1 until reported) and the
    // four bytes of the WAN address it reports.
    virtual int32_t GetUpnpStatus() { return -1; }
    virtual void GetUpnpAddress(uint8_t* address);
};

// Null restores the neutral answers.
void InstallMenuCallbackHost(IMenuCallbackHost* host);
IMenuCallbackHost& GetMenuCallbackHost();
