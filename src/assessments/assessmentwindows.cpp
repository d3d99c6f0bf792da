#include "assessments/assessmentwindows.h"
#include "assessments/assessmentcolumns.h"
#include "charges/cdf.h"
#include "charges/chargestate.h"
#include "charges/patientheader.h"
#include "chart/chartwindows.h"
#include "chart/frmFinal.h"
#include "core/globals.h"
#include "core/mainframe.h"
#include "core/shared.h"
#include "platform/db/connection.h"
#include "platform/drawingstyle.h"
#include "platform/entrygridview.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace assessments {

using ui::px;

namespace {

const int kWidth = 11880;
const int kHeight = 7515;

void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(px(left), px(top), px(width), px(height)); }

const QString kListLead = QStringLiteral("Error While Loading Assessments  ");

} // namespace

AssessmentWindow::AssessmentWindow(AssessmentKind kind)
{
    const bool clinical = kind == AssessmentKind::Clinical;
    setObjectName(clinical ? QStringLiteral("frmAssessmentClinical") : QStringLiteral("frmCashAssessment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(clinical ? QStringLiteral("Assessment Entry For Clinical Department") : QStringLiteral("Assessment Entry"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(kWidth), px(kHeight));
    m_entry = std::make_unique<AssessmentEntry>(kind, this);
    buildHeader();
    buildEntry();
    buildDepartments();
    buildList();
    buildButtons();
    // Group boxes, boxes and labels laid over from their kept drawings: the
    // list's group box is painted again under the list at every refill.
    ui::drawFramesFaster(this);
}

void AssessmentWindow::buildHeader()
{
    auto* frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    place(frame3, 60, 0, kWidth - 120, 1290);
    charges::placePatientHeader(frame3, headerSlots());
}

void AssessmentWindow::buildEntry()
{
    fraCharges = new QGroupBox(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    place(fraCharges, 60, 1320, 9960, 2460);
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    place(mshflexEntry, 60, 60, 9840, 2340);
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    place(fraMessage, 10080, 2820, kWidth - 10140, 960);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setFont(QFont(QStringLiteral("Arial"), 7));
    lblMessage->setFrameShape(QFrame::Box);
    place(lblMessage, 60, 220, kWidth - 10260, 700);

    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
    // Column 0 is a third of the width the header gives the description.
    m_entry->setNumberColumnWidth(m_view->headingWidth(3) / 3 + 50);
}

void AssessmentWindow::buildDepartments()
{
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    place(fraDept, 60, 3810, 10380, 1260);
    QFont small(QStringLiteral("Arial"), 7);
    const int colWidth = (10380 - 120) / 4;
    // Four columns of four, down each column first.
    for (int i = 0; i < 16; ++i) {
        lblDepartment[i] = new QLabel(fraDept);
        lblDepartment[i]->setObjectName(QStringLiteral("lblDepartment_%1").arg(i));
        lblDepartment[i]->setFont(small);
        place(lblDepartment[i], 60 + (i / 4) * colWidth, 240 + (i % 4) * 240, colWidth - 30, 230);
    }
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    place(cmdCDF, 10500, 4260, kWidth - 10560, 420);
    cmdCDF->setEnabled(false);
    connect(cmdCDF, &QPushButton::clicked, this, &AssessmentWindow::cmdCDF_Click);
}

void AssessmentWindow::buildList()
{
    const bool clinical = kind() == AssessmentKind::Clinical;
    fraList = new QGroupBox(clinical ? QStringLiteral("List of Charges Entered") : QStringLiteral("List of Cash Assessment Entered"),
                            this);
    fraList->setObjectName(QStringLiteral("fraList"));
    place(fraList, 60, 5100, kWidth - 120, 1860);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    place(mshflexList, 60, 220, kWidth - 240, 1580);
    mshflexList->setEnabled(false);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered........"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFrame(false);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    place(txtMessage, 2400, 700, kWidth - 4800, 480);
    txtMessage->hide();
    connect(mshflexList, &ui::FlexGrid::clicked_, this, &AssessmentWindow::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, &AssessmentWindow::mshflexList_DblClick);
}

void AssessmentWindow::buildButtons()
{
    // Delete, Save, Ignore and Exit beside the grid.
    const int order[4] = {4, 0, 1, 2};
    const char* captions[5] = {"&Save", "&Ignore", "E&xit", "&List of Assessment Entered", "&Delete"};
    for (int k = 0; k < 4; ++k) {
        const int i = order[k];
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        place(Command1[i], 10080, 1360 + k * 360, kWidth - 10140, 340);
    }
    const int bottom = 7020;
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow Keys to "
                                        "choose and then press the Enter Key or Double Click the Assessment.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setFont(QFont(QStringLiteral("Arial"), 7));
    place(lblNote, 60, bottom, 5100, 450);
    Command1[3] = new QPushButton(QString::fromLatin1(captions[3]), this);
    place(Command1[3], 5220, bottom, 2300, 420);
    const char* options[2] = {"Re-print Assessment Slip", "Cancel Assessment"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        place(cmdOption[i], 7580 + i * 2160, bottom, 2100, 420);
        cmdOption[i]->setEnabled(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
}

bool AssessmentWindow::event(QEvent* e)
{
    // Each time the window becomes active its list is read again.
    if (e->type() == QEvent::WindowActivate)
        refreshList();
    return QWidget::event(e);
}

bool AssessmentWindow::refreshList()
{
    return msg::readShown(kListLead, [this] { Get_Charges(); });
}

void AssessmentWindow::headerChanged()
{
    AssessmentHeader& h = m_entry->header;
    h.IDNum = txtId->text();
    h.HospNum = txtPno->text();
    h.Room = txtRoom->text();
    QStringList captions;
    for (QLabel* l : lblDepartment)
        captions << l->text();
    m_entry->departments = captions;
}

AssessmentWindowHeader AssessmentWindow::windowHeader() const
{
    return {txtPatient->text(), txtPno->text(), txtAge->text(), txtSex->text(), txtRoom->text(), txtId->text(), txtDoctor2->text()};
}

void AssessmentWindow::Form_Load()
{
    startEntry();
    msg::readShown(QStringLiteral("Error While Loading the CDF  "), [this] { loadCdf(); });
}

void AssessmentWindow::startEntry()
{
    charges::SlipNumberTaken = false;
    m_entry->load();
    mshflexList->setEnabled(false);
}

void AssessmentWindow::loadCdf()
{
    if (kind() != AssessmentKind::Cash)
        return;
    // A CDF that cannot be read is not offered.
    cmdCDF->setEnabled(false);
    cmdCDF->setEnabled(charges::Compute_CDF(core::SelectedIDNum, core::SelectedHospNum));
}

void AssessmentWindow::Get_Charges()
{
    const bool clinical = kind() == AssessmentKind::Clinical;
    const int cols = clinical ? AssessmentListCol::ClinicalCount : AssessmentListCol::CashCount;
    ui::FlexGrid& list = *mshflexList;
    list.setUpdatesEnabled(false);
    list.clearContents();
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setRows(2);
    list.setCols(cols);
    static const int widths[AssessmentListCol::ClinicalCount]
        = {1, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000, 4000};
    for (int c = 0; c < cols; ++c)
        list.setColWidth(c, c == AssessmentListCol::Amount && !core::HospitalSettings.IsShowAmount ? 0 : widths[c]);
    // No line is chosen after a refill: the nurse clicks the one she means.
    m_chosen = -1;
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    db::Recordset rs;
    try {
        rs = clinical ? core::db().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                        {txtId->text(), QStringLiteral("NU")})
                      : core::db().call(QStringLiteral("STATION..sp_NUR_AssessmentStatus"), {txtId->text()});
    } catch (...) {
        // A list that could not be read stays empty and disabled, painted,
        // with no claim that nothing was entered.
        txtMessage->hide();
        list.setEnabled(false);
        list.setUpdatesEnabled(true);
        throw;
    }
    std::vector<int> columns;
    for (int c = 0; c < rs.columnCount() && c + 1 < cols; ++c) {
        list.setTextMatrix(0, c + 1, rs.columns()[c]);
        columns.push_back(c);
    }
    if (rs.eof()) {
        txtMessage->show();
        list.setEnabled(false);
    } else {
        list.setRecordRows(1, std::move(rs), std::move(columns));
        list.setCols(cols);
        txtMessage->hide();
        list.setEnabled(true);
    }
    list.setCurrentIndex(QModelIndex());
    list.setUpdatesEnabled(true);
}

void AssessmentWindow::mshflexList_Click()
{
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows())
        return;
    m_chosen = row;
    if (kind() == AssessmentKind::Cash
        && !msg::readShown(QStringLiteral("Error While Loading the Hospital Settings  "), [] { core::Load_HospitalInfo(); })) {
        // Nothing is offered on settings that could not be read.
        m_chosen = -1;
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        return;
    }
    cmdOption[0]->setEnabled(core::HospitalSettings.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
}

void AssessmentWindow::mshflexList_DblClick()
{
    mshflexList_Click();
    if (m_chosen < 0)
        return;
    const QString status = mshflexList->TextMatrix(m_chosen, AssessmentListCol::Status).trimmed();
    if (status == QLatin1String("Given") || status == QLatin1String("REVOKED")) {
        notRevoked(status);
        return;
    }
    const QString procedure = kind() == AssessmentKind::Clinical ? QStringLiteral("STATION..sp_Nurse_Revoke_Assessment")
                                                                 : QStringLiteral("STATION..sp_NUR_Revoke_Assessment");
    const QString line = mshflexList->TextMatrix(m_chosen, AssessmentListCol::Line);
    std::optional<QString> after;
    try {
        // The revocation and the status read back hold together: a failure
        // between them leaves the line as it was.
        db::Transaction t(core::db());
        db::Recordset r = core::db().call(procedure, {txtId->text(), line});
        if (!r.eof() && r.hasColumn(QStringLiteral("Status")))
            after = r.text(QStringLiteral("Status")).trimmed();
        t.commit();
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Revoking Assessment  "), e);
        return;
    }
    cmdOption[1]->setEnabled(false);
    // A revoked line: the list read again is told as the revocation's.
    if (after && *after == QLatin1String("REVOKED")) {
        msg::afterSave(QStringLiteral("The assessment line was revoked."), [this] { Get_Charges(); });
        return;
    }
    // The procedure revokes only an open line: one the cashier took after
    // the list was read, or whose status the list did not know in its letter
    // case, stays as it was, and the nurse is told why.
    if (!refreshList() && !after)
        return; // what became of the line is not known: the list's failure is told
    if (!after)
        after = listedStatus(line);
    if (!after || *after != QLatin1String("REVOKED"))
        notRevoked(after);
}

std::optional<QString> AssessmentWindow::listedStatus(const QString& line) const
{
    for (int r = 1; r < mshflexList->Rows(); ++r)
        if (mshflexList->TextMatrix(r, AssessmentListCol::Line) == line)
            return mshflexList->TextMatrix(r, AssessmentListCol::Status).trimmed();
    return std::nullopt;
}

void AssessmentWindow::notRevoked(const std::optional<QString>& status)
{
    QString why;
    if (!status)
        why = QStringLiteral("It is no longer on file.");
    else if (status->compare(QLatin1String("Given"), Qt::CaseInsensitive) == 0)
        why = QStringLiteral("It is already been PROCESSED BY the CASHIER..");
    else if (status->compare(QLatin1String("REVOKED"), Qt::CaseInsensitive) == 0)
        why = QStringLiteral("It is already been REVOKED..");
    else
        why = QStringLiteral("Its status is \"%1\".").arg(*status);
    msg::box(QStringLiteral("Can't Revoke this Assessment! ") + why, msg::Buttons::OK, msg::Icon::Exclamation,
             QStringLiteral("Message"));
}

void AssessmentWindow::Command1_Click(int index)
{
    ui::EntryGrid& g = m_entry->grid();
    switch (index) {
    case 0:
        Save();
        return;
    case 1:
        // Ignore: one empty row numbered 1, the editor on its column 1.
        g.setEditorText(QString());
        g.reset();
        txtEntry->setFocus();
        return;
    case 2:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    case 3:
        refreshList();
        return;
    case 4:
        g.DeleteButton();
        return;
    default:
        return;
    }
}

void AssessmentWindow::cmdOption_Click(int index)
{
    if (m_chosen < 0)
        return;
    if (index == 0)
        ReprintAssessment(kind(), windowHeader(), *mshflexList, m_chosen);
    else
        mshflexList_DblClick();
}

void AssessmentWindow::cmdCDF_Click() { charges::showCdfDetails(this); }

void AssessmentWindow::Save()
{
    Command1[0]->setEnabled(false);
    const AssessmentRows rows = assessmentRows(m_entry->grid());
    const SaveOutcome out = SaveAssessment(kind(), windowHeader(), rows, [this, &rows](const AssessmentPosting& p) {
        // The rows not saved stay for the nurse to finish (the grid starts
        // again before anything is read, so that no saved row stays in it);
        // then the CDF and the list with the new lines are read.
        startEntry();
        ui::keepRowsNotWritten(m_entry->grid(), rows.entry, p.saved);
        txtEntry->setFocus();
        loadCdf();
        Get_Charges();
    });
    Command1[0]->setEnabled(true);
    if (out.result == SaveResult::Blank)
        mshflexEntry->setFocus();
}

// ---- The two windows -----------------------------------------------------------

namespace {
QPointer<frmAssessmentClinical>& clinicalPointer()
{
    static QPointer<frmAssessmentClinical> window;
    return window;
}
QPointer<frmCashAssessment>& cashPointer()
{
    static QPointer<frmCashAssessment> window;
    return window;
}
} // namespace

frmAssessmentClinical::frmAssessmentClinical()
    : AssessmentWindow(AssessmentKind::Clinical)
{
    // A fixed window without a close box: it closes through Exit.
    setParent(core::mainFrameWidget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

frmAssessmentClinical& frmAssessmentClinical::instance()
{
    QPointer<frmAssessmentClinical>& p = clinicalPointer();
    if (!p) {
        p = new frmAssessmentClinical();
        p->Form_Load();
    }
    return *p;
}

frmAssessmentClinical* frmAssessmentClinical::existing() { return clinicalPointer().data(); }

frmCashAssessment::frmCashAssessment()
    : AssessmentWindow(AssessmentKind::Cash)
{
}

frmCashAssessment& frmCashAssessment::instance()
{
    QPointer<frmCashAssessment>& p = cashPointer();
    if (!p) {
        p = new frmCashAssessment();
        p->Form_Load();
    }
    return *p;
}

frmCashAssessment* frmCashAssessment::existing() { return cashPointer().data(); }

namespace {
void fill(AssessmentWindow& w, bool existed, chart::frmFinal& chart, const chart::AssessmentOpening& opening)
{
    // Labels the opener does not reach are emptied: another patient's
    // departments never stay offered.
    for (int i = 0; i < 16; ++i)
        w.lblDepartment[i]->setText(i < opening.departments.size() ? opening.departments[i] : QString());
    w.lblDeptCode->setText(opening.deptCode);
    if (!opening.caption.isEmpty())
        w.setWindowTitle(opening.caption);
    const bool otherPatient = existed && w.txtId->text().trimmed() != chart.txtId->text().trimmed();
    charges::copyChartHeader(w.headerBoxes(), chart);
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        if (box != w.txtEntry)
            box->setCursorPosition(0);
    w.headerChanged();
    // Rows typed for another admission are never saved under this one.
    if (otherPatient)
        w.Form_Load();
}
} // namespace

void openClinicalAssessment(chart::frmFinal& chart, const chart::AssessmentOpening& opening)
{
    const bool existed = frmAssessmentClinical::existing() != nullptr;
    frmAssessmentClinical& w = frmAssessmentClinical::instance();
    fill(w, existed, chart, opening);
    w.show();
    w.raise();
    w.activateWindow();
    w.refreshList();
}

void openCashAssessment(chart::frmFinal& chart, const chart::AssessmentOpening& opening)
{
    const bool existed = frmCashAssessment::existing() != nullptr;
    frmCashAssessment& w = frmCashAssessment::instance();
    fill(w, existed, chart, opening);
    if (qobject_cast<QMdiSubWindow*>(w.parentWidget())) {
        core::bringForward(&w);
    } else {
        core::showChild(&w, core::mainWorkArea());
        // Inside the main window the list is read again each time the nurse
        // comes back to the window.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget()))
            QObject::connect(sub, &QMdiSubWindow::windowStateChanged, &w, [&w](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                    w.refreshList();
            });
    }
    w.refreshList();
}

} // namespace assessments
