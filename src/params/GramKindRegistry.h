#pragma once
// Which gram class fills an area slot of a container. A container names, per
// area, the kind of gram it needs (its slot-fill table); the libraries that
// hold the Valid and kind grams register a factory for each (area, kind) they
// provide before the containers are built. A slot whose (area, kind) has no
// factory stays empty.

#include <cstdint>
#include <initializer_list>
#include <memory>

class CAbstractFunctionGram;
class CGram;

// The gram kinds; Valid is the area's setting validation gram, the others are
// named after the task (or use) of their container. The two calibration grams
// of the power meter area are its OpticalPowerMeterAcq and PowerMeterManager
// kinds.
enum class GramKind : uint8_t {
    Valid,
    Sync,
    Seq,
    Rom,
    Acq,
    Analysis,
    Display,
    Menu,
    File,
    Print,
    FilePrint,
    FiberScope,
    PowerMeterManager,
    OpticalPowerMeterAcq,
    PowerMeterAcq,
    Upnp,
};
inline constexpr int32_t kGramKindCount = 16;

// One row of a container's slot-fill table.
struct GramSlotFill {
    int32_t area;
    GramKind kind;
};

// Builds one gram owned by `owner`.
using GramFactory = std::unique_ptr<CAbstractFunctionGram> (*)(CGram* owner);

template <typename Gram>
std::unique_ptr<CAbstractFunctionGram> MakeGram(CGram* owner)
{
    return std::make_unique<Gram>(owner);
}

// Registers (or, with null, removes) the factory of an area's kind; false for
// an area outside 0 to 25.
bool RegisterGramKind(int32_t area, GramKind kind, GramFactory factory);
// Registers one factory for every kind of an area: a base gram stands in for
// the kind grams of its area until they exist. False for an area outside 0 to 25.
bool RegisterGramForEveryKind(int32_t area, GramFactory factory);
// Registers one factory for each of the kinds; false for an area outside 0 to 25.
bool RegisterGramForKinds(int32_t area, std::initializer_list<GramKind> kinds, GramFactory factory);
// The registered factory, or null.
GramFactory FindGramKind(int32_t area, GramKind kind);
