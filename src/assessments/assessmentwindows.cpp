#include "assessments/assessmentwindows.h"
#include "core/dialogparts.h"
#include "assessments/assessmentcolumns.h"
#include "charges/billingwindow.h"
#include "charges/cdf.h"
#include "charges/chargestate.h"
#include "charges/patientheader.h"
#include "chart/chartwindows.h"
#include "chart/frmFinal.h"
#include "core/globals.h"
#include "core/mainframe.h"
#include "core/shared.h"
#include "platform/db/connection.h"
#include "platform/entrygridview.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace assessments {

using ui::px;

namespace {

const int kWidth = 11880;
const int kHeight = 7515;

const QString kListLead = QStringLiteral("Error While Loading Assessments  ");

// The list of assessment lines emptied to one blank row, and disabled.
void emptyAssessmentList(ui::FlexGrid& list)
{
    list.clearContents();
    list.setRows(2);
    list.setEnabled(false);
}

} // namespace

AssessmentWindow::AssessmentWindow(AssessmentKind kind)
{
    const bool clinical = kind == AssessmentKind::Clinical;
    setObjectName(clinical ? QStringLiteral("frmAssessmentClinical") : QStringLiteral("frmCashAssessment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(clinical ? QStringLiteral("Assessment Entry For Clinical Department") : QStringLiteral("Assessment Entry"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Laid out over the room it is given (the cash window is shown
    // maximised in the work area); never smaller than its design
    // (minimumSizeHint).
    m_entry = std::make_unique<AssessmentEntry>(kind, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(60), px(30), px(60), px(60));
    layout->setSpacing(px(30));
    layout->addWidget(buildHeader());
    layout->addLayout(buildEntry(), 3);
    layout->addLayout(buildDepartments());
    layout->addWidget(buildList(), 4);
    layout->addLayout(buildButtons());
}

QSize AssessmentWindow::minimumSizeHint() const { return charges::leastSize(*this, QSize(px(kWidth), px(kHeight))); }

QWidget* AssessmentWindow::buildHeader()
{
    auto* frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    QGridLayout* grid = charges::buildPatientHeader(frame3, headerSlots());
    grid->setContentsMargins(px(60), px(30), px(60), px(30));
    grid->setVerticalSpacing(px(15));
    frame3->setLayout(grid);
    // The header in the form's smaller type: the longest names read whole.
    QFont header(QStringLiteral("Arial"));
    header.setPointSizeF(8.25);
    frame3->setFont(header);
    return frame3;
}

QLayout* AssessmentWindow::buildEntry()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(px(60));
    fraCharges = new QGroupBox(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    auto* charges = new QVBoxLayout(fraCharges);
    charges->setContentsMargins(px(45), px(45), px(45), px(45));
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(px(1500));
    charges->addWidget(mshflexEntry);
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    row->addWidget(fraCharges, 1);

    // Delete, Save, Ignore and Exit beside the grid, the hint under them.
    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    const int order[4] = {4, 0, 1, 2};
    const char* captions[5] = {"&Save", "&Ignore", "E&xit", "&List of Assessment Entered", "&Delete"};
    for (int i : order) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setFixedHeight(px(300));
        side->addWidget(Command1[i]);
    }
    Command1[3] = new QPushButton(QString::fromLatin1(captions[3]), this);
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* message = new QVBoxLayout(fraMessage);
    message->setContentsMargins(px(45), 0, px(45), px(30));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setFont(QFont(QStringLiteral("Arial"), 7));
    lblMessage->setFrameShape(QFrame::Box);
    // As wide as the buttons over it, so the grid beside it keeps the width
    // of its columns; the view keeps it as tall as the longest hint needs.
    lblMessage->setMinimumWidth(Command1[4]->sizeHint().width());
    message->addWidget(lblMessage);
    side->addWidget(fraMessage, 1);
    row->addLayout(side);

    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
    // Column 0 is a third of the width the header gives the description.
    m_entry->setNumberColumnWidth(m_view->headingWidth(3) / 3 + 50);
    return row;
}

QLayout* AssessmentWindow::buildDepartments()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(px(60));
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    auto* grid = new QGridLayout(fraDept);
    grid->setContentsMargins(px(60), px(15), px(60), px(30));
    grid->setVerticalSpacing(0);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(6.75);
    // Four columns of four, down each column first.
    charges::placeDepartmentLabels(lblDepartment, fraDept, grid, small, 4);
    for (int col = 0; col < 4; ++col)
        grid->setColumnStretch(col, 1);
    row->addWidget(fraDept, 1);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setMinimumSize(px(1200), px(420));
    cmdCDF->setEnabled(false);
    connect(cmdCDF, &QPushButton::clicked, this, &AssessmentWindow::cmdCDF_Click);
    row->addWidget(cmdCDF, 0, Qt::AlignBottom);
    return row;
}

