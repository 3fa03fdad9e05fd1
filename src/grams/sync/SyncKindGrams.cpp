#include "grams/sync/SyncKindGrams.h"

#include "grams/sync/FileSyncGram.h"
#include "grams/sync/FileValidGram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"

void RegisterSyncKindGrams()
{
    RegisterFileValidGram();
    RegisterGramKind(kAreaFile, GramKind::Sync, &MakeGram<CFileSyncGram>);
}
