/*
 * Asks for the details of one exam request and leaves the answers in shared globals.
 * showRequestDetails() hands the dialog its exam and department, runs Form_Load() and then shows
 * it, which brings Form_Activate(); the order matters, since the load clears old answers and the
 * showing picks the rows for department and client. Command1_Click() checks the answers, stores
 * them in core::RequestDetails, writes the transplant and dialysis state to the admission and
 * closes. The specimen is stored as soon as it is clicked, and the reader is looked up when its
 * box is left.
 */
#include "requests/frmRemarks.h"
#include "chart/frmFinal.h"
#include "chart/orders/orderwindows.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "requests/requestlookups.h"
#include "platform/linebreaks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace requests {

using core::fmt::trimBlanks;

namespace {
constexpr int kWidth = 5610;
constexpr int kHeightShort = 4290; // the reader row below the lower edge
// Frame2 starts at 4230 and is 435 high, so it ends at 4665: this height shows it whole, while the
// short one leaves 60 of it above the edge, which is why Form_Activate() also hides the row.
constexpr int kHeightReader = 4950;
// Limits both the remarks and the reason. The remarks column of the request entry grid has the
// same 100 in its maxLength, so the two are to be changed together.
constexpr int kMaxText = 100;

// A multi-line box that takes at most `max` characters.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w, int h)
{
    // The parent owns and deletes the label. Positions count from the parent's corner, so a label
    // in Frame2 or Picture1 goes with its frame.
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::px(x), ui::px(y), ui::px(w), ui::px(h));
    return l;
}
} // namespace

