#pragma once
// The sequences of the light source ("Ols") and of the visible light source
// ("Vls"): each switches its status bit and forwards the received request.

#include "app/sequence/Sequence.h"

class COlsStartSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class COlsStopSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class COlsCalibrateEndSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CVlsStartSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class CVlsStopSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};
