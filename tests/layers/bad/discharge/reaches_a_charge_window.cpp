// A discharge file that takes a charge window's header: discharge -> charges is
// not an allowed edge between window folders, so the check must name it.
#include "chart/frame.h"
#include "charges/frmCharge.h"
