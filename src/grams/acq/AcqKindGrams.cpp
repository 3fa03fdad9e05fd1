/*
 * Binds the seven areas of the acquisition kind to the gram classes that serve them. Each call
 * hands the registry an area, GramKind::Acq and the address of a MakeGram instantiation, so
 * nothing is constructed here; supporting another area means adding its include and one more call.
 */
#include "grams/acq/AcqKindGrams.h"

#include "grams/acq/AcquisitionAcqGram.h"
#include "grams/acq/CalibrateOTDRAcqGram.h"
#include "grams/acq/LightSourceAcqGram.h"
#include "grams/acq/MenuAcqGram.h"
#include "grams/acq/MultiFiberLossTestAcqGram.h"
#include "grams/acq/NotifyAcqGram.h"
#include "grams/acq/PowerMonitorAcqGram.h"
#include "params/GramKindRegistry.h"

void RegisterAcqKindGrams()
{
    RegisterGramKind(kAreaNotify, GramKind::Acq, &MakeGram<CNotifyAcqGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Acq, &MakeGram<CAcquisitionAcqGram>);
    RegisterGramKind(kAreaCalibrateOTDR, GramKind::Acq, &MakeGram<CCalibrateOTDRAcqGram>);
    RegisterGramKind(kAreaMenu, GramKind::Acq, &MakeGram<CMenuAcqGram>);
    RegisterGramKind(kAreaLightSource, GramKind::Acq, &MakeGram<CLightSourceAcqGram>);
    RegisterGramKind(kAreaPowerMonitor, GramKind::Acq, &MakeGram<CPowerMonitorAcqGram>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::Acq, &MakeGram<CMultiFiberLossTestAcqGram>);
}
