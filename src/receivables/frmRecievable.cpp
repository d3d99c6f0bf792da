/*
 * Runs the window that takes a patient's receivable charges, lists the charges already entered,
 * and re-prints or cancels a listed one. The constructor builds the widgets and starts an empty
 * entry. SearchPatient() then shows the search, and Load_ReceivablePatient() turns the picked
 * numbers into the header boxes, the entry's header and the list. Save(), re-printing and
 * cancelling all send the header made by windowHeader() from those boxes. The window writes to the
 * selection texts in core and to the patient search object, both shared with other windows, so it
 * keeps the earlier texts and Form_Unload() puts them back.
 */
#include "receivables/frmRecievable.h"
#include "core/dialogparts.h"
#include "charges/billingwindow.h"
#include "charges/chargecolumns.h"
#include "charges/chargestate.h"
#include "charges/frmListPackage.h"
#include "charges/listgrid.h"
#include "charges/patientheader.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/mainframe.h"
#include "core/shared.h"
#include "platform/entrygridview.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivablecolumns.h"
#include "receivables/receivablestate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

namespace receivables {

using ui::px;

namespace {

// Holds the one open window. A QPointer turns null when its object is destroyed, so existing()
// gives nullptr after a close and showReceivableUpdate() builds a new window instead of raising a
// dead one.
QPointer<frmRecievable>& thePointer()
{
    static QPointer<frmRecievable> window;
    return window;
}

// In twips: px() makes 790 by 490 pixels of the two, the size minimumSizeHint() starts from.
const int kWidth = 11850;
const int kHeight = 7350;

// A highlighted frame sets WindowText in its own palette, and child labels inherit it. Labels that
// should keep the ordinary colour must be given it back, as buildEntry() does for the department
// labels.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, bool highlighted)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    if (highlighted) {
        QFont bold(QStringLiteral("Arial"), 9, QFont::Bold);
        f->setFont(bold);
        QPalette p = f->palette();
        p.setColor(QPalette::WindowText, f->palette().color(QPalette::Highlight));
        f->setPalette(p);
    }
    return f;
}

QString dateText(const QDateTime& d) { return d.isValid() ? core::fmt::date12(d) : QString(); }

// The patient's name as the header shows it: "LAST ,FIRST MIDDLE".
QString headerName(const components::clsPatient& p)
{
    // Trailing blanks go from each part, but the separators stay even when a part is empty:
    // without a middle name the text is "LAST ,FIRST " with a blank at its end.
    auto right = [](const QString& s) { return core::fmt::rtrimBlanks(s); };
    return right(p.Lastname) + QStringLiteral(" ,") + right(p.FirstName) + QLatin1Char(' ') + right(p.MiddleName);
}

} // namespace

frmRecievable* frmRecievable::existing() { return thePointer().data(); }

