// The three search passes of CAutoSearchKM5500. They are not built yet:
// until the fibre-end search, the candidate detection and the evaluation
// chain exist, every pass answers false and leaves the results as they were.

#include "analysis/AutoSearchKM5500.h"

bool CAutoSearchKM5500::SearchEvents()
{
    return false;
}

bool CAutoSearchKM5500::SearchEventsByExtrema()
{
    return false;
}

bool CAutoSearchKM5500::SearchLargeEvents()
{
    return false;
}
