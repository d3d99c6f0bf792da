/*
 * Runs four of the chart's dialogs and the shared ICD code search. Each dialog is a local object:
 * it takes its input from the chart's boxes before exec(), blocks there, and is read once exec()
 * returns. Height and weight go back through a callback during exec(); a posted diet or completed
 * data is copied back afterwards, and the doctors' dialog returns only its flag.
 */
#include "chart/dialogs/chartdialogs.h"
#include "chart/dialogs/frmCheckData.h"
#include "chart/dialogs/frmDoctors.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/dialogs/frmPostDiet.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "platform/linebreaks.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace chart {

bool openHeightWeight(frmFinal& chart)
{
    frmHtWt dialog(&chart);
    dialog.IDNum = chart.txtId->text();
    dialog.Height = chart.txtHt->text();
    dialog.Weight = chart.txtWt->text();
    // The callback keeps a reference to the chart, so the dialog must not outlive it; as a local
    // it ends with this function.
    dialog.Written = [&chart](const QString& height, const QString& weight) {
        chart.txtHt->setText(height);
        chart.txtWt->setText(weight);
    };
    dialog.exec();
    return dialog.Saved;
}

bool openPostDiet(frmFinal& chart)
{
    frmPostDiet dialog(&chart);
    dialog.IDNum = chart.txtId->text();
    dialog.HospNum = chart.txtPno->text();
    dialog.OldDiet = chart.txtAdiet->text();
    dialog.exec();
    if (dialog.Posted)
        chart.txtAdiet->setText(dialog.PostedDiet);
    return dialog.Posted;
}

bool openDoctors(frmFinal& chart)
{
    frmDoctors dialog(&chart);
    dialog.IDNum = chart.txtId->text();
    dialog.PatientName = chart.txtPatient->text();
    dialog.exec();
    return dialog.Saved;
}

void openICDSearch(frmFinal&)
{
    if (components::ICDSearch)
        components::ICDSearch->ValidateICDCode();
}

void openCheckData(frmFinal& chart)
{
    frmCheckData dialog(&chart);
    dialog.IDNum = chart.txtId->text();
    dialog.Diet = chart.txtAdiet->text();
    dialog.exec();
    if (!dialog.Saved)
        return;
    ui::setBoxText(chart.txtADMDiagnosis, dialog.AdmittingDiagnosis);
    ui::setBoxText(chart.txtDiagnosis, dialog.AdmittingDiagnosis);
    ui::setBoxText(chart.txtChiefComplaints, dialog.ChiefComplaints);
    chart.txtAdiet->setText(dialog.Diet);
}

} // namespace chart
