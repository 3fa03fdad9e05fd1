/*
 * Declares five separate in-memory records that follow one pattern: the constructor runs the
 * class's own Reset, getters hand out the stored field, and setters report through a bool whether
 * the value was taken. Text getters return a pointer into the record's own buffer, so the text
 * changes with the next store and must not be used after the record is gone. Setters either assign
 * directly or pass on the result of a StoreProject helper. Values kept in arrays are reached by an
 * index that is checked first. Nothing here locks, so sharing a record between threads needs
 * outside care.
 */
#pragma once
// The records of one trace's settings in a project: acquisition conditions
// ("AcqParams"), analysis settings ("AnalysisParams"), event-search and
// pass/fail thresholds ("EventParams") and view values ("ViewParams"), and
// the naming of stored files ("FileSettingParams"). Times in 10-ps units,
// levels and losses in thousandths of a dB.

#include "fileio/project/ProjectRecord.h"

#include <array>

// Holds the parts from which a stored file's name is described, but does not build the name: the
// rule is kept as plain text beside the comment, the number and the core range. The template
// argument 18 equals the 17 characters of "FileSettingParams" plus the terminator, and the other
// records here follow the same count, so a changed name needs a changed argument.
class CMacroFileSettingParams : public CNamedProjectRecord<18> {
public:
    static constexpr uint16_t kDefaultRevision = 100;

    // The qualified call runs exactly this class's Reset. A derived class that overrides Reset is
    // not yet constructed at this point, so it has to apply its own defaults in its own
    // constructor.
    CMacroFileSettingParams() { CMacroFileSettingParams::Reset(); }

    const char* GetName() const override { return "FileSettingParams"; }
    virtual const char* GetFileType() const { return fileType_; }
    virtual bool SetFileType(const char* text) { return StoreProjectText(fileType_, text); }
    virtual const char* GetFileNameRule() const { return fileNameRule_; }
    virtual bool SetFileNameRule(const char* text) { return StoreProjectText(fileNameRule_, text); }
    virtual const char* GetComment() const { return comment_; }
    virtual bool SetComment(const char* text) { return StoreProjectText(comment_, text); }
    virtual int32_t GetNumber() const { return number_; }
    // Takes every int32_t, negative ones included, and so cannot fail; the bool only keeps the
    // form of the other setters.
    virtual bool SetNumber(int32_t value)
    {
        number_ = value;
        return true;
    }
    virtual uint8_t GetFlag() const { return flag_; }
    virtual bool SetFlag(int32_t value) { return StoreProjectFlag(flag_, value); }
    virtual const char* GetCoreRange() const { return coreRange_; }
    virtual bool SetCoreRange(const char* text) { return StoreProjectText(coreRange_, text); }
    virtual uint16_t Reset();

private:
    char fileType_[9] = {};
    // The default "WL+Comment+No" has 13 characters and fills this buffer completely with its
    // terminator, so a longer default needs a larger array.
    char fileNameRule_[14] = {};
    char comment_[37] = {};
    int32_t number_ = 0;
    uint8_t flag_ = 0;
    char coreRange_[4] = {};
};

