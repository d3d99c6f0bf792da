/*
 * Builds two modal windows over the chart: one where medicine rows are typed and saved as a
 * transcription, and one that lists the admission's transcriptions and revokes a chosen one. The
 * entry window copies the patient's details from the chart's boxes as it is made, while the rows
 * live in m_entry, whose grid a view joins to the widgets. Saving refreshes the header, then lets
 * m_entry write the rows and return a number, and closes the window only if that succeeds. The
 * list window reads its rows from the database on opening and again after a revocation.
 */
#include "medicines/frmTranscription.h"

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "medicines/layout.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace medicines {

namespace {

using core::fmt::trimBlanks;

// In twips, like the other measures here. The grid, the Orders frame and setWidths share it, so
// the column widths are worked out for the width the grid is really given.
const int kGridWidth = 8295;

} // namespace

// ---- frmTranscription ----------------------------------------------------------------------

frmTranscription::frmTranscription(chart::frmFinal& chart, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), m_chart(chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmTranscription"));
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8.25));
    resize(ui::px(11370), ui::px(5460));
    // Comes before the boxes are filled, because the account number is read from the shared
    // patient search and not from the chart's own boxes.
    chart.selectAdmission();

    auto* frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    place(frame3, 0, -60, 11355, 1275);
    // Holds the address of the member pointer, not its value, so one loop can create each box and
    // store it in the right member.
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* caption;
        QString value;
    };
    // Can be null, in which case the account box is left empty.
    components::clsPatientSearch* search = components::PatientSearch.get();
    // Three lines of four boxes and the diagnosis across the frame; the
    // first column is wide enough for a full name, the second for a date
    // and time.
    const Box boxes[] = {
        {&txtPatient, "txtPatient", "Patient Name", chart.txtPatient->text()},
        {&txtId, "txtId", "Admission #", chart.txtId->text()},
        {&txtPno, "txtPno", "Hospital #", chart.txtPno->text()},
        {&txtAccount, "txtAccount", "Account #", search ? search->PatientMaster.Account.AccountNumber : QString()},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.", chart.txtDoctor1->text()},
        {&txtDateAdmitted, "txtDateAdmitted", "ADM Date", chart.txtDateAdmitted->text()},
        {&txtRoom, "txtRoom", "Room #", chart.txtRoom->text()},
        {&txtAssessment, "txtAssessment", "Assessment #", QStringLiteral(" ")},
        {&txtDoctor2, "txtDoctor2", "Attending Dr.", chart.txtDoctor2->text()},
        {&txtStatus, "txtStatus", "Status", chart.txtStatus->text()},
        {&txtSex, "txtSex", "Sex", chart.txtSex->text()},
        {&txtAge, "txtAge", "Age", chart.txtAge->text()},
        {&txtDiagnosis, "txtDiagnosis", "Diagnosis", chart.txtADMDiagnosis->toPlainText()},
    };
    struct Column {
        // The box starts where its caption ends, at left + caption, so widening a caption also
        // moves its box.
        int left, caption, box;
    };
    // Each column must end before the next one starts. The second has its caption at 4070 and its
    // box at 4070 + 900 = 4970, which ends at 6930, 60 short of the third column at 6990.
    const Column columns[] = {{60, 1050, 2900}, {4070, 900, 1960}, {6990, 900, 1180}, {9130, 1020, 1150}};
    for (int i = 0; i < 13; ++i) {
        const Column& at = columns[i % 4];
        const int top = 180 + (i / 4) * 270;
        auto* caption = new QLabel(QLatin1String(boxes[i].caption), frame3);
        caption->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        place(caption, at.left, top + 20, at.caption, 250);
        auto* box = new QLineEdit(boxes[i].value, frame3);
        box->setObjectName(QLatin1String(boxes[i].name));
        // Compares member addresses, so the test holds although the member itself is assigned only
        // at the end of the pass. The status box is the one that accepts typing.
        box->setReadOnly(boxes[i].box != &txtStatus);
        // Shows the start of a text too long for its box, where the cursor would otherwise sit at
        // the end and scroll it.
        box->setCursorPosition(0);
        // The diagnosis is alone on its line and runs to 120 short of the frame's right edge:
        // 11355 - 60 - 1050 - 120 = 10125 wide.
        const int width = i == 12 ? 11355 - at.left - at.caption - 120 : at.box;
        place(box, at.left + at.caption, top, width, 250);
        *boxes[i].box = box;
    }
    // Has to follow the loop, since txtDiagnosis is null until its pass has run.
    txtDiagnosis->setFont(QFont(QStringLiteral("Arial"), 6.75));

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    place(mshflexEntry, 0, 1260, kGridWidth, 2820);
    // Gets no position here: it is handed to the EntryGridView below together with the grid it
    // edits.
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    auto* fraOrders = new QGroupBox(QStringLiteral("Orders"), this);
    fraOrders->setObjectName(QStringLiteral("fraOrders"));
    place(fraOrders, 0, 4080, kGridWidth, 1335);
    txtOrders = new QPlainTextEdit(fraOrders);
    txtOrders->setObjectName(QStringLiteral("txtOrders"));
    txtOrders->setFont(QFont(QStringLiteral("Arial"), 9.75));
    txtOrders->setEnabled(false);
    place(txtOrders, 60, 240, kGridWidth - 120, 1035);

    struct Button {
        int index;
        const char* caption;
        int top;
    };
    // Listed from top to bottom as they stand on screen, which is not the order of their indexes.
    // The index picks the array slot and the case in cmdMedOption_Click, so a button can be moved
    // without changing what it does.
    for (const Button& b : {Button{2, "&Delete", 1320}, Button{0, "&Save", 1800}, Button{1, "&Exit", 2280}}) {
        auto* button = new QPushButton(QLatin1String(b.caption), this);
        button->setObjectName(QStringLiteral("cmdMedOption_%1").arg(b.index));
        button->setFont(QFont(QStringLiteral("Arial"), 9));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
        // cell editor could then click one of them.
        button->setAutoDefault(false);
        place(button, 8760, b.top, 2295, 435);
        // Copied because b refers to an element of a temporary list that is gone after the loop,
        // while the lambda runs on later clicks.
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { cmdMedOption_Click(index); });
        cmdMedOption[static_cast<size_t>(b.index)] = button;
    }
    // The caption on two lines, as the button is designed.
    cmdListTranscription = new QPushButton(QStringLiteral("List of Pending Transcription\nNotes Entered"), this);
    cmdListTranscription->setObjectName(QStringLiteral("cmdListTranscription"));
    cmdListTranscription->setFont(QFont(QStringLiteral("Arial"), 8));
    cmdListTranscription->setAutoDefault(false);
    place(cmdListTranscription, 8760, 2760, 2295, 495);
    connect(cmdListTranscription, &QPushButton::clicked, this, &frmTranscription::cmdListTranscription_Click);

    auto* fraMessage = new QGroupBox(QStringLiteral("Instructions"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    place(fraMessage, 8340, 3300, 3015, 2115);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblMessage, 120, 300, 2775, 1695);

    // The order matters from here: the view needs the entry's grid and the widgets made above, and
    // setWidths needs a heading width that only the view can give. The room is taken from this
    // window's own box, already filled from the chart.
    m_entry = std::make_unique<Transcription>(this, this);
    m_entry->header.Room = txtRoom->text();
    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
    m_entry->setWidths(kGridWidth, m_view->headingWidth(3));
    m_entry->grid().reset();
}

