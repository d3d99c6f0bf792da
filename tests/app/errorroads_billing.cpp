// The billing windows (charges, assessments, receivables) and their pickers.

#include "errorroads.h"

std::vector<ErrorRoad> billingErrorRoads(ErrorRoads& t)
{
    (void)t;
    return {};
}