// The order of the calls matters. m_entry must exist before buildEntry() hands its grid to the
// view, every frame must exist before layOut() places it, and the load comes last because it works
// on the list, the labels and the Save button. thePointer() is set first, so existing() finds the
// window even while it is still loading.
frmRecievable::frmRecievable(ReceivableMenuHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    thePointer() = this;
    setObjectName(QStringLiteral("frmRecievable"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recievable Update"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    m_entry = std::make_unique<ReceivableEntry>(this);
    buildHeader();
    buildEntry();
    buildList();
    layOut();
    // exec() returns when the search is closed, which is why SearchPatient() can read the picked
    // numbers right after this call. Anything put in its place must wait in the same way.
    showSearch = [](frmSearchRecievable& s) { s.exec(); };
    // The window sees every key first: F3 and the apostrophe (the view).
    msg::readShown(QStringLiteral("Error While Loading Receivable Update  "), [this] { Form_Load(); });
}

QSize frmRecievable::minimumSizeHint() const { return charges::leastSize(*this, QSize(px(kWidth), px(kHeight))); }

// Covers a window that is destroyed without having been closed. After closeEvent() the m_unloaded
// flag turns this call into nothing.
frmRecievable::~frmRecievable()
{
    Form_Unload();
}

void frmRecievable::buildHeader()
{
    frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    QGridLayout* grid = charges::buildPatientHeader(frame3, headerSlots());
    grid->setContentsMargins(px(60), 0, px(60), px(30));
    grid->setVerticalSpacing(px(15));
    frame3->setLayout(grid);
    for (QLineEdit* box : frame3->findChildren<QLineEdit*>())
        box->setFixedHeight(px(300));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(6.75);
    txtDiagnosis->setFont(small);
}

void frmRecievable::buildEntry()
{
    fraCharges = new QGroupBox(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    fraCharges->setFlat(true);
    auto* charges = new QVBoxLayout(fraCharges);
    charges->setContentsMargins(0, 0, 0, 0);
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setFont(QFont(QStringLiteral("Arial"), 9));
    mshflexEntry->setMinimumSize(px(8000), px(1400));
    charges->addWidget(mshflexEntry);
    // Put in no layout on purpose: the box goes to the EntryGridView together with the grid, and
    // SearchPatient() gives it the focus back when it is showing.
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    fraDept = frame(this, "fraDept", QStringLiteral("Department Codes"), true);
    auto* departments = new QGridLayout(fraDept);
    departments->setContentsMargins(px(60), 0, px(60), px(15));
    departments->setVerticalSpacing(0);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(6.75);
    charges::placeDepartmentLabels(lblDepartment, fraDept, departments, small, 4);
    // Only the frame's caption is in the highlight colour.
    for (QLabel* label : lblDepartment) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
        label->setPalette(p);
    }

    // The index is what identifies a button. Command1_Click() switches on it, layOut() places by
    // it, and Save is reached as Command1[0] elsewhere, so a caption moved in this list needs the
    // same move in all of them.
    const char* captions[6] = {"&Save", "&View NICU PACKAGES", "E&xit", "Search Patient", "&Delete", "&List of Charges Entered"};
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // The grid keeps the widths of all its columns beside them.
        Command1[i]->setMinimumWidth(px(i == 5 ? 2115 : 1850));
        Command1[i]->setFixedHeight(px(i == 3 ? 285 : 315));
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    QFont searchFont(QStringLiteral("Arial"));
    searchFont.setPointSizeF(9.75);
    searchFont.setBold(true);
    Command1[3]->setFont(searchFont);

    fraMessage = frame(this, "fraMessage", QStringLiteral("Message"), true);
    auto* message = new QVBoxLayout(fraMessage);
    message->setContentsMargins(px(30), px(15), px(30), px(30));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(font());
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // (The view keeps it as tall as the longest hint needs at this width.)
    lblMessage->setMinimumWidth(px(1700));
    message->addWidget(lblMessage);

    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

    // Made after the grid, the entry box and the hint label because it is given all three. The
    // width of the number column is then worked out from the view's own headings.
    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
    // Column 0 is a third of the width the header gives the description.
    m_entry->setNumberColumnWidth(m_view->headingWidth(3) / 3 + 50);
}

void frmRecievable::buildList()
{
    fraList = frame(this, "fraList", QStringLiteral("List of Charges Entered"), true);
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    fraList->setFont(listFont);
    auto* list = new QGridLayout(fraList);
    list->setContentsMargins(px(60), px(30), px(60), px(60));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setFont(font());
    mshflexList->setMinimumHeight(px(700));
    // Brings the grid's resize events to eventFilter(), which sets the column widths again.
    mshflexList->installEventFilter(this);
    list->addWidget(mshflexList, 0, 0);
    // Stands for an empty list. Get_Charges() shows or hides it by what fillChargesEntered()
    // returns, and refreshList() hides it when the read fails.
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered........"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    core::placeEmptyListNotice(mshflexList, txtMessage);
    connect(mshflexList, &ui::FlexGrid::clicked_, this, &frmRecievable::mshflexList_Click);
    // A double click is the same as the Cancel Charges button, index 1, but it arrives whether or
    // not that button is enabled. The checks therefore stand in cmdOption_Click().
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, [this] { cmdOption_Click(1); });

    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow Keys to choose "
                                        "and then press the Enter Key or Double Click the Charges.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    const char* options[2] = {"Re-print ChargeSlip", "Cancel Charges"};
    const int widths[2] = {1755, 1515};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // The larger of the set width (117 and 101 pixels) and what the caption needs, so a wider
        // font does not cut the text.
        cmdOption[i]->setMinimumWidth(std::max(px(widths[i]), cmdOption[i]->sizeHint().width()));
        cmdOption[i]->setEnabled(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    // These grids hold data and are not shown. Two rows with one fixed leave a heading and one row
    // below it. The package picker is given mshflexPackageItems, and Save() reads the package rows
    // from it.
    auto hiddenGrid = [this](const char* name) {
        auto* g = new ui::FlexGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setCols(charges::PackageItemCol::Count);
        g->setRows(2);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->hide();
        return g;
    };
    mshflexPackageItems = hiddenGrid("mshflexPackageItems");
    mshflexCancelPackageItems = hiddenGrid("mshflexCancelPackageItems");
}

void frmRecievable::layOut()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(60), px(15), px(60), px(15));
    layout->setSpacing(px(15));
    layout->addWidget(frame3);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(px(45));
    middle->addWidget(fraCharges, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(px(30));
    buttons->setContentsMargins(0, px(60), 0, 0);
    // From the top: Search Patient, Delete, Save, View NICU PACKAGES, Exit. Button 5 stands in the
    // bottom row, next to the list's own buttons.
    for (int i : {3, 4, 0, 1, 2})
        buttons->addWidget(Command1[i]);
    buttons->addWidget(fraMessage, 1);
    middle->addLayout(buttons);
    // The stretch factors share spare height 3 to 2 between the entry row and the list; the other
    // rows have no factor and keep to the height they need.
    layout->addLayout(middle, 3);
    layout->addWidget(fraDept);
    layout->addWidget(fraList, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblNote, 1);
    bottom->addWidget(Command1[5]);
    bottom->addWidget(cmdOption[0]);
    bottom->addWidget(cmdOption[1]);
    layout->addLayout(bottom);
}

bool frmRecievable::eventFilter(QObject* watched, QEvent* e)
{
    // The list's widths follow its width.
    if (watched == mshflexList && e->type() == QEvent::Resize)
        charges::setChargesEnteredWidths(*mshflexList);
    // The base class answers false, so the grid still gets the resize event itself.
    return QWidget::eventFilter(watched, e);
}

// ---- Load, patient, departments ----------------------------------------------

void frmRecievable::Form_Load(bool afterSave)
{
    startEntry(afterSave);
    Load_ChargingCodes();
}

// Begins an empty entry. The picked numbers are cleared in both cases, while the header boxes are
// left alone. After a save, membership, company and admission type stay as well and Save keeps its
// state, because the same patient is still in the header and receivableHeader() reads those three
// texts for the next posting.
void frmRecievable::startEntry(bool afterSave)
{
    charges::SlipNumberTaken = false;
    ReceivableHospNum.clear();
    ReceivableIDNum.clear();
    if (!afterSave) {
        ReceivableMembership.clear();
        ReceivableAccountCompany.clear();
        ReceivableADMType.clear();
    }
    m_entry->load();
    // While the list is disabled, cmdOption_Click() returns without doing anything.
    mshflexList->setEnabled(false);
    if (!afterSave)
        Command1[0]->setEnabled(false);
}

// The labels must be filled first, since the entry's departments are read back from their
// captions.
void frmRecievable::Load_ChargingCodes()
{
    charges::fillChargingCodes(lblDepartment);
    m_entry->departments = charges::departmentCaptions(lblDepartment);
}

// Form_Unload() writes these texts back by position, 0 to 7, so the order here and the order there
// must stay the same. Snapshots are compared as whole lists: one changed text is enough to count
// as another selection.
QStringList frmRecievable::selectionNow() const
{
    return {core::SelectedPatientName, core::SelectedAddress, core::SelectedRoomClassID, core::SelectedRoomID,
            core::SelectedAdmissionDate, core::SelectedDischargeDate, core::SelectedAccountNumber, core::PatientAddress};
}

// Loads the patient named by ReceivableIDNum. The last letter chooses the source: "1234B" is
// opened as an out-patient visit, "1234" as an admission. When neither is found nothing is thrown;
// the boxes are just emptied, and Save() refuses to post on the empty numbers. A failed read is
// thrown on to the caller, and SearchPatient() then leaves the Save button off.
void frmRecievable::Load_ReceivablePatient()
{
    // What each box is to show, read first and given to the boxes once: a
    // box the patient has nothing for shows nothing.  A read that fails
    // leaves the boxes read before it filled and the others empty.
    enum Box { Patient, Sex, Status, Dob, Diagnosis, Age, Pno, Id, Room, DateAdmitted, DateDischarged, Doctor2, Doctor3,
               Doctor1, BloodType, Adiet, Boxes };
    // Must keep the order of the enum, because show() pairs shown[b] with boxes[b]. Boxes, the
    // last name in the enum, is their count, so a new box needs a name before it and the same
    // place in this array.
    QLineEdit* const boxes[Boxes] = {txtPatient, txtSex, txtStatus, txtDob, txtDiagnosis, txtAge, txtPno, txtId,
                                     txtRoom, txtDateAdmitted, txtDateDischarged, txtDoctor2, txtDoctor3, txtDoctor1,
                                     txtBloodType, txtAdiet};
    // The patient shown before leaves the window first: a load that fails
    // part-way would otherwise leave his charges to be cancelled or
    // re-printed under the new patient's header.
    charges::forgetListedLines(*this, charges::emptyChargesEntered);
    // Emptied before the reads and filled after them, so a load that throws on the way does not
    // leave the earlier patient in the entry's header.
    m_entry->header = {};
    QString shown[Boxes];
    auto show = [&] {
        for (int b = 0; b < Boxes; ++b)
            boxes[b]->setText(shown[b]);
    };
    m_roomClass.clear();
    components::clsPatientSearch& search = *components::PatientSearch;
    const QString idNum = ReceivableIDNum.trimmed();
    auto fillPatient = [&shown](const components::clsPatient& p) {
        shown[Patient] = headerName(p);
        shown[Sex] = p.Sex;
        shown[Status] = p.CivilStatus.Description;
        shown[Dob] = p.BirthDate.isValid() ? core::fmt::mmddyyyy(p.BirthDate.date()) : QString();
    };
    try {
        if (idNum.endsWith(QLatin1Char('B'))) {
            components::clsOutPatient& visit = search.PatientClass.clsOutPatient;
            // An out-patient visit is opened by both numbers, whereas the admission branch needs
            // just the ID.
            if (visit.OpenOutPatient(ReceivableIDNum, ReceivableHospNum)) {
                core::SelectedRoomClassID = QStringLiteral("A");
                core::SelectedRoomID = QStringLiteral("OPD");
                m_roomClass = QStringLiteral("A");
                if (visit.Patient.LoadPatient(ReceivableHospNum)) {
                    const components::clsOutPatientRecord& p = visit.Patient;
                    fillPatient(p);
                    shown[Age] = p.Age;
                    shown[Pno] = p.HospitalNumber;
                    shown[Room] = QStringLiteral("ER/OPD");
                    core::SelectedAccountNumber = p.Account.AccountNumber;
                    shown[Id] = visit.IDNumber;
                    shown[Doctor3] = visit.Doctor3.CompleteName;
                    shown[Doctor1] = visit.Doctor1.CompleteName;
                }
                // The doctor and the dates belong to the visit, so they are shown even when the
                // patient's record is not found. The ID and hospital number boxes then stay empty,
                // which is what keeps Save() from posting.
                shown[Doctor2] = visit.Doctor1.CompleteName;
                shown[DateAdmitted] = dateText(visit.AdmissionDate);
                shown[DateDischarged] = dateText(visit.DischargeDate);
            }
        } else if (search.ValidateAdmission(ReceivableIDNum)) {
            // Refers into the shared search object, not to a copy, so it holds this patient until
            // the search is used for another one.
            const components::clsAdmission& a = search.Admission;
            fillPatient(a.Patient);
            shown[Diagnosis] = a.History.AdmittingDiagnosis;
            shown[Age] = a.Age;
            shown[Pno] = a.HospitalNumber;
            shown[Id] = a.IDNumber;
            shown[Room] = a.Room.RoomID;
            core::SelectedRoomClassID = a.Room.RoomClassID;
            m_roomClass = a.Room.RoomClassID;
            shown[DateAdmitted] = dateText(a.AdmissionDate);
            shown[DateDischarged] = dateText(a.DischargeDate);
            shown[Doctor2] = a.AttendingDoctor1.CompleteName;
            shown[Doctor3] = a.AttendingDoctor2.CompleteName;
            shown[Doctor1] = a.AdmittingDoctor.CompleteName;
            // The admission has just read its patient: his record is not
            // read again.
            search.PatientMaster.TakePatientOf(a);
            core::PatientAddress = search.PatientMaster.Address.CompleteAddress;
            core::SelectedAccountNumber = search.PatientMaster.Account.AccountNumber;
            shown[BloodType] = search.PatientMaster.BloodType;
            // The outer join gives the patient's row even when its DietID has no match in
            // tbCoDiet. Without any row the box stays empty.
            db::Recordset diet = core::db().query(
                QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 LEFT OUTER JOIN"
                               " BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID where tbpatient2.Idnum = ?"),
                {shown[Id]});
            if (!diet.eof())
                shown[Adiet] = diet.text(QStringLiteral("Diet"));
        }
    } catch (...) {
        // Shows what was read before the failure, and blanks the rest, before the error goes on to
        // the caller.
        show();
        throw;
    }
    show();
    // Comes after show() because the ID is taken from its box. Both texts reach the posting
    // through receivableHeader().
    db::Recordset m = core::db().call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {txtId->text().trimmed()});
    if (!m.eof()) {
        ReceivableMembership = m.text(QStringLiteral("Membership"));
        ReceivableADMType = m.text(QStringLiteral("ADMType"));
    }
    // setText() leaves the cursor at the end, and a text longer than its box would then show its
    // tail instead of its beginning.
    for (QLineEdit* b : boxes)
        b->setCursorPosition(0);
    ReceivableHeader& h = m_entry->header;
    h.IDNum = txtId->text();
    h.Room = txtRoom->text();
    h.RoomClass = m_roomClass;
    // Taken after this method's last write to the shared texts. SearchPatient() and Form_Unload()
    // compare against it to tell this window's own values from those another window has written
    // since.
    m_selectionWritten = selectionNow();
    // One patient per window: the list shows this patient's charges, and
    // nothing is selected in it yet.
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    Get_Charges();
}

