#pragma once
// The command sequences: redraw, draw, calibration, error, print, the end of
// an acquisition error, remote release, network, self-test, file, fibre scope,
// file print, the operation-finished alarm and the older-generation function
// sequence. Each clears its own request and forwards the received request (or
// one it builds) to its workers.

#include "app/sequence/Sequence.h"

class CMenuDisplayRedrawSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CDrawSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CCalibrateSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// Posts nothing.
class CErrorSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CPrintSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// An acquisition ended with an error: the measurement states go off (unless
// the error is 523) and the workers hear of it.
class CAcqErrorEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// The remote side lets go: the received request goes to the workers first,
// then whatever measurement runs is stopped.
class CRemoteControlReleaseSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    // The stop request of the running measurement; a light source it stops is
    // switched off at once.
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class CNetworkSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// Built and initialised; no request selects it.
class CSelfTestSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// Built and initialised; no request selects it.
class CFileSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CFiberScopeSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CFiberScopeCaptureSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// The file-print task takes the request over without holding the sequence
// task.
class CFilePrintSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Posts nothing; its request stays for the grams to clear.
class COperationFinAlarmSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CKm5500FunctionSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};
