/*
 * Declares how measurement requests are turned into worker posts, with one class for each start,
 * check end or follow-up step. The classes hook into the base run at the same points: Init sets up
 * the sequence, GetPreSequence picks what has to run first, BuildTaskRequest writes the record the
 * workers receive, and Run adds the class's own work. A hook that a class leaves out falls back to
 * the base: no pre-sequence, or the received request copied as it is. The classes add no fields of
 * their own, so state that passes from one sequence to another is kept outside these objects.
 */
#pragma once
// The sequences that start an OTDR measurement or one of its preparatory
// checks (fibre in use, plug check, auto range, warm-up, multi-pulse-width
// preparation), report their ends to the workers, and run the event search,
// analysis, marker and automatic-save steps after a measurement. A start
// posts an Acquisition request; the end of a check still to be reported runs
// first, as its pre-sequence.

#include "app/sequence/Sequence.h"

// Starting a measurement or check: the request, its task request and the
// status bits it sets.
class CAcqRealTimeSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    // Asked again on each base run, so the answer may differ from one start to the next. Null lets
    // the start go on at once; a chosen sequence that returns false ends the base run before
    // anything is posted.
    CSequence* GetPreSequence() override;
    // The base run calls this once, after the pre-sequence, and sends the one record to all
    // targets in turn.
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CAcqAverageSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Shares no code with the average start beyond CSequence, so a change that both need has to be
// made in each.
class CAcqAverageRepeatSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Has no GetPreSequence, unlike the plug check and the auto range: the base answers null, so the
// base run goes straight to the posts.
class CFiberInUseCheckSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Names no pre-sequence, so when a start runs this end first, the chain goes no further back.
class CFiberInUseCheckEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CPlugCheckSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    // The sequence returned here is run with a copy of the request that started this one, because
    // BuildPreRequest is not overridden.
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CPlugCheckEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CAutoRangeSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// The result of Run counts when this end serves as a pre-sequence: false keeps the waiting start
// from posting.
class CAutoRangeEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CAutoEventSearchSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CAutoEventSearchEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CFileAutoSaveSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Inherits BuildTaskRequest, so the record for the workers is a copy of the received request;
// SendToTask then overwrites only its operation and requester.
class CFileAutoSaveEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CAnalysisSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CMarkerSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CEventSearchSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// Also tells the remote side (error 341) that a warm-up acquisition runs.
class CWarmUpAcquisitionStartSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Unlike the warm-up start, builds no record of its own; the base copy of the received request is
// used.
class CWarmUpAcquisitionStopSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CMultiPulseWidthPreparationSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CMultiPulseWidthPreparationEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};
