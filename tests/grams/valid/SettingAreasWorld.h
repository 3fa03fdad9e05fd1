/*
 * Provides the shared fixture for tests that need all setting areas at once. The constructor
 * chooses the areas, SetUp lets the base class prepare its world and then installs the fake system
 * manager and resets the status flags, and TearDown undoes this before the base class cleans up.
 * Tests reach the grams through typed accessors or send requests with Get16 and GetText. A test
 * that registers its own gram calls Rebuild afterwards and must then fetch its references again.
 */
#pragma once
// A Valid-kind container that holds every area (the Valid gram where one
// exists, else the base gram) over the trace in use of ValidGramWorld, with a
// fake system manager and a clean instrument status.

#include "support/grams/sync/FakeSyncSystemManager.h"
#include "support/grams/sync/ValidGramWorld.h"

#include "grams/system/SyncSystemManager.h"
#include "grams/valid/LabelValidGram.h"
#include "grams/valid/MenuValidGram.h"
#include "grams/valid/MiscValidGram.h"
#include "grams/valid/ScheduleValidGram.h"
#include "grams/valid/SystemValidGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/status/InstrumentStatus.h"

namespace lumidoc::test {

// The kind matters to the accessors below: MenuValid, Misc and Schedule cast to the Valid classes
// without a check, so their areas must stay Valid here.
inline constexpr GramSlotFill kSettingAreasWorldAreas[] = {
    {kAreaFile, GramKind::Valid},          {kAreaPrint, GramKind::Valid},
    {kAreaMisc, GramKind::Valid},          {kAreaNetwork, GramKind::Valid},
    {kAreaSystem, GramKind::Valid},        {kAreaSelfTest, GramKind::Valid},
    {kAreaNotify, GramKind::Valid},        {kAreaOpticalPowerMeterNotify, GramKind::Valid},
    {kAreaAcquisition, GramKind::Valid},   {kAreaAnalysis, GramKind::Valid},
    {kAreaCalibrateOTDR, GramKind::Valid}, {kAreaCalibratePowerMeter, GramKind::Valid},
    {kAreaDisplay, GramKind::Valid},       {kAreaFiberScope, GramKind::Valid},
    {kAreaMultiFiber, GramKind::Valid},    {kAreaMenu, GramKind::Valid},
    {kAreaLabel, GramKind::Valid},         {kAreaLightSource, GramKind::Valid},
    {kAreaPowerMeter, GramKind::Valid},    {kAreaPowerMonitor, GramKind::Valid},
    {kAreaMultiFiberLossTest, GramKind::Valid}, {kAreaRerouting, GramKind::Valid},
    {kAreaSchedule, GramKind::Valid},
};

// The instrument status is shared by all tests in the process, so it is cleared both before and
// after each one; a flag left on by a test would otherwise change the readings of the next.
inline void ResetSettingAreasStatus()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetRealtimeRunning(false);
    status.SetAveragingRunning(false);
    status.SetScheduleMeasurement(false);
    status.SetOpticalLightSourceOn(false);
    status.SetVisibleLightSourceOn(false);
    ClearMultiFiberStateBits();
}

class SettingAreasWorld : public ValidGramWorld {
protected:
    // Set in the constructor so that the list is in place before any SetUp runs. Rebuild reads it
    // again.
    SettingAreasWorld() { areas_ = kSettingAreasWorldAreas; }

    void SetUp() override
    {
        ValidGramWorld::SetUp();
        // Gives the language a known default; a test may overwrite it, because the manager is a
        // member of the fixture.
        manager_.texts[SyncSystemText::Language] = "HE";
        SetSyncSystemManager(&manager_);
        ResetSettingAreasStatus();
    }
    void TearDown() override
    {
        // The global pointer refers to manager_, which is destroyed with the fixture, so it is
        // cleared first.
        SetSyncSystemManager(nullptr);
        ResetSettingAreasStatus();
        ValidGramWorld::TearDown();
    }

    // The container built again, after a test registered a gram of its own.
    void Rebuild()
    {
        // Replaces the old container and its grams, so references taken from it earlier no longer
        // hold. The new one needs the application objects and the unit specification bound again.
        gram_ = std::make_unique<TestContainer>(areas_);
        gram_->BindApplicationObjects(record_.Get());
        gram_->SetOtdrUnitSpec(&unit_);
    }

    // The cast is unchecked: a gram that a test registers for one of these areas must derive from
    // the Valid class named here, as FixedMediumScheduleGram does for the schedule.
    CMenuValidGram& MenuValid() { return *static_cast<CMenuValidGram*>(gram_->GetMenuGram()); }
    CMiscValidGram& Misc() { return *static_cast<CMiscValidGram*>(gram_->GetMiscGram()); }
    CScheduleValidGram& Schedule() { return *static_cast<CScheduleValidGram*>(gram_->GetScheduleGram()); }
    CFileBaseGram& File() { return *gram_->GetFileGram(); }
    CMultiFiberBaseGram& MultiFiber() { return *gram_->GetMultiFiberGram(); }
    // The 16-bit value of an area function through the container.
    uint16_t Get16(int32_t area, uint16_t function, uint16_t index = 255)
    {
        // Keeps only the low 16 bits of the result.
        return static_cast<uint16_t>(GetThrough(area, function, index));
    }
    std::string GetText(int32_t area, uint16_t function, size_t size = 256)
    {
        // The request carries only a pointer, so size must cover the longest text the function can
        // write. The leading zero makes a get that writes nothing return an empty text; the result
        // of Dispatch is not looked at.
        std::vector<char> buffer(size + 1, 'X');
        buffer[0] = '\0';
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationGet;
        request.area = area;
        request.function = function;
        request.SetValuePointer(buffer.data());
        gram_->Dispatch(&request);
        return buffer.data();
    }

    FakeSyncSystemManager manager_;
};

} // namespace lumidoc::test
