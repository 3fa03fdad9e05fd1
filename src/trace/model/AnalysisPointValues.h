#pragma once
// The analysis settings a project keeps per trace that the multicore fibre
// traces and the rerouting measurements have in common: group index,
// backscatter coefficient, analysis point and approximation method.

#include <cstdint>

class CAnalysisPointValues {
public:
    void SetDefaults() { *this = CAnalysisPointValues{}; }

    bool SetGroupIndex(int32_t index); // clamped to 130000 .. 179999
    int32_t GetGroupIndex() const { return groupIndex_; }
    bool SetBackscatterCoefficient(int32_t milliDb); // clamped to -64990 .. -10000
    int32_t GetBackscatterCoefficient() const { return backscatter_; }
    // Stored, but held at 0 while the point index is -1.
    bool SetAnalysisPointFlag(int32_t flag);
    int32_t GetAnalysisPointFlag() const { return pointFlag_; }
    // -1 (none, also clears the flag) or 0 and above; other negatives refused.
    bool SetAnalysisPointIndex(int32_t index);
    int32_t GetAnalysisPointIndex() const { return pointIndex_; }
    // 0 two-point, 1 least squares; others refused.
    bool SetApproximationMethod(int32_t method);
    int32_t GetApproximationMethod() const { return method_; }

private:
    static constexpr int32_t kNoPoint = -1;

    int32_t groupIndex_ = 148000;
    int32_t backscatter_ = -50000;
    int32_t pointFlag_ = 0;
    int32_t pointIndex_ = kNoPoint;
    int32_t method_ = 0;
};
