// A core file that reaches up into app: the check must name it.
#include "core/globals.h"

#include <QString> // [a; b]

#include "app/mdiOrMenu.h"
