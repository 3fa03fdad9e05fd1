/*
 * Binds nine area ids to their analysis-kind gram classes in the gram kind registry. Each call
 * hands over the address of a MakeGram instantiation instead of a finished gram.
 */
#include "grams/analysis/AnalysisKindGrams.h"

#include "grams/analysis/AcquisitionAnalysisGram.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/DisplayAnalysisGram.h"
#include "grams/analysis/FileAnalysisGram.h"
#include "grams/analysis/LabelAnalysisGram.h"
#include "grams/analysis/MenuAnalysisGram.h"
#include "grams/analysis/MiscAnalysisGram.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/analysis/NotifyAnalysisGram.h"
#include "params/GramKindRegistry.h"

void RegisterAnalysisKindGrams()
{
    // The area id and the class in the template argument are paired by hand on each line. Nothing
    // in this function checks the pairing, so a new or moved line must name the class that belongs
    // to its area.
    RegisterGramKind(kAreaFile, GramKind::Analysis, &MakeGram<CFileAnalysisGram>);
    RegisterGramKind(kAreaMisc, GramKind::Analysis, &MakeGram<CMiscAnalysisGram>);
    RegisterGramKind(kAreaNotify, GramKind::Analysis, &MakeGram<CNotifyAnalysisGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Analysis, &MakeGram<CAcquisitionAnalysisGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::Analysis, &MakeGram<CAnalysisAnalysisGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Analysis, &MakeGram<CDisplayAnalysisGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::Analysis, &MakeGram<CMultiFiberAnalysisGram>);
    RegisterGramKind(kAreaMenu, GramKind::Analysis, &MakeGram<CMenuAnalysisGram>);
    RegisterGramKind(kAreaLabel, GramKind::Analysis, &MakeGram<CLabelAnalysisGram>);
}