// Lets the nurse pick a patient and loads the pick. With several searches in a row the first
// snapshot is kept: if the selection was A and the first pick wrote B, the second search finds B
// equal to m_selectionWritten and leaves A in m_selectionBefore, so closing the window brings back
// A and not B.
void frmRecievable::SearchPatient()
{
    // What the search and the load are about to rewrite, unless it is what
    // this window left there itself.
    if (!m_selectionBefore || selectionNow() != m_selectionWritten)
        m_selectionBefore = selectionNow();
    // Created at the first search and used again for later ones, until Form_Unload() deletes it.
    if (!m_search) {
        m_search = new frmSearchRecievable(this);
        m_search->PatientPicked = m_hooks.patientPicked;
        m_search->Unloaded = m_hooks.searchClosed;
    }
    showSearch(*m_search);
    // With either number empty nothing is loaded, and the header, the list and the Save button
    // stay as they are.
    if (!ReceivableHospNum.isEmpty() && !ReceivableIDNum.isEmpty()) {
        // A patient that could not be read whole is not posted to.
        Command1[0]->setEnabled(false);
        if (msg::readShown(QStringLiteral("Error While Loading the Patient  "), [this] { Load_ReceivablePatient(); }))
            Command1[0]->setEnabled(true);
    }
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

// ---- Buttons -------------------------------------------------------------------

void frmRecievable::Command1_Click(int index)
{
    switch (index) {
    case 0:
        Save();
        return;
    case 1:
        charges::showPackagePicker(m_entry->grid(), *mshflexPackageItems, this);
        return;
    case 2:
        charges::closeWindow(*this);
        return;
    case 3:
        SearchPatient();
        return;
    case 4:
        m_entry->grid().DeleteButton();
        return;
    case 5:
        refreshList();
        return;
    default:
        return;
    }
}

// Read from the boxes at every call, so a posting, a re-print or a cancel goes out under the
// patient the window is showing. receivableHeader() adds what is the same for every receivable
// charge.
charges::ChargeWindowHeader frmRecievable::windowHeader() const
{
    charges::ChargeWindowHeader h;
    h.txtPatient = txtPatient->text();
    h.txtPno = txtPno->text();
    h.txtAge = txtAge->text();
    h.txtSex = txtSex->text();
    h.txtRoom = txtRoom->text();
    h.txtId = txtId->text();
    h.txtDoctor2 = txtDoctor2->text();
    return receivableHeader(h);
}

// Completes a header whose patient texts are already set: AdmissionRoom and PatientType are
// derived from txtRoom and txtId, so those two must be filled before the call. The ID "1234B"
// gives type "O", "1234" gives "I".
charges::ChargeWindowHeader receivableHeader(charges::ChargeWindowHeader h)
{
    h.lblDeptCode = QStringLiteral("NIC");
    // A cancelled charge takes the header patient's room, never the room of
    // whatever admission the patient search holds by then.
    h.AdmissionRoom = h.txtRoom;
    h.PatientType = h.txtId.trimmed().endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
    h.CancelArea = QStringLiteral("ICU");
    h.CancelAtChargeDate = true;
    h.ClearLateCharges = true;
    h.ChargeWindowLogs = false;
    h.PostRight.clear();
    h.AskSlipPaper = false;
    h.ServerDatePerRow = true;
    h.SupervisorAgainReadsSettings = true;
    // These three come from the state shared with the search and the patient load, not from the
    // boxes, which is why startEntry() keeps them after a save.
    h.Membership = ReceivableMembership;
    h.AccountCompany = ReceivableAccountCompany;
    h.AdmissionType = ReceivableADMType;
    return h;
}

void frmRecievable::Save()
{
    // Nothing is posted until a patient is loaded in the header: a pick whose
    // admission was not found leaves Save enabled over an empty header, and
    // charges posted under no admission would stand on no patient's bill.
    if (txtId->text().trimmed().isEmpty() || txtPno->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("No patient is loaded: use \"Search Patient\" first. Nothing was saved."));
        return;
    }
    // Copied before anything is posted, because keepUnpostedRows() needs the rows as they were
    // sent to work out which ones remain.
    const charges::ChargeRows before = charges::chargeRows(m_entry->grid(), *mshflexPackageItems);
    // The three callbacks begin a new entry, keep the rows left over, and read the list again. The
    // second one holds `before` by reference, so they may run during this call but must not be
    // stored for later.
    const charges::SaveOutcome out = charges::SaveCharges(
        windowHeader(), before,
        [this](const charges::Posting&) {
            startEntry(true);
            Load_ChargingCodes();
        },
        // The rows not posted stay for the nurse to finish; every package
        // item was sent and leaves the hidden grid, never to be sent twice.
        [&](const charges::Posting& p) {
            charges::keepUnpostedRows(m_entry->grid(), before, p);
            mshflexPackageItems->clearRows();
            charges::entryBegunAgain(*this);
        },
        [this](const charges::Posting&) { Get_Charges(); });
    // Nothing was filled in, so the nurse is put back in the entry grid.
    if (out.result == charges::SaveResult::Blank)
        mshflexEntry->setFocus();
}

