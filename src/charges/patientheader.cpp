#include "charges/patientheader.h"
#include "chart/frmFinal.h"
#include "platform/twips.h"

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

void placePatientHeader(QWidget* frame, const std::array<QLineEdit**, 16>& boxes)
{
    // Four columns down: the names and dates in the two wide ones, the
    // numbers and short values in the two narrow ones (made column by column,
    // the order the focus follows).
    const size_t order[16] = {0, 1, 6, 8, 2, 3, 7, 15, 4, 5, 9, 10, 11, 12, 13, 14};
    const int lefts[4] = {60, 3860, 7660, 9700};
    const int captionWidths[4] = {1100, 1100, 960, 700};
    const int widths[4] = {3740, 3740, 1980, 1880};
    const QFont boxFont(QStringLiteral("Arial"), 8);
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    };
    for (int k = 0; k < 16; ++k) {
        const size_t i = order[k];
        const int column = k / 4;
        const int top = 90 + (k % 4) * 290;
        auto* caption = new QLabel(QString::fromLatin1(kLabels[i].caption), frame);
        place(caption, lefts[column], top + 20, captionWidths[column], 270);
        QLineEdit* box = newBox(frame, i);
        box->setFont(boxFont);
        place(box, lefts[column] + captionWidths[column], top, widths[column] - captionWidths[column] - 60, 280);
        *boxes[i] = box;
    }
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
