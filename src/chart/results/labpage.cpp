#include "chart/results/labpage.h"
#include "chart/frmFinal.h"
#include "chart/results/labtabular.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace chart::results {

namespace {

const QString kFormat = QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name               "
                                       "|<Section Name             |<Reference");
const char* const kFields[] = {"REQUESTNUM", "Resultdate", "LabExamID", "LabExam", "SectionName", "Reference"};

struct SectionColour {
    const char* name;
    QColor colour;
};
const SectionColour kSectionColours[] = {
    {"BLOOD CHEMISTRY", QColor(255, 192, 192)}, {"HEMATOLOGY", QColor(255, 128, 128)},
    {"SEROLOGY", QColor(255, 128, 0)},          {"HISTOPATHOLOGY", QColor(255, 255, 128)},
    {"MICBIOLOGY", QColor(128, 255, 128)},      {"BLOOD BANK", QColor(128, 255, 255)},
    {"VIROLOGY", QColor(128, 128, 255)},        {"CLINICAL MICROSCOPY", QColor(255, 128, 255)},
};

// The list's layout: widths past its first column, in twips.
const ListLayout& labLayout()
{
    static const ListLayout layout(7, kFormat, {1000, 2000, 1000, 4000, 2000, 1000});
    return layout;
}

} // namespace

QColor labSectionColour(const QString& sectionName)
{
    const QString name = sectionName.trimmed();
    for (const SectionColour& s : kSectionColours)
        if (name == QLatin1String(s.name))
            return s.colour;
    return QColor();
}

clsLaboratoryTabularFormat& LabResultsPage::tabularFormat()
{
    static std::unique_ptr<clsLaboratoryTabularFormat> instance;
    if (!instance)
        instance = std::make_unique<clsLaboratoryTabularFormat>();
    return *instance;
}

