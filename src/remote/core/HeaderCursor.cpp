#include "remote/core/HeaderCursor.h"

#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/server/EtherCommandServer.h"

void HeaderCursor::ResetTo(cQXCmdComponent* root)
{
    previous = nullptr;
    current = root;
    children = root != nullptr ? root->GetChildren() : nullptr;
    childIndex = 0;
}

cQXCmdComponent* HeaderCursor::FirstChild()
{
    childIndex = 0;
    return children != nullptr ? children[0] : nullptr;
}

cQXCmdComponent* HeaderCursor::NextChild()
{
    if (children == nullptr || children[childIndex] == nullptr) {
        return nullptr;
    }
    ++childIndex;
    return children[childIndex];
}

void HeaderCursor::Descend()
{
    if (children == nullptr || children[childIndex] == nullptr) {
        return;
    }
    previous = current;
    current = children[childIndex];
    children = current->GetChildren();
    childIndex = 0;
}

void HeaderCursor::DescendResetSuffix()
{
    if (children == nullptr || children[childIndex] == nullptr) {
        return;
    }
    Descend();
    current->SetSuffixIndex(0);
}

void HeaderCursor::Ascend()
{
    if (previous == nullptr) {
        return;
    }
    current = previous;
    children = current->GetChildren();
    previous = current->GetParent() != nullptr ? current->GetParent() : mainRoot;
    childIndex = 0;
}

void HeaderCursor::AdvanceToNext()
{
    current = current != nullptr ? current->Next() : nullptr;
    children = current != nullptr ? current->GetChildren() : nullptr;
    childIndex = 0;
}

bool HeaderCursor::IsChild(const cQXCmdComponent* node) const
{
    if (children == nullptr || node == nullptr) {
        return false;
    }
    for (cQXCmdComponent* const* entry = children; *entry != nullptr; ++entry) {
        if (*entry == node) {
            return true;
        }
    }
    return false;
}

int FindChild(const char* token, HeaderCursor& cursor, bool query)
{
    if (cursor.children == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    for (uint32_t i = 0; cursor.children[i] != nullptr; ++i) {
        cQXCmdComponent* child = cursor.children[i];
        if (MatchKeyword(token, *child) != kKeywordMatches) {
            continue;
        }
        if (child->NeedsAdminRight(query) && !RemoteConnectionHasAdminRight()) {
            return remote_error::kCommandProtected;
        }
        const int active = child->CheckActive(query ? 1 : 0);
        if (active != 0 && active != -2) {
            return active;
        }
        cursor.childIndex = i;
        cursor.Descend();
        return 0;
    }
    return remote_error::kUndefinedHeader;
}

bool FindDefaultChild(HeaderCursor& cursor, bool query)
{
    if (cursor.children == nullptr) {
        return false;
    }
    for (uint32_t i = 0; cursor.children[i] != nullptr; ++i) {
        if (!cursor.children[i]->IsDefaultNode()) {
            continue;
        }
        if ((cursor.children[i]->NeedsAdminRight(query) && !RemoteConnectionHasAdminRight()) ||
            cursor.children[i]->CheckActive(query ? 1 : 0) != 0) {
            return false;
        }
        cursor.childIndex = i;
        return true;
    }
    return false;
}
