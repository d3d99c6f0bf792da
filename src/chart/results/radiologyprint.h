#pragma once
// The one way a radiology result is printed: the result of the request is
// read, the user's staged row for the admission is replaced by it in
// RADIOLOGY..tbRadioResult, and the report RadioResult shows or prints it.
// The chart's View buttons and the station's printing of verified results
// both use it, each filling the values from its own list.

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
}

namespace chart::results {

// The departments as STATION..sp_Nurse_Get_RadiologyResults numbers them
// (the results component numbers them otherwise).
enum class RadiologyResultKind { Xray = 1, CTScan = 2, Ultrasound = 3 };

struct RadiologyPrint {
    QString requestNumber; // sent as given
    RadiologyResultKind kind = RadiologyResultKind::Xray;
    // The staged values that come from the caller, as it shows them.
    QString patientName, hospitalNumber, attendingDoctor, examName, civilStatus, age, sex;
    QString admission; // staged as given; the staging key and the report's value are trimmed
    QString room, examDate, radiologist, address;
    QString user; // the user's employee code
    // The report: its section title and viewer caption, and whether it is
    // printed at once instead of shown.
    QString sectionTitle, caption;
    bool directPrint = false;
    // Whether the values read from the result row are staged trimmed (the
    // interpretation, the second file number and the control number are
    // always staged as read).
    bool trimResult = false;
};

// The 24 values of RADIOLOGY..SPRADIO_ResultPrint for `p` and the first row
// of `result` (a NULL staged as the empty text; the radiologist's code
// always trimmed).
QVariantList radiologyStagingValues(const RadiologyPrint& p, const db::Recordset& result);

// Prints the result of p.requestNumber.  Without a result row nothing is
// staged or shown, and false comes back.  The delete and the staging are
// two statements, as every print of a user and admission replaces the last.
// Database and report errors reach the caller.
bool Print_RadiologyResult(db::Connection& c, const RadiologyPrint& p);
// The same up to the report opened as CurrentReport, not yet shown.
bool Open_RadiologyResult(db::Connection& c, const RadiologyPrint& p);

} // namespace chart::results
