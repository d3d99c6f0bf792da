// The chart and the windows it opens for the nursing record and requests.

#include "errorroads.h"

std::vector<ErrorRoad> chartErrorRoads(ErrorRoads& t)
{
    (void)t;
    return {};
}
