/*
 * Fills the kind registry with one factory per area for GramKind::Seq. Each entry pairs an area id
 * with the MakeGram instance of that area's sequence-kind class. Only function pointers are handed
 * over, so no gram is created here; the includes supply the complete classes the template needs.
 */
#include "grams/seq/SeqKindGrams.h"

#include "grams/seq/AcquisitionSeqGram.h"
#include "grams/seq/AnalysisSeqGram.h"
#include "grams/seq/CalibrateOTDRSeqGram.h"
#include "grams/seq/CalibratePowerMeterSeqGram.h"
#include "grams/seq/DisplaySeqGram.h"
#include "grams/seq/FiberScopeSeqGram.h"
#include "grams/seq/FileSeqGram.h"
#include "grams/seq/LightSourceSeqGram.h"
#include "grams/seq/MenuSeqGram.h"
#include "grams/seq/MiscSeqGram.h"
#include "grams/seq/MultiFiberLossTestSeqGram.h"
#include "grams/seq/NetworkSeqGram.h"
#include "grams/seq/NotifySeqGram.h"
#include "grams/seq/OpticalPowerMeterNotifySeqGram.h"
#include "grams/seq/PowerMeterSeqGram.h"
#include "grams/seq/PowerMonitorSeqGram.h"
#include "grams/seq/PrintSeqGram.h"
#include "grams/seq/ScheduleSeqGram.h"
#include "grams/seq/SelfTestSeqGram.h"
#include "grams/seq/SystemSeqGram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"

// A new sequence-kind class needs its include and a line here. An area without a line keeps what
// was registered for this kind before, such as its Valid gram, and then its requests lead to
// nothing but the gram sequence.
void RegisterSeqKindGrams()
{
    RegisterGramKind(kAreaFile, GramKind::Seq, &MakeGram<CFileSeqGram>);
    RegisterGramKind(kAreaPrint, GramKind::Seq, &MakeGram<CPrintSeqGram>);
    RegisterGramKind(kAreaMisc, GramKind::Seq, &MakeGram<CMiscSeqGram>);
    RegisterGramKind(kAreaNetwork, GramKind::Seq, &MakeGram<CNetworkSeqGram>);
    RegisterGramKind(kAreaSystem, GramKind::Seq, &MakeGram<CSystemSeqGram>);
    RegisterGramKind(kAreaSelfTest, GramKind::Seq, &MakeGram<CSelfTestSeqGram>);
    // This area and the self-test wrap a base gram instead of a Valid one. CSeqKindGram accepts
    // either, since it needs just the inherited constructors and GetOwner.
    RegisterGramKind(kAreaOpticalPowerMeterNotify, GramKind::Seq, &MakeGram<COpticalPowerMeterNotifySeqGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::Seq, &MakeGram<CAnalysisSeqGram>);
    RegisterGramKind(kAreaCalibrateOTDR, GramKind::Seq, &MakeGram<CCalibrateOTDRSeqGram>);
    RegisterGramKind(kAreaCalibratePowerMeter, GramKind::Seq, &MakeGram<CCalibratePowerMeterSeqGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Seq, &MakeGram<CDisplaySeqGram>);
    RegisterGramKind(kAreaFiberScope, GramKind::Seq, &MakeGram<CFiberScopeSeqGram>);
    RegisterGramKind(kAreaMenu, GramKind::Seq, &MakeGram<CMenuSeqGram>);
    RegisterGramKind(kAreaLightSource, GramKind::Seq, &MakeGram<CLightSourceSeqGram>);
    RegisterGramKind(kAreaPowerMonitor, GramKind::Seq, &MakeGram<CPowerMonitorSeqGram>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::Seq, &MakeGram<CMultiFiberLossTestSeqGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Seq, &MakeGram<CAcquisitionSeqGram>);
    // Takes the commands for the optical power meter, whose task reports arrive through
    // kAreaOpticalPowerMeterNotify; kAreaPowerMonitor is separate and works on the Opm table.
    RegisterGramKind(kAreaPowerMeter, GramKind::Seq, &MakeGram<CPowerMeterSeqGram>);
    RegisterGramKind(kAreaNotify, GramKind::Seq, &MakeGram<CNotifySeqGram>);
    RegisterGramKind(kAreaSchedule, GramKind::Seq, &MakeGram<CScheduleSeqGram>);
}
