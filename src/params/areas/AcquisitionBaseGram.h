#pragma once
// The Acquisition area (9): the OTDR measurement conditions and the modes of
// a measurement run. The block holds the setting code, the notification and
// PON values, the multi-wavelength list and the step list of a stepped run;
// conditions that live in the trace parameters and the acquisition
// controller (wavelength, range, pulse width, averaging ...) have empty
// bodies here and are served by the validation and kind grams.

#include "params/AreaGram.h"
#include "params/areas/AcquisitionFunction.h"

#include <cstddef>
#include <cstdint>

class CMenuBaseGram;

// The Acquisition block: 84 bytes, little-endian, persisted raw by the
// settings backup and copied whole between containers. 0xFFFF marks an empty
// list entry.
struct AcquisitionBlock {
    uint16_t setting;               // measurement setting code (15)
    uint16_t savedSetting;          // setting code kept when the menu function leaves 1
    uint16_t wavelengthGroup;       // unit group word of the measured wavelength
    uint16_t autoDataSave;          // 34
    uint16_t saveFolderMode;        // 63
    uint16_t notification;          // 64
    uint16_t notificationMessage;   // 65
    uint16_t notificationAlarm;     // 66
    uint16_t confirmationMode;      // 67
    uint16_t unused18;
    uint16_t function69;
    uint16_t function77;            // type code
    uint16_t function78;
    uint16_t unused26;
    int32_t function79;
    uint16_t splitterStage;         // PON splitter stages (80)
    uint16_t ponDirection;          // 81
    uint16_t function82;            // split ratio of the first splitter
    uint16_t function83;            // split ratio of the second splitter
    uint16_t detailView;            // 84
    uint16_t wavelengthList[4];     // wavelength codes measured in turn (85 to 89)
    uint16_t counter;               // 92
    uint16_t stepRun;               // 96: 1 steps through the step list
    uint16_t stepPulseWidths[4];    // pulse width in ns of each step (97 to 101)
    uint16_t currentStep;           // 104
    uint16_t allWavelengthsRequest; // 106
    uint16_t backscatterLevelBase;  // 107: 1000 "1us", 1 "1ns"
    uint16_t stepPonStates[4];
    uint16_t stepAverageIndexes[4];
};

static_assert(sizeof(AcquisitionBlock) == 84);
static_assert(offsetof(AcquisitionBlock, setting) == 0);
static_assert(offsetof(AcquisitionBlock, savedSetting) == 2);
static_assert(offsetof(AcquisitionBlock, wavelengthGroup) == 4);
static_assert(offsetof(AcquisitionBlock, autoDataSave) == 6);
static_assert(offsetof(AcquisitionBlock, saveFolderMode) == 8);
static_assert(offsetof(AcquisitionBlock, notification) == 10);
static_assert(offsetof(AcquisitionBlock, notificationMessage) == 12);
static_assert(offsetof(AcquisitionBlock, notificationAlarm) == 14);
static_assert(offsetof(AcquisitionBlock, confirmationMode) == 16);
static_assert(offsetof(AcquisitionBlock, unused18) == 18);
static_assert(offsetof(AcquisitionBlock, function69) == 20);
static_assert(offsetof(AcquisitionBlock, function77) == 22);
static_assert(offsetof(AcquisitionBlock, function78) == 24);
static_assert(offsetof(AcquisitionBlock, unused26) == 26);
static_assert(offsetof(AcquisitionBlock, function79) == 28);
static_assert(offsetof(AcquisitionBlock, splitterStage) == 32);
static_assert(offsetof(AcquisitionBlock, ponDirection) == 34);
static_assert(offsetof(AcquisitionBlock, function82) == 36);
static_assert(offsetof(AcquisitionBlock, function83) == 38);
static_assert(offsetof(AcquisitionBlock, detailView) == 40);
static_assert(offsetof(AcquisitionBlock, wavelengthList) == 42);
static_assert(offsetof(AcquisitionBlock, counter) == 50);
static_assert(offsetof(AcquisitionBlock, stepRun) == 52);
static_assert(offsetof(AcquisitionBlock, stepPulseWidths) == 54);
static_assert(offsetof(AcquisitionBlock, currentStep) == 62);
static_assert(offsetof(AcquisitionBlock, allWavelengthsRequest) == 64);
static_assert(offsetof(AcquisitionBlock, backscatterLevelBase) == 66);
static_assert(offsetof(AcquisitionBlock, stepPonStates) == 68);
static_assert(offsetof(AcquisitionBlock, stepAverageIndexes) == 76);

