#pragma once
// The CSV export of a trace's data points: the first ten header lines, a
// column line ("[km]", "[dB]") and one record per point with its distance
// from the acquisition offset (or from the reference event, when the event
// table uses one) in the chosen unit and its level in dB. The text is
// written out whenever the buffer fills, so a small buffer serves any trace.

#include "fileio/csv/CsvFile.h"

class IWaveformViewer;

class CTraceCsvFile : public CCsvFile {
public:
    static constexpr int32_t kUnitKilometre = 0;
    static constexpr int32_t kUnitMile = 1;
    static constexpr int32_t kUnitKilofoot = 2;

    CTraceCsvFile() = default;

    bool Write(const char* path, int32_t& error) override;

    // 0 km, 1 mi, any other value kft; stored as given.
    void SetDistanceUnit(int32_t unit) { distanceUnit_ = unit; }
    // The unit names of the column line; 99 characters each.
    void SetKilometreUnitName(const char* name);
    void SetMileUnitName(const char* name);
    void SetKilofootUnitName(const char* name);
    // The viewer whose trace and event table are exported.
    void SetViewer(IWaveformViewer* viewer) { viewer_ = viewer; }

private:
    // Appends one record; the text goes to the file first when the buffer
    // cannot take it.
    bool AppendTracePointLine(const char* line, int32_t length, int32_t& error);

    int32_t distanceUnit_ = kUnitKilometre;
    char kilometreName_[kTextSize] = {};
    char mileName_[kTextSize] = {};
    char kilofootName_[kTextSize] = {};
    IWaveformViewer* viewer_ = nullptr;
};
