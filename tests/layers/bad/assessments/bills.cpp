// Allowed: assessments -> charges and assessments -> requests are listed edges.
#include "charges/chargestate.h"
#include "requests/requestlookups.h"
