#pragma once
// A doubly linked list of elements, handled by its first node; the empty list
// is null. The list does not own its elements.

#include <cstddef>

namespace lumidoc::util {

struct IniListNode {
    void* element;
    IniListNode* next;
    IniListNode* previous;
};

// Appends a node for the element; returns the list's first node (the new node
// when the list was empty), or the list unchanged when memory is short.
IniListNode* IniAppendEntry(IniListNode* list, void* element);
// The first or last node of the list that the node belongs to; null for null.
IniListNode* IniFirstEntry(IniListNode* node);
IniListNode* IniLastEntry(IniListNode* node);
// The node at position n counted from 0, or null.
IniListNode* IniGetEntry(IniListNode* list, size_t n);
size_t IniCountEntries(const IniListNode* list);
// Frees every node of the list (not the elements).
void IniFreeList(IniListNode* list);

} // namespace lumidoc::util
