#include "app/startup/ServiceHookWiring.h"

#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfTimer.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/display/DisplayKindGrams.h"
#include "grams/file/FileFileGram.h"
#include "gfx/FontManager.h"
#include "grams/valid/AnalysisValidGram.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileFunction.h"
#include "widgets/core/WidgetRequests.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/TraceSelectors.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/TextMetrics.h"
#include "screens/display/DisplayManager.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileScreenPathLine.h"
#include "widgets/core/WidgetDisplay.h"

namespace {

void RefreshScheduleScreenAfterTraceReset()
{
    ResetScheduleScreenIfIdle(GetDisplayManager());
}

bool IsLastEventOfTraceAtDataEnd(CAnalysisBaseGram* gram)
{
    auto* analysis = dynamic_cast<CAnalysisValidGram*>(gram);
    return analysis != nullptr && analysis->IsLastEventAtDataEnd();
}

int32_t PrepareScheduleOutput(CGram& fileContainer, int64_t measurementTime)
{
    const auto guard = fileContainer.LockGuard();
    auto* file = dynamic_cast<CFileFileGram*>(fileContainer.GetFileGram());
    return file != nullptr ? file->PrepareScheduleOutput(measurementTime) : 0;
}

// The names the file screens take are those the file task would save.
int32_t CheckFileScreenName(const char* name)
{
    CGramOfFile* container = GetFileTask().GetContainer();
    const auto held = LockGuardOf(container);
    auto* files = container != nullptr ? dynamic_cast<CFileFileGram*>(container->GetFileGram()) : nullptr;
    return files != nullptr ? files->IsValidFileName(name) : 0;
}

// The overwrite question names the file as the measurement screen's file
// line does: the File gram's file kind and current name, the FiberScope
// gram's picture name, the project's fibre and its core letter (1 to 8).
int32_t OverwriteFileKind()
{
    return ReadSettingShort(kAreaFile, FileFunction::FileType);
}

void OverwriteFileName(char* text, size_t size)
{
    GetMenuCallbackHost().GetCurrentFileName(text, size);
}

void OverwriteFiberScopeName(char* text, size_t size)
{
    GetGramText({kAreaFiberScope, FiberScopeFunction::PictureFileName, 0, 0}, text, size);
}

int32_t OverwriteFibreNumber()
{
    return GetMenuCallbackHost().GetProjectFiberNumber();
}

int32_t OverwriteCoreLetter()
{
    IMenuCallbackHost& host = GetMenuCallbackHost();
    return host.HasMulticoreTraceLetters() ? host.GetMulticoreCurrentTrace() + 1 : 0;
}

constexpr OverwriteNameSource kOverwriteNameSource{&OverwriteFileKind, &OverwriteFileName, &OverwriteFiberScopeName,
                                                   &OverwriteFibreNumber, &OverwriteCoreLetter};

// The first file screen's path line: the File area's operation code decides
// whether the line shows the folder on view (the first accessor's current
// path under its medium name), the FiberScope area the picture's name.
int32_t PathLineFileStatus()
{
    return ReadSettingShort(kAreaFile, FileFunction::FileOperation);
}

int32_t PathLineFolderText(char* text, size_t size)
{
    char path[kAccessorPathSize] = {};
    GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
    return TFileAccessor::MapPathToMountName(path, text, size) > 0 ? 1 : 0;
}

int32_t PathLineFiberScopeText(char* text, size_t size)
{
    return GetGramText({kAreaFiberScope, FiberScopeFunction::PictureFileName, 0, 0}, text, size) == 1 && text[0] != '\0'
                   ? 1
                   : 0;
}

constexpr FileScreenPathSource kFileScreenPathSource{&PathLineFileStatus, &PathLineFolderText,
                                                     &PathLineFiberScopeText};

// Text is measured in the screen fonts the window manager loaded.
class CScreenFontMetrics : public lumidoc::messages::ITextMetrics {
public:
    void GetFontCellSize(int32_t fontId, int32_t* width, int32_t* height) override
    {
        *width = 0;
        *height = 0;
        if (const cWMFontManager* fonts = GetFontManager()) {
            fonts->GetCellSize(fontId, width, height);
        }
    }
    void MeasureText(const char* text, int32_t fontId, int32_t* width, int32_t* height) override
    {
        *width = 0;
        *height = 0;
        if (const cWMFontManager* fonts = GetFontManager()) {
            fonts->MeasureText(text, fontId, width, height);
        }
    }
};

} // namespace

void InstallServiceHooks()
{
    SetTraceResetServices(&RefreshScheduleScreenAfterTraceReset);
    SetLastEventAtDataEndTest(&IsLastEventOfTraceAtDataEnd);
    SetScheduleOutputPreparation(&PrepareScheduleOutput);
    SetLanguageFontLoader(&SetDisplayLanguage);
    SetFileNameCheck(&CheckFileScreenName);
    SetOverwriteNameSource(&kOverwriteNameSource);
    SetFileScreenPathSource(&kFileScreenPathSource);
    static CScreenFontMetrics fontMetrics;
    lumidoc::messages::SetTextMetrics(&fontMetrics);
}
