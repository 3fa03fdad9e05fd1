/*
 * Drives a synchronisation container with 16-bit local requests, for tests that need no trace or
 * measuring unit. The fixture registers the base and Sync kinds, installs a menu engine it
 * controls and resets the shared instrument status before it builds the container. Set returns the
 * dispatch result, while Get returns the value left in the request.
 */
#pragma once
// A synchronisation container over the registered base, Valid and Sync grams,
// with request helpers and a clean instrument status around each test.

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorRecords.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/FileMenuPages.h"
#include "params/FileAreaResult.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/BaseGrams.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace lumidoc::test {

inline GramFunctionRequest SyncTestRequest(int32_t area, uint32_t function, uint32_t operation,
                                           uint16_t value = 0, uint32_t index = 255)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    // The value type is named explicitly and the value goes in through SetValue16, to match the
    // 16-bit read in Get.
    request.valueType = kValueType16;
    request.operation = operation;
    request.area = area;
    request.function = function;
    request.index = index;
    request.SetValue16(value);
    return request;
}

// A menu engine whose open pages the test sets.
class TestFileMenuPages final : public IFileMenuPages {
public:
    // The page's number is used as the index, so it must lie in 0 to 2.
    bool IsPageOpen(FileMenuPage page) const override { return open[static_cast<int>(page)]; }
    void CloseToStopMarkAndOpen(FileMenuPage page) override
    {
        // Clearing all three first leaves exactly one page open, even when several were set by the
        // test.
        open[0] = open[1] = open[2] = false;
        open[static_cast<int>(page)] = true;
        ++openCalls;
    }
    bool open[3] = {false, false, false};
    int openCalls = 0;
};

// These flags belong to the process, not to a fixture, so they are reset before and after each
// test; a busy or running flag left behind would change how later requests are answered.
inline void ResetSyncTestStatus()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileAccessBusy(false);
    status.SetFileOperationPending(false);
    status.SetRealtimeRunning(false);
    status.SetAveragingRunning(false);
    status.SetPrinting(false);
    status.SetFileAccessFlag(0);
    FileAreaResult.store(0);
}

class SyncGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterSyncKindGrams();
        SetFileMenuPages(&pages);
        ResetSyncTestStatus();
        sync = std::make_unique<CGramOfSync>();
    }
    void TearDown() override
    {
        // The engine is a member of the fixture, so its address must be withdrawn before the
        // fixture is destroyed.
        SetFileMenuPages(nullptr);
        ResetSyncTestStatus();
        // The first file accessor outlives the test; a count of 0 empties its listing for the next
        // one.
        GetFirstFileAccessor()->GetListing()->entryCount = 0;
    }

    int32_t Set(int32_t area, uint32_t function, uint16_t value = 0, uint32_t index = 255)
    {
        GramFunctionRequest request = SyncTestRequest(area, function, kOperationSet, value, index);
        return sync->Dispatch(&request);
    }
    uint16_t Get(int32_t area, uint32_t function, uint32_t index = 255)
    {
        // The request starts with 0xEEEE, so that value coming back means the gram wrote no
        // answer, while 0 is a real one.
        GramFunctionRequest request = SyncTestRequest(area, function, kOperationGet, 0xEEEE, index);
        sync->Dispatch(&request);
        return request.GetValue16();
    }

    TestFileMenuPages pages;
    std::unique_ptr<CGramOfSync> sync;
};

} // namespace lumidoc::test
