/*
 * Holds one set of analysis settings in memory behind virtual getters and setters. The numeric
 * setters store what they get without a range check and return true; the text setters pass on the
 * result of StoreText, and the marker setter that of SetArrayField. A fresh object starts from the
 * member initializers, Read replaces them with stored values, and Write puts the current state out
 * again. The object doesn't keep the revision, so the caller passes it to each of these calls.
 */
#pragma once
// The "AnalysisParams" sub-block of the maker-special block: backscatter
// coefficient, level limits, the event-table thresholds, the distance
// reference, cursor and free-marker points, the approximation methods and
// the analysis adapter's values.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

// Initialize resets the object by assigning a new one, so the class must stay copy-assignable; a
// member that can't be assigned would break it.
class CSorQuentaraSpecialAnalysisParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual uint16_t GetBackscatterCoefficient() const { return backscatterCoefficient_; }
    virtual bool SetBackscatterCoefficient(uint16_t value) { backscatterCoefficient_ = value; return true; }
    virtual int32_t GetLevelLimit() const { return levelLimit_; }
    virtual bool SetLevelLimit(int32_t value) { levelLimit_ = value; return true; }
    virtual int32_t GetAnalysisLevel() const { return analysisLevel_; }
    virtual bool SetAnalysisLevel(int32_t value) { analysisLevel_ = value; return true; }
    virtual int32_t GetReturnLossThreshold() const { return returnLossThreshold_; }
    virtual bool SetReturnLossThreshold(int32_t value) { returnLossThreshold_ = value; return true; }
    virtual uint16_t GetEventTableEnabled() const { return eventTableEnabled_; }
    virtual bool SetEventTableEnabled(uint16_t value) { eventTableEnabled_ = value; return true; }
    virtual int32_t GetEventTableThreshold1() const { return eventTableThreshold1_; }
    // Leaves threshold 6 alone; the two are tied together only in Read, below revision 104.
    virtual bool SetEventTableThreshold1(int32_t value) { eventTableThreshold1_ = value; return true; }
    virtual int32_t GetEventTableThreshold2() const { return eventTableThreshold2_; }
    virtual bool SetEventTableThreshold2(int32_t value) { eventTableThreshold2_ = value; return true; }
    virtual int32_t GetEventTableThreshold3() const { return eventTableThreshold3_; }
    virtual bool SetEventTableThreshold3(int32_t value) { eventTableThreshold3_ = value; return true; }
    virtual int32_t GetEventTableThreshold4() const { return eventTableThreshold4_; }
    virtual bool SetEventTableThreshold4(int32_t value) { eventTableThreshold4_ = value; return true; }
    virtual int32_t GetEventTableThreshold5() const { return eventTableThreshold5_; }
    virtual bool SetEventTableThreshold5(int32_t value) { eventTableThreshold5_ = value; return true; }
    virtual int32_t GetEventTableThreshold6() const { return eventTableThreshold6_; }
    virtual bool SetEventTableThreshold6(int32_t value) { eventTableThreshold6_ = value; return true; }
    // "StartPoint", "RefPoint", "RefEvent" or "OFF".
    virtual const char* GetDistanceReference() const { return distanceReference_; }
    virtual bool SetDistanceReference(const char* text) { return StoreText(distanceReference_, text); }
    virtual int32_t GetReferenceValue() const { return referenceValue_; }
    virtual bool SetReferenceValue(int32_t value) { referenceValue_ = value; return true; }
    virtual uint8_t GetHasCursor() const { return hasCursor_; }
    // Any nonzero value makes Write put out cursorPoint_; the point itself is not changed here.
    virtual bool SetHasCursor(uint8_t value) { hasCursor_ = value; return true; }
    virtual int32_t GetCursorPoint() const { return cursorPoint_; }
    virtual bool SetCursorPoint(int32_t value) { cursorPoint_ = value; return true; }
    virtual const char* GetFreeMarkerApproximation() const { return freeMarkerApproximation_; }
    virtual bool SetFreeMarkerApproximation(const char* text) { return StoreText(freeMarkerApproximation_, text); }
    virtual uint8_t GetHasFreeMarkerPoints() const { return hasFreeMarkerPoints_; }
    // Switches the six points as a group: Write puts out either all of them or none, also those
    // still at -1.
    virtual bool SetHasFreeMarkerPoints(uint8_t value) { hasFreeMarkerPoints_ = value; return true; }
    // Index 0 to 5, in the order of marker kinds 0, 3, 5, 1, 4, 2.
    virtual int32_t GetFreeMarkerPoint(int32_t index) const { return GetArrayField(freeMarkerPoints_, index); }
    virtual bool SetFreeMarkerPoint(int32_t index, int32_t value)
    {
        return SetArrayField(freeMarkerPoints_, index, value);
    }
    virtual const char* GetEventTableApproximation() const { return eventTableApproximation_; }
    virtual bool SetEventTableApproximation(const char* text) { return StoreText(eventTableApproximation_, text); }
    // 1 when the adapter values were read (revision 101 and later).
    virtual uint8_t GetHasAdapterValues() const { return hasAdapterValues_; }
    // Read sets this flag anew from the revision, and Write does not consult it: at revision 101
    // the adapter values are written even when it is 0.
    virtual bool SetHasAdapterValues(uint8_t value) { hasAdapterValues_ = value; return true; }
    virtual int32_t GetAdapterValue() const { return adapterValue_; }
    virtual bool SetAdapterValue(int32_t value) { adapterValue_ = value; return true; }
    virtual uint8_t GetAdapterSwitch() const { return adapterSwitch_; }
    virtual bool SetAdapterSwitch(uint8_t value) { adapterSwitch_ = value; return true; }
    // Resets the name too. Called before an object is read into again, it clears the cursor and
    // marker points that Read leaves untouched when their flags are 0.
    virtual void Initialize();

    // "TPA" 0, any other text 1; 0 "TPA", any other index "LSA".
    static int32_t ApproximationToIndex(const char* text);
    static const char* IndexToApproximation(int32_t index);

    // Reads the sub-block from its name on; the values a revision lacks get
    // their defaults (threshold 6 that of threshold 1).
    void Read(CByteReader& in, uint16_t revision);
    // The sub-block does not record its revision, so Read must be given the same number as Write;
    // with another one the two disagree about the values at the end.
    void Write(CByteWriter& out, uint16_t revision) const;
    int32_t GetWrittenSize(uint16_t revision) const;