// Builds the widgets and nothing more. Loading waits for Form_Load(), because it depends on ExamID
// and DeptID, which the opener sets after construction.
frmRemarks::frmRemarks(QWidget* parent) : QDialog(parent)
{
    // Esc goes to reject(), which keeps the dialog open until a write has
    // failed.
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    // With CustomizeWindowHint the title bar gets just the hints named here, so it has no close
    // button, in keeping with reject().
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeightShort));

    label(QStringLiteral("Examination Type"), this, 60, 150, 1400, 285);
    Option1_0 = new QRadioButton(QStringLiteral("Routine"), this);
    Option1_0->setObjectName(QStringLiteral("Option1_0"));
    Option1_0->setGeometry(ui::px(1500), ui::px(120), ui::px(1000), ui::px(315));
    Option1_1 = new QRadioButton(QStringLiteral("Stat"), this);
    Option1_1->setObjectName(QStringLiteral("Option1_1"));
    Option1_1->setGeometry(ui::px(2550), ui::px(120), ui::px(800), ui::px(315));
    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));
    chkAMPickUp->setGeometry(ui::px(3600), ui::px(120), ui::px(1900), ui::px(315));

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    fraSpecimen->setGeometry(ui::px(60), ui::px(500), ui::px(kWidth - 120), ui::px(375));
    label(QStringLiteral("Specimen"), fraSpecimen, 0, 45, 900, 285);
    lblSpecimen_1 = new QLabel(fraSpecimen);
    lblSpecimen_1->setObjectName(QStringLiteral("lblSpecimen_1"));
    lblSpecimen_1->setFrameShape(QFrame::Box);
    lblSpecimen_1->setGeometry(ui::px(950), ui::px(30), ui::px(3900), ui::px(315));
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    // Push buttons in a QDialog are auto-default: without this, Enter typed in a box could press
    // the button.
    cmdSpecimen->setAutoDefault(false);
    cmdSpecimen->setGeometry(ui::px(4900), ui::px(30), ui::px(450), ui::px(315));

    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    chkPortable->setGeometry(ui::px(60), ui::px(930), ui::px(3000), ui::px(285));

    label(QStringLiteral("Remarks ( Excluding Additional Requests )"), this, 60, 1230, 5000, 255);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(ui::px(60), ui::px(1480), ui::px(kWidth - 120), ui::px(840));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this, 60, 2370, 5000, 255);
    txtReason = new QPlainTextEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    txtReason->setGeometry(ui::px(60), ui::px(2620), ui::px(kWidth - 120), ui::px(840));
    txtReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command1 = new QPushButton(QStringLiteral("Enter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setGeometry(ui::px(kWidth - 60 - 1215), ui::px(3560), ui::px(1215), ui::px(435));

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::px(60), ui::px(4230), ui::px(kWidth - 120), ui::px(435));
    label(QStringLiteral("Reader"), Frame2, 0, 75, 700, 285);
    txtRequestingDoctor_2 = new QLineEdit(Frame2);
    txtRequestingDoctor_2->setObjectName(QStringLiteral("txtRequestingDoctor_2"));
    txtRequestingDoctor_2->setGeometry(ui::px(720), ui::px(45), ui::px(800), ui::px(315));
    label(QStringLiteral("-"), Frame2, 1560, 75, 100, 285);
    txtRequestingDoctor_3 = new QLineEdit(Frame2);
    txtRequestingDoctor_3->setObjectName(QStringLiteral("txtRequestingDoctor_3"));
    txtRequestingDoctor_3->setGeometry(ui::px(1680), ui::px(45), ui::px(3200), ui::px(315));
    // Disabled because the name comes from the record LookUpReader() finds; the request itself
    // carries the code alone.
    txtRequestingDoctor_3->setEnabled(false);
    cmdReqDoc = new QToolButton(Frame2);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setGeometry(ui::px(4920), ui::px(45), ui::px(400), ui::px(315));
    cmdReqDoc->setFocusPolicy(Qt::NoFocus); // clicking it leaves the code box unchecked

    cboTransplant = new QComboBox(this);
    cboTransplant->setObjectName(QStringLiteral("cboTransplant"));
    // The two hidden combo boxes carry the admission's texts from Form_Load() to Command1_Click().
    // Being editable matters: setCurrentText() then keeps a text that is not in the list, such as
    // "Non_Transplant", where a fixed list would ignore it and stay on its first entry.
    cboTransplant->setEditable(true);
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    cboTransplant->hide();
    cboTransplant->setEnabled(false);
    cboDialysis = new QComboBox(this);
    cboDialysis->setObjectName(QStringLiteral("cboDialysis"));
    cboDialysis->setEditable(true);
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    cboDialysis->hide();
    cboDialysis->setEnabled(false);
    // Keeps the laboratory exam's code for applyStatOption(); for other departments it stays
    // empty.
    lblLBExamID = new QLabel(this);
    lblLBExamID->setObjectName(QStringLiteral("lblLBExamID"));
    lblLBExamID->hide();

    // Lies over the right part of the dialog and covers the boxes beneath it while the specimen
    // list is open.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(ui::px(2280), ui::px(480), ui::px(3270), ui::px(3000));
    Picture1->setAutoFillBackground(true);
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background-color: #000080; }"));
    auto* heading = label(QStringLiteral("Click on the list to Select a Specimen"), Picture1, 60, 45, 3150, 285);
    heading->setStyleSheet(QStringLiteral("color: yellow; font-weight: bold;"));
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    mshflexSpecimen->setGeometry(ui::px(60), ui::px(360), ui::px(3150), ui::px(2580));
    Picture1->hide();
    resetSpecimenGrid();

    core::installKeyPreview(this);
    components::typeUpperCase(txtRemarks, kMaxText);
    components::typeUpperCase(txtReason, kMaxText);
    components::typeUpperCase(txtRequestingDoctor_2);

    // clicked comes from the user and not from setChecked(), so code can set the box without
    // overwriting the remarks.
    connect(chkAMPickUp, &QCheckBox::clicked, this, &frmRemarks::chkAMPickUp_Click);
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::BuildSpecimenList);
    connect(Command1, &QPushButton::clicked, this, &frmRemarks::Command1_Click);
    connect(cmdReqDoc, &QToolButton::clicked, this, [this] { LookUpReader(); });
    connect(mshflexSpecimen, &ui::FlexGrid::clicked_, this, [this] { mshflexSpecimen_Click(mshflexSpecimen->Row()); });
}

