#include "support/params/areas/AreaBlockImage.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "support/params/values/ValueTextWorld.h"
#include "trace/view/NormalWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lumidoc::test {
namespace {

// Distinct addresses for objects the container only hands on.
template <typename T>
T* Tag(int n)
{
    static char storage[8];
    return reinterpret_cast<T*>(&storage[n]);
}

class OneTraceViewer : public CNormalWaveformViewer {
public:
    OneTraceViewer()
    {
        SetWaveform(Tag<IWaveform>(1));
        SetAutoSearchAdapter(Tag<IAutoSearchAdapter>(2));
    }
};

class AcquisitionRecordTest : public GramRegistryTest {
protected:
    void SetUp() override
    {
        GramRegistryTest::SetUp();
        RegisterBaseGrams();
    }
    void TearDown() override
    {
        SetGlobalAutoSearch(nullptr);
        GramRegistryTest::TearDown();
    }
};

TEST_F(AcquisitionRecordTest, BindingFillsTheRecordFromTheContainersSelections)
{
    CGramOfAcq acq;
    const CAcquisitionRecord& record = acq.GetAcquisitionRecord();
    // Built: only the kind context is bound, and the container has none yet.
    EXPECT_EQ(record.GetKindContext(), acq.GetKindContext());
    EXPECT_EQ(record.GetWaveform(), nullptr);

    OneTraceViewer viewer;
    ValueTextRecord application; // its first normal manager shows the viewer
    application.Show(&viewer);
    SetGlobalAutoSearch(Tag<CAutoSearch>(3));
    acq.SetOtdrUnitSpec(Tag<COtdrUnitSpec>(4));
    acq.BindApplicationObjects(application.Get());

    EXPECT_EQ(record.GetWaveformViewer(), &viewer);
    EXPECT_EQ(record.GetWaveform(), Tag<IWaveform>(1));
    EXPECT_EQ(record.GetAutoSearchAdapter(), Tag<IAutoSearchAdapter>(2));
    EXPECT_EQ(record.GetAutoSearch(), Tag<CAutoSearch>(3));
    EXPECT_EQ(record.GetOtdrUnitSpec(), Tag<COtdrUnitSpec>(4));
    EXPECT_EQ(record.GetNormalWaveformManager(), application.Manager());

    // A later binding follows the trace in use; without one, the trace
    // objects go back to null while the others stay.
    application.Show(nullptr);
    acq.BindMeasurementObjects();
    EXPECT_EQ(record.GetWaveformViewer(), nullptr);
    EXPECT_EQ(record.GetWaveform(), nullptr);
    EXPECT_EQ(record.GetAutoSearchAdapter(), nullptr);
    EXPECT_EQ(record.GetNormalWaveformManager(), application.Manager());
}

} // namespace
} // namespace lumidoc::test
