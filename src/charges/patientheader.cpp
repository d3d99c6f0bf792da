#include "charges/patientheader.h"
#include "chart/frmFinal.h"
#include "platform/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace charges {

QGridLayout* buildPatientHeader(QWidget* parent, const std::array<QLineEdit**, 16>& boxes)
{
    // Where each box stands: row, caption column, and the box columns it spans.
    struct Place {
        const char* name;
        const char* caption;
        int row, col, span;
    };
    const Place places[16] = {
        {"txtPatient", "Patient Name", 0, 0, 1},     {"txtDoctor1", "Admitting Dr.:", 1, 0, 1},
        {"txtDoctor2", "Attending Dr.:", 2, 0, 1},   {"txtDoctor3", "Attending Dr.:", 3, 0, 1},
        {"txtId", "Admission#", 0, 2, 1},            {"txtPno", "Hospital#", 0, 4, 1},
        {"txtDateAdmitted", "ADM. Date", 2, 2, 1},   {"txtDateDischarged", "DCR. Date", 2, 4, 1},
        {"txtDob", "Birthdate", 1, 2, 1},            {"txtRoom", "Room #", 0, 6, 1},
        {"txtAge", "Age", 1, 4, 1},                  {"txtSex", "Sex", 1, 6, 1},
        {"txtBloodType", "B.T.", 2, 6, 1},           {"txtStatus", "Status", 3, 2, 1},
        {"txtAdiet", "Diet", 3, 4, 3},               {"txtDiagnosis", "Diag.", 4, 0, 7},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(ui::px(60));
    grid->setVerticalSpacing(ui::px(30));
    // Made row by row, left to right (the order the focus follows).
    const size_t order[16] = {0, 4, 5, 9, 1, 8, 10, 11, 2, 6, 7, 12, 3, 13, 14, 15};
    for (size_t i : order) {
        const Place& p = places[i];
        grid->addWidget(new QLabel(QString::fromLatin1(p.caption), parent), p.row, p.col);
        auto* box = new QLineEdit(parent);
        box->setObjectName(QString::fromLatin1(p.name));
        box->setMinimumWidth(ui::px(1200));
        box->setReadOnly(i != 13);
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
        boxes[i]->setText(from[i]->text());
    boxes[15]->setText(chart.txtDiagnosis->toPlainText());
}

} // namespace charges
