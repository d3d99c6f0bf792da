#include "chart/results/heartpage.h"
#include "chart/frmFinal.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/db/connection.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart::results {

namespace {

const QString kFormat = QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<FORM "
                                       "|<ATTN. DOCTOR             |<CARDIOLOGIST             |");

// The list's layout: widths past its first column, in twips.
const ListLayout& heartLayout()
{
    static const ListLayout layout(8, kFormat, {1000, 3000, 2000, 2000, 1000, 4000, 4000});
    return layout;
}

struct FormTemplates {
    const char* letters;
    HeartTemplate first, second;
};
// "A": one echocardiography template for View (15 values) and for a
// package's exams (11), so that one exam never prints as two different reports.
const FormTemplates kForms[] = {
    {"A", {"Exam_2DEcho_Adult.rpt", "Echocardiographic Report"}, {}},
    {"B", {"AbdominalAorta2.rpt", "Abdominal Aorta Examination"}, {}},
    {"CF", {"Carotid.rpt", "Carotid Examination"}, {"Carotid2.rpt", "Carotid Examination"}},
    {"D", {"ArterialLower.rpt", "Arterial Lower Evaluation"}, {"ArterialLower2.rpt", "Arterial Duplex Scan"}},
    {"E", {"ArterialUpper.rpt", "Arterial Evaluation"}, {"ArterialUpper2.rpt", "Arterial Duplex Scan"}},
    {"G", {"RenalArtery.rpt", "Renal Artery Duplex Scan"}, {}},
    {"HM", {"Transcranial.rpt", "Transcranial Ultrasonography"}, {}},
    {"I", {"ResultECG.rpt", "ECG Examination"}, {}},
    {"J", {"Exam_Hemodynamic.rpt", "Hemodynamic Cardiovascular Laboratory"}, {}},
    {"K", {"VenousUpper.rpt", "Venous Upper Examination"}, {}},
    {"L", {"VenousLower.rpt", "VenousLower"}, {}},
};

} // namespace

std::vector<HeartTemplate> heartTemplates(const QString& letter)
{
    std::vector<HeartTemplate> out;
    if (letter.size() != 1)
        return out;
    for (const FormTemplates& f : kForms)
        if (QLatin1String(f.letters).contains(letter[0])) {
            out.push_back(f.first);
            if (f.second.file)
                out.push_back(f.second);
        }
    return out;
}

