// Roads found by walking every other window.

#include "errorroads.h"

std::vector<ErrorRoad> sweptErrorRoads(ErrorRoads& t)
{
    (void)t;
    return {};
}
