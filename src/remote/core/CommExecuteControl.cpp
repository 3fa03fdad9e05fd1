#include "remote/core/CommExecuteControl.h"

#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommParser.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/ParsedUnit.h"

int cQXCommExecuteControl::Init(cQXCommSyncMsgQueue* context, cQXCommParser* parser)
{
    context_ = context;
    parser_ = parser;
    return 0;
}

int cQXCommExecuteControl::Execute(ParsedUnit& unit)
{
    return unit.node != nullptr ? unit.node->Execute(unit) : remote_error::kUndefinedHeader;
}

int cQXCommExecuteControl::ReadBinaryData(uint8_t* buffer, uint32_t size, uint32_t* count, int mode, bool keep)
{
    return parser_->ReadBinary(buffer, size, count, mode, keep);
}

int cQXCommExecuteControl::Submit(GramFunctionRequest& request, int32_t size)
{
    return context_ != nullptr ? context_->Submit(&request, size) : 0;
}
