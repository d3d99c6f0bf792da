#pragma once
// The ward-activity components (wardActivity.clsRequest, .clsResults,
// .clsConfinement, .clsConfinementResults): lists of an admission's requests,
// results, confinement periods and confinement results.  The hospital
// creates them on its application server; each call is handed the connection
// string of the database to read and returns a fully read result set.  Here
// they read through the program's shared connection, which the string must
// name.

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>

namespace components {

class WardActivity {
public:
    WardActivity(QString name, QString server) : m_name(std::move(name)), m_server(std::move(server)) {}
    virtual ~WardActivity() = default;
    void Class_Terminate();
    const QString& name() const { return m_name; }
    const QString& server() const { return m_server; }

protected:
    // The connection named by `connectionString`: the shared connection.
    // Throws db::Error when the string names another database.
    static db::Connection& connectionFor(const QString& connectionString);

private:
    QString m_name;
    QString m_server;
};

// The admission's request lines, by kind.
class clsRequest : public WardActivity {
public:
    using WardActivity::WardActivity;
    // Kinds "1" processed, "2" pending and "3" resulted request lines (the
    // fields "ITEM DESCRIPTION", "QTY", "DEPT", "Request Date/Time", "Code",
    // "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
    // "RESULT BY", "Remarks", and for pending lines "Requestnum" last);
    // kind "4": the vital signs taken, newest first, with the fields
    // "DATE / TIME", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE",
    // "PULSE RATE", "Encoder".  The admission number may carry blanks.
    // An unknown kind is an error.
    db::Recordset GetRequests(const QString& connectionString, const QString& idNum, const QString& kind);
    // The kinds this component answers.
    static QStringList kinds();
};

// The admission's verified results of one department, newest first.
class clsResults : public WardActivity {
public:
    using WardActivity::WardActivity;
    // The departments as this component numbers them.
    static constexpr const char* Xray = "1";
    static constexpr const char* Ultrasound = "2";
    static constexpr const char* CTScan = "3";
    static constexpr const char* Laboratory = "4";
    // Kinds "1" x-ray, "2" ultrasound, "3" CT: "TRANS. NO" (the request
    // number), "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME",
    // "DR. FIRSTNAME", "Dr. MiddleName" (the radiologist), "Interpretation".
    // Kind "4" laboratory: "REQUESTNUM", "Resultdate", "LabExamID", "LabExam",
    // "SectionName", "Reference" (the charge slip).  The admission number may
    // carry blanks.  An unknown kind is an error.
    db::Recordset GetResults(const QString& connectionString, const QString& idNum, const QString& kind);
};

// The patient's confinement periods.
class clsConfinement : public WardActivity {
public:
    using WardActivity::WardActivity;
    // One record per admission and out-patient visit of the patient begun on
    // or before `admissionDate` (every one when it is invalid), newest first:
    // "Admision No.", "Admision Date/Time", "Discharged Date/Time" (NULL while
    // the patient is in), "Room" ("ER/OPD" for a visit).
    db::Recordset GetConfinementPeriod(const QString& connectionString, const QString& hospNum,
                                       const QDateTime& admissionDate);
};

// What was given and found during one confinement period.
class clsConfinementResults : public WardActivity {
public:
    using WardActivity::WardActivity;
    // Kind "1": the medicines requested from the pharmacy, in the order they
    // were requested: "Transdate" (when the pharmacy issued it; NULL while it
    // has not), "Drug Name", "Dosage", "Quantity".
    // Kinds "2" x-ray, "3" ultrasound, "4" CT scan: the verified results,
    // oldest first: "Examination", "Exam. Date", "Interpretation".
    // An unknown kind is an error.
    db::Recordset GetConfinementResults(const QString& connectionString, const QString& idNum, const QString& kind);
};

} // namespace components
