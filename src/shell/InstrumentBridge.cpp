#include "shell/InstrumentBridge.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/ShellBridgeIds.h"
#include "app/startup/TaskEventBits.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/valid/FileMenuPages.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MiscFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "shell/Settings.h"

namespace {

constexpr int32_t kBridgePostRetryMs = 20;
constexpr uint16_t kBridgeReportOperation = 14;

// The value of a preset flag: 1 only for a byte of 1.
uint16_t BridgeFlagValue(uint8_t flag)
{
    return flag == 1 ? 1 : 0;
}

} // namespace

int32_t CInstrumentBridge::PostShellRequest(int32_t area, uint16_t function, uint32_t valueType,
                                            uint16_t value, uint32_t index)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.requester = kShellBridgeRequesterId;
    request.valueType = valueType;
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    request.index = index;
    request.SetValue16(value);
    if (watcher_) {
        watcher_(request);
    }

    // The completion bit is the shell's own and nobody else clears it: clear
    // it before the post, then wait for it without the clearing mode (which
    // would clear the menu task's bit too).
    const int32_t doneEvent = GetEventId(AppEvent::Sync2MenuEv);
    OsClearEventFlags(doneEvent, ~kSync2MenuShellDone);
    // A synchronisation task that never takes the post ends the request too.
    if (PostTaskMessageWithin(GetQueueId(AppQueue::Menu2SyncQ), &request, sizeof request,
                              GetEventId(AppEvent::SyncTaskEv), kSyncTaskMenu, kBridgePostRetryMs,
                              requestTimeoutMs_) != kOsOk) {
        return kRequestTimedOut;
    }
    uint32_t flags = 0;
    const int32_t result = OsWaitEventFlags(doneEvent, kSync2MenuShellDone, kOsEventWaitAny, &flags, requestTimeoutMs_);
    return result == 0 ? 0 : kRequestTimedOut;
}

int32_t CInstrumentBridge::SendLanguage(int32_t languageNumber)
{
    return PostShellRequest(kAreaMisc, MiscFunction::Language, 0, static_cast<uint16_t>(languageNumber));
}

int32_t CInstrumentBridge::EnterReportFileMode()
{
    GetFileMenuPages().CloseToStopMarkAndOpen(FileMenuPage::Report);
    PostShellRequest(kAreaFile, FileFunction::FileOperation, 0, kBridgeReportOperation);
    return 0;
}

int32_t CInstrumentBridge::SendTraceType(uint16_t traceType)
{
    return SendFileValue(FileFunction::FileType, traceType);
}

int32_t CInstrumentBridge::SendFileValue(uint16_t function, uint16_t value, uint32_t index)
{
    return PostShellRequest(kAreaFile, function, kValueType16, value, index);
}

int32_t CInstrumentBridge::SendReportFormat(int32_t format)
{
    return SendFileValue(FileFunction::ReportFormat, static_cast<uint16_t>(format));
}
int32_t CInstrumentBridge::SendReportOrder(int32_t order)
{
    return SendFileValue(FileFunction::ReportOrder, static_cast<uint16_t>(order));
}
int32_t CInstrumentBridge::SendReportIdPosition(int32_t idPosition)
{
    return SendFileValue(FileFunction::ReportIdPosition, static_cast<uint16_t>(idPosition));
}
int32_t CInstrumentBridge::SendReportSortOrder(int32_t sortOrder)
{
    return SendFileValue(FileFunction::ReportSortOrder, static_cast<uint16_t>(sortOrder));
}
int32_t CInstrumentBridge::SendJobInformation(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportJobInformation, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendLinkSummary(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportLinkSummary, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendFiberSurfaceImage(uint8_t flag)
{
    // A stored 1 reads back as 0 in the report operation (the instrument's
    // own menu never shows the picture there); 2 reads back unchanged, so the
    // user's choice reaches the composer.
    return SendFileValue(FileFunction::ReportFiberImage, BridgeFlagValue(flag) == 1 ? 2 : 0);
}
int32_t CInstrumentBridge::SendMap(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportMap, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendTrace(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportTrace, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendMarkerInformation(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportMarkerInformation, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendMeasureCondition(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportMeasureCondition, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendOverview(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportOverview, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendPassFailConditions(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportJudgement, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendEventSearchConditions(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportEventCondition, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendEventList(uint8_t flag)
{
    return SendFileValue(FileFunction::ReportEventList, BridgeFlagValue(flag));
}
int32_t CInstrumentBridge::SendEventColumn(uint16_t index, uint8_t flag)
{
    return SendFileValue(FileFunction::ReportEventColumn, BridgeFlagValue(flag), index);
}

void CInstrumentBridge::PushReportSettings()
{
    const CSettings* preset = presetInUse;
    if (preset == nullptr || (keepPushedSettings_ && settingsPushed_)) {
        return;
    }
    settingsPushed_ = true;
    SendReportFormat(preset->format);
    SendReportOrder(preset->order);
    SendReportIdPosition(preset->idPosition);
    SendReportSortOrder(preset->sortOrder);
    SendJobInformation(preset->sections[CSettings::kSectionJobInformation]);
    SendLinkSummary(preset->sections[CSettings::kSectionLinkSummary]);
    SendFiberSurfaceImage(preset->sections[CSettings::kSectionFiberSurfaceImage]);
    SendMap(preset->sections[CSettings::kSectionMap]);
    SendTrace(preset->sections[CSettings::kSectionTrace]);
    SendMarkerInformation(preset->sections[CSettings::kSectionMarkerInformation]);
    SendMeasureCondition(preset->sections[CSettings::kSectionMeasureCondition]);
    SendOverview(preset->sections[CSettings::kSectionOverview]);
    SendPassFailConditions(preset->sections[CSettings::kSectionPassFail]);
    SendEventSearchConditions(preset->sections[CSettings::kSectionEventSearch]);
    SendEventList(preset->sections[CSettings::kSectionEventList]);
    for (uint16_t column = 0; column < CSettings::kEventColumnCount; ++column) {
        SendEventColumn(column, preset->eventColumns[column]);
    }
    SendEventColumn(CSettings::kEventColumnCount, preset->sectionIorColumn);
}

int32_t RegisterPcDrives()
{
    return FillHostDriveMedia();
}