// Holds the acquisition conditions as a mix of numbers, flags and texts. Reset marks range,
// sampling interval, point count, pulse width and search value with -1, so readers must expect a
// negative number there until a real one is stored. The setters do not check one field against
// another; a consistent set is up to the caller.
class CMacroAcqParams : public CNamedProjectRecord<10> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    // Seven characters and a terminator, just enough for the default "Unknown". SetFiberType also
    // derives the position of its closing terminator from this size, so the two stay in step.
    static constexpr size_t kFiberTypeSize = 8;

    CMacroAcqParams() { CMacroAcqParams::Reset(); }

    const char* GetName() const override { return "AcqParams"; }
    virtual uint16_t GetWavelength() const { return wavelength_; }
    virtual bool SetWavelength(uint16_t nm)
    {
        wavelength_ = nm;
        return true;
    }
    virtual const char* GetFiberType() const { return fiberType_; }
    // Copies at most three bytes ("SM" and its terminator), stopping after a
    // terminator; the rest of the buffer stays as it was.
    virtual bool SetFiberType(const char* text);
    virtual int32_t GetOffset() const { return offset_; }
    virtual bool SetOffset(int32_t value) { return StoreProjectValue(offset_, value); }
    virtual uint8_t GetFlagA() const { return flagA_; }
    virtual bool SetFlagA(int32_t value) { return StoreProjectFlag(flagA_, value); }
    virtual int32_t GetRange() const { return range_; }
    virtual bool SetRange(int32_t value) { return StoreProjectValue(range_, value); }
    virtual const char* GetRangeMode() const { return rangeMode_; }
    virtual bool SetRangeMode(const char* text) { return StoreProjectText(rangeMode_, text); }
    virtual int32_t GetSamplingInterval() const { return interval_; }
    virtual bool SetSamplingInterval(int32_t value) { return StoreProjectValue(interval_, value); }
    virtual int32_t GetDataPointCount() const { return pointCount_; }
    virtual bool SetDataPointCount(int32_t value) { return StoreProjectValue(pointCount_, value); }
    virtual uint8_t GetFlagB() const { return flagB_; }
    virtual bool SetFlagB(int32_t value) { return StoreProjectFlag(flagB_, value); }
    virtual int32_t GetPulseWidth() const { return pulseWidth_; }
    virtual bool SetPulseWidth(int32_t value) { return StoreProjectValue(pulseWidth_, value); }
    virtual uint8_t GetFlagC() const { return flagC_; }
    virtual bool SetFlagC(int32_t value) { return StoreProjectFlag(flagC_, value); }
    virtual int32_t GetSearchValue() const { return searchValue_; }
    virtual bool SetSearchValue(int32_t value) { return StoreProjectValue(searchValue_, value); }
    virtual const char* GetSpeedMode() const { return speedMode_; }
    virtual bool SetSpeedMode(const char* text) { return StoreProjectText(speedMode_, text); }
    virtual const char* GetAverageUnit() const { return averageUnit_; }
    virtual bool SetAverageUnit(const char* text) { return StoreProjectText(averageUnit_, text); }
    // Average count and average time are kept as text, not as numbers, and are empty after Reset;
    // a caller that calculates with them has to convert them and allow for the empty case.
    virtual const char* GetAverageCount() const { return averageCount_; }
    virtual bool SetAverageCount(const char* text) { return StoreProjectText(averageCount_, text); }
    virtual const char* GetAverageTime() const { return averageTime_; }
    virtual bool SetAverageTime(const char* text) { return StoreProjectText(averageTime_, text); }
    virtual uint8_t GetAutoSearch() const { return autoSearch_; }
    virtual bool SetAutoSearch(int32_t value) { return StoreProjectFlag(autoSearch_, value); }
    virtual uint8_t GetPlugCheck() const { return plugCheck_; }
    virtual bool SetPlugCheck(int32_t value) { return StoreProjectFlag(plugCheck_, value); }
    virtual uint8_t GetFiberInUseAlarm() const { return fiberInUseAlarm_; }
    virtual bool SetFiberInUseAlarm(int32_t value) { return StoreProjectFlag(fiberInUseAlarm_, value); }
    virtual uint16_t Reset();

private:
    uint16_t wavelength_ = 0;
    char fiberType_[kFiberTypeSize] = {};
    int32_t offset_ = 0;
    uint8_t flagA_ = 0;
    // The zero lasts only until the constructor's Reset turns it into -1. Defaults are therefore
    // changed in Reset, not in these initializers.
    int32_t range_ = 0;
    char rangeMode_[7] = {};
    int32_t interval_ = 0;
    int32_t pointCount_ = 0;
    uint8_t flagB_ = 0;
    int32_t pulseWidth_ = 0;
    uint8_t flagC_ = 0;
    int32_t searchValue_ = 0;
    char speedMode_[10] = {};
    char averageUnit_[8] = {};
    // Room for four characters and the terminator, so "9999" is the largest plain decimal count
    // that fits.
    char averageCount_[5] = {};
    char averageTime_[8] = {};
    uint8_t autoSearch_ = 0;
    uint8_t plugCheck_ = 0;
    uint8_t fiberInUseAlarm_ = 0;
};

