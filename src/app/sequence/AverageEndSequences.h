#pragma once
// The sequences at the end of an averaged measurement: the average end with
// its choice of what follows (next wavelength or step, the multi-fibre
// project's next trace, or nothing), the start of the next wavelength or
// step, the multi-fibre average end, and the automatic saves of a project
// and of a rerouting measurement.

#include "app/sequence/Sequence.h"

class CAcquisitionBaseGram;

class CAcqAverageEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    // The automatic event search's end, else the automatic save's end.
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
    // The next wavelength or step, the project's next trace, or the request.
    void BuildPostRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
    bool RunPostSequence(const GramFunctionRequest& request) override;

private:
    bool HasNextWavelength() const;
    bool HasRemainingSteps() const;
    // Whether the averaging bit stays on: a further measurement follows.
    bool FurtherMeasurementFollows() const;
    CAcquisitionBaseGram* AcquisitionGram() const;
};

// Starts the next wavelength or step with the preparation of the first
// (next-start chooser).
class CMultiWavelengthAverageSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPostSequence() override;
    void BuildPostRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Posts only when the automatic data save is on.
class CMultiFiberAverageEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CMpjFileAutoSaveSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Followed by the average end that the save had postponed, else by the gram
// sequence.
class CReroutingFileAutoSaveSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPostSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
    void BuildPostRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};
