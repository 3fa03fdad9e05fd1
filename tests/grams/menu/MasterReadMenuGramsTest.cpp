// The Acquisition and Display grams of the menu kind answer the menus' reads
// from the master copy (the synchronisation container), under its guard.

#include "MenuKindTestSupport.h"

#include "params/MasterGram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"

#include <atomic>
#include <thread>

namespace {

using namespace menu_kind_test;
using R = MenuViewRole;

// The master copy's Acquisition gram with values of its own.
class MasterAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    uint16_t GetAverageType() override { return 2; }
    uint16_t GetCurrentWavelengthGroup() override { return 7; }
    int32_t GetBackscatterCoefficientFor(uint16_t code) override { return -79000 - code; }
    int32_t GetIndexOfRefractionFor(uint16_t code) override { return 146000 + code; }
    uint16_t GetWavelength() override { return wavelength; }
    int32_t SetWavelength(uint16_t value) override
    {
        wavelength = value;
        return 0;
    }
    uint16_t wavelength = 3;
};

class MasterDisplayGram : public CDisplayBaseGram {
public:
    using CDisplayBaseGram::CDisplayBaseGram;
    uint16_t GetDivideDecibel() override { return 1234; }
    int32_t GetValue26() override { return 77; }
};

class MasterReadMenuGramsTest : public MenuKindTest {
protected:
    void SetUp() override
    {
        MenuKindTest::SetUp();
        acquisitionFactory_ = FindGramKind(kAreaAcquisition, GramKind::Sync);
        displayFactory_ = FindGramKind(kAreaDisplay, GramKind::Sync);
        RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<MasterAcquisitionGram>);
        RegisterGramKind(kAreaDisplay, GramKind::Sync, &MakeGram<MasterDisplayGram>);
        master = std::make_unique<CGramOfSync>();
        SetMasterGram(master.get());
    }
    void TearDown() override
    {
        SetMasterGram(nullptr);
        master.reset();
        RegisterGramKind(kAreaAcquisition, GramKind::Sync, acquisitionFactory_);
        RegisterGramKind(kAreaDisplay, GramKind::Sync, displayFactory_);
        MenuKindTest::TearDown();
    }

    GramFunctionRequest Get(int32_t area, uint32_t function, uint32_t valueType)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationGet;
        request.valueType = valueType;
        request.area = area;
        request.function = function;
        EXPECT_EQ(container->Dispatch(&request), 0) << area << "/" << function;
        return request;
    }

    CAcquisitionBaseGram& MenuAcquisition() { return *container->GetAcquisitionGram(); }

    std::unique_ptr<CGramOfSync> master;

private:
    GramFactory acquisitionFactory_ = nullptr;
    GramFactory displayFactory_ = nullptr;
};

TEST_F(MasterReadMenuGramsTest, GetsComeFromTheMasterCopy)
{
    EXPECT_EQ(Get(kAreaAcquisition, 25, kValueType16).GetValue16(), 2);
    EXPECT_EQ(Get(kAreaDisplay, 19, kValueType16).GetValue16(), 1234);
    EXPECT_EQ(container->GetDisplayGram()->GetValue26(), 77);
    EXPECT_EQ(MenuAcquisition().GetCurrentWavelengthGroup(), 7);

    // Without a master copy the menu's own copy answers.
    SetMasterGram(nullptr);
    EXPECT_EQ(Get(kAreaAcquisition, 25, kValueType16).GetValue16(), 0);
    EXPECT_NE(Get(kAreaDisplay, 19, kValueType16).GetValue16(), 1234);
    EXPECT_EQ(container->GetDisplayGram()->GetValue26(), 0);
}

// Functions 39 and 44 are computed in the menu's copy from the wavelength of
// function 89, through the master copy's fibre constants of that wavelength.
TEST_F(MasterReadMenuGramsTest, FourthListedWavelengthReadsTheMastersFibreConstants)
{
    MenuAcquisition().CAcquisitionBaseGram::SetFunction85(3, 5, 0);
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaAcquisition, 39, kValueType32).GetValue32()), -79005);
    EXPECT_EQ(static_cast<int32_t>(Get(kAreaAcquisition, 44, kValueType32).GetValue32()), 146005);
    MenuAcquisition().CAcquisitionBaseGram::SetFunction85(3, kAcquisitionNoEntry, 0);
    EXPECT_EQ(Get(kAreaAcquisition, 39, kValueType32).GetValue32(), 0u);
}

TEST_F(MasterReadMenuGramsTest, CurrentStepSetIsIgnored)
{
    const uint16_t before = MenuAcquisition().CAcquisitionBaseGram::GetCurrentStep();
    EXPECT_EQ(WriteMenuKindValue(container.get(), kAreaAcquisition, 104, static_cast<uint16_t>(before + 3)), 0);
    EXPECT_EQ(MenuAcquisition().CAcquisitionBaseGram::GetCurrentStep(), before);
}

// The synchronisation task keeps storing into the master copy while the menu
// task reads through its gram: every read holds the master copy's guard, so
// it sees one of the stored values (and a race detector stays quiet).
TEST_F(MasterReadMenuGramsTest, ReadsUnderConcurrentDispatchOnTheMasterCopy)
{
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (uint16_t n = 0; n < 20000; ++n) {
            WriteMenuKindValue(master.get(), kAreaAcquisition, 16, n % 2 == 0 ? 2 : 5);
        }
        WriteMenuKindValue(master.get(), kAreaAcquisition, 16, 5);
        done.store(true);
    });
    int strayValues = 0;
    while (!done.load()) {
        const uint16_t value = Get(kAreaAcquisition, 16, kValueType16).GetValue16();
        strayValues += value != 2 && value != 5 && value != 3 ? 1 : 0;
    }
    writer.join();
    EXPECT_EQ(strayValues, 0);
    EXPECT_EQ(Get(kAreaAcquisition, 16, kValueType16).GetValue16(), 5);
}

TEST_F(MasterReadMenuGramsTest, WarmUpOpensAndEndsItsSoftKeys)
{
    StartBothStartStopKeys();
    Open(R::OtdrMenu);
    EXPECT_EQ(WriteMenuKindValue(container.get(), kAreaAcquisition, 60, 1), 0);
    EXPECT_EQ(Active(), View(R::WarmUpMenu));
    EXPECT_EQ(otdrStartStopKey.GetRunning(), 0);
    EXPECT_EQ(secondStartStopKey.GetRunning(), 0);
    // The end cancels "Warming Up" only while it is the active view.
    Open(R::SetupDialog);
    EXPECT_EQ(WriteMenuKindValue(container.get(), kAreaAcquisition, 61, 1), 0);
    EXPECT_EQ(Active(), View(R::SetupDialog));
    GetMenuManager().CloseTop();
    EXPECT_EQ(WriteMenuKindValue(container.get(), kAreaAcquisition, 61, 1), 0);
    EXPECT_EQ(Active(), View(R::OtdrMenu));
}

} // namespace
