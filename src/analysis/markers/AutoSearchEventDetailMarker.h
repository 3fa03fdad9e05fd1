#pragma once
// A found event with a grade: how pronounced the search passes judged it
// (0 unrated; 3 to 6, 6 the most certain). The work lists of the passes and
// executors hold these.

#include "analysis/markers/AutoSearchEventMarker.h"

#include <cstdint>

class CAutoSearchEventDetailMarker : public CAutoSearchEventMarker {
public:
    // Also sets the grade to 0.
    bool Reset() override;

    bool SetGrade(int32_t grade);
    int32_t GetGrade() const { return grade_; }
    // Kind, positions and grade.
    void CopyFrom(const CAutoSearchEventDetailMarker& other);

private:
    uint8_t grade_ = 0;
};
