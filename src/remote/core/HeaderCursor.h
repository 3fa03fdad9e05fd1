#pragma once
// The parser's position in the command tree: the two roots, the node it
// stands on with its parent and children, and the child being looked at.

#include <cstdint>

class cQXCmdComponent;

struct HeaderCursor {
    cQXCmdComponent* mainRoot = nullptr;
    cQXCmdComponent* commonRoot = nullptr;
    cQXCmdComponent* previous = nullptr;
    cQXCmdComponent* current = nullptr;
    cQXCmdComponent* const* children = nullptr;
    uint32_t childIndex = 0;

    HeaderCursor() = default;
    HeaderCursor(cQXCmdComponent* main, cQXCmdComponent* common) : mainRoot(main), commonRoot(common) {}

    void ResetToMainRoot() { ResetTo(mainRoot); }
    void ResetToCommonRoot() { ResetTo(commonRoot); }
    cQXCmdComponent* FirstChild();
    cQXCmdComponent* NextChild();
    bool CursorHasChildren() const { return children != nullptr; }
    void Descend();
    void DescendResetSuffix();
    void Ascend();
    void AdvanceToNext();
    bool IsChild(const cQXCmdComponent* node) const;
    void CopyTo(HeaderCursor& other) const { other = *this; }

private:
    void ResetTo(cQXCmdComponent* root);
};

// Looks for the token among the children of the cursor's node; the first
// match is asked for its guard (argument 1 for a query, else 0). 0 and the
// cursor on the child, the guard's refusal, or 113.
int FindChild(const char* token, HeaderCursor& cursor, bool query);
// Whether the first default child (flag 0x20) may be entered; the cursor's
// child index then points at it.
bool FindDefaultChild(HeaderCursor& cursor, bool query);
