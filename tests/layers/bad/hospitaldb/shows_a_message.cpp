#include "platform/db/connection.h"
#include "platform/messages.h"