inline constexpr uint16_t kAcquisitionListSize = 4;
inline constexpr uint16_t kAcquisitionNoEntry = 0xFFFF;

class CAcquisitionBaseGram : public CAreaBlockGram<kAreaAcquisition, AcquisitionBlock> {
public:
    using CAreaBlockGram::CAreaBlockGram;

    // Runs RestoreFromRomGram (not for a set request).
    void SetDefaults() override;
    int32_t Dispatch(GramFunctionRequest* request) override;

    // ---- Run-mode tests; MenuFunction is read through the container's Menu
    // gram and counts as 0 without one ----
    // A step run with steps left: MenuFunction 13 (when there is a Menu gram),
    // the container's step-run switch on, and the current step below the
    // container's step count.
    bool HasRemainingSteps();
    // A multi-wavelength run with a wavelength after the current one: menu
    // function 1, 13 or 14 (when there is a Menu gram), the container's
    // Acquisition gram in a several-traces mode (CheckSettingMode), and a
    // non-empty list entry after the entry of the current wavelength.
    bool HasNextWavelength();
    // Several traces in turn: setting code 3, the all-wavelengths request, or
    // MenuFunction 13 with the step-run switch off.
    bool CheckSettingMode();

    // ---- Area operations, in slot order. Values kept in the block are stored
    // and returned; the other bodies return 0 and store nothing ----
    // Function 0; the validation kind restores the factory values.
    // bySetRequest: the dispatcher runs it for a set request (function 0 with
    // operation 1); carried with the call, so that restores running on other
    // tasks' containers at the same time do not see it.
    virtual int32_t RestoreFromRomGram(bool bySetRequest);
    virtual int32_t StartAveraging();
    virtual int32_t StopAveraging();
    virtual int32_t RunFunction3();
    virtual int32_t StartRealtime();
    virtual int32_t StopRealtime();
    virtual int32_t RunFunction6();
    virtual int32_t RunFunction7();
    virtual int32_t StartAutoRange();
    virtual int32_t RunFunction9();
    virtual int32_t RunFunction10(uint16_t value);
    virtual int32_t RunFunction11(void* result);
    virtual int32_t RunFunction12();
    virtual int32_t RunFunction13(uint16_t value);
    virtual int32_t RunFunction14(void* result);
    virtual uint16_t GetSetting();
    virtual int32_t SetSetting(uint16_t value);
    virtual uint16_t GetSavedSetting();
    virtual int32_t SetSavedSetting(uint16_t value);
    virtual uint16_t GetCurrentWavelengthGroup();
    virtual int32_t SetValue27(uint16_t value);
    virtual uint16_t GetWavelength();
    virtual int32_t SetWavelength(uint16_t value);
    virtual uint16_t GetDistanceRange();
    virtual int32_t SetDistanceRange(uint16_t value);
    virtual uint16_t GetPulseWidth();
    virtual int32_t SetPulseWidth(uint16_t value);
    virtual uint16_t GetAttenuation();
    virtual int32_t SetAttenuation(uint16_t value);
    virtual uint16_t GetFunction23();
    virtual int32_t SetFunction23(uint16_t value);
    virtual uint16_t GetAverageMode();
    virtual int32_t SetAverageMode(uint16_t value);
    virtual uint16_t GetAverageType();
    virtual int32_t SetAverageType(uint16_t value);
    virtual uint16_t GetAverageIndex();
    virtual int32_t SetAverageIndex(uint16_t value);
    virtual uint16_t GetAverageTime();
    virtual int32_t SetAverageTime(uint16_t value);
    virtual uint16_t GetSamplingInterval();
    virtual int32_t SetSamplingInterval(uint16_t value);
    virtual int32_t GetFunction31();
    virtual int32_t SetFunction31(int32_t value);
    virtual int32_t GetOffset();
    virtual int32_t SetOffset(int32_t value);
    virtual uint16_t GetAutoEventSearch();
    virtual int32_t SetAutoEventSearch(uint16_t value);
    virtual uint16_t GetAutoDataSave();
    virtual int32_t SetAutoDataSave(uint16_t value);
    virtual uint16_t GetSaveFolderMode();
    virtual int32_t SetSaveFolderMode(uint16_t value);
    virtual int32_t GetBackscatterCoefficientFor(uint16_t wavelength);
    // The value for GetWavelength, through the per-wavelength operations.
    virtual int32_t GetBackscatterCoefficient();
    // Runs this class's SetBackscatterCoefficientFor, whatever a kind overrides.
    virtual int32_t SetBaseBackscatterCoefficientFor(uint16_t wavelength, int32_t value);
    virtual int32_t SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value);
    virtual int32_t SetBackscatterCoefficient(int32_t value);
    virtual int32_t GetListBackscatterCoefficient0();
    virtual int32_t SetListBackscatterCoefficient0(int32_t value);
    virtual int32_t GetListBackscatterCoefficient1();
    virtual int32_t SetListBackscatterCoefficient1(int32_t value);
    virtual int32_t GetListBackscatterCoefficient2();
    virtual int32_t SetListBackscatterCoefficient2(int32_t value);
    virtual int32_t GetListBackscatterCoefficient3();
    virtual int32_t SetListBackscatterCoefficient3(int32_t value);
    virtual int32_t GetIndexOfRefractionFor(uint16_t wavelength);
    // The value for GetWavelength, through the per-wavelength operations.
    virtual int32_t GetIndexOfRefraction();
    virtual int32_t SetIndexOfRefractionFor(uint16_t wavelength, int32_t value);
    virtual int32_t SetIndexOfRefraction(int32_t value);
    virtual int32_t GetListIndexOfRefraction0();
    virtual int32_t SetListIndexOfRefraction0(int32_t value);
    virtual int32_t GetListIndexOfRefraction1();
    virtual int32_t SetListIndexOfRefraction1(int32_t value);
    virtual int32_t GetListIndexOfRefraction2();
    virtual int32_t SetListIndexOfRefraction2(int32_t value);
    virtual int32_t GetListIndexOfRefraction3();
    virtual int32_t SetListIndexOfRefraction3(int32_t value);
    virtual uint16_t GetFunction45();
    virtual int32_t SetFunction45(uint16_t value);
    virtual uint16_t GetPlugCheck();
    virtual int32_t SetPlugCheck(uint16_t value);
    virtual uint16_t GetFunction47();
    virtual int32_t SetFunction47(uint16_t value);
    virtual int32_t ApplyFunction48(uint16_t value);
    virtual int32_t GetAverageCount();
    virtual int32_t GetCurrentTraceWavelength();
    virtual int32_t GetAutoDistanceRange();
    virtual int32_t GetAutoPulseWidth();
    virtual int32_t GetAutoAttenuation();
    virtual int32_t GetSamplingIntervalValue();
    virtual int32_t RunFunction57(void* result);
    virtual int32_t RunFunction58(void* result);
    virtual int32_t RunFunction59(void* result);
    virtual int32_t RunFunction60();
    virtual int32_t RunFunction61();
    virtual int32_t RunFunction62(void* result);
    virtual uint16_t GetNotification();
    virtual int32_t SetNotification(uint16_t value);
    virtual uint16_t GetNotificationMessage();
    virtual int32_t SetNotificationMessage(uint16_t value);
    virtual uint16_t GetNotificationAlarm();
    virtual int32_t SetNotificationAlarm(uint16_t value);
    virtual uint16_t GetConfirmationMode();
    virtual int32_t SetConfirmationMode(uint16_t value);
    virtual uint16_t GetFunction68();
    virtual int32_t SetFunction68(uint16_t value);
    virtual int32_t RunFunction94();
    virtual uint16_t GetFunction69();
    virtual int32_t SetFunction69(uint16_t value);
    // The installed OTDR unit's capability word; 0 without a unit object.
    virtual uint16_t GetUnitCapability();
    // GetFunction69 when GetUnitCapability reads 1, else 0.
    virtual uint16_t GetFunction69IfSupported();
    virtual uint16_t GetPonState();
    virtual int32_t SetPonState(uint16_t value);
    // 1 when a PON measurement can be chosen: never on the OTDR module type
    // without PON; otherwise with a pulse width of 50 ns or more, or the
    // automatic pulse width in the stepped setting (5).
    virtual uint16_t IsPonSelectable();
    // GetPonState where the menu function and setting code allow PON, else 0.
    virtual uint16_t GetEffectivePonState();
    // The process-wide filter values: switch (1 on, anything else off),
    // reference index, epsilon and median length (-1: the filter computes it).
    virtual int32_t SetFilterState(uint16_t value);
    virtual uint16_t GetFilterState();
    virtual int32_t SetFilterRefIndex(int32_t value);
    virtual int32_t GetFilterRefIndex();
    virtual int32_t SetFilterEpsilon(int32_t value);
    virtual int32_t GetFilterEpsilon();
    virtual int32_t SetFilterMedian(int32_t value);
    virtual int32_t GetFilterMedian();
    virtual uint16_t GetFunction77();
    virtual int32_t SetFunction77(uint16_t value);
    virtual int32_t SetFunction78(uint16_t value);
    virtual uint16_t GetFunction78();
    virtual int32_t SetFunction79(int32_t value);
    virtual int32_t GetFunction79();
    virtual int32_t SetSplitterStage(uint16_t value);
    virtual uint16_t GetSplitterStage();
    virtual int32_t SetPonDirection(uint16_t value);
    virtual uint16_t GetPonDirection();
    virtual int32_t SetFunction82(uint16_t value);
    virtual uint16_t GetFunction82();
    virtual int32_t SetFunction83(uint16_t value);
    virtual uint16_t GetFunction83();
    // 0 while function 80 reads 0, function 82 while it reads 1, else
    // function 82 x function 83.
    int32_t GetEffectiveCount();
    virtual int32_t SetDetailView(uint16_t value);
    virtual uint16_t GetDetailView();
    // The four-entry lists: index 0 to 3 reads or writes an entry; any other
    // index stores nothing (the set returns 0) and reads 0xFFFF from the
    // wavelength and step lists, 0 from the per-step lists. The third set
    // argument is ignored here.
    virtual uint16_t GetWavelengthListEntry(uint16_t index);
    virtual int32_t SetFunction85(uint16_t index, uint16_t value, int32_t fromRequest);
    // Entries other than 0xFFFF, counted through GetWavelengthListEntry.
    virtual int32_t GetWavelengthListCount();
    virtual int32_t RunFunction90();
    virtual int32_t RunFunction91(uint16_t value);
    virtual uint16_t GetCounter();
    virtual int32_t SetCounter(uint16_t value);
    virtual uint16_t GetAllWavelengthsRequest();
    virtual int32_t SetAllWavelengthsRequest(uint16_t value);
    // Stores 1 in the process-wide function-95 flag for 1, 0 otherwise.
    virtual int32_t SetFunction95Flag(uint16_t value);
    virtual uint16_t GetStepRun();
    virtual int32_t SetStepRun(uint16_t value);
    virtual uint16_t GetStepPulseWidth(uint16_t index);
    virtual int32_t SetStepPulseWidth(uint16_t index, uint16_t value, int32_t fromRequest);
    // Steps other than 0xFFFF, counted through GetStepPulseWidth.
    virtual int32_t GetStepCount();
    virtual int32_t RunFunction102();
    virtual int32_t RunFunction103(uint16_t value);
    virtual int32_t SetCurrentStep(uint16_t value);
    virtual uint16_t GetCurrentStep();
    virtual int32_t SetBackscatterLevelBase(uint16_t value);
    virtual uint16_t GetBackscatterLevelBase();
    virtual uint16_t GetStepPonState(uint16_t index);
    virtual int32_t SetStepPonState(uint16_t index, uint16_t value, int32_t fromRequest);
    virtual uint16_t GetStepAverageIndex(uint16_t index);
    virtual int32_t SetStepAverageIndex(uint16_t index, uint16_t value, int32_t fromRequest);
    virtual int32_t SetMaxData(uint16_t value);
    virtual uint16_t GetMaxData();
    virtual int32_t RunFunction109();

private:
    // The container's Menu gram and its MenuFunction (0 without one).
    CMenuBaseGram* MenuGram() const;
    uint16_t ReadMenuFunction() const;
    CAcquisitionBaseGram& ContainerGram();
    int32_t DispatchListEntry(GramFunctionRequest& request, uint16_t index,
                              uint16_t (CAcquisitionBaseGram::*get)(uint16_t),
                              int32_t (CAcquisitionBaseGram::*set)(uint16_t, uint16_t, int32_t));
};

// Registers the Acquisition base gram for every kind of container (the
// factory defaults gram for the ROM kind) until the kind grams exist.
void RegisterAcquisitionBaseGram();

// The process-wide adjustment values as the acquisition engine reads them:
// the adjustment mode flag of function 73 (1 or 0) and the smoothing and
// median window counts of functions 75 and 76 (-1: not set).
uint8_t ReadFilterAdjust();
int32_t ReadAverageCount();
int32_t ReadMedianCount();
