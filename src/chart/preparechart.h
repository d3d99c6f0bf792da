#pragma once
// The work the first chart window of a session does once for all the charts
// after it (its fonts opened and their letters drawn, the lists' lines laid
// out), done ahead.

namespace chart {

// Done on a chart that is never shown: its request tab made ready, laid out
// at the size a chart window gets here and painted once into a picture, then
// closed.  Run while the program waits for the nurse after her sign-in (its
// splash), and once more when the census is up and the work area has its
// size; the charts she opens then find the work done.  It leaves the shared
// state, the active window and the focus as they were.  Needs the signed-in
// user; a database error leaves the rest undone, unsaid.  Does nothing while
// a chart is open.
void prepareFirstChart();

} // namespace chart
