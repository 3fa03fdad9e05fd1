#pragma once
// The sequence of every executed setting or command that the workers need to
// see: the request goes to the analysis, power-meter-manager, display, file
// and print tasks in turn, and, by its area and function, to the acquisition
// and optical power meter tasks; in the multi-fibre function a project save
// may follow.

#include "app/sequence/Sequence.h"

class CGramSequence : public CSequence {
public:
    using CSequence::CSequence;

    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    // Chooses the project save of the multi-fibre function, when due.
    bool RunPostSequence(const GramFunctionRequest& request) override;

    // Whether the request also goes to the acquisition task.
    static bool GoesToAcquisition(const GramFunctionRequest& request);

private:
    bool IsMultiFiberProjectOpen() const;

    int32_t acquisitionQueue_ = 0;
    int32_t opticalPowerMeterQueue_ = 0;
};
