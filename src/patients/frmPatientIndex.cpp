/*
 * Looks up a patient and lists the operating procedures posted for him in a modal window. The
 * look-up frame is given LookUp() to call, which has the frame fill itself from the search and
 * then reads the list for the hospital number it shows. Keys pass through eventFilter() first, so
 * Enter, Escape and the apostrophe are handled here unless a button has the focus. The look-up
 * moves the shared patient-search component, so done() puts the earlier selection back.
 */
#include "patients/frmPatientIndex.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "patients/lookupframe.h"
#include "patients/mainwindow.h"
#include "patients/patients.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/tabs.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace patients {

namespace {
const QString kGuideline = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, MiddleName) then press enter "
    "to continue...");
}

void showPatientIndex(QWidget* parent)
{
    frmPatientIndex w(parent ? parent : mainwin::window());
    w.exec();
}

frmPatientIndex::frmPatientIndex(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setWindowTitle(QStringLiteral("Update Patient Operating Procedure"));
    setModal(true);
    ui::registerForm(this);
    setFixedSize(ui::px(11520), ui::px(6795));

    Frame1 = new PatientLookupFrame(QStringLiteral("Frame1"), this);
    Frame1->lookUp = [this] { return LookUp(); };

    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Command1 belongs to the frame but would be an auto-default button of this dialog too, so it
    // is switched off with the others.
    for (QPushButton* b : {cmdRefresh, cmdClose, Frame1->Command1})
        b->setAutoDefault(false);
    Frame1->exemptFromLookUp(cmdClose);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPatientIndex::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Focus goes to the box first so that the next child is counted from it, whichever control had
    // the focus before.
    connect(Frame1->Command1, &QPushButton::clicked, this, [this] {
        Frame1->txtHospNum->setFocus();
        focusNextChild();
    });

    tabAdmissions = new QTabWidget(this);
    tabAdmissions->setObjectName(QStringLiteral("tabAdmissions"));
    grdAdmissionList = new ui::FlexGrid(tabAdmissions);
    grdAdmissionList->setObjectName(QStringLiteral("grdAdmissionList"));
    grdUpdates = new ui::FlexGrid(tabAdmissions);
    grdUpdates->setObjectName(QStringLiteral("grdUpdates"));
    tabAdmissions->addTab(grdAdmissionList, QStringLiteral("List of Operating Procedure Done"));
    tabAdmissions->addTab(grdUpdates, QStringLiteral("User's Update"));

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    connect(Frame1, &PatientLookupFrame::lookUpBoxEntered, this, [this] { Label3->setText(kGuideline); });
    connect(Frame1, &PatientLookupFrame::lookUpBoxLeft, this, [this] { Label3->clear(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->addWidget(tabAdmissions, 1);
    layout->addWidget(Label3);

    // The window sees every key first.
    core::installKeyPreview(this);

    // Load.
    move(ui::px(90), ui::px(90));
    // Index 1 is the User's Update page: its grid is built but its tab is not shown.
    ui::hideTab(tabAdmissions, 1);
    tabAdmissions->setCurrentIndex(0);
    grdAdmissionList->setRows(1);
    grdAdmissionList->setEnabled(false);
    Frame1->txtHospNum->setFocus();
}

frmPatientIndex::~frmPatientIndex() = default;

bool frmPatientIndex::LookUp()
{
    // A failed fill returns before the grid is touched, so the earlier list stays. True means a
    // patient is shown, even when he has no procedures.
    if (!Frame1->fillFromSearch())
        return false;
    // The list of the patient shown before goes first: one that cannot be
    // read leaves none under the patient now shown.
    grdAdmissionList->setRows(1);
    grdAdmissionList->setEnabled(false);
    listPostedProcedures();
    return true;
}

void frmPatientIndex::listPostedProcedures()
{
    db::Connection& c = core::db();
    c.setCursorLocation(3);
    db::Recordset rs = c.call(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"),
                              {Frame1->txtHospNum->text(), QStringLiteral("DR")});
    grdAdmissionList->setEnabled(rs.recordCount() > 0);
    grdAdmissionList->bind(rs);
    if (rs.recordCount() > 0) {
        const int widths[7] = {1000, 2000, 1000, 1000, 4000, 2000, 0};
        // Stops at whichever runs out first, the seven widths or the grid's columns: a five-column
        // result uses the first five widths. A seventh column gets width 0.
        for (int col = 0; col < 7 && col < grdAdmissionList->Cols(); ++col)
            grdAdmissionList->setColWidth(col, widths[col]);
        grdAdmissionList->setFocus();
    } else {
        grdAdmissionList->setRows(1);
        msg::box(QStringLiteral("This patient has no operating procedure record on file..."), msg::Buttons::OK,
                 msg::Icon::Critical, QStringLiteral("Message"));
    }
}

void frmPatientIndex::cmdRefresh_Click()
{
    // A patient that cannot be read again is told, and the window stays as
    // it was.
    if (components::PatientSearch
        && !msg::readShown(QString(), [] { components::PatientSearch->PatientMaster.Refresh(); }))
        return;
    // Also reached when there is no search component: there was nothing to refresh, so only the
    // look-up runs.
    Frame1->runLookUp();
}

bool frmPatientIndex::eventFilter(QObject* watched, QEvent* e)
{
    // Key presses aimed at a button skip this block and go on to the normal handling.
    if (e->type() == QEvent::KeyPress && !qobject_cast<QAbstractButton*>(watched)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (core::isApostrophe(k))
            return true;
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (core::isEnter(k)) {
            // The box may have lost the focus during the look-up: listPostedProcedures() moves it
            // to the grid when there are rows, and stepping on from there would leave the list.
            // Only if the box still has it does the focus move to the next control.
            if (watched == Frame1->txtHospNum) {
                // The look-up runs at once; the focus moves on once a patient is shown.
                if (Frame1->runLookUp() && Frame1->txtHospNum->hasFocus())
                    focusNextChild();
            } else {
                focusNextChild();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmPatientIndex::done(int result)
{
    // The close button and Escape both end here through QDialog's close handling; the flag lets
    // the selection be restored once even if done() is called again.
    if (!m_unloaded) {
        m_unloaded = true;
        // The look-up moved the patient-search component: back to the list's choice.
        RestorePatientSelection();
    }
    QDialog::done(result);
}

} // namespace patients