QWidget* AssessmentWindow::buildList()
{
    const bool clinical = kind() == AssessmentKind::Clinical;
    fraList = new QGroupBox(clinical ? QStringLiteral("List of Charges Entered") : QStringLiteral("List of Cash Assessment Entered"),
                            this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* grid = new QGridLayout(fraList);
    grid->setContentsMargins(px(60), px(30), px(60), px(60));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(px(1300));
    mshflexList->setEnabled(false);
    grid->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered........"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFrame(false);
    txtMessage->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Arial"));
    big.setPointSizeF(14.25);
    big.setBold(true);
    txtMessage->setFont(big);
    core::placeEmptyListNotice(mshflexList, txtMessage);
    txtMessage->hide();
    connect(mshflexList, &ui::FlexGrid::clicked_, this, &AssessmentWindow::mshflexList_Click);
    // A double-click revokes the line its own first click chose: where that
    // click offered nothing (the heading row, or settings that could not be
    // read, which the nurse was told), nothing is revoked.
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, [this] {
        if (chosenRow() >= 1)
            mshflexList_DblClick();
    });
    return fraList;
}

QLayout* AssessmentWindow::buildButtons()
{
    // The note, then the list, re-print and cancel buttons along the bottom.
    auto* row = new QHBoxLayout;
    row->setSpacing(px(60));
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow Keys to "
                                        "choose and then press the Enter Key or Double Click the Assessment.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setFont(QFont(QStringLiteral("Arial"), 7));
    row->addWidget(lblNote, 1);
    Command1[3]->setMinimumSize(px(2300), px(420));
    row->addWidget(Command1[3]);
    const char* options[2] = {"Re-print Assessment Slip", "Cancel Assessment"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setMinimumSize(px(2100), px(420));
        cmdOption[i]->setEnabled(false);
        row->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    return row;
}

bool AssessmentWindow::event(QEvent* e)
{
    // Each time the window becomes active its list is read again.
    if (e->type() == QEvent::WindowActivate)
        activated();
    return QWidget::event(e);
}

bool AssessmentWindow::refreshList()
{
    return msg::readShown(kListLead, [this] { Get_Charges(); });
}

void AssessmentWindow::headerChanged()
{
    charges::copyHeaderToEntry(*m_entry, *this);
    m_entry->header.RoomClassID = ownPatient.RoomClassID;
    m_entry->header.PatientType = ownPatient.PatientType;
}

AssessmentWindowHeader AssessmentWindow::windowHeader() const
{
    // The slip's membership, account and admission type are the window's
    // own admission's: the chart's and the patient list's are another
    // baby's once they move on, and the cashier would apply his coverage.
    return {txtPatient->text(), txtPno->text(),        txtAge->text(),
            txtSex->text(),     txtRoom->text(),       txtId->text(),
            txtDoctor2->text(), ownPatient.Membership, ownPatient.AccountCompany,
            ownPatient.AdmissionType};
}

void AssessmentWindow::Form_Load()
{
    startEntry();
    offerOwnCdf();
}

void AssessmentWindow::offerOwnCdf()
{
    msg::readShown(QStringLiteral("Error While Loading the CDF  "), [this] { loadCdf(); });
}

void AssessmentWindow::forgetPatient()
{
    m_offered = false;
    charges::forgetListedLines(*this, emptyAssessmentList);
    startEntry();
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
    m_cdf = {};
    m_cdf = charges::offerCdf(cmdCDF, txtId->text(), txtPno->text());
}

void AssessmentWindow::Get_Charges()
{
    const bool clinical = kind() == AssessmentKind::Clinical;
    const int cols = clinical ? AssessmentListCol::ClinicalCount : AssessmentListCol::CashCount;
    ui::FlexGrid& list = *mshflexList;
    if (list.Cols() != cols || list.FixedRows() != 1 || list.FixedCols() != 1) {
        list.clearContents();
        list.setFixedRows(1);
        list.setFixedCols(1);
        list.setRows(2);
        list.setCols(cols);
    }
    static const int widths[AssessmentListCol::ClinicalCount]
        = {1, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000, 4000};
    auto shownWidth = [](int c) { return c == AssessmentListCol::Amount && !core::HospitalSettings.IsShowAmount ? 0 : widths[c]; };
    // No line is chosen after a refill: the nurse clicks the one she means,
    // where the first line chosen for her would be revoked or re-printed by a
    // button pressed for the line she had clicked before.
    m_offered = false;
    charges::listReadAgain(*this);
    list.selectionModel()->clear();
    db::Recordset rs;
    try {
        rs = clinical ? core::db().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                        {txtId->text(), QStringLiteral("NU")})
                      : core::db().call(QStringLiteral("STATION..sp_NUR_AssessmentStatus"), {txtId->text()});
    } catch (...) {
        // A list that could not be read stays empty and disabled, with no
        // claim that nothing was entered.
        emptyAssessmentList(list);
        for (int c = 0; c < cols; ++c)
            list.setColWidth(c, shownWidth(c));
        txtMessage->hide();
        throw;
    }
    // The header: the result's column names from column 1 on, the others blank.
    for (int c = 0; c < cols; ++c) {
        const QString text = c >= 1 && c - 1 < rs.columnCount() ? rs.columns()[c - 1] : QString();
        if (list.cellText(0, c) != text)
            list.setTextMatrix(0, c, text);
    }
    std::vector<int> columns;
    for (int c = 0; c < rs.columnCount() && c + 1 < cols; ++c)
        columns.push_back(c);
    const bool none = rs.eof();
    if (none) {
        // One blank row below the header.
        list.setDataRows(1, std::vector<ui::FlexGrid::DataRow>(1));
        txtMessage->show();
        list.setEnabled(false);
    } else {
        list.setRecordRows(1, std::move(rs), std::move(columns));
        txtMessage->hide();
        list.setEnabled(true);
    }
    // Each column as wide as its header and texts, so that the dates and
    // descriptions are read whole and the status stays in view; the
    // description and the remarks keep at least their own widths.  Each
    // column is given its width once.
    for (int c = 0; c < cols; ++c) {
        int width = shownWidth(c);
        if (!none && c >= 1 && width > 0)
            width = c == AssessmentListCol::Description || c == AssessmentListCol::Remarks
                        ? std::max(widths[c], list.textsWidth(c))
                        : list.textsWidth(c);
        list.setColWidth(c, width);
    }
    list.setCurrentIndex(QModelIndex());
}

