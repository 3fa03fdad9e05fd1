#pragma once
// The fibre, core and wavelength that a project viewer shows: fibre 0 means
// every fibre, wavelength 4 every wavelength. A selection is refused without
// a project and outside the project's numbers; a refusal changes nothing.

#include <cstdint>

template <typename Project>
class CProjectTraceSelection {
public:
    static constexpr int32_t kAllFibers = 0;
    static constexpr int32_t kAllWavelengths = 4;

    bool SetFiber(const Project* project, int32_t n)
    {
        if (project == nullptr ||
            (n != kAllFibers && (n < project->GetFirstFiberNumber() || n > project->GetLastFiberNumber()))) {
            return false;
        }
        fiber_ = n;
        return true;
    }
    bool SetCore(const Project* project, int32_t n)
    {
        if (project == nullptr || n < 0 || n > project->GetMaxCoreIndex()) {
            return false;
        }
        core_ = n;
        return true;
    }
    bool SetWavelength(const Project* project, int32_t n)
    {
        if (n != kAllWavelengths && (project == nullptr || n < 0 || n > project->GetWavelengthCount())) {
            return false;
        }
        wavelength_ = n;
        return true;
    }
    int32_t GetFiber() const { return fiber_; }
    int32_t GetCore() const { return core_; }
    int32_t GetWavelength() const { return wavelength_; }

private:
    int32_t fiber_ = kAllFibers;
    int32_t core_ = 0;
    int32_t wavelength_ = kAllWavelengths;
};