// ---- The list of charges entered ------------------------------------------------

void frmRecievable::Get_Charges()
{
    // No listed charge is chosen until the nurse clicks one.
    charges::listReadAgain(*this);
    // The boxes, not the picked numbers, say whose charges are read, since startEntry() clears the
    // numbers after a save. If the read throws, this line does not reach the notice, and
    // refreshList() has to hide it.
    txtMessage->setVisible(!charges::fillChargesEntered(*mshflexList, txtPno->text(), txtId->text()));
}

bool frmRecievable::refreshList()
{
    return msg::readShown(QStringLiteral("Error While Loading the Charges  "), [this] {
        try {
            Get_Charges();
        } catch (...) {
            // No claim that nothing was entered on a list that could not be read.
            txtMessage->setVisible(false);
            // Thrown on so that readShown() still learns of the failure and can report it.
            throw;
        }
    });
}

void frmRecievable::mshflexList_Click()
{
    charges::offerListedLine(*this);
}

void frmRecievable::cmdOption_Click(int index)
{
    // Only a charge the nurse chose, never the heading row.
    const int row = mshflexList->chosenRow();
    // Row 0 is the heading, and a row without a slip number is no charge. The test cannot be left
    // to the buttons being disabled, because a double click comes here without them.
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, charges::ChargeListCol::Slip).trimmed().isEmpty())
        return;
    if (index == 0) {
        charges::ReprintChargeSlip(windowHeader(), mshflexList->TextMatrix(row, charges::ChargeListCol::Slip),
                                   mshflexList->TextMatrix(row, charges::ChargeListCol::Date));
        return;
    }
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    // The charge is already cancelled when the list is read again, so the message belongs to the
    // cancel and not to the read. Any other result leaves the list as it stands.
    if (charges::CancelCharge(windowHeader(), charges::chargeListLine(*mshflexList, row)) == charges::CancelResult::Cancelled)
        msg::afterSave(QStringLiteral("The charge was cancelled."), [this] { Get_Charges(); });
}

