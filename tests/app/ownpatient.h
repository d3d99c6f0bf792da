#pragma once
// Every value a window shows, sends, saves or prints about a patient is its
// own patient's, whoever the chart, the patient list and the receivable
// window show since.  Each row opens its window on baby A; then the chart
// moves to baby B, the patient list moves to baby B and the receivable
// window opens on baby C; then the row's action (show, send, save, print)
// runs and its values must be A's.
//
// A dialog of the chart holds the chart still while it is up (nothing else
// takes a click), so the chart cannot move under it: its row opens the chart
// on A, moves the patient list and opens the receivable window, and only
// then opens the dialog from the chart, as a nurse can.  The rows are grouped
// by the windows' folders, one file each.

#include "support/sentlog.h"
#include "support/workareafixture.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chart {
class frmFinal;
}

struct Baby {
    QString idNum, hospNum;
};

// A: the baby each window opens on; B: the chart's and the patient list's
// next baby; C: the receivable window's baby (a billed admission open for
// late charges).  V: an out-patient visit of A's patient.
inline const Baby kBabyA{QStringLiteral("2611001"), QStringLiteral("100231")};
inline const Baby kBabyB{QStringLiteral("2611002"), QStringLiteral("100245")};
inline const Baby kBabyC{QStringLiteral("2610021"), QStringLiteral("100410")};
inline const Baby kVisitV{QStringLiteral("2611020B"), QStringLiteral("100231")};

class OwnPatient;

struct OwnPatientRow {
    // The test's name (letters only).
    const char* name;
    // A window left open while the chart moves (the charge window, the
    // assessments, the receivable window); false: a dialog of the chart.
    bool leftOpen;
    // Before the moves: the chart on the row's own baby (takeOwn) and, for
    // a window left open, the window.
    std::function<void(OwnPatient&)> open;
    // After the moves: the dialog opened from the chart, then the action.
    std::function<void(OwnPatient&)> act;
    // The values are the own baby's.
    std::function<void(OwnPatient&)> check;
    // The row's window is the receivable window itself: no other one opens.
    bool isReceivable = false;
};

class OwnPatient : public WorkAreaTest, public ::testing::WithParamInterface<size_t> {
public:
    OwnPatient() : WorkAreaTest(QSize(1200, 900)) {}

    // What the rows reach of the fixture.
    db::Connection& connection() { return conn(); }
    msg::Script& script() { return *messages; }
    testsupport::DialogDriver& dialogs() { return driver; }
    testsupport::WorkAreaWindow& mainWindow() { return *main; }
    void run(const QString& sql, const QVariantList& values = {}) { exec(sql, values); }
    void setSetting(const char* column, const QVariant& value) { setting(column, value); }
    // The statements sent since the moves ended.
    testsupport::SentLog& sent() { return *m_sent; }

    // The chart on a baby, as the patient list opens it, its header loaded.
    chart::frmFinal* chartOn(const Baby& b);
    chart::frmFinal* chartWindow();
    // A click on the baby's row in the patient list.
    void listOn(const Baby& b);
    // The receivable window open on the baby, picked in its search.
    void receivableOn(const Baby& b);
    // The patient list and the chart put on the row's own baby, and what the
    // shared variables then hold of him kept in `own`.
    void takeOwn(const Baby& b);

    struct Values {
        Baby baby;
        QString name, address, membership, admissionType, accountCompany, roomClass, room;
    };
    Values own;
    // What the row's action printed (the report's values) or noted.
    QVariantList printed;
    QString note;

    static std::vector<OwnPatientRow>& rows();

protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<testsupport::SentLog> m_sent;
};

// The rows, by the windows' folders.
std::vector<OwnPatientRow> medicinesOwnPatientRows();
std::vector<OwnPatientRow> requestsOwnPatientRows();
std::vector<OwnPatientRow> dischargeOwnPatientRows();
std::vector<OwnPatientRow> billingOwnPatientRows();
std::vector<OwnPatientRow> resultsOwnPatientRows();
