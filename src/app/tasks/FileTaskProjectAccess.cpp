#include "app/tasks/FileTaskProjectAccess.h"

#include "grams/file/FileFileGram.h"
#include "grams/file/MultiFiberFileGram.h"
#include "params/Gram.h"
#include "params/areas/LabelBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/DoubleByteText.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>

namespace {

CMultiFiberFileGram* MultiFiberGramOf(CGram* container)
{
    return container != nullptr ? dynamic_cast<CMultiFiberFileGram*>(container->GetMultiFiberGram()) : nullptr;
}

CFileFileGram* FileGramOf(CGram* container)
{
    return container != nullptr ? dynamic_cast<CFileFileGram*>(container->GetFileGram()) : nullptr;
}

} // namespace

CMulticoreFiber* CFileTaskProjectAccess::Entry(int32_t fiber, int32_t core) const
{
    CMulticoreFiberProjectDataBase* project = container_->GetMulticoreProjectDataBase();
    return project != nullptr ? project->GetFiberEntry(fiber, core) : nullptr;
}

int32_t CFileTaskProjectAccess::GetFirstFiberNumber()
{
    const CMulticoreFiberProjectDataBase* project = container_->GetMulticoreProjectDataBase();
    return project != nullptr ? project->GetFirstFiberNumber() : 0;
}

int32_t CFileTaskProjectAccess::GetFiberCount()
{
    const CMulticoreFiberProjectDataBase* project = container_->GetMulticoreProjectDataBase();
    return project != nullptr ? project->GetFiberCount() : 0;
}

int32_t CFileTaskProjectAccess::GetCoreCount()
{
    const CMulticoreFiberProjectDataBase* project = container_->GetMulticoreProjectDataBase();
    return project != nullptr ? project->GetMaxCoreIndex() : -1;
}

int32_t CFileTaskProjectAccess::GetWavelengthCount()
{
    const CMulticoreFiberProjectDataBase* project = container_->GetMulticoreProjectDataBase();
    return project != nullptr ? std::min(project->GetWavelengthCount(), CMulticoreFiber::kTraceCount) : 0;
}

bool CFileTaskProjectAccess::IsMeasured(int32_t fiber, int32_t core, int32_t slot)
{
    const CMulticoreFiber* entry = Entry(fiber, core);
    const CMulticoreFiberTrace* trace = entry != nullptr ? entry->GetTrace(slot) : nullptr;
    return trace != nullptr && trace->GetDataFlag() == 1;
}

void CFileTaskProjectAccess::GetCurrentPosition(int32_t& fiber, int32_t& core)
{
    const CMulticoreWaveformViewer* record = container_->GetMulticoreTraceRecord();
    fiber = record != nullptr ? record->GetSelectedFiber() : 0;
    core = record != nullptr ? record->GetSelectedCore() : 0;
}

void CFileTaskProjectAccess::SetCurrentPosition(int32_t fiber, int32_t core)
{
    if (CMulticoreWaveformViewer* record = container_->GetMulticoreTraceRecord()) {
        record->SetSelectedFiber(fiber);
        record->SetSelectedCore(core);
    }
}

uint16_t CFileTaskProjectAccess::GetProjectState()
{
    CMultiFiberFileGram* gram = MultiFiberGramOf(container_);
    return gram != nullptr ? gram->GetProjectState() : 0;
}

void CFileTaskProjectAccess::SetProjectState(uint16_t state)
{
    // The Valid step alone: the pass only gives the remembered state back.
    if (CMultiFiberFileGram* gram = MultiFiberGramOf(container_)) {
        gram->CMultiFiberValidGram::SetProjectState(state);
    }
}

bool CFileTaskProjectAccess::LoadCurrentPair()
{
    CMultiFiberFileGram* gram = MultiFiberGramOf(container_);
    return gram != nullptr && gram->RunFunction15() == 0;
}

int32_t CFileTaskProjectAccess::GetTraceSlot()
{
    const CNormalWaveformManager* manager = container_->GetNormalWaveformManager();
    return manager != nullptr ? manager->GetMasterIndex() : 0;
}

void CFileTaskProjectAccess::SelectTraceSlot(int32_t slot)
{
    if (CNormalWaveformManager* manager = container_->GetNormalWaveformManager()) {
        manager->SetMasterIndex(slot, true);
    }
}

IWaveformViewer* CFileTaskProjectAccess::GetSelectedViewer()
{
    // The trace in use, which the File gram writes.
    return container_->GetCurrentWaveformViewer();
}

const CMulticoreFiberAnalysisParameter* CFileTaskProjectAccess::GetStoredAnalysis(int32_t fiber, int32_t core,
                                                                                int32_t slot)
{
    const CMulticoreFiber* entry = Entry(fiber, core);
    const CMulticoreFiberTrace* trace = entry != nullptr ? entry->GetTrace(slot) : nullptr;
    return trace != nullptr ? trace->GetAnalysisParameter() : nullptr;
}

void CFileTaskProjectAccess::SetJudgement(int32_t fiber, int32_t core, int32_t slot, int32_t judgement)
{
    CMulticoreFiber* entry = Entry(fiber, core);
    if (CMulticoreFiberTrace* trace = entry != nullptr ? entry->GetTrace(slot) : nullptr) {
        trace->SetJudgement(judgement);
    }
}

void CFileTaskProjectAccess::PrepareEntryForSave(int32_t /*fiber*/, int32_t /*core*/, int32_t /*slot*/)
{
    IWaveformViewer* viewer = GetSelectedViewer();
    CMiscInformation* information = viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
    CLabelBaseGram* label = container_->GetLabelGram();
    if (information == nullptr || label == nullptr) {
        return;
    }
    char text[kLabelTextSize + 1] = {};
    label->GetLabel(text, sizeof text);
    lumidoc::values::TruncateTextForCodePage(text, sizeof text, GetSystemCodePage());
    information->SetMakerText2(text);
}

int32_t CFileTaskProjectAccess::SaveProjectTrace(int32_t option)
{
    CFileFileGram* file = FileGramOf(container_);
    return file != nullptr ? file->SaveEntryTrace(option) : 0;
}

int32_t CFileTaskProjectAccess::SaveProjectFile()
{
    CFileFileGram* file = FileGramOf(container_);
    return file != nullptr ? file->SaveMultiFiberProject() : 0;
}
