#pragma once
// How the process is set up before the application object is made.

namespace ui {

// Local times read from the system's zone file once (without TZ the C library
// looks the file up again for every date it converts), and the memory a long
// list frees kept for the next list instead of handed back to the system and
// taken again page by page.
void prepareProcess();

} // namespace ui