// Holds the analysis settings, with the marker method as a short text and six further numbers
// behind an index. Apart from the flags and the method text, the setters assign without a range
// check, so a caller that needs limits must apply them before storing.
class CMacroAnalysisParams : public CNamedProjectRecord<15> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    // Sizes the array and bounds both accessors, so the valid indices follow when it changes;
    // Reset fills the whole array whatever its length.
    static constexpr int32_t kExtraValueCount = 6;

    CMacroAnalysisParams() { CMacroAnalysisParams::Reset(); }

    const char* GetName() const override { return "AnalysisParams"; }
    virtual int32_t GetGroupIndex() const { return groupIndex_; }
    virtual bool SetGroupIndex(int32_t value)
    {
        groupIndex_ = value;
        return true;
    }
    virtual int32_t GetBackscatter() const { return backscatter_; }
    // Stored with its sign, as the level is normally negative: the default -50000 is -50 dB in
    // thousandths.
    virtual bool SetBackscatter(int32_t value)
    {
        backscatter_ = value;
        return true;
    }
    virtual uint8_t GetPointInUse() const { return pointInUse_; }
    virtual bool SetPointInUse(int32_t value) { return StoreProjectFlag(pointInUse_, value); }
    virtual int32_t GetPointIndex() const { return pointIndex_; }
    // Assigned directly so that -1, the value Reset uses, can be stored again by a caller. It is
    // independent of the point-in-use flag; setting one does not touch the other.
    virtual bool SetPointIndex(int32_t value)
    {
        pointIndex_ = value;
        return true;
    }
    virtual uint8_t GetFlag() const { return flag_; }
    virtual bool SetFlag(int32_t value) { return StoreProjectFlag(flag_, value); }
    virtual int32_t GetValue() const { return value_; }
    virtual bool SetValue(int32_t value)
    {
        value_ = value;
        return true;
    }
    virtual const char* GetMarkerMethod() const { return markerMethod_; }
    virtual bool SetMarkerMethod(const char* text) { return StoreProjectText(markerMethod_, text); }
    // The six further values, n 0 .. 5 (another n: -1, refused).
    virtual int32_t GetExtraValue(int32_t n) const;
    virtual bool SetExtraValue(int32_t n, int32_t value);
    virtual uint16_t Reset();

private:
    int32_t groupIndex_ = 0;
    int32_t backscatter_ = 0;
    uint8_t pointInUse_ = 0;
    int32_t pointIndex_ = 0;
    uint8_t flag_ = 0;
    int32_t value_ = 0;
    // Three characters and the terminator, which the default "TPA" uses up.
    char markerMethod_[4] = {};
    std::array<int32_t, kExtraValueCount> extraValues_{};
};

// Holds two groups of thresholds that are set independently: the search values and the pass
// values. Splice, return loss and splitter occur in both, with different defaults: a splice has
// 100 (0.1 dB) for the search and 1000 (1 dB) for the pass limit. Take care to pick the right
// group when adding a caller.
class CMacroEventParams : public CNamedProjectRecord<12> {
public:
    // Differs from the 100 of the other records here, so the revision must be taken from the class
    // and not assumed to be common.
    static constexpr uint16_t kDefaultRevision = 103;

    CMacroEventParams() { CMacroEventParams::Reset(); }