// Leaves the heading and one empty row, the state BuildSpecimenList() fills from. Column 1 holds
// the specimen code at zero width for mshflexSpecimen_Click() to read; column 2 shows the
// description.
void frmRemarks::resetSpecimenGrid()
{
    ui::FlexGrid* g = mshflexSpecimen;
    g->clearContents();
    g->setRows(2);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setColWidth(0, 0);
    g->setColWidth(1, 0);
    g->setColWidth(2, 3000);
    g->setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

// Used at load and again when the morning pick-up is unticked, so that both moments follow the
// same laboratory rule for the exam.
void frmRemarks::applyStatOption()
{
    Set_LabStatOption(trimBlanks(lblLBExamID->text()), Option1_0, Option1_1);
}

void frmRemarks::Form_Load()
{
    lblSpecimen_1->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    // Routine is chosen before applyStatOption() runs, which leaves the laboratory rule the last
    // word.
    Option1_0->setChecked(true);
    core::RequestDetails.RequestRemarks.clear();
    resetSpecimenGrid();
    cboDialysis->setCurrentText(core::DialysisType);
    cboTransplant->setCurrentText(core::TransplantType);
    core::RequestDetails.AMPickUp = false;
    // DeptID counts as it stands at this moment: an opener that hands it over after the load, as
    // the request entry does for x-ray and ultrasound, skips this block.
    if (DeptID == QLatin1String("LB")) {
        lblLBExamID->setText(ExamID);
        QString specimen;
        lblSpecimen_1->setText(Get_LabSpecimen(trimBlanks(ExamID), specimen));
        BuildSpecimenList();
        applyStatOption();
    }
    fraSpecimen->setVisible(true);
    fraSpecimen->setEnabled(true);
}

// Runs at each showing and after the load, so a DeptID handed over late is still in time for the
// portable box. The portable flag starts as false here and is set from the box at Enter.
void frmRemarks::Form_Activate()
{
    core::RequestDetails.UsePortableMachine = false;
    if (DeptID == QLatin1String("LB"))
        BuildSpecimenList();
    chkPortable->setVisible(DeptID == QLatin1String("XR"));
    // The client's rules follow the department the dialog is handed, as the
    // stations have always applied them (kept on purpose).
    const bool reader = core::HospitalSettings.ClientName == QLatin1String("QMV") && core::CurrentDepartment == QLatin1String("HS");
    // Out of sight, the reader row cannot be reached either.
    Frame2->setVisible(reader);
    setFixedSize(ui::px(kWidth), ui::px(reader ? kHeightReader : kHeightShort));
}

void frmRemarks::showEvent(QShowEvent* e)
{
    // Done before the move below, which centres the dialog by its own size. With the parent's
    // centre at (700, 450) and the dialog's own at (190, 140), its corner goes to (510, 310).
    Form_Activate();
    QDialog::showEvent(e);
    if (QWidget* p = parentWidget())
        move(p->window()->geometry().center() - rect().center());
}

void frmRemarks::BuildSpecimenList()
{
    // With no choice to make, the list is emptied and closed and nothing is read from the server.
    if (!core::RequestDetails.HasManySpecimens) {
        resetSpecimenGrid();
        Picture1->hide();
        return;
    }
    // A list that cannot be read is told, and the list is left as it was:
    // "..." reads it again.
    db::Recordset rs;
    if (!msg::readShown([&] { rs = core::db().call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {trimBlanks(ExamID)}); }))
        return;
    resetSpecimenGrid();
    ui::FlexGrid* g = mshflexSpecimen;
    for (; !rs.eof(); rs.moveNext()) {
        int row = 1;
        // An empty code in row 1 means the row left by the reset is still free. Three records thus
        // take rows 1, 2 and 3, and the grid grows from two rows to four.
        if (!g->TextMatrix(1, 1).isEmpty()) {
            g->setRows(g->Rows() + 1);
            row = g->Rows() - 1;
        }
        g->setTextMatrix(row, 1, rs.text(QStringLiteral("Code")));
        g->setTextMatrix(row, 2, rs.text(QStringLiteral("Description")));
    }
    Picture1->show();
    Picture1->raise();
}

void frmRemarks::mshflexSpecimen_Click(int row)
{
    // Row 0 is the heading and holds no specimen.
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    // Goes straight into the shared details, before Enter. A click on the blank row of an empty
    // list stores an empty code, which Command1_Click() refuses for a laboratory exam while
    // HasManySpecimens is set.
    core::RequestDetails.SpecimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen_1->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
}

void frmRemarks::mousePressEvent(QMouseEvent* e)
{
    // A press that reaches the dialog's own surface closes the list without a choice; the specimen
    // chosen before stays.
    Picture1->hide();
    QDialog::mousePressEvent(e);
}

