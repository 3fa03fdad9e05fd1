#include "shell/DirectReportRoad.h"

#include "analysis/OtdrFactory.h"
#include "app/startup/MenuTaskReady.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/FileKindGrams.h"
#include "grams/menu/MenuKindGrams.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/sync/ValidGrams.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "shell/InstrumentBridge.h"
#include "shell/PdfPageManagerForAppli.h"

namespace {

constexpr uint16_t kDirectRoadMakeReports = 66;
constexpr uint16_t kDirectRoadFileDone = 20;
constexpr uint16_t kDirectRoadFileFailed = 25;
constexpr uint16_t kDirectRoadOtdrMenu = 1;

} // namespace

CDirectReportRoad::CDirectReportRoad()
{
    lumidoc::util::BuildDirectoryTable();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    RegisterFileKindGrams();
    RegisterMenuKindGrams();
    FillHostDriveMedia();
    record_ = std::make_unique<COtdrFactory>();
    ConnectTraceModelObjects(*record_, "");
    unit_ = std::make_unique<COtdrUnitSpec>();
    sync_ = std::make_unique<CGramOfSync>();
    file_ = std::make_unique<CGramOfFile>();
    menu_ = std::make_unique<CGramOfMenu>();
    for (CGram* container : {static_cast<CGram*>(sync_.get()), static_cast<CGram*>(file_.get()),
                             static_cast<CGram*>(menu_.get())}) {
        container->BindApplicationObjects(record_.get());
        container->SetOtdrUnitSpec(unit_.get());
        if (CMenuBaseGram* menu = container->GetMenuGram()) {
            menu->SetMenuFunction(kDirectRoadOtdrMenu);
        }
    }
    SetMenuTaskReady();
}

CDirectReportRoad::~CDirectReportRoad() = default;

void CDirectReportRoad::Attach(CInstrumentBridge& bridge)
{
    InstallPdfPageManagerForAppli(bridge);
    bridge.SetRequestRoad([this](GramFunctionRequest& request) { Run(request); });
}

CDirectReportRoad& GetDirectReportRoad()
{
    static auto* road = new CDirectReportRoad();
    return *road;
}

void CDirectReportRoad::Run(GramFunctionRequest& request)
{
    std::lock_guard lock(mutex_);
    GramFunctionRequest forwarded = request;
    if (sync_->Dispatch(&request) != 0) {
        return;
    }
    const int32_t result = file_->Dispatch(&forwarded);
    if (forwarded.area == kAreaFile) {
        GetInstrumentStatus().SetFileAccessBusy(false);
        if (forwarded.Function16() == kDirectRoadMakeReports) {
            TellFileOperationEnd(result);
        }
    }
}

void CDirectReportRoad::TellFileOperationEnd(int32_t result)
{
    GramFunctionRequest notice{};
    notice.origin = kOriginLocal;
    notice.operation = kOperationSet;
    notice.area = kAreaNotify;
    notice.function = result == 0 ? kDirectRoadFileDone : kDirectRoadFileFailed;
    notice.valueType = kValueType32;
    notice.SetValue32(static_cast<uint32_t>(result));
    menu_->Dispatch(&notice);
}
