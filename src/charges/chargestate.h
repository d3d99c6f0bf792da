#pragma once
// Shared values of the charge-entry windows (charge posting, receivable
// update, cash and clinical assessments).

#include <QString>

namespace charges {

// The inventory location of the department last found to have one; it keeps
// its value when a later department has none.
inline QString ItemLocationID;

// The tank consumption the PSI reading dialog hands back: the rounded
// consumption after Save, 0 after Exit.  Wide enough for any reading: in
// 16 bits a large tank's consumption would wrap and be billed wrong.
inline qint64 PSIConsumed = 0;

// True once a save of the charge-posting, receivable-update or assessment
// windows has drawn its slip number; the window's load sets it false.
inline bool SlipNumberTaken = false;

// The last answer to "Is it Stat/Holiday?" in the charge-posting or an
// assessment window, "Y" or "N"; never reset during a run.
inline QString StatAnswer;

// Back to the start of a run (tests).
inline void resetChargeState()
{
    ItemLocationID.clear();
    StatAnswer.clear();
    PSIConsumed = 0;
    SlipNumberTaken = false;
}

} // namespace charges