void frmRemarks::chkAMPickUp_Click()
{
    if (chkAMPickUp->isChecked()) {
        // The phrase replaces whatever was typed in the remarks, and unticking empties the box.
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        // A morning pick-up goes as routine: Stat is shut off and Routine chosen, so Enter stores
        // "N".
        Option1_1->setEnabled(false);
        Option1_0->setChecked(true);
        core::RequestDetails.AMPickUp = true;
    } else {
        txtRemarks->clear();
        Option1_1->setEnabled(true);
        applyStatOption();
        core::RequestDetails.AMPickUp = false;
    }
}

// True only when a doctor was found and both boxes were filled from the record. A failed read and
// an unknown code are both told and give false, with the typed code left in place; eventFilter()
// uses the false to bring the focus back.
bool frmRemarks::LookUpReader()
{
    const QString code = trimBlanks(txtRequestingDoctor_2->text());
    bool found = false;
    try {
        found = components::CodeSearch->SearchListing(code, 1);
    } catch (const db::Error& e) {
        // The doctor list could not be read: the reader stays as typed.
        msg::showError(e);
        return false;
    }
    if (found) {
        const components::clsDoctorRecord& d = components::CodeSearch->DoctorRecord;
        txtRequestingDoctor_2->setText(d.ResultCode);
        // The blank stands before the comma and none after it: "LAST ,FIRST".
        txtRequestingDoctor_3->setText(trimBlanks(d.Lastname) + QStringLiteral(" ,") + trimBlanks(d.FirstName));
        return true;
    }
    msg::plain(QStringLiteral("Doctor Code Not Exist!!"));
    return false;
}

// The checks come first and return with the dialog open and the admission's values untouched; then
// the answers are stored, the admission is written, and last the dialog closes. d refers to the
// global itself, so an answer is stored at once, even if the write fails afterwards.
void frmRemarks::Command1_Click()
{
    core::RequestDetailValues& d = core::RequestDetails;
    if (core::HospitalSettings.ClientName == QLatin1String("JBX") && (DeptID == QLatin1String("XR") || DeptID == QLatin1String("US"))
        && txtReason->toPlainText().isEmpty()) {
        msg::box(QStringLiteral("Please Enter Reason Of Procedure"), msg::Buttons::OK, msg::Icon::Critical);
        txtReason->setFocus();
        return;
    }
    d.UsePortableMachine = chkPortable->isChecked();
    // The same test shows the reader row in Form_Activate(). The two must stay alike: a reader
    // demanded while the row is hidden could not be filled in, and Enter would never get through.
    if (core::HospitalSettings.ClientName == QLatin1String("QMV") && core::CurrentDepartment == QLatin1String("HS")
        && txtRequestingDoctor_2->text().isEmpty()) {
        msg::box(QStringLiteral("Please Fill-Up On the Reader!"), msg::Buttons::OK, msg::Icon::Exclamation);
        txtRequestingDoctor_2->setFocus();
        return;
    }
    d.ReaderCode = txtRequestingDoctor_2->text();
    // The code sits in a global that outlives the dialog, so an empty description also counts as
    // no specimen chosen.
    if (DeptID == QLatin1String("LB") && (d.SpecimenCode.isEmpty() || lblSpecimen_1->text().isEmpty())) {
        if (d.HasManySpecimens) {
            msg::box(QStringLiteral("Please Select Specimen!"), msg::Buttons::OK, msg::Icon::Exclamation, QStringLiteral("Message"));
            BuildSpecimenList();
            return;
        }
        // Nothing to choose from (the exam's only specimen has no code): the
        // request goes without a specimen rather than holding the dialog.
        if (d.SpecimenCode.isEmpty())
            d.SpecimenCode = QStringLiteral("0");
    }
    d.RequestStat = Option1_1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    d.RequestRemarks = ui::boxText(txtRemarks);
    d.ProcedureReason = ui::boxText(txtReason);
    // Kept for the catch below, which puts both ids back when the write fails.
    const QString transplantBefore = core::TransplantID;
    const QString dialysisBefore = core::DialysisID;
    const QString transplant = trimBlanks(cboTransplant->currentText());
    // The chart keeps the stored spelling "Non_Transplant": read as the
    // non-transplant it is, so that a transplant state left behind by
    // another admission is never written back onto this one.
    if (transplant == QLatin1String("Non-Transplant") || transplant == QLatin1String("Non_Transplant"))
        core::TransplantID = QStringLiteral("0");
    else if (transplant == QLatin1String("Transplant"))
        core::TransplantID = QStringLiteral("1");
    const QString dialysis = trimBlanks(cboDialysis->currentText());
    // "None" gives 0, "Pre-Dialysis" 1 and "Post-Dialysis" 2. Another text, an empty one included,
    // leaves the id as it was.
    if (dialysis == QLatin1String("None"))
        core::DialysisID = QStringLiteral("0");
    else if (dialysis == QLatin1String("Pre-Dialysis"))
        core::DialysisID = QStringLiteral("1");
    else if (dialysis == QLatin1String("Post-Dialysis"))
        core::DialysisID = QStringLiteral("2");
    // The transplant and dialysis answers are written to the admission as
    // the dialog closes, as the stations have always done (kept on purpose).
    chart::frmFinal* c = m_chart ? m_chart : chart::frmFinal::openChartWindow();
    // Without an open chart there is no admission to write to, and the dialog closes with the
    // answers stored.
    if (c) {
        // A write that fails is told and the dialog stays open with the
        // nurse's answers, the admission's values as they were: Enter tries
        // again.
        try {
            // Both ids must be set by now, as the call is handed the admission's number alone.
            Update_OtherInfo(c->txtId->text());
        } catch (const db::Error& e) {
            core::TransplantID = transplantBefore;
            core::DialysisID = dialysisBefore;
            msg::showError(e);
            // Nothing sets this back: from here on reject() lets the dialog close.
            m_writeFailed = true;
            return;
        }
        // Written: a caption that cannot be read again is told, and the
        // chart keeps the one it shows.
        msg::readShown(QString(), [c] { c->Load_PatientCaption(); });
    }
    d.AMPickUp = chkAMPickUp->isChecked();
    // Emptied after the write, since a retry runs the department checks above again and needs
    // DeptID.
    ExamID.clear();
    DeptID.clear();
    accept();
}

