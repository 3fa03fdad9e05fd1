#pragma once
// The marker interface as the trace reaches it: a trace tells the free marker
// of its slot to drop its computed values when a value they depend on changes.

class IMarker {
public:
    virtual void Invalidate() = 0;

protected:
    ~IMarker() = default;
};
