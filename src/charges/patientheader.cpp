#include "charges/patientheader.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/accountcompany.h"
#include "components/patientsearch.h"
#include "core/globals.h"
#include "core/patienttype.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace charges {

namespace {

// Each box's name and caption, in the boxes' order (txtPatient ... txtDiagnosis).
struct Label {
    const char* name;
    const char* caption;
};
const Label kLabels[16] = {
    {"txtPatient", "Patient Name"},    {"txtDoctor1", "Admitting Dr.:"},   {"txtDoctor2", "Attending Dr.:"},
    {"txtDoctor3", "Attending Dr.:"},  {"txtId", "Admission#"},            {"txtPno", "Hospital#"},
    {"txtDateAdmitted", "ADM. Date"},  {"txtDateDischarged", "DCR. Date"}, {"txtDob", "Birthdate"},
    {"txtRoom", "Room #"},             {"txtAge", "Age"},                  {"txtSex", "Sex"},
    {"txtBloodType", "B.T."},          {"txtStatus", "Status"},            {"txtAdiet", "Diet"},
    {"txtDiagnosis", "Diag."},
};
constexpr size_t kStatus = 13;

QLineEdit* newBox(QWidget* parent, size_t i)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(kLabels[i].name));
    box->setReadOnly(i != kStatus);
    return box;
}

} // namespace

QGridLayout* buildPatientHeader(QWidget* parent, const std::array<QLineEdit**, 16>& boxes)
{
    // Where each box stands: row, caption column, and the box columns it spans.
    struct Place {
        int row, col, span;
    };
    const Place places[16] = {
        {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {0, 2, 1}, {0, 4, 1}, {2, 2, 1}, {2, 4, 1},
        {1, 2, 1}, {0, 6, 1}, {1, 4, 1}, {1, 6, 1}, {2, 6, 1}, {3, 2, 1}, {3, 4, 3}, {4, 0, 7},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(ui::px(60));
    grid->setVerticalSpacing(ui::px(30));
    // Made row by row, left to right (the order the focus follows).
    const size_t order[16] = {0, 4, 5, 9, 1, 8, 10, 11, 2, 6, 7, 12, 3, 13, 14, 15};
    for (size_t i : order) {
        const Place& p = places[i];
        grid->addWidget(new QLabel(QString::fromLatin1(kLabels[i].caption), parent), p.row, p.col);
        QLineEdit* box = newBox(parent, i);
        box->setMinimumWidth(ui::px(1200));
        grid->addWidget(box, p.row, p.col + 1, 1, p.span);
        *boxes[i] = box;
    }
    // The dates are read whole; the names take most of what is left.
    const int date = (*boxes[6])->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026 10:00:00 PM")) + 12;
    (*boxes[6])->setMinimumWidth(date);
    (*boxes[7])->setMinimumWidth(date);
    for (size_t short_ : {9, 11, 12}) // room, sex, blood type
        (*boxes[short_])->setMinimumWidth(ui::px(800));
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    grid->setColumnStretch(7, 1);
    return grid;
}

void copyChartHeader(const PatientHeaderBoxes& boxes, const chart::frmFinal& chart)
{
    const QLineEdit* const from[15] = {chart.txtPatient,  chart.txtDoctor1,       chart.txtDoctor2,
                                       chart.txtDoctor3,  chart.txtId,            chart.txtPno,
                                       chart.txtDateAdmitted, chart.txtDateDischarged, chart.txtDob,
                                       chart.txtRoom,     chart.txtAge,           chart.txtSex,
                                       chart.txtBloodType, chart.txtStatus,       chart.txtAdiet};
    for (size_t i = 0; i < 15; ++i)
        ui::showFromStart(boxes[i], from[i]->text());
    ui::showFromStart(boxes[15], chart.txtDiagnosis->toPlainText());
}

OwnPatient ownPatientOf(chart::frmFinal& chart)
{
    OwnPatient p;
    // Only the chart's header load writes these, for the admission the
    // window is now opened on.
    p.Membership = core::PatientMembership;
    p.AdmissionType = core::AdmissionTypeName;
    p.Room = chart.txtRoom->text();
    p.PatientType = core::patientTypeOf(chart.txtId->text());
    // The rest from the admission itself, the shared component put back on
    // the chart's own baby first: the patient list, the receivable window or
    // a closing window may have left it, and the room class and account it
    // was given, on another.
    components::clsPatientSearch* search = components::PatientSearch.get();
    if (search && chart.selectAdmission()) {
        const components::clsAdmission& a = search->Admission;
        p.Room = a.Room.RoomID;
        p.RoomClassID = a.Room.RoomClassID;
        p.AccountCompany = components::accountCompanyOf(a.Account.AccountNumber.trimmed(), a.HospitalNumber.trimmed(),
                                                        a.Account.Company);
    }
    return p;
}

} // namespace charges