void frmRemarks::reject()
{
    // Left without Enter: the opener orders nothing, and the chart's
    // transplant and dialysis values are those Enter put back.
    if (m_writeFailed)
        QDialog::reject();
}

bool frmRemarks::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // An apostrophe is swallowed in whichever watched widget it is typed.
        if (core::isApostrophe(k))
            return true;
        if (watched == txtRequestingDoctor_2 && core::isEnter(k)) {
            // The code typed is looked up: emptied first, the reader the nurse
            // typed would be lost and whichever doctor is then picked from the
            // whole list would be sent as the reader.
            LookUpReader();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && watched == txtRequestingDoctor_2) {
        auto* f = static_cast<QFocusEvent*>(e);
        // While the focus is leaving the box, Qt already names the widget that receives it.
        QWidget* next = QApplication::focusWidget();
        // The code is checked when the nurse moves to another widget of this dialog by Tab or
        // mouse. Switching to another program or the opening of a message box is let pass;
        // otherwise the look-up's own message could start the look-up again.
        const bool validates = (f->reason() == Qt::TabFocusReason || f->reason() == Qt::BacktabFocusReason
                                || f->reason() == Qt::MouseFocusReason)
                               && next && next != cmdReqDoc && next->window() == this;
        if (validates && !LookUpReader()) {
            QPointer<QLineEdit> back(txtRequestingDoctor_2);
            // Put off until the focus change under way is finished. The QPointer covers the box
            // being deleted before the timer fires.
            QTimer::singleShot(0, this, [back] {
                if (back)
                    back->setFocus();
            });
        }
    }
    return QDialog::eventFilter(watched, e);
}

bool showRequestDetails(const chart::RemarksOpening& opening)
{
    chart::frmFinal* c = chart::frmFinal::openChartWindow();
    // A local, gone on return, so the answers live on in the globals alone. Without a chart the
    // dialog has no parent and is not centred on one.
    frmRemarks w(c);
    w.setChart(c);
    if (opening.setExamID)
        w.ExamID = opening.ExamID;
    if (opening.setDeptID && !opening.deptIDAfterLoad)
        w.DeptID = opening.DeptID;
    w.Form_Load();
    if (opening.setDeptID && opening.deptIDAfterLoad)
        w.DeptID = opening.DeptID;
    // Comes after Form_Load(), which enables both.
    if (opening.disableSpecimen) {
        w.lblSpecimen_1->setEnabled(false);
        w.cmdSpecimen->setEnabled(false);
    }
    return w.exec() == QDialog::Accepted;
}

} // namespace requests