// m_entry is destroyed with the members, before the QDialog base deletes the child widgets, so
// those widgets must not use the entry's grid while they are being destroyed.
frmTranscription::~frmTranscription() = default;

// Takes the index of the button, not its place on screen; an unknown index does nothing.
void frmTranscription::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        Save();
        break;
    case 1:
        // Closes at once, without asking, and the rows entered go with the window.
        reject();
        break;
    case 2:
        grid().DeleteButton();
        break;
    default:
        break;
    }
}

// Checks for a complete row, refreshes the header, then has m_entry write. Each early return
// leaves the window open with its rows, so the nurse can correct them or try again.
void frmTranscription::Save()
{
    if (!m_entry->hasCompleteRow()) {
        // A save with no complete row writes nothing: closing as saved would
        // tell the nurse the orders were transcribed and drop her rows.
        msg::box(QStringLiteral("There is no complete entry to save: each medicine needs its code, dosage and quantity."));
        return;
    }
    // Read again at this point, so the header carries what the chart shows when saving rather than
    // when the window opened.
    TranscriptionHeader& h = m_entry->header;
    h.HospNum = m_chart.txtPno->text();
    h.IDNum = m_chart.txtId->text();
    // The doctor's code is read from the shared search only when the admission could be selected;
    // otherwise the transcription is saved with an empty doctor.
    h.Doctor = m_chart.selectAdmission() ? components::PatientSearch->Admission.AttendingDoctor1.Code : QString();
    h.Room = txtRoom->text();
    QString number;
    try {
        number = m_entry->save();
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::box(QStringLiteral("Error While Saving Pharmacy Requests  ") + e.description());
        return;
    }
    // Set before the message box, so the new number can be seen behind it; accept() closes the
    // window once the message is answered.
    txtAssessment->setText(number);
    msg::box(QStringLiteral("DATA Successfully Save!!"));
    accept();
}

void frmTranscription::cmdListTranscription_Click()
{
    // Runs on top of the entry window, whose unsaved rows are still there when the list is closed.
    frmTranscriptionStatus list(m_chart, this);
    list.exec();
}

