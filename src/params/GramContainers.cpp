#include "params/GramContainers.h"

#include "measure/PowerMeterController.h"
#include "measure/PowerMeterDetectorTable.h"
#include "measure/PowerMeterDevice.h"
#include "params/AcqEngineFactory.h"

#include <atomic>

namespace {

using K = GramKind;

constexpr GramSlotFill kSyncSlots[] = {
    {1, K::Sync}, {2, K::Sync}, {3, K::Sync}, {4, K::Sync}, {5, K::Sync}, {6, K::Sync},
    {7, K::Sync}, {8, K::Valid}, {9, K::Sync}, {10, K::Sync}, {11, K::Sync},
    {12, K::Valid}, {13, K::Sync}, {14, K::Valid}, {16, K::Sync}, {17, K::Sync},
    {18, K::Valid}, {19, K::Sync}, {20, K::Valid}, {21, K::Sync}, {22, K::Valid},
    {23, K::Valid}, {24, K::Valid},
};

constexpr GramSlotFill kRomSlots[] = {
    {1, K::Rom}, {2, K::Rom}, {4, K::Rom}, {9, K::Rom}, {10, K::Rom}, {11, K::Rom},
    {13, K::Rom}, {14, K::Rom}, {16, K::Rom}, {17, K::Rom}, {18, K::Rom}, {19, K::Rom},
    {20, K::Rom}, {21, K::Rom}, {22, K::Rom}, {23, K::Rom}, {24, K::Rom},
};

constexpr GramSlotFill kSeqSlots[] = {
    {1, K::Seq}, {2, K::Seq}, {3, K::Seq}, {4, K::Seq}, {5, K::Seq}, {6, K::Seq},
    {7, K::Seq}, {8, K::Seq}, {9, K::Seq}, {10, K::Seq}, {11, K::Seq}, {12, K::Seq},
    {13, K::Seq}, {14, K::Seq}, {16, K::Valid}, {17, K::Seq}, {19, K::Seq},
    {20, K::Seq}, {21, K::Seq}, {22, K::Seq}, {24, K::Seq},
};

constexpr GramSlotFill kFileSlots[] = {
    {1, K::File}, {3, K::File}, {5, K::File}, {6, K::File}, {7, K::Valid},
    {9, K::Valid}, {10, K::Valid}, {11, K::Valid}, {13, K::Valid}, {14, K::File},
    {16, K::File}, {17, K::File}, {18, K::Valid}, {19, K::Valid}, {20, K::Valid},
    {22, K::Valid}, {24, K::File},
};

// In the order the grams are built: Acquisition, Analysis, Display,
// CalibrateOTDR, Misc, Notify, PowerMonitor, PowerMeter, LightSource, System,
// Menu, MultiFiber, MultiFiberLossTest, Rerouting, File.
constexpr GramSlotFill kAcqSlots[] = {
    {9, K::Acq}, {10, K::Valid}, {13, K::Valid}, {11, K::Acq}, {3, K::Valid},
    {7, K::Acq}, {21, K::Acq}, {20, K::Valid}, {19, K::Acq}, {5, K::Valid},
    {17, K::Acq}, {16, K::Valid}, {22, K::Acq}, {23, K::Valid}, {1, K::Valid},
};

constexpr GramSlotFill kAnalysisSlots[] = {
    {1, K::Analysis}, {3, K::Analysis}, {5, K::Valid}, {7, K::Analysis},
    {9, K::Analysis}, {10, K::Analysis}, {11, K::Valid}, {13, K::Analysis},
    {16, K::Analysis}, {17, K::Analysis}, {18, K::Analysis}, {19, K::Valid},
    {22, K::Valid},
};

constexpr GramSlotFill kDisplaySlots[] = {
    {1, K::Display}, {2, K::Display}, {3, K::Display}, {4, K::Display},
    {5, K::Display}, {7, K::Display}, {8, K::Display}, {9, K::Display},
    {10, K::Display}, {11, K::Display}, {12, K::Valid}, {13, K::Display},
    {14, K::Display}, {16, K::Display}, {17, K::Display}, {18, K::Display},
    {19, K::Display}, {20, K::Display}, {21, K::Display}, {22, K::Display},
    {23, K::Display}, {24, K::Display},
};

constexpr GramSlotFill kMenuSlots[] = {
    {1, K::Valid}, {2, K::Valid}, {3, K::Valid}, {4, K::Valid}, {5, K::Valid},
    {6, K::Valid}, {7, K::Menu}, {8, K::Menu}, {9, K::Menu}, {10, K::Valid},
    {11, K::Valid}, {12, K::Valid}, {13, K::Menu}, {16, K::Menu}, {17, K::Menu},
    {18, K::Valid}, {19, K::Valid}, {21, K::Valid}, {24, K::Menu},
};

constexpr GramSlotFill kPrintSlots[] = {
    {1, K::Valid}, {2, K::Print}, {3, K::Valid}, {9, K::Valid},
    {10, K::Valid}, {13, K::Valid}, {16, K::Valid}, {17, K::Valid},
};

constexpr GramSlotFill kFilePrintSlots[] = {
    {2, K::FilePrint}, {7, K::FilePrint},
};

constexpr GramSlotFill kFiberScopeSlots[] = {
    {14, K::FiberScope}, {17, K::FiberScope},
};

constexpr GramSlotFill kPowerMeterManagerSlots[] = {
    {3, K::Valid}, {5, K::Valid}, {12, K::PowerMeterManager}, {17, K::PowerMeterManager},
    {19, K::Valid}, {20, K::PowerMeterManager}, {22, K::PowerMeterManager},
};

constexpr GramSlotFill kOpticalPowerMeterAcqSlots[] = {
    {5, K::Valid}, {7, K::OpticalPowerMeterAcq}, {12, K::OpticalPowerMeterAcq},
    {17, K::OpticalPowerMeterAcq}, {19, K::PowerMeterAcq}, {20, K::OpticalPowerMeterAcq},
    {22, K::Valid},
};

constexpr GramSlotFill kUpnpSlots[] = {
    {4, K::Upnp},
};

} // namespace

