#pragma once
// The two reply options of COMMunicate:HEADer and COMMunicate:VERBose: replies
// carry their header (on when built), headers and character data in long
// form (off when built). Written and read on the command task only.

#include <cstdint>

struct cQXCommCommunicateInformation {
    int32_t header = 1;
    int32_t verbose = 0;
};
