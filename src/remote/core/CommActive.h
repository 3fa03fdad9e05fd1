#pragma once
// Base of the command guards: decides whether a node of the command tree may
// be entered now. The concrete guards belong to the command groups.

class cQXCmdComponent;

// The arguments a guard is asked with and its pass-over answer.
inline constexpr int kGuardWalkStart = 2;
inline constexpr int kGuardWalkBelow = 3; // below the start; from the main root only the learn walk
inline constexpr int kGuardPassOver = -2;

class cQXActive {
public:
    // Constant-initialised, so that a leaf built during static initialisation
    // can register itself before or after this object's own construction.
    constexpr cQXActive() = default;
    virtual ~cQXActive() = default;

    // argument: 0 command header, 1 query header, 2 start of a reply walk,
    // 3 below it. 0 enter; -2 enter while parsing, leave out of reply walks;
    // any other value is the error that ends the command.
    virtual int IsActive(int argument);

    // The leaf built last that names this guard (shared object).
    cQXCmdComponent* currentLeaf = nullptr;
};