CGramOfSync::CGramOfSync()
{
    SetGuard(&mutex_);
    FillSlots(kSyncSlots);
}

CGramOfRom::CGramOfRom() { FillSlots(kRomSlots); }
CGramOfSeq::CGramOfSeq()
{
    FillSlots(kSeqSlots);
    if (const SequenceRequestBlockFactory factory = GetSequenceRequestBlockFactory()) {
        block_ = factory(this);
    }
    SetKindContext(block_.get());
}

CGramOfSeq::~CGramOfSeq()
{
    SetKindContext(nullptr);
    block_.reset();
}

int32_t CGramOfSeq::Dispatch(GramFunctionRequest* request)
{
    if (block_ != nullptr) {
        block_->RaiseSequenceRequest(kGramSequenceRequest, kAllSequenceTables);
    }
    return CGram::Dispatch(request);
}
CGramOfFile::CGramOfFile() { FillSlots(kFileSlots); }
CGramOfAnalysis::CGramOfAnalysis()
{
    SetGuard(&mutex_);
    FillSlots(kAnalysisSlots);
}
CGramOfDisplay::CGramOfDisplay() { FillSlots(kDisplaySlots); }

namespace {
std::atomic<IDisplayKindScreens*> gDisplayKindScreens{nullptr};
} // namespace

void SetDisplayKindScreens(IDisplayKindScreens* screens) { gDisplayKindScreens.store(screens); }

void CGramOfDisplay::ResetAllAreas()
{
    IDisplayKindScreens* screens = gDisplayKindScreens.load();
    if (screens == nullptr) {
        return;
    }
    CDisplayManager* manager = screens->GetManager();
    BindDisplayContext(manager);
    screens->InitialiseScreens(*this, manager);
}

void CGramOfDisplay::BindDisplayContext(CDisplayManager* manager)
{
    SetKindContext(manager);
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        if (auto* holder = dynamic_cast<IDisplayContextHolder*>(GetAreaGram(area))) {
            holder->SetDisplayContext(manager);
        }
    }
}

int32_t CGramOfDisplay::StepBackView()
{
    IDisplayKindScreens* screens = gDisplayKindScreens.load();
    return screens != nullptr && GetDisplayContext() != nullptr ? screens->StepBackView(GetDisplayContext()) : 0;
}
CGramOfMenu::CGramOfMenu()
{
    FillSlots(kMenuSlots);
    SetKindContext(kMenuKindNoContext);
}
CGramOfPrint::CGramOfPrint() { FillSlots(kPrintSlots); }
CGramOfFilePrint::CGramOfFilePrint() { FillSlots(kFilePrintSlots); }
CGramOfFiberScope::CGramOfFiberScope()
{
    SetGuard(&mutex_);
    FillSlots(kFiberScopeSlots);
}
CGramOfPowerMeterManager::CGramOfPowerMeterManager() { FillSlots(kPowerMeterManagerSlots); }
CGramOfOpticalPowerMeterAcq::CGramOfOpticalPowerMeterAcq()
    : device_(std::make_unique<CPowerMeterDevice>(GetPowerMeterDetectorTable())),
      controller_(std::make_unique<CPowerMeterController>())
{
    controller_->SetDevice(device_.get());
    controller_->SetDetectorTable(&GetPowerMeterDetectorTable());
    SetKindContext(controller_.get());
    FillSlots(kOpticalPowerMeterAcqSlots);
}

CGramOfOpticalPowerMeterAcq::~CGramOfOpticalPowerMeterAcq() { SetKindContext(nullptr); }

CPowerMeterController* CGramOfOpticalPowerMeterAcq::ControllerOf(CGram* owner)
{
    auto* container = dynamic_cast<CGramOfOpticalPowerMeterAcq*>(owner);
    return container != nullptr ? &container->GetController() : nullptr;
}
CGramOfUpnp::CGramOfUpnp() { FillSlots(kUpnpSlots); }

CGramOfAcq::CGramOfAcq()
{
    FillSlots(kAcqSlots);
    if (const AcqEngineFactory* factory = GetAcqEngineFactory()) {
        engine_ = factory;
        SetKindContext(factory->attach(*this));
    }
    record_.SetKindContext(GetKindContext());
}

CGramOfAcq::~CGramOfAcq()
{
    if (engine_ != nullptr) {
        engine_->detach(*this);
    }
    record_.SetKindContext(nullptr);
    SetKindContext(nullptr);
}

void CGramOfAcq::BindApplicationObjects(COtdrFactory* factory)
{
    CGram::BindApplicationObjects(factory);
    BindMeasurementObjects();
}

void CGramOfAcq::BindMeasurementObjects()
{
    // The viewers' pointers change under the trace-data lock (*RST, setup).
    const auto held = LockGuard();
    record_.SetWaveform(GetCurrentWaveform());
    record_.SetAutoSearch(GetAutoSearch());
    record_.SetAutoSearchAdapter(GetCurrentAutoSearchAdapter());
    record_.SetWaveformViewer(GetCurrentWaveformViewer());
    record_.SetOtdrUnitSpec(GetOtdrUnitSpec());
    record_.SetNormalWaveformManager(GetNormalWaveformManager());
}