HeartStationPage::HeartStationPage(frmFinal& chart) : ChartPage(chart)
{
    setObjectName(QStringLiteral("HeartStationPage"));
    auto* outer = new QVBoxLayout(this);
    fraHeart = new QGroupBox(this);
    fraHeart->setObjectName(QStringLiteral("fraHeart"));
    auto* details = new QGridLayout(fraHeart);
    static const char* const captions[6] = {"Request No.", "Exam. Date", "Result Date", "Exam. Name", "Attending Doctor",
                                            "Cardiologist"};
    for (int i = 0; i < 6; ++i) {
        lblHEart[i] = captionLabel(fraHeart, QStringLiteral("lblHEart_%1").arg(i), QLatin1String(captions[i]));
        lblHEart[i + 6] = valueBox(fraHeart, QStringLiteral("lblHEart_%1").arg(i + 6));
        // Two columns of three.
        details->addWidget(lblHEart[i], i % 3, (i / 3) * 2);
        details->addWidget(lblHEart[i + 6], i % 3, (i / 3) * 2 + 1);
    }
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    outer->addWidget(fraHeart);
    lblHead = heading(this, QStringLiteral("lblHead_8"), QStringLiteral("List of Examinations"));
    outer->addWidget(lblHead);
    mshflexHeart = listGrid(this, QStringLiteral("mshflexHeart"));
    outer->addWidget(mshflexHeart, 1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    bottom->addStretch(1);
    cmdExitResultE[0] = button(this, QStringLiteral("cmdExitResultE_0"), QStringLiteral("Exit"));
    cmdExitResultE[1] = button(this, QStringLiteral("cmdExitResultE_1"), QStringLiteral("Refresh"));
    cmdExitResultE[2] = button(this, QStringLiteral("cmdExitResultE_2"), QStringLiteral("View"));
    for (int i : {1, 2, 0})
        bottom->addWidget(cmdExitResultE[i]);
    for (int i = 0; i < 3; ++i)
        connect(cmdExitResultE[i], &QPushButton::clicked, this, [this, i] { cmdExitResultE_Click(i); });
    cmdExitResultE[2]->setEnabled(false);
    connect(mshflexHeart, &ui::FlexGrid::clicked_, this, &HeartStationPage::mshflexHeart_Click);
    connect(mshflexHeart, &ui::FlexGrid::dblClicked, this, &HeartStationPage::mshflexHeart_DblClick);

    heartLayout().layOut(mshflexHeart);
}

void HeartStationPage::emptyValues()
{
    for (int i = 6; i < 12; ++i)
        empty(lblHEart[i]);
}

void HeartStationPage::admissionChanged()
{
    emptyValues();
    m_clicked = RowTexts();
    cmdExitResultE[2]->setEnabled(false);
    // The baby before's exams go too: listed, one would be printed with this
    // baby's name, address, sex and room.
    heartLayout().layOut(mshflexHeart);
    mshflexHeart->setEnabled(false);
}

void HeartStationPage::Get_HeartResults()
{
    emptyValues();
    // A reload turns View off until the next click: the row clicked before
    // may stand elsewhere in the new list, and a View would print another
    // result than the one the nurse chose.
    m_clicked = RowTexts();
    cmdExitResultE[2]->setEnabled(false);
    try {
        heartLayout().readFromProcedure(mshflexHeart, QStringLiteral("STATION..Nurse_GetHrt"), chart().txtId->text(),
                                        {"Request No.", "EXAMINATION NAME", "TRANS. DATE", "RESULT DATE", "Form",
                                         "ATTN. DOCTOR", "CARDIOLOGIST"});
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Heart Station Results  "), e);
        loadFailed();
    }
}

void HeartStationPage::mshflexHeart_Click()
{
    emptyValues();
    const int row = mshflexHeart->chosenRow();
    const RowTexts r(mshflexHeart, row);
    if (row < 1 || listIsEmpty(mshflexHeart)) {
        // The heading row, or no result: no exam is chosen, and View, which
        // would print the row clicked before without the details it empties
        // here, is off until a result is clicked.
        m_clicked = RowTexts();
        cmdExitResultE[2]->setEnabled(false);
        return;
    }
    const int from[6] = {1, 3, 4, 2, 6, 7};
    for (int i = 0; i < 6; ++i)
        lblHEart[6 + i]->setText(r[from[i]]);
    m_clicked = r;
    cmdExitResultE[2]->setEnabled(true);
}

QVariantList HeartStationPage::heartValues(const QString& letter, const QString& requestNumber, bool fromPackage) const
{
    const frmFinal& c = chart();
    const QString attending = lblHEart[10]->text();
    const QString cardiologist = lblHEart[11]->text();
    // The chart's own baby's address, as his header read it: the shared
    // patient address is rewritten by the receivable window's patient and
    // would print another baby's home on this report.
    const QString address = c.patientAddress();
    if (letter == QLatin1String("A")) {
        if (fromPackage)
            return {requestNumber, c.txtPatient->text(), address, c.txtAge->text(), c.txtSex->text(),
                    c.txtRoom->text(), attending, QString(), QString(), cardiologist, requestNumber};
        return {core::HospitalSettings.Address1, requestNumber, c.txtPatient->text(), address,
                c.txtAge->text(), c.txtSex->text(), attending, QString(), QString(), QString(), QString(),
                c.txtRoom->text(), QString(), QString(), requestNumber};
    }
    if (letter == QLatin1String("J"))
        return {requestNumber, c.txtPatient->text(), attending, cardiologist};
    return {requestNumber};
}

void HeartStationPage::printForm(const QString& letter, const QString& requestNumber, bool fromPackage)
{
    for (const HeartTemplate& t : heartTemplates(letter)) {
        core::OpenReport(core::reportPath(QLatin1String(t.file)), heartValues(letter, requestNumber, fromPackage));
        core::ShowReport(false, QLatin1String(t.caption), false);
    }
}

void HeartStationPage::Print_HSPackageResults(const QString& admission, const QString& requestNumber)
{
    db::Recordset exams = core::db().call(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"),
                                          {admission.trimmed(), requestNumber.trimmed()});
    for (; !exams.eof(); exams.moveNext())
        printForm(exams.text(QStringLiteral("FormType")).trimmed(), exams.text(QStringLiteral("REQUESTNUM")).trimmed(), true);
}

void HeartStationPage::cmdExitResultE_Click(int index)
{
    switch (index) {
    case 0:
        chart().cmdExit_Click();
        return;
    case 1:
        Get_HeartResults();
        return;
    case 2:
        break;
    default:
        return;
    }
    // The row clicked last, whose details are on screen, never one the arrow
    // keys made current since: that would print the report of another exam
    // than the one the nurse reads.
    const RowTexts row = m_clicked;
    if (!row.isEmpty()) {
        try {
            const QString letter = row[5];
            if (letter.isEmpty())
                Print_HSPackageResults(chart().txtId->text(), row[1].trimmed());
            else
                printForm(letter, row[1].trimmed(), false);
        } catch (const err::Error& e) {
            msg::showError(QStringLiteral("Error While Printing Heart Station Result  "), e);
        }
    }
    // Each print, a form printed or none, asks for a fresh click on its row.
    cmdExitResultE[2]->setEnabled(false);
}

void HeartStationPage::mshflexHeart_DblClick()
{
    const RowTexts r(mshflexHeart, mshflexHeart->Row());
    const QString kind = r[8].trimmed();
    if (kind != QLatin1String("E") && kind != QLatin1String("R"))
        return;
    const frmFinal& c = chart();
    try {
        db::Connection& conn = core::db();
        const db::Recordset found = conn.call(QStringLiteral("sp_hrtsearchresult"), {kind, r[1].trimmed()});
        if (found.eof())
            return;
        auto f = [&found](const char* name) { return found.text(QLatin1String(name)) + QLatin1Char(' '); };
        if (kind == QLatin1String("E"))
            conn.call(QStringLiteral("Nurse_addecg_rep"),
                      {f("rhythm"), f("atrial"), f("ventric"), f("pwave"), f("pr_inter"), f("qrs"), f("st_seg"), f("twave"),
                       f("qt_inter"), f("interpret"), c.txtPatient->text(), c.txtId->text(), c.txtAge->text(), r[4],
                       f("ExamTime"), c.txtRoom->text(), lblHEart[10]->text(), lblHEart[11]->text(), f("ResidentID"), f("bp"),
                       f("WT")});
        else
            conn.call(QStringLiteral("Nurse_addpulmo_rep"),
                      {c.txtPatient->text(), c.txtAge->text(), r[10], c.txtRoom->text(), c.txtSex->text(),
                       lblHEart[10]->text(), f("Transtime"), f("Height"), r[4], f("result"), lblHEart[11]->text(),
                       c.txtId->text()});
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Staging Heart Station Report  "), e);
    }
}

} // namespace chart::results