void AssessmentWindow::mshflexList_Click()
{
    // The clinical window offers by the settings as they stand in memory;
    // the cash window reads them again.
    m_offered = charges::offerListedLine(*this, kind() == AssessmentKind::Cash);
}

void AssessmentWindow::mshflexList_DblClick()
{
    mshflexList_Click();
    const int row = chosenRow();
    if (row < 0)
        return;
    const QString status = mshflexList->TextMatrix(row, AssessmentListCol::Status).trimmed();
    if (status == QLatin1String("Given") || status == QLatin1String("REVOKED")) {
        notRevoked(status);
        return;
    }
    const QString procedure = kind() == AssessmentKind::Clinical ? QStringLiteral("STATION..sp_Nurse_Revoke_Assessment")
                                                                 : QStringLiteral("STATION..sp_NUR_Revoke_Assessment");
    const QString line = mshflexList->TextMatrix(row, AssessmentListCol::Line);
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
        charges::closeWindow(*this);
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
    // Both act on the highlighted line: the one the nurse clicked or moved
    // to with the arrow keys since, never the heading row.
    const int row = chosenRow();
    if (row < 0)
        return;
    if (index == 0)
        ReprintAssessment(kind(), windowHeader(), *mshflexList, row);
    else
        mshflexList_DblClick();
}

void AssessmentWindow::cmdCDF_Click() { charges::showCdfDetails(this, m_cdf); }

void AssessmentWindow::Save()
{
    const AssessmentRows rows = assessmentRows(m_entry->grid());
    SaveResult result = SaveResult::Failed;
    m_listOnActivation.save([&] {
        result = SaveAssessment(
                     kind(), windowHeader(), rows,
                     [this](const AssessmentPosting&) {
                         startEntry();
                         loadCdf();
                     },
                     // The rows not saved stay for the nurse to finish.
                     [this, &rows](const AssessmentPosting& p) {
                         ui::keepRowsNotWritten(m_entry->grid(), rows.entry, p.saved);
                         charges::entryBegunAgain(*this);
                     },
                     [this](const AssessmentPosting&) { Get_Charges(); })
                     .result;
        return result == SaveResult::Saved;
    });
    if (result == SaveResult::Blank)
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
    // A fixed window of its design size without a close box: it closes
    // through Exit.  It grows past its design only as far as its layout
    // needs to show every column and hint whole.
    setParent(core::mainFrameWidget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(minimumSizeHint());
}

bool frmAssessmentClinical::event(QEvent* e)
{
    const bool done = AssessmentWindow::event(e);
    if (e->type() == QEvent::LayoutRequest)
        setFixedSize(minimumSizeHint());
    return done;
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
    // departments never stay offered, where a department that does not hold
    // this admission on cash basis would be assessed.
    for (int i = 0; i < 16; ++i)
        w.lblDepartment[i]->setText(i < opening.departments.size() ? opening.departments[i] : QString());
    w.lblDeptCode->setText(opening.deptCode);
    if (!opening.caption.isEmpty())
        w.setWindowTitle(opening.caption);
    const bool otherPatient = existed && w.txtId->text().trimmed() != chart.txtId->text().trimmed();
    charges::copyChartHeader(w.headerBoxes(), chart);
    w.ownPatient = charges::ownPatientOf(chart);
    // A header read that fails below would leave the patient before's lines
    // listed, to be revoked or re-printed under the new admission.
    if (otherPatient)
        w.forgetPatient();
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        if (box != w.txtEntry)
            box->setCursorPosition(0);
    w.headerChanged();
    // Loaded afresh for another admission: rows typed for the admission
    // before are never saved under this one, and the CDF offered is his.
    if (otherPatient)
        w.Form_Load();
    else if (!existed)
        w.offerOwnCdf(); // the load ran before the window had an admission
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
                    w.activated();
            });
    }
    w.refreshList();
}

} // namespace assessments
