/*
 * Fills the registry with the Sync grams, so that each listed area has a class to build for that
 * kind. Eight areas are bound here directly with MakeGram; the others go through a registration
 * function of their own. It only registers and creates no gram itself.
 */
#include "grams/sync/SyncKindGrams.h"

#include "grams/sync/AcquisitionSyncGram.h"
#include "grams/sync/AnalysisSyncGram.h"
#include "grams/sync/DisplaySyncGram.h"
#include "grams/sync/FileSyncGram.h"
#include "grams/sync/MeasurementSyncGrams.h"
#include "grams/sync/MenuSyncGram.h"
#include "grams/sync/MiscSyncGram.h"
#include "grams/sync/MultiFiberSyncGram.h"
#include "grams/sync/NetworkSyncGram.h"
#include "grams/sync/SelfTestSyncGram.h"
#include "grams/sync/SystemSyncGram.h"
#include "grams/valid/CalibrateOTDRValidGram.h"
#include "grams/valid/FileValidGram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"

void RegisterSyncKindGrams()
{
    // The one Valid registration in this list. RegisterValidGrams has no call for the File area,
    // so removing this line would drop it from both lists.
    RegisterFileValidGram();
    RegisterGramKind(kAreaFile, GramKind::Sync, &MakeGram<CFileSyncGram>);
    RegisterGramKind(kAreaSystem, GramKind::Sync, &MakeGram<CSystemSyncGram>);
    RegisterGramKind(kAreaSelfTest, GramKind::Sync, &MakeGram<CSelfTestSyncGram>);
    RegisterGramKind(kAreaMisc, GramKind::Sync, &MakeGram<CMiscSyncGram>);
    RegisterGramKind(kAreaMenu, GramKind::Sync, &MakeGram<CMenuSyncGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Sync, &MakeGram<CDisplaySyncGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::Sync, &MakeGram<CAnalysisSyncGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::Sync, &MakeGram<CMultiFiberSyncGram>);
    RegisterAcquisitionSyncGram();
    RegisterNetworkSyncGram();
    RegisterMeasurementSyncGrams();
    RegisterCalibrateOTDRSyncGram();
}