// ---- Closing ----------------------------------------------------------------------

void frmRecievable::closeEvent(QCloseEvent* e)
{
    // Done at the close itself. WA_DeleteOnClose destroys the window later, and other windows may
    // use the shared selection before that.
    Form_Unload();
    e->accept();
}

void frmRecievable::Form_Unload()
{
    // Both closeEvent() and the destructor come here. A second run could overwrite a selection
    // made after the window was closed.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The shared selection goes back to the patient list's patient, unless
    // the patient list moved it since: left as the receivable pick wrote it,
    // the chart of the patient list's baby would print another baby's name,
    // address and account.
    if (m_selectionBefore && selectionNow() == m_selectionWritten) {
        // Same order as in selectionNow().
        const QStringList& s = *m_selectionBefore;
        core::SelectedPatientName = s[0];
        core::SelectedAddress = s[1];
        core::SelectedRoomClassID = s[2];
        core::SelectedRoomID = s[3];
        core::SelectedAdmissionDate = s[4];
        core::SelectedDischargeDate = s[5];
        core::SelectedAccountNumber = s[6];
        core::PatientAddress = s[7];
    }
    // SelectedIDNum is not among the texts this window writes, so it still names the patient
    // list's patient. The shared search object may hold the receivable patient by now and is
    // opened again for that ID, with the same rule for a final "B" as in the load.
    const QString idNum = core::SelectedIDNum.trimmed();
    if (components::PatientSearch && !idNum.isEmpty()) {
        // This also runs from the destructor, where an exception that got out would end the
        // program, so a database error stops here.
        try {
            components::clsPatientSearch& search = *components::PatientSearch;
            if (idNum.endsWith(QLatin1Char('B'))) {
                if (search.PatientClass.clsOutPatient.OpenOutPatient(core::SelectedIDNum, core::SelectedHospNum))
                    search.PatientClass.clsOutPatient.Refresh();
            } else if (search.ValidateAdmission(core::SelectedIDNum)) {
                search.Admission.Refresh();
            }
        } catch (const db::Error&) {
            // The chart re-reads its admission when it is used next.
        }
    }
    // Deleted now instead of with its parent, so the search does not outlive the close. Deleting
    // null does nothing when no search was made.
    delete m_search.data();
}

void showReceivableUpdate(const ReceivableMenuHooks& hooks)
{
    // One such window at a time: an open one is brought forward with its patient and entries kept,
    // and the hooks passed in this call are not used.
    if (frmRecievable* w = frmRecievable::existing()) {
        core::bringForward(w);
        return;
    }
    // Nothing here has to delete it: the constructor sets WA_DeleteOnClose.
    auto* w = new frmRecievable(hooks);
    core::showChild(w, core::mainWorkArea());
}

} // namespace receivables
