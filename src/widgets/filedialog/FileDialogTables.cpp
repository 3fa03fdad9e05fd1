/*
 * Keeps one static set of media and filter tables for the file dialog and refills it in place.
 * Filling starts with a reset, which empties the entries and points the text arrays at them, and
 * then writes the entries and their counts. Callers get a reference to that same object, so they
 * see whatever was filled last.
 */
#include "widgets/filedialog/FileDialogTables.h"

#include "widgets/paint/WidgetDrawingSupport.h"

namespace {

struct FileDialogStartFilter {
    const char* label;
    const char* pattern;
};
constexpr FileDialogStartFilter kFileDialogStartFilters[] = {
    {"NoSelect", "*.*"}, {"SOR", "*.SOR"}, {"BMP", "*.BMP"}, {"JPG", "*.JPG"}, {"PDF", "*.PDF"}};

FileDialogTables fileDialogTables{};

} // namespace

void SetFileTypeFilterEntry(FileTypeFilterEntry& entry, const char* label, const char* pattern)
{
    CopyWidgetText(entry.label, sizeof entry.label, label);
    CopyWidgetText(entry.pattern, sizeof entry.pattern, pattern);
}

FileDialogTables& GetFileDialogTables()
{
    return fileDialogTables;
}

void ResetFileDialogTables()
{
    FileDialogTables& tables = fileDialogTables;
    for (int32_t index = 0; index < kFileDialogMediaEntries; ++index) {
        SetMediaEntry(tables.media[index], "", "", 0);
        tables.mediaNames[index] = tables.media[index].name;
        tables.mediaPaths[index] = tables.media[index].rootPath;
    }
    tables.mediaCount = 0;
    // Label and pattern are arrays inside the static entry, so these pointers stay valid when
    // SetFileTypeFilterEntry rewrites the texts.
    for (int32_t index = 0; index < kFileDialogFilterEntries; ++index) {
        SetFileTypeFilterEntry(tables.filters[index], "", "");
        tables.filterLabels[index] = tables.filters[index].label;
        tables.filterPatterns[index] = tables.filters[index].pattern;
    }
    tables.filterCount = 0;
}

void FillStartUpFileDialogTables()
{
    ResetFileDialogTables();
    FileDialogTables& tables = fileDialogTables;
    tables.mediaCount = WriteInstrumentMedia(tables.media);
    int32_t count = 0;
    // No bound is checked here: the five start filters must fit the 10 slots.
    for (const FileDialogStartFilter& filter : kFileDialogStartFilters) {
        SetFileTypeFilterEntry(tables.filters[count++], filter.label, filter.pattern);
    }
    tables.filterCount = count;
}