void showTranscription(chart::frmFinal& chart)
{
    // Lives on the stack: exec() blocks until the window closes, and it is destroyed here before
    // its parent, the chart, could delete it.
    frmTranscription w(chart, &chart);
    w.exec();
}

// ---- frmTranscriptionStatus --------------------------------------------------------------------

frmTranscriptionStatus::frmTranscriptionStatus(chart::frmFinal& chart, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_chart(chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    setModal(true);
    setFixedSize(ui::px(11565), ui::px(6645));

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 60, 0, 11475, 6075);
    MSHFlexAssess = new ui::FlexGrid(Frame1);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    place(MSHFlexAssess, 60, 180, 11355, 5835);
    // The grid is disabled while the list is empty, and a double click then does nothing. The
    // Revoke button leads to the same method, so both ways pass the same checks.
    connect(MSHFlexAssess, &ui::FlexGrid::dblClicked, this, [this] {
        if (MSHFlexAssess->isEnabled())
            Revoke();
    });

    const char* captions[] = {"&Revoke", "&Exit"};
    const int lefts[] = {8940, 10320};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QLatin1String(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        place(cmdOption[i], lefts[i], 6180, 1215, 435);
    }
    connect(cmdOption[0], &QPushButton::clicked, this, &frmTranscriptionStatus::Revoke);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    // A pointing hand drawn as a character, beside the hint on double clicking.
    auto* Image1 = new QLabel(QStringLiteral("\u261B"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFont(QFont(QStringLiteral("Arial"), 16));
    place(Image1, 960, 6120, 480, 480);
    lblMessage = new QLabel(QStringLiteral("Double Click the Request to Cancel / Revoke the request."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    place(lblMessage, 1500, 6300, 5355, 315);

    // Form_Load catches no database error itself, so it runs inside readShown, which is given the
    // text for a failed read.
    msg::readShown(QStringLiteral("Error While Loading Transcriptions  "), [this] { Form_Load(); });
}

// Lays out an empty list first and fills it only if the read brings rows. It can be called
// repeatedly, as Revoke does after a change.
void frmTranscriptionStatus::Form_Load()
{
    ui::FlexGrid& g = *MSHFlexAssess;
    g.clearContents();
    g.setCols(8);
    // The heading and one blank row, which is what remains on screen when there are no notes.
    g.setRows(2);
    g.setFixedCols(1);
    // Column positions matter: Revoke reads the code from 3, the assessment number from 5 and the
    // status from 7. A column added or moved here must be followed there and in the widths.
    g.setFormatString(QStringLiteral(" |<TRANSNUM|^PATIENT NAME |<CODE|<DESCRIPTION|<ASSESS #|<AMOUNT|<STATUS"));
    // A width of 1 twip keeps the first column and AMOUNT in place, and the column numbers with
    // them, while practically hiding both.
    const int widths[] = {1, 1000, 3500, 600, 2650, 1000, 1, 2000};
    for (int c = 0; c < 8; ++c)
        g.setColWidth(c, widths[c]);
    // Disabled before the read, so if the call throws, neither the grid nor the button can revoke
    // anything.
    g.setEnabled(false);
    cmdOption[0]->setEnabled(false);
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), {trimBlanks(m_chart.txtId->text())});
    const bool any = !rs.isEmpty();
    if (any)
        g.setRecordRows(1, rs);
    g.setEnabled(any);
    cmdOption[0]->setEnabled(any);
}

// Refuses by status first, then asks, then calls the database, so the nurse is never asked to
// confirm a revocation this check already rules out.
void frmTranscriptionStatus::Revoke()
{
    ui::FlexGrid& g = *MSHFlexAssess;
    // Only a note the nurse chose, never the heading row: after a load none is.
    const int row = g.chosenRow();
    if (row < 1)
        return;
    const QString status = trimBlanks(g.TextMatrix(row, 7));
    // The statuses are compared in capitals and after trimming; this one must match as a whole.
    if (status == QLatin1String("REVOKED")) {
        msg::warn(QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED.."));
        return;
    }
    // Just the first two letters count, so a status that begins with OR is taken as processed
    // whatever follows.
    if (status.left(2) == QLatin1String("OR")) {
        msg::warn(QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."));
        return;
    }
    if (msg::box(QStringLiteral("Are you sure to revoke?"), msg::Buttons::YesNo, msg::Icon::Question) != msg::Answer::Yes)
        return;
    try {
        // The note is identified by admission, medicine code and assessment number; the TRANSNUM
        // column is not passed.
        core::db().call(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
                        {trimBlanks(m_chart.txtId->text()), trimBlanks(g.TextMatrix(row, 3)), trimBlanks(g.TextMatrix(row, 5))});
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Revoking Transcription  "), e);
        return;
    }
    // Loads the list afresh instead of changing the row, so the status shown is the one the
    // database now holds.
    msg::afterSave(QStringLiteral("The transcription was revoked."), [this] { Form_Load(); });
}

} // namespace medicines