LabResultsPage::LabResultsPage(frmFinal& chart) : ChartPage(chart)
{
    setObjectName(QStringLiteral("LabResultsPage"));
    auto* outer = new QVBoxLayout(this);
    lblHead = heading(this, QStringLiteral("lblHead_9"), QStringLiteral("List of Examinations"));
    outer->addWidget(lblHead);
    mshflexLab = listGrid(this, QStringLiteral("mshflexLab"));
    mshflexLabTabular = listGrid(this, QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->setVisible(false);
    outer->addWidget(mshflexLab, 1);
    outer->addWidget(mshflexLabTabular, 1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    bottom->addStretch(1);
    cmdTabular = button(this, QStringLiteral("cmdTabular"), QStringLiteral("View Tabular Format"));
    cmdTabular->setEnabled(false);
    cmdExitResultL[0] = button(this, QStringLiteral("cmdExitResultL_0"), QStringLiteral("Exit"));
    cmdExitResultL[1] = button(this, QStringLiteral("cmdExitResultL_1"), QStringLiteral("Refresh"));
    cmdLabView[0] = button(this, QStringLiteral("cmdLabView_0"), QStringLiteral("View Result Per Exam"));
    cmdLabView[1] = button(this, QStringLiteral("cmdLabView_1"), QStringLiteral("View Result Per ChargeSlip"));
    for (QPushButton* b : {cmdTabular, cmdExitResultL[1], cmdLabView[1], cmdLabView[0], cmdExitResultL[0]})
        bottom->addWidget(b);
    for (int i = 0; i < 2; ++i) {
        connect(cmdExitResultL[i], &QPushButton::clicked, this, [this, i] { cmdExitResultL_Click(i); });
        connect(cmdLabView[i], &QPushButton::clicked, this, [this, i] { cmdLabView_Click(i); });
        cmdLabView[i]->setEnabled(false);
    }
    connect(cmdTabular, &QPushButton::clicked, this, &LabResultsPage::cmdTabular_Click);
    connect(mshflexLab, &ui::FlexGrid::clicked_, this, &LabResultsPage::mshflexLab_Click);
    connect(mshflexLabTabular, &ui::FlexGrid::clicked_, this, &LabResultsPage::mshflexLabTabular_Click);

    labLayout().layOut(mshflexLab);
}

// The selection goes with the list it was made in, at a reload and with
// another patient: kept, it would hand the viewer a charge slip of rows no
// longer on screen, or another baby's under this baby's admission.
void LabResultsPage::forgetSelection()
{
    m_selected = RowTexts();
    for (QPushButton* b : cmdLabView)
        b->setEnabled(false);
}

// The baby before's results go at once, the list and the results by date:
// left, a row would be viewed, or an exam's graph printed, under this baby.
void LabResultsPage::admissionChanged()
{
    forgetSelection();
    labLayout().layOut(mshflexLab);
    m_results = 0;
    showLabTabular(mshflexLabTabular, layOutLabResults(0, QDateTime(), {}));
    cmdTabular->setEnabled(false);
}

void LabResultsPage::Get_LabResults()
{
    forgetSelection();
    // A list that could not be read is left empty.
    labLayout().layOut(mshflexLab);
    m_results = 0;
    try {
        db::Recordset rs = components::ActResults->GetResults(core::db().connectionString(), chart().txtId->text(),
                                                              QLatin1String(components::clsResults::Laboratory));
        const int n = rs.recordCount();
        m_results = n;
        mshflexLab->setEnabled(n > 0);
        if (n > 0) {
            std::vector<int> cols;
            for (const char* f : kFields)
                cols.push_back(rs.columnIndex(QLatin1String(f)));
            const int section = cols[4];
            mshflexLab->setRecordRows(1, std::move(rs), std::move(cols), [section](const db::Recordset& r, int record) {
                return section < 0 ? QColor() : labSectionColour(ui::valueText(r.value(record, section)));
            });
            widenToShortTexts(mshflexLab);
        }
        LabResultsPage::tabularFormat().AdmissionNumber = chart().txtId->text();
        LabResultsPage::tabularFormat().Load_Results(mshflexLabTabular);
    } catch (const err::Error& e) {
        // Nothing of the admission shown before stays: its results by date
        // would hand the graph this admission with another baby's exam.
        showLabTabular(mshflexLabTabular, layOutLabResults(0, QDateTime(), {}));
        msg::showError(QStringLiteral("Error While Loading Laboratory Results  "), e);
        loadFailed();
    }
    cmdTabular->setEnabled(mshflexLabTabular->Rows() > 2 && !mshflexLabTabular->TextMatrix(2, 0).isEmpty());
}

void LabResultsPage::mshflexLab_Click()
{
    // Any result row is selected, one without a request number too (its
    // cell reads as empty): ignored, it would leave View on the row before.
    const int row = mshflexLab->chosenRow();
    if (row < 1 || row > m_results) {
        // The heading row: no result is chosen, and the views, left on,
        // would show the row clicked before, no longer highlighted.
        forgetSelection();
        return;
    }
    const RowTexts r(mshflexLab, row);
    m_selected = r;
    for (QPushButton* b : cmdLabView)
        b->setEnabled(true);
}

void LabResultsPage::cmdLabView_Click(int index)
{
    if (m_selected.isEmpty())
        return;
    frmFinal& c = chart();
    components::Labresultviewer& v = *components::LabResultViewer;
    const bool perExam = index == 0;
    // The charge slip and the exam of one and the same row, the one clicked:
    // the list's current row may have moved, and the viewer would show an
    // exam under another slip's results.
    v.setCSNumber(selectedReference());
    v.setREQUESTNUM(perExam ? m_selected[1].trimmed() : QString());
    // The viewer prints at once only for a user who may print results: the
    // print right is never passed by.
    v.setAutoPrint(perExam && core::EnablePrintButton);
    v.setViewMode(0);
    v.setSQLConnection(&core::db());
    v.setHospitalNumber(c.txtPno->text().trimmed());
    v.setIDNumber(c.txtId->text().trimmed());
    v.setRoomNumber(c.txtRoom->text().trimmed());
    v.setPatientname(c.txtPatient->text());
    v.setAge(c.txtAge->text());
    v.setSex(c.txtSex->text());
    v.setStatus(QString());
    v.setUserID(core::currentUser()->EmployeeCode());
    v.setStationID(QStringLiteral("ER"));
    try {
        v.Show_Results();
    } catch (const err::Error& e) {
        msg::showError(QStringLiteral("Error While Viewing Laboratory Results  "), e);
    }
}

void LabResultsPage::cmdTabular_Click()
{
    if (mshflexLabTabular->isHidden()) {
        mshflexLabTabular->setVisible(true);
        mshflexLab->setVisible(false);
        cmdTabular->setText(QStringLiteral("View Complete List"));
        for (QPushButton* b : cmdLabView)
            b->setEnabled(false);
    } else {
        mshflexLabTabular->setVisible(false);
        mshflexLab->setVisible(true);
        cmdTabular->setText(QStringLiteral("View Tabular Format"));
        // Back from the tabular layout the views are offered only for a row
        // still selected: without one they would open with no slip.
        for (QPushButton* b : cmdLabView)
            b->setEnabled(!m_selected.isEmpty());
    }
}

void LabResultsPage::mshflexLabTabular_Click()
{
    ui::FlexGrid* g = mshflexLabTabular;
    const int row = g->Row();
    if (row < 1 || g->TextMatrix(row, 1).trimmed().isEmpty())
        return;
    if (msg::box(QStringLiteral("View Graph?"), msg::Buttons::YesNo, msg::Icon::None, QStringLiteral("Message")) != msg::Answer::Yes)
        return;
    try {
        core::OpenReport(core::reportPath(QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt")),
                         {chart().txtId->text().trimmed(), g->TextMatrix(row, g->Cols() - 1).trimmed()});
        core::ShowReport(false, QString(), false);
    } catch (const err::Error& e) {
        msg::showError(QStringLiteral("Error While Printing Graph  "), e);
    }
}

void LabResultsPage::cmdExitResultL_Click(int index)
{
    if (index == 0)
        chart().cmdExit_Click();
    else
        Get_LabResults();
}

} // namespace chart::results
