#pragma once
// Splits program messages into units: holds the header cursor and the input
// buffer and drives the 488.2 parser function.

#include "remote/core/Comm488.h"
#include "remote/core/HeaderCursor.h"

#include <cstdint>

class cQXCommInputBuffer;
class cQXCmdComponent;

class cQXCommParser {
public:
    cQXCommParser(cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot) : cursor_(mainRoot, commonRoot) {}

    void Init(cQXCommInputBuffer* input);
    // Cursor at the main root, the previous character taken as a message end.
    void StartMessage();
    int ParseUnit(ParsedUnit& unit);
    int FinishUnit() { return function_.FinishUnit(); }
    bool AtUnitEnd() const { return function_.AtUnitEnd(); }
    bool AtMessageEnd() const { return function_.AtMessageEnd(); }
    // Reads up to the next unit end; 0 or the read error.
    int SkipUnit() { return function_.SkipUnit(); }
    void MarkOpc() { function_.MarkOpc(); }
    void MarkIndefiniteReply() { function_.MarkIndefiniteReply(); }
    // Reads a block's bytes (mode 1: the last part of the block, or up to the
    // end of the message for an indefinite block); keep leaves the unit end
    // unchecked.
    int ReadBinary(uint8_t* buffer, uint32_t size, uint32_t* count, int mode, bool keep)
    {
        return function_.ReadBinary(buffer, size, count, mode, keep);
    }

    HeaderCursor& Cursor() { return cursor_; }
    cQXCommInputBuffer* Input() const { return input_; }

private:
    HeaderCursor cursor_;
    cQXComm488 function_;
    cQXCommInputBuffer* input_ = nullptr;
};