    const char* GetName() const override { return "EventParams"; }
    virtual const char* GetMethod() const { return method_; }
    virtual bool SetMethod(const char* text) { return StoreProjectText(method_, text); }
    virtual uint16_t GetSearchSplice() const { return searchSplice_; }
    // The parameter is only 16 bits wide, so a larger int argument is reduced before this function
    // sees it: 70000 would arrive as 4464 and still return true. Callers must keep to 0 .. 65535,
    // which is 65.535 dB at most. The end-of-fiber setter has the same limit.
    virtual bool SetSearchSplice(uint16_t value)
    {
        searchSplice_ = value;
        return true;
    }
    virtual int32_t GetSearchReturnLoss() const { return searchReturnLoss_; }
    virtual bool SetSearchReturnLoss(int32_t value) { return StoreProjectValue(searchReturnLoss_, value); }
    virtual uint16_t GetSearchEndOfFiber() const { return searchEndOfFiber_; }
    virtual bool SetSearchEndOfFiber(uint16_t value)
    {
        searchEndOfFiber_ = value;
        return true;
    }
    virtual uint8_t GetOptionFlag() const { return optionFlag_; }
    virtual bool SetOptionFlag(int32_t value) { return StoreProjectFlag(optionFlag_, value); }
    virtual int32_t GetPassSplice() const { return passSplice_; }
    virtual bool SetPassSplice(int32_t value) { return StoreProjectValue(passSplice_, value); }
    virtual int32_t GetPassReturnLoss() const { return passReturnLoss_; }
    virtual bool SetPassReturnLoss(int32_t value) { return StoreProjectValue(passReturnLoss_, value); }
    virtual int32_t GetPassSplitter() const { return passSplitter_; }
    virtual bool SetPassSplitter(int32_t value) { return StoreProjectValue(passSplitter_, value); }
    virtual int32_t GetPassSection() const { return passSection_; }
    virtual bool SetPassSection(int32_t value) { return StoreProjectValue(passSection_, value); }
    virtual int32_t GetPassTotal() const { return passTotal_; }
    virtual bool SetPassTotal(int32_t value) { return StoreProjectValue(passTotal_, value); }
    virtual int32_t GetPassReflective() const { return passReflective_; }
    virtual bool SetPassReflective(int32_t value) { return StoreProjectValue(passReflective_, value); }
    virtual int32_t GetSearchSplitter() const { return searchSplitter_; }
    virtual bool SetSearchSplitter(int32_t value) { return StoreProjectValue(searchSplitter_, value); }
    virtual uint8_t GetFixedMaximum() const { return fixedMaximum_; }
    virtual bool SetFixedMaximum(int32_t value) { return StoreProjectFlag(fixedMaximum_, value); }
    // Reads the same byte as GetFixedMaximum and counts any nonzero content as set.
    virtual bool IsFixedMaximumSet() const { return fixedMaximum_ != 0; }
    virtual uint16_t Reset();

private:
    char method_[4] = {};
    uint16_t searchSplice_ = 0;
    // Needs 32 bits: the default 70000 is already beyond the 65535 that the 16-bit thresholds can
    // hold.
    int32_t searchReturnLoss_ = 0;
    uint16_t searchEndOfFiber_ = 0;
    uint8_t optionFlag_ = 0;
    int32_t passSplice_ = 0;
    int32_t passReturnLoss_ = 0;
    int32_t passSplitter_ = 0;
    int32_t passSection_ = 0;
    int32_t passTotal_ = 0;
    int32_t passReflective_ = 0;
    int32_t searchSplitter_ = 0;
    uint8_t fixedMaximum_ = 0;
};

// Holds four view numbers behind an index and one flag. After Reset, values 0 and 1 are 0, value 2
// is 40000 and value 3 is 5000. Since GetValue also answers a bad index with 0, a caller that must
// know the difference has to check the index itself.
class CMacroViewParams : public CNamedProjectRecord<11> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    // Reset assigns exactly four numbers in a braced list. A smaller count would not compile, and
    // a larger one would leave the added values at 0 until Reset is extended.
    static constexpr int32_t kValueCount = 4;

    CMacroViewParams() { CMacroViewParams::Reset(); }

    const char* GetName() const override { return "ViewParams"; }
    // The four view values, n 0 .. 3 (another n: 0, refused).
    virtual int32_t GetValue(int32_t n) const;
    virtual bool SetValue(int32_t n, int32_t value);
    virtual uint8_t GetFlag() const { return flag_; }
    virtual bool SetFlag(int32_t value) { return StoreProjectFlag(flag_, value); }
    virtual uint16_t Reset();

private:
    std::array<int32_t, kValueCount> values_{};
    uint8_t flag_ = 0;
};
