#pragma once
// The laboratory result viewer (labViewer.Labresultviewer): the caller sets
// its properties, then Show_Results shows the laboratory results of one
// charge slip (every exam of it, or the one request named) in a report
// viewer window, and prints them at once when asked to.

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
class Recordset;
}

namespace components {

class Labresultviewer {
public:
    using ConnectionRef = db::Connection*;
    using Rows = std::shared_ptr<db::Recordset>;
#define LABVIEWER_PROPERTY(Type, Name)                                                                               \
public:                                                                                                              \
    const Type& Name() const { return m_##Name; }                                                                    \
    void set##Name(const Type& v)                                                                                    \
    {                                                                                                                \
        m_##Name = v;                                                                                                \
        m_assigned << QStringLiteral(#Name);                                                                         \
    }                                                                                                                \
                                                                                                                     \
private:                                                                                                             \
    Type m_##Name{};

    LABVIEWER_PROPERTY(QString, CSNumber)      // the charge slip
    LABVIEWER_PROPERTY(QString, REQUESTNUM)    // one request of it; empty: the whole slip
    LABVIEWER_PROPERTY(bool, AutoPrint)        // print as well as show
    LABVIEWER_PROPERTY(short, ViewMode)        // 0 view, 1 print
    LABVIEWER_PROPERTY(ConnectionRef, SQLConnection) // the shared connection itself
    LABVIEWER_PROPERTY(QString, HospitalNumber)
    LABVIEWER_PROPERTY(QString, IDNumber)
    LABVIEWER_PROPERTY(QString, RoomNumber)
    LABVIEWER_PROPERTY(QString, Patientname)
    LABVIEWER_PROPERTY(QString, Age)
    LABVIEWER_PROPERTY(QString, Sex)
    LABVIEWER_PROPERTY(QString, Status)
    LABVIEWER_PROPERTY(QString, UserID)
    LABVIEWER_PROPERTY(QString, StationID)
    LABVIEWER_PROPERTY(Rows, Recordset)        // a patient's exams (Lab_view_patientexams)
#undef LABVIEWER_PROPERTY

public:
    // Shows the results in a report viewer (its print button as
    // EnablePrintButton says) and, with AutoPrint or ViewMode 1, prints them
    // at once.  Given a patient's exams in Recordset, it shows every verified
    // result of that patient instead, and lets go of the rows.  Errors of the
    // report reach the caller.
    void Show_Results();

    // The properties in the order they were set since the last Show_Results.
    const QStringList& assigned() const { return m_assigned; }
    // What the last Show_Results showed: the properties as they stood then.
    const QStringList& shown() const { return m_shown; }

private:
    QStringList m_assigned;
    QStringList m_shown;
};

// Whether the laboratory holds a verified result line of the admission's
// charge slip (of the one request named; empty: of any request of it): what
// Show_Results prints.  A result with none has nothing to print.
bool hasVerifiedLabResult(db::Connection& c, const QString& idNumber, const QString& csNumber, const QString& requestNumber);

} // namespace components
