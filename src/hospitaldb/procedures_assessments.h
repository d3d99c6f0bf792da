#pragma once
// Cash and clinical assessments in the embedded hospital: the demo lines
// (open, given and revoked, numbered through the counter row), and a large
// number of lines for the benchmark.

#include "platform/db/connection.h"

#include <QStringList>

namespace hospitaldb {

// The demo's packages, exams of every rate class, clinical departments and
// assessment lines of the babies on cash basis.
void loadAssessmentDemoData(db::Connection& c);

// `lines` assessment lines spread over the hospital's admissions, `own` of
// them on each admission of `owners` (clinical and cash alike).
void generateLargeAssessments(db::Connection& c, int lines, int own, const QStringList& owners);

} // namespace hospitaldb
