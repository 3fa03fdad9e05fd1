#include "remote/core/CommActive.h"

#include "remote/core/status/CommErrorNumbers.h"

int cQXActive::IsActive(int)
{
    return remote_error::kUndefinedHeader;
}
