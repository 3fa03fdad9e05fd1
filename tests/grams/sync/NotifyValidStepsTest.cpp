// The Valid Notify gram's work after a finished step, on a container whose
// other areas are small fakes keeping the values the notifications read and
// write.

#include "../../params/FakeGrams.h"

#include "grams/sync/NotifyValidGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "params/areas/SystemBaseGram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Replaces the range, the sampling code and the automatic range by plain fields a test can set and
// read. The step functions are not overridden, so the step tests work on the base class's own
// storage.
class StepsAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    uint16_t GetDistanceRange() override { return range; }
    int32_t SetDistanceRange(uint16_t value) override
    {
        range = value;
        return 0;
    }
    uint16_t GetSamplingInterval() override { return sampling; }
    int32_t SetSamplingInterval(uint16_t value) override
    {
        sampling = value;
        return 0;
    }
    int32_t GetAutoDistanceRange() override { return foundRange; }
    uint16_t range = 0;
    uint16_t sampling = 0;
    int32_t foundRange = 0;
};

class StepsSystemGram : public CSystemBaseGram {
public:
    using CSystemBaseGram::CSystemBaseGram;
    int32_t GetLanguageCode(char* buffer, size_t size) override
    {
        // snprintf cuts a longer region to the size given and still ends it with a terminator, as
        // long as size is not 0.
        std::snprintf(buffer, size, "%s", region.c_str());
        return 0;
    }
    std::string region = "HE";
};

class StepsLabelGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;
    int32_t SetFunction12(int32_t value) override
    {
        number = value;
        return 0;
    }
    int32_t GetFunction12() override { return number; }
    uint16_t GetFunction13() override { return format; }
    int32_t SetFunction14(int32_t value) override
    {
        suffix = value;
        // The answer is what tells the caller to carry into the number. Here it is a fixed field,
        // so a test chooses the carry without having to bring the suffix to its last value.
        return carry;
    }
    int32_t GetFunction14() override { return suffix; }
    int32_t number = 0;
    uint16_t format = 0;
    int32_t suffix = 0;
    int32_t carry = 0;
};

class StepsFileGram : public CFileBaseGram {
public:
    using CFileBaseGram::CFileBaseGram;
    uint16_t GetFunction23() override { return operation; }
    int32_t SetFunction23(uint16_t value) override
    {
        operation = value;
        return 0;
    }
    uint16_t GetFileType() override { return type; }
    int32_t SetFileType(uint16_t value) override
    {
        type = value;
        return 0;
    }
    uint16_t GetSaveType() override { return namingMode; }
    uint32_t GetSaveId() override { return id; }
    int32_t SetSaveId(uint32_t value) override
    {
        id = value;
        return 0;
    }
    uint32_t GetFunction31() override { return sub; }
    int32_t SetFunction31(uint32_t value) override
    {
        sub = value;
        return 0;
    }
    // The field range feeds GetSaveSub and decides whether a sub number is in use, while the field
    // sub is the counter behind function 31. A test sets the first and watches the second.
    uint16_t GetSaveSub() override { return range; }
    uint16_t GetSaveItem(uint16_t) override { return 0; }
    uint16_t operation = 0;
    uint16_t type = 1;
    uint16_t namingMode = 0;
    uint32_t id = 0;
    uint32_t sub = 0;
    uint16_t range = 0;
};

class StepsReroutingGram : public CReroutingBaseGram {
public:
    using CReroutingBaseGram::CReroutingBaseGram;
    uint16_t GetFunction18() override { return function18; }
    uint16_t function18 = 0;
};

// Counts the requests to delete the free marker and does nothing else, so a test can tell a
// notification that asked for it from one that did not.
class StepsAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    int32_t DeleteFreeMarker() override
    {
        ++deletes;
        return 0;
    }
    int deletes = 0;
};

// Each area listed gets a Valid gram in the container and so needs a Valid factory in the
// registry. Areas without a class of their own here, such as the menu, rely on RegisterBaseGrams.
constexpr GramSlotFill kNotifyStepsSlots[] = {
    {kAreaRerouting, GramKind::Valid}, {kAreaAnalysis, GramKind::Valid},
    {kAreaFile, GramKind::Valid},   {kAreaSystem, GramKind::Valid}, {kAreaNotify, GramKind::Valid},
    {kAreaAcquisition, GramKind::Valid}, {kAreaMenu, GramKind::Valid}, {kAreaLabel, GramKind::Valid},
};

class NotifyValidStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::ClearGramKinds();
        // The base grams go in first, and the registrations below then replace them for the areas
        // under test. In the reverse order the base grams would take the fakes' places.
        RegisterBaseGrams();
        RegisterGramKind(kAreaNotify, GramKind::Valid, &MakeGram<CNotifyValidGram>);
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<StepsAcquisitionGram>);
        RegisterGramKind(kAreaSystem, GramKind::Valid, &MakeGram<StepsSystemGram>);
        RegisterGramKind(kAreaLabel, GramKind::Valid, &MakeGram<StepsLabelGram>);
        RegisterGramKind(kAreaFile, GramKind::Valid, &MakeGram<StepsFileGram>);
        RegisterGramKind(kAreaRerouting, GramKind::Valid, &MakeGram<StepsReroutingGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<StepsAnalysisGram>);
        // Built last, once the registry is complete, because the grams are made from the factories
        // registered at that time.
        container = std::make_unique<lumidoc::test::TestContainer>(kNotifyStepsSlots);
        // This and the put-aside operation are globals that outlive a test, so each test starts
        // from known values and TearDown stores the same ones again.
        LocalSaveRequested.store(1);
        PutAsideFileOperation.store(kNoPutAsideFileOperation);
    }
    void TearDown() override
    {
        // The grams are destroyed before the globals are reset, so the values stored below are the
        // last ones written.
        container.reset();
        LocalSaveRequested.store(1);
        PutAsideFileOperation.store(kNoPutAsideFileOperation);
        lumidoc::test::ClearGramKinds();
    }
    // Sends a local Set request to the Notify area and returns the gram's own answer, so tests can
    // tell an end that calls for more work from a plain 0.
    int32_t Notify(uint16_t function, uint32_t value = 0)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = kAreaNotify;
        request.function = function;
        request.SetValue32(value);
        return container->Dispatch(&request);
    }
    // The casts in these four helpers hold because SetUp registers exactly these classes for the
    // areas concerned. Changing a registration means changing the cast too.
    StepsAcquisitionGram& Acquisition() { return *static_cast<StepsAcquisitionGram*>(container->GetAcquisitionGram()); }
    StepsFileGram& File() { return *static_cast<StepsFileGram*>(container->GetFileGram()); }
    StepsLabelGram& Label() { return *static_cast<StepsLabelGram*>(container->GetLabelGram()); }
    StepsSystemGram& System() { return *static_cast<StepsSystemGram*>(container->GetSystemGram()); }

    std::unique_ptr<lumidoc::test::TestContainer> container;
};

TEST_F(NotifyValidStepsTest, AverageEndAdvancesARemainingStepByOne)
{
    container->GetMenuGram()->SetMenuFunction(13);
    Acquisition().SetStepRun(1);
    Acquisition().SetStepPulseWidth(0, 100, 0);
    Acquisition().SetStepPulseWidth(1, 1000, 0);
    // Entries 0 and 1 hold widths, 2 and 3 are empty. The first end moves from step 0 to 1 and the
    // second from 1 to 2, both asking for another averaging. At step 2 the entry is empty, so the
    // third end answers 0 and the step stays at 2.
    Acquisition().SetStepPulseWidth(2, kAcquisitionNoEntry, 0);
    Acquisition().SetStepPulseWidth(3, kAcquisitionNoEntry, 0);
    Acquisition().SetCurrentStep(0);
    EXPECT_EQ(Notify(5), CNotifyValidGram::kAnotherAveraging);
    EXPECT_EQ(Acquisition().GetCurrentStep(), 1);
    EXPECT_EQ(Notify(5), CNotifyValidGram::kAnotherAveraging);
    EXPECT_EQ(Acquisition().GetCurrentStep(), 2);
    EXPECT_EQ(Notify(5), 0);
    EXPECT_EQ(Acquisition().GetCurrentStep(), 2);
}

TEST_F(NotifyValidStepsTest, AutoRangeEndChoosesTheSamplingCode)
{
    // For "HE" the found range decides: 250001 gives 0x4000 and 250000 gives 0x8000, each starting
    // from the other code. For "HC" the range plays no part in these cases: 0x8000 and 0x4000 are
    // kept, and 0x1234 is replaced by 0x4000.
    const struct {
        const char* region;
        uint16_t current;
        int32_t found;
        uint16_t expected;
    } cases[] = {
        {"HC", 0x8000, 500000, 0x8000}, {"HC", 0x4000, 1000, 0x4000}, {"HC", 0x1234, 1000, 0x4000},
        {"HM", 0x8000, 1000, 0x8000},   {"HE", 0x8000, 250001, 0x4000}, {"HE", 0x4000, 250000, 0x8000},
        {"HJ", 0x8000, 1000, 0x8000},
    };
    for (const auto& c : cases) {
        System().region = c.region;
        Acquisition().sampling = c.current;
        Acquisition().foundRange = c.found;
        EXPECT_EQ(Notify(7), 0);
        EXPECT_EQ(Acquisition().sampling, c.expected) << c.region << " " << c.found;
    }
}

