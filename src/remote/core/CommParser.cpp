#include "remote/core/CommParser.h"

#include "remote/core/ParsedUnit.h"

void cQXCommParser::Init(cQXCommInputBuffer* input)
{
    input_ = input;
    function_.Init(this);
    StartMessage();
}

void cQXCommParser::StartMessage()
{
    cursor_.ResetToMainRoot();
    function_.SetCharacterWord(kMessageStartWord);
    function_.ResetMarks();
}

int cQXCommParser::ParseUnit(ParsedUnit& unit)
{
    unit.cursor = &cursor_;
    return function_.ParseUnit(unit);
}
