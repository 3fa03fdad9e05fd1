#include "platform/util/IniList.h"

#include <new>

namespace lumidoc::util {

IniListNode* IniAppendEntry(IniListNode* list, void* element)
{
    IniListNode* last = IniLastEntry(list);
    auto* node = new (std::nothrow) IniListNode{element, nullptr, last};
    if (node == nullptr) {
        return list;
    }
    if (last == nullptr) {
        return node;
    }
    last->next = node;
    return IniFirstEntry(list);
}

IniListNode* IniFirstEntry(IniListNode* node)
{
    while (node != nullptr && node->previous != nullptr) {
        node = node->previous;
    }
    return node;
}

IniListNode* IniLastEntry(IniListNode* node)
{
    while (node != nullptr && node->next != nullptr) {
        node = node->next;
    }
    return node;
}

IniListNode* IniGetEntry(IniListNode* list, size_t n)
{
    IniListNode* node = list;
    for (size_t i = 0; node != nullptr && i < n; ++i) {
        node = node->next;
    }
    return node;
}

size_t IniCountEntries(const IniListNode* list)
{
    size_t count = 0;
    for (const IniListNode* node = list; node != nullptr; node = node->next) {
        ++count;
    }
    return count;
}

void IniFreeList(IniListNode* list)
{
    IniListNode* node = IniFirstEntry(list);
    while (node != nullptr) {
        IniListNode* next = node->next;
        delete node;
        node = next;
    }
}

} // namespace lumidoc::util