TEST_F(NotifyValidStepsTest, LabelNumberWrapsAndCarries)
{
    // In format 0 the number steps each time, 41 to 42, and 9999 wraps to 0. In format 1 it waits
    // for a carry from function 14: without one 41 stays 41, with one it becomes 42, and 9999
    // wraps to 0 just the same.
    const struct {
        int32_t before;
        uint16_t format;
        int32_t carry;
        int32_t after;
    } cases[] = {
        {9999, 0, 0, 0}, {41, 0, 0, 42}, {41, 1, 0, 41}, {41, 1, 1, 42}, {9999, 1, 1, 0},
    };
    for (const auto& c : cases) {
        Label().number = c.before;
        Label().format = c.format;
        // The suffix is left over from the previous case. That does no harm, because the fake's
        // carry does not depend on it.
        Label().carry = c.carry;
        EXPECT_EQ(Notify(20), 0);
        EXPECT_EQ(Label().number, c.after) << c.before << " " << c.format << " " << c.carry;
    }
}

TEST_F(NotifyValidStepsTest, FileEndStepsTheIdAndRestoresThePutAsideOperation)
{
    container->GetMenuGram()->SetMenuFunction(1);
    File().id = 7;
    File().operation = 13;
    // Chosen to differ from the current operation 13, so that the 2 found afterwards can only be
    // the value put aside here.
    PutAsideFileOperation.store(2);
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    EXPECT_EQ(File().operation, 2);
    // A sub number steps function 31 instead; naming mode 1 without one
    // steps nothing.
    File().range = 1;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    EXPECT_EQ(File().sub, 1u);
    File().range = 0;
    File().namingMode = 1;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    EXPECT_EQ(File().sub, 1u);
    // Logging files (operation 14) change nothing; a logging type becomes 4.
    File().operation = 14;
    // Back to the naming mode in which the id stepped from 7 to 8 at first, so the id staying at 8
    // is due to operation 14.
    File().namingMode = 0;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    // Leaves operation 14 so that the type is dealt with. The 14 on the next line is a file type,
    // a separate number from the operation.
    File().operation = 0;
    File().type = 14;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().type, 4);
}

TEST_F(NotifyValidStepsTest, SmallNotifications)
{
    auto& rerouting = *static_cast<StepsReroutingGram*>(container->GetReroutingGram());
    auto& analysis = *static_cast<StepsAnalysisGram*>(container->GetAnalysisGram());
    rerouting.function18 = 1;
    EXPECT_EQ(Notify(35), 0);
    EXPECT_EQ(analysis.deletes, 0); // not in rerouting
    // Deleting the marker takes both function 18 at 1 and menu function 10. The count stays 0 with
    // the first alone, rises to 1 with both, and stays at 1 once function 18 is back to 0.
    container->GetMenuGram()->SetMenuFunction(10);
    EXPECT_EQ(Notify(35), 0);
    EXPECT_EQ(analysis.deletes, 1);
    rerouting.function18 = 0;
    EXPECT_EQ(Notify(35), 0);
    EXPECT_EQ(analysis.deletes, 1);
    container->GetMenuGram()->SetMenuFunction(0);

    // The value sent comes back as the answer; two different values rule out a fixed answer.
    EXPECT_EQ(Notify(111, 3), 3);
    EXPECT_EQ(Notify(111, 5), 5);
    Acquisition().SetStepPulseWidth(0, 100, 0);
    // A second step is filled so that function 132 has something to remove: afterwards entry 0
    // must be 10 and entries 1 to 3 0xFFFF. Checking entry 0 alone would miss a leftover 200.
    Acquisition().SetStepPulseWidth(1, 200, 0);
    EXPECT_EQ(Notify(132), 0);
    const std::array<uint16_t, 4> expected{10, 0xFFFF, 0xFFFF, 0xFFFF};
    for (uint16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Acquisition().GetStepPulseWidth(i), expected[i]) << i;
    }
}

} // namespace