private:
    // The 14 characters and the terminator fill the array exactly; a longer default name needs a
    // larger size.
    char name_[15] = "AnalysisParams";
    uint16_t backscatterCoefficient_ = 32000;
    int32_t levelLimit_ = 46241;
    int32_t analysisLevel_ = 33164;
    int32_t returnLossThreshold_ = 50000;
    uint16_t eventTableEnabled_ = 0;
    int32_t eventTableThreshold1_ = 1000;
    int32_t eventTableThreshold2_ = 40000;
    // The defaults of thresholds 3 to 5 and of adapterValue_ stand again as literals in Read, for
    // revisions without them; change both places together.
    int32_t eventTableThreshold3_ = 20000;
    int32_t eventTableThreshold4_ = 1000;
    int32_t eventTableThreshold5_ = 10000;
    int32_t eventTableThreshold6_ = 1000;
    // Sized for "StartPoint", the longest of the four texts: 10 characters and the terminator.
    char distanceReference_[11] = "OFF";
    int32_t referenceValue_ = 0;
    uint8_t hasCursor_ = 0;
    int32_t cursorPoint_ = 0;
    // Both approximation arrays have 4 chars, the same as kAnalysisApproximationWidth, which Read
    // and Write pass along with them; keep the sizes equal.
    char freeMarkerApproximation_[4] = "TPA";
    uint8_t hasFreeMarkerPoints_ = 0;
    // Read and Write loop over the whole array, so its length is part of the stored layout:
    // another size would shift what follows it.
    int32_t freeMarkerPoints_[6] = {-1, -1, -1, -1, -1, -1};
    char eventTableApproximation_[4] = "LSA";
    uint8_t hasAdapterValues_ = 0;
    int32_t adapterValue_ = 3000;
    uint8_t adapterSwitch_ = 0;
};
