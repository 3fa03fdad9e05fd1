// The application's remote services without a trace in use: the average
// count and the distance reference report nothing, never a null read.

#include "support/platform/kernel/KernelTestSupport.h"

#include "app/startup/RemoteControlWiring.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfSync.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void RunTraceReadsWithoutATraceInUse()
{
    InstallRemoteInstrumentServices();
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    ASSERT_NE(services, nullptr);
    int32_t count = -5;
    int32_t index = -5;
    int32_t offset = -5;
    // No containers yet.
    EXPECT_FALSE(services->GetAcquiredAverageCount(count));
    EXPECT_FALSE(services->GetDistanceReferencePoint(index, offset));

    // Containers without a trace in use.
    GetSyncTask().EnsureContainer();
    GetAcqTask().SetContainer(std::make_unique<CGramOfAcq>());
    EXPECT_FALSE(services->GetAcquiredAverageCount(count));
    EXPECT_FALSE(services->GetDistanceReferencePoint(index, offset));
    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.area = kAreaAnalysis;
    request.function = 78;
    EXPECT_EQ(services->DispatchOnAcqSettings(request), 0);
    GetAcqTask().SetContainer(nullptr);
}

TEST(RemoteTraceServicesTest, TraceReadsWithoutATraceInUse)
{
    EXPECT_IN_FRESH_PROCESS(RunTraceReadsWithoutATraceInUse());
}

} // namespace
