#pragma once
// What a node of the remote command tree tells the command executors about
// the setting it addresses: the area function, the suffix keyword records
// whose current index goes into the request, the value's type, how the
// value is checked or named and which command variable converts it. The
// tree's records are filled once during static initialisation and never
// change; executors also fill records on the stack. Pointers keep their full
// width; the record is never written to a file.

#include <cstdint>

namespace lumidoc::values {

struct CommandParameterSpec {
    int32_t area = 0;                        // a GramAreaId; 0 and 999 where the executor acts itself
    int32_t function = 0;                    // the area function the request addresses
    int32_t keywordSuffix = 0;               // suffix keyword record for the request's key word; 0 in every node
    const void* indexSuffix = nullptr;       // suffix keyword record whose index is the request's index, or none
    uint32_t valueTypeMask = 0;              // GramValueType flags and the executors' own flags
    const void* table = nullptr;             // the limit or keyword-item table, or none
    void* variable = nullptr;                // the command variable that parses and formats, or none

    // Stores the seven words in order and returns the record.
    CommandParameterSpec& Init(int32_t areaId, int32_t functionId, int32_t keywordSuffixRecord,
                               const void* indexSuffixRecord, uint32_t typeMask, const void* itemTable,
                               void* commandVariable)
    {
        area = areaId;
        function = functionId;
        keywordSuffix = keywordSuffixRecord;
        indexSuffix = indexSuffixRecord;
        valueTypeMask = typeMask;
        table = itemTable;
        variable = commandVariable;
        return *this;
    }

    int32_t ReturnFirstWord() const { return area; }
};

} // namespace lumidoc::values
