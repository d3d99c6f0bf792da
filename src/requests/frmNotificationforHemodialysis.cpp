/*
 * Takes a hemodialysis request for one admission, saves it through a stored procedure, and lists
 * the station's requests so that a pending one can be revoked. The caller sets IDNum and HospNum
 * before the dialog is shown, because the first show loads the patient's details by them. The
 * dialyzer, consultant and resident each have a visible box for the name and a hidden one for the
 * code; the pick fills both and the save sends the code. Saving checks for a pending notification
 * first and closes the dialog only on success. The request list sits in a lower part of the window
 * that opens and closes, and it is read again at each opening.
 */
#include "requests/frmNotificationforHemodialysis.h"
#include "components/codesearch.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/linebreaks.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace requests {

using core::fmt::trimBlanks;

namespace {

// The text as a LIKE prefix pattern, bound, with its wildcards taken
// literally (escape character "!"): a typed "%", "_" or "[" would otherwise
// list dialyzers whose names do not begin with what the nurse typed.
QString likePrefix(const QString& text)
{
    // Each wildcard gets the escape character in front of it, and so does "!" itself: "50%_A"
    // becomes "50!%!_A%". An empty text gives "%", which matches every description that is not
    // null. The query must name the same escape character.
    QString out;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('['))
            out += QLatin1Char('!');
        out += ch;
    }
    return out + QLatin1Char('%');
}

// Builds one row of radio buttons, numbered from 0 in the order of the captions. N is taken from
// the caption array, so an array whose length differs from the member it is assigned to does not
// compile.
template <size_t N>
std::array<QRadioButton*, N> options(QWidget* parent, const char* name, const char* const (&captions)[N], QGridLayout* grid, int row)
{
    std::array<QRadioButton*, N> out{};
    // The rows share one parent widget, and Qt would treat all radio buttons of a parent as one
    // exclusive set. A group for each row keeps a choice in one from clearing the choice in
    // another.
    auto* group = new QButtonGroup(parent);
    auto* box = new QHBoxLayout;
    for (size_t i = 0; i < N; ++i) {
        out[i] = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        out[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        group->addButton(out[i], static_cast<int>(i));
        box->addWidget(out[i]);
    }
    // The first option starts checked, so the row has an answer even if the nurse never touches
    // it.
    out[0]->setChecked(true);
    grid->addLayout(box, row, 1, 1, 2);
    return out;
}

// Gives the checked button's position as text, which is the form the save sends: the fourth button
// gives "3".
template <size_t N>
QString chosen(const std::array<QRadioButton*, N>& opts)
{
    for (size_t i = 0; i < N; ++i)
        if (opts[i]->isChecked())
            return QString::number(i);
    return QStringLiteral("0");
}

} // namespace

// Only builds the controls and connects them. Nothing is read from the database here, since IDNum
// is assigned after construction; that waits for showEvent.
frmNotificationforHemodialysis::frmNotificationforHemodialysis(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmNotificationforHemodialysis"));
    setWindowTitle(QStringLiteral("Notification for Hemodialysis"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* main = new QVBoxLayout(this);

    // The patient: three rows of three captions, each beside its box.
    auto* header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("fraHemodialysis"));
    auto* hg = new QGridLayout(header);
    // The positions are used elsewhere: Load_PatientInfo fills lblData by them, and the save reads
    // 6 (ward), 7 (room) and 8 (classification). Reordering the captions means changing both.
    const char* infos[9] = {"Lastname", "Firstname", "Middlename", "BirthDate", "Age", "Sex", "Ward No.", "Room No.", "Classification"};
    for (int i = 0; i < 9; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(infos[i]), header);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblData[i] = new QLineEdit(header);
        lblData[i]->setObjectName(QStringLiteral("lblData_%1").arg(i));
        lblData[i]->setReadOnly(true);
        // Each caption and its box take two grid columns, three pairs to a row. "Sex", at 5, lands
        // in row 1 with its caption in column 4 and its box in column 5.
        hg->addWidget(lblInfo[i], i / 3, (i % 3) * 2);
        hg->addWidget(lblData[i], i / 3, (i % 3) * 2 + 1);
    }
    // Only the odd columns, which hold the boxes, share the spare width; the captions keep their
    // own.
    for (int col = 1; col < 6; col += 2)
        hg->setColumnStretch(col, 1);
    main->addWidget(header);

    // The request in two columns: when and how on the left, what is given
    // on the right.
    auto* fields = new QWidget(this);
    auto* columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The helpers below capture g and row by reference. Pointing g at the right-hand grid and
    // setting row back to 0, further down, is all it takes for them to fill the second column.
    QGridLayout* g = left;
    int row = 0;
    auto label = [&](const char* text) { g->addWidget(new QLabel(QString::fromLatin1(text), fields), row, 0); };
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), fields);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // box could then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    label("Hemodialysis Date");
    dtpHemo_0 = new QDateEdit(fields);
    dtpHemo_0->setObjectName(QStringLiteral("dtpHemo_0"));
    dtpHemo_0->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpHemo_0->setCalendarPopup(true);
    g->addWidget(dtpHemo_0, row++, 1);
    label("Hemodialysis Time");
    dtpHemo_1 = new QTimeEdit(fields);
    dtpHemo_1->setObjectName(QStringLiteral("dtpHemo_1"));
    dtpHemo_1->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    g->addWidget(dtpHemo_1, row++, 1);
    label("Duration");
    txtDuration = new QLineEdit(fields);
    txtDuration->setObjectName(QStringLiteral("txtDuration"));
    g->addWidget(txtDuration, row++, 1);
    label("Type of Access");
    // The position in this array is the value saved, from 0 for "AVF" to 5 for "SC". Reordering or
    // inserting a caption would change what requests already stored mean.
    static const char* const access[6] = {"AVF", "AVS", "FC", "GRAFT", "JC", "SC"};
    optAccessType = options(fields, "optAccessType", access, g, row++);

    // Lays out a name box, its "..." button and a hidden read-only box for the code. The boxes and
    // the button are passed by reference, so the dialog's own members are set here.
    auto pickRow = [&](const char* text, std::array<QLineEdit*, 2>& boxes, const char* name, QPushButton*& pick, const char* pickName) {
        label(text);
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new QLineEdit(fields);
            boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        }
        boxes[1]->setReadOnly(true);
        boxes[1]->hide();
        // Lets eventFilter see Enter in the name box, where it does the same as the "..." button.
        boxes[0]->installEventFilter(this);
        pick = button(pickName, "...");
        g->addWidget(boxes[0], row, 1);
        g->addWidget(pick, row++, 2);
    };
    pickRow("Dialyzer", txtDialyzer, "txtDialyzer", cmdDialyzer, "cmdDialyzer");
    pickRow("Consultant", txtConsultant, "txtConsultant", cmdConsultant, "cmdConsultant");
    txtConsultant[1]->setEnabled(false);
    pickRow("Resident", txtResident, "txtResident", cmdResident, "cmdResident");
    txtResident[1]->setEnabled(false);
    // row now points one past the last field, so this empty row takes the spare height and the
    // fields stay together at the top.
    g->setRowStretch(row, 1);

    g = right;
    row = 0;
    label("Diagnosis");
    txtDiagnosis = new QPlainTextEdit(fields);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    txtDiagnosis->setMaximumHeight(60);
    g->addWidget(txtDiagnosis, row++, 1, 1, 2);
    label("Dialyzate");
    // Saved by position, as the access type is: 0 for "Na" up to 4 for "KCL".
    static const char* const dialysate[5] = {"Na", "K", "Glucose", "Ca", "KCL"};
    optDialysate = options(fields, "optDialysate", dialysate, g, row++);
    label("Heparin");
    txtHeparin = new QLineEdit(fields);
    txtHeparin->setObjectName(QStringLiteral("txtHeparin"));
    g->addWidget(txtHeparin, row++, 1, 1, 2);
    label("Protamine Sulfate");
    txtPS = new QLineEdit(fields);
    txtPS->setObjectName(QStringLiteral("txtPS"));
    g->addWidget(txtPS, row++, 1, 1, 2);
    label("Others");
    txtOthers = new QPlainTextEdit(fields);
    txtOthers->setObjectName(QStringLiteral("txtOthers"));
    txtOthers->setMaximumHeight(50);
    g->addWidget(txtOthers, row++, 1, 1, 2);
    label("Transaction Type");
    // "Cash" is saved as 0 and "Charge" as 1; cmdOption_Click tests the first button for it.
    static const char* const transaction[2] = {"Cash", "Charge"};
    optTransaction = options(fields, "optTransaction", transaction, g, row++);
    g->setRowStretch(row, 1);
    main->addWidget(fields);

    // A child of the dialog that is put in no layout, so it can lie over the fields and keep the
    // place cmdDialyzer_Click gives it.
    Picture6 = new QWidget(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setStyleSheet(QStringLiteral("background-color: #0000C0"));
    auto* pl = new QVBoxLayout(Picture6);
    mshflexDialyzer = new ui::FlexGrid(Picture6);
    mshflexDialyzer->setObjectName(QStringLiteral("mshflexDialyzer"));
    pl->addWidget(mshflexDialyzer);
    // It opens over the boxes, under the dialyzer's (cmdDialyzer_Click).
    Picture6->hide();

    auto* buttons = new QHBoxLayout;
    cmdList = new QPushButton(QStringLiteral("List of Request Entered"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    buttons->addWidget(cmdList);
    const char* captions[2] = {"Save && Send Notification to Hemo", "Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Enter in one of the boxes must not save the request or close the window.
        cmdOption[i]->setAutoDefault(false);
        // The index is captured by value because the loop variable is gone by the time of a click.
        // 0 saves and 1 exits.
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        buttons->addWidget(cmdOption[i]);
    }
    main->addLayout(buttons);

    fraList = new QGroupBox(QStringLiteral("List of Notification for Hemodialysis"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* fl = new QVBoxLayout(fraList);
    mshflexLsitHemodialysis = new ui::FlexGrid(fraList);
    mshflexLsitHemodialysis->setObjectName(QStringLiteral("mshflexLsitHemodialysis"));
    fl->addWidget(mshflexLsitHemodialysis);
    fraList->hide();
    main->addWidget(fraList);

    connect(cmdDialyzer, &QPushButton::clicked, this, &frmNotificationforHemodialysis::cmdDialyzer_Click);
    // A click and Enter on the list both take the current row, so the dialyzer can be picked by
    // mouse or keyboard.
    connect(mshflexDialyzer, &ui::FlexGrid::clicked_, this, &frmNotificationforHemodialysis::mshflexDialyzer_Click);
    connect(mshflexDialyzer, &ui::FlexGrid::enterPressed, this, &frmNotificationforHemodialysis::mshflexDialyzer_Click);
    connect(cmdConsultant, &QPushButton::clicked, this, [this] { cmdDoctor_Click(txtConsultant); });
    connect(cmdResident, &QPushButton::clicked, this, [this] { cmdDoctor_Click(txtResident); });
    connect(cmdList, &QPushButton::clicked, this, &frmNotificationforHemodialysis::cmdList_Click);
    connect(mshflexLsitHemodialysis, &ui::FlexGrid::dblClicked, this, &frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick);
}

void frmNotificationforHemodialysis::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can get a show event more than once, and a second load would overwrite what has
    // been typed. The flag is set before the load, so a load that fails is reported once and not
    // tried again.
    if (!m_loaded) {
        m_loaded = true;
        try {
            Form_Load();
        } catch (const db::Error& err) {
            msg::showError(QString(), err);
        }
    }
}

bool frmNotificationforHemodialysis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys, so both are tested.
        // Returning true ends the key here, and the dialog does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtDialyzer[0]) {
                cmdDialyzer_Click();
                return true;
            }
            if (watched == txtConsultant[0]) {
                cmdDoctor_Click(txtConsultant);
                return true;
            }
            if (watched == txtResident[0]) {
                cmdDoctor_Click(txtResident);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The dates and the dialyzer list come before the patient, so an error in one step leaves the
// later ones undone; showEvent reports it.
void frmNotificationforHemodialysis::Form_Load()
{
    core::Get_ServerDate();
    // The server's clock is used, not the workstation's, whose time may be off.
    const QDateTime now = core::ServerDate;
    // An hour from now, on the day that hour falls on: after 23:00 the
    // treatment would otherwise be dated the day before its hour.
    const QDateTime at = now.addSecs(3600);
    // Days before today cannot be chosen. At 23:30 the date offered is tomorrow and the time
    // 00:30.
    dtpHemo_0->setMinimumDate(now.date());
    dtpHemo_0->setDate(at.date());
    // Rebuilt from hour, minute and second to drop the milliseconds.
    dtpHemo_1->setTime(QTime(at.time().hour(), at.time().minute(), at.time().second()));
    Load_DialyzerList();
    Load_PatientInfo(IDNum);
    setExpanded(false);
}

// Fills the header from two sources: the patient search for the name, age, sex, room and
// diagnosis, and a query for the classification. If there is no patient search, or it does not
// accept the admission, its boxes stay as they are and the classification is still read.
void frmNotificationforHemodialysis::Load_PatientInfo(const QString& idNum)
{
    const QString id = trimBlanks(idNum);
    if (components::PatientSearch) {
        components::clsPatientSearch& search = *components::PatientSearch;
        // This call comes before search.Admission is read, so that the record used belongs to this
        // admission number. The patient search is shared, and its selection is affected beyond
        // this dialog.
        if (search.ValidateAdmission(id)) {
            const components::clsAdmission& a = search.Admission;
            ui::showFromStart(lblData[0], a.Patient.Lastname.trimmed());
            ui::showFromStart(lblData[1], a.Patient.FirstName.trimmed());
            ui::showFromStart(lblData[2], a.Patient.MiddleName.trimmed());
            ui::showFromStart(lblData[3], a.Patient.BirthDate.isValid() ? core::fmt::mmddyyyy(a.Patient.BirthDate.date()) : QString());
            ui::showFromStart(lblData[5], a.Patient.Sex == QLatin1String("M") ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
            ui::showFromStart(lblData[6], a.Room.Station.Code);
            ui::showFromStart(lblData[7], a.Room.RoomID);
            // Only a starting text: the box can be edited, and the save sends what it holds then.
            ui::setBoxText(txtDiagnosis, a.History.AdmittingDiagnosis);
            ui::showFromStart(lblData[4], a.Age);
        }
    }
    db::Recordset rs = core::db().query(
        QStringLiteral("select isnull(patientclass,'') as PatientClass from PATIENT_DATA..tbPatient2 where idnum = ?"), {id});
    // The wording has to begin with the class letter, because the save sends just the first
    // character of this box: "P-ay Patient" goes out as "P". Without a row the box stays empty and
    // an empty class is sent.
    if (!rs.eof())
        ui::showFromStart(lblData[8], rs.text(QStringLiteral("PatientClass")) == QLatin1String("P") ? QStringLiteral("P-ay Patient")
                                                                                         : QStringLiteral("S-ervice Patient"));
}

// Lists the dialyzers whose description begins with the text in the dialyzer box. The box is empty
// when the dialog loads, so that first call is not narrowed; each press of the "..." button
// filters again. After a pick the box holds a full description, and it must be shortened or
// cleared to see others.
void frmNotificationforHemodialysis::Load_DialyzerList()
{
    mshflexDialyzer->clearContents();
    mshflexDialyzer->setFixedRows(1);
    mshflexDialyzer->setRows(2);
    mshflexDialyzer->setCols(3);
    mshflexDialyzer->setFormatString(QStringLiteral(" |<Code  |<Description"));
    mshflexDialyzer->setColWidth(0, 1);
    mshflexDialyzer->setColWidth(1, 600);
    mshflexDialyzer->setColWidth(2, 2500);
    db::Recordset rs = core::db().query(QStringLiteral("Select DialyzerID AS Code,Description from HEMODIALYSIS..tbHemoDialyzer"
                                                       " where description like ? escape '!' Order by Description"),
                                        {likePrefix(txtDialyzer[0]->text())});
    std::vector<ui::FlexGrid::DataRow> rows;
    // The order of the two texts counts: mshflexDialyzer_Click reads the code from column 1 and
    // the description from column 2.
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({{rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description"))}, {}, {}});
    mshflexDialyzer->setDataRows(1, rows);
}

void frmNotificationforHemodialysis::cmdDialyzer_Click()
{
    // If the query fails the list is not opened, so old rows are not offered as the result of the
    // new text.
    try {
        Load_DialyzerList();
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
        return;
    }
    // The box lies inside another widget, so its lower left corner is converted to the dialog's
    // coordinates, which the list's geometry uses. The intersection with rect() cuts off what
    // would pass the window's edge: a list 400 wide placed at 120 in a window 450 wide becomes 330
    // wide.
    const QPoint under = txtDialyzer[0]->mapTo(this, QPoint(0, txtDialyzer[0]->height()));
    Picture6->setGeometry(QRect(under, Picture6->sizeHint()) & rect());
    Picture6->show();
    // Brings the list above the fields it covers; the focus then goes to the grid so that the
    // arrow keys and Enter work at once.
    Picture6->raise();
    mshflexDialyzer->setFocus();
}

void frmNotificationforHemodialysis::mshflexDialyzer_Click()
{
    const int r = mshflexDialyzer->Row();
    // Passes over the heading row, a row number outside the grid and a blank row, such as the one
    // left when no dialyzer matches.
    if (r >= 1 && r < mshflexDialyzer->Rows() && !mshflexDialyzer->TextMatrix(r, 1).isEmpty()) {
        txtDialyzer[0]->setText(mshflexDialyzer->TextMatrix(r, 2));
        txtDialyzer[1]->setText(mshflexDialyzer->TextMatrix(r, 1));
    }
    // The list closes whether or not a row was taken; without a pick, both boxes keep their
    // earlier values.
    Picture6->hide();
}

// Serves the consultant and the resident alike; the pair of boxes passed in decides which one is
// filled. The text in the visible box is what the search starts from.
void frmNotificationforHemodialysis::cmdDoctor_Click(std::array<QLineEdit*, 2>& boxes)
{
    // Without a search object, or when the pick is not completed, both boxes keep what they had.
    if (!components::CodeSearch
        || !msg::pickShown([&] { return components::CodeSearch->SearchListing(boxes[0]->text(), 1); }))
        return;
    // The record belongs to the shared search, which the other doctor's pick uses too, so its
    // values are copied into the boxes straight away.
    const components::clsDoctorRecord& d = components::CodeSearch->DoctorRecord;
    boxes[1]->setText(d.ResultCode);
    boxes[0]->setText(d.Lastname.trimmed() + QStringLiteral(" ,") + d.FirstName.trimmed());
}

// Answers true when the admission already has a notification waiting, and has told the user so
// itself; the caller needs only to leave.
bool frmNotificationforHemodialysis::Check_PendingNotice(const QString& idNum)
{
    // A notification counts as pending while its status is blank. isnull turns a null status into
    // a blank one, which a plain comparison with '' would miss.
    db::Recordset rs = core::db().query(
        QStringLiteral("Select * from  HEMODIALYSIS..tbHemo_Communication where idnum = ? and isnull(recordstatus,'') =''"),
        {trimBlanks(idNum)});
    if (rs.eof())
        return false;
    msg::box(QStringLiteral("A Notification is already been sent to HEMODIALYSIS at ")
                 + trimBlanks(core::fmt::date12(rs.dateTime(QStringLiteral("Transdate")))) + QStringLiteral("  and it is Pending...."),
             msg::Buttons::OK, msg::Icon::None, QStringLiteral("Message "));
    return true;
}

void frmNotificationforHemodialysis::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    db::Connection& c = core::db();
    try {
        // The pending check and the save in one transaction: a notification
        // sent meanwhile from another workstation is seen, never doubled.
        db::Transaction txn(c);
        // Up to here the transaction has only read, so leaving without a commit loses nothing.
        if (Check_PendingNotice(IDNum))
            return;
        // The time is fetched again because the dialog may have been open for a while since
        // Form_Load; it goes out with the request.
        core::Get_ServerDate();
        const QString cls = lblData[8]->text().left(1);
        // The values are passed by position and must keep this order, which is not that of the
        // screen: "Others" goes before "Protamine Sulfate". The dialyzer and the doctors go by the
        // codes in their hidden boxes. The treatment's date and time are joined into one text,
        // with a space between and the time on a twelve-hour clock.
        c.call(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"),
               {HospNum, IDNum, core::fmt::date12(core::ServerDate), lblData[6]->text(), lblData[7]->text(), cls,
                core::fmt::mmddyyyy(dtpHemo_0->date()) + QLatin1Char(' ')
                    + core::fmt::regional().toString(dtpHemo_1->time(), QStringLiteral("hh:mm:ss AP")),
                txtDuration->text(), chosen(optAccessType), txtDialyzer[1]->text(), txtConsultant[1]->text(),
                txtResident[1]->text(), ui::boxText(txtDiagnosis), chosen(optDialysate), txtHeparin->text(),
                ui::boxText(txtOthers), txtPS->text(), optTransaction[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                QStringLiteral("I")});
        // Reached only when the procedure raised no error; an exception jumps past it to the
        // message below.
        txn.commit();
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Notification  "), e);
        return;
    }
    // Reached only by a save that went through: a pending notice or a
    // failure has returned above, and is never told as saved.
    msg::box(QStringLiteral("Data Successfully Saved!"), msg::Buttons::OK, msg::Icon::None, QStringLiteral("Message"));
    // Ends the modal exec() in showHemodialysisNotification.
    accept();
}

void frmNotificationforHemodialysis::setExpanded(bool expanded)
{
    // Collapsed, the window ends above the request list; expanded, it grows
    // down to show it, its top moved up to the top of the screen.
    m_expanded = expanded;
    // Done before the height is set, because the layout's minimum height counts the list only
    // while it is visible.
    fraList->setVisible(expanded);
    // (Never below what its layout needs, where the design is shorter.)
    setFixedHeight(std::max(ui::px(expanded ? kExpandedHeight : kCollapsedHeight), minimumSizeHint().height()));
    move(ui::px(1485), ui::px(expanded ? 0 : 1305));
}

// Works as a switch: the first press opens the list and the next closes it. Closing reads nothing
// from the database.
void frmNotificationforHemodialysis::cmdList_Click()
{
    if (m_expanded) {
        setExpanded(false);
        return;
    }
    // The window grows before the query runs, so if the query fails the list part is already open
    // when the error is shown, and another press closes it.
    setExpanded(true);
    try {
        Load_RequestList();
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
    }
}

// Shows the result of the station's request procedure as it comes: both the headings and the cells
// follow the procedure's own column order. The double click depends on that order, taking the
// request to revoke from grid column 2 and its state from the last column.
void frmNotificationforHemodialysis::Load_RequestList()
{
    ui::FlexGrid* g = mshflexLsitHemodialysis;
    g->clearContents();
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRows(2);
    g->setCols(11);
    // Column 0 is the fixed column and gets no width. The other ten are for the result's columns.
    const int widths[11] = {0, 1000, 1000, 2500, 2000, 2000, 1000, 1000, 1500, 1500, 1000};
    for (int i = 0; i < 11; ++i)
        g->setColWidth(i, widths[i]);
    db::Recordset rs = core::db().call(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"), {core::StationID});
    std::vector<ui::FlexGrid::DataRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        ui::FlexGrid::DataRow row;
        for (int col = 0; col < rs.columnCount(); ++col)
            row.texts << core::fmt::valueText(rs.value(r, col));
        rows.push_back(std::move(row));
    }
    // Result column 0 goes under grid column 1, and so on, one to the right. The second condition
    // stops at grid column 10, the last one, if the procedure returns more than ten columns.
    for (int col = 0; col < rs.columnCount() && col + 1 < 11; ++col)
        g->setTextMatrix(0, col + 1, rs.columns()[col]);
    g->setDataRows(1, rows);
    // With no requests the grid is disabled, so its blank row cannot be double-clicked.
    g->setEnabled(!rows.empty());
}

// Revokes the request in the current row once the user has agreed. The heading row, a row number
// outside the grid and a row with nothing in column 2 are passed over.
void frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick()
{
    ui::FlexGrid* g = mshflexLsitHemodialysis;
    const int r = g->Row();
    if (r < 1 || r >= g->Rows() || trimBlanks(g->TextMatrix(r, 2)).isEmpty())
        return;
    // Only a notification still pending is revoked: one the hemodialysis
    // unit has taken up (or revoked already) would otherwise be marked
    // revoked under a treatment that goes ahead, and the unit's record of
    // it would be wrong.
    if (trimBlanks(g->TextMatrix(r, g->Cols() - 1)) != QLatin1String("PENDING"))
        return;
    if (!msg::yesNo(QStringLiteral("Are you sure you want to revoke this request?")))
        return;
    try {
        core::db().call(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), {trimBlanks(g->TextMatrix(r, 2))});
        msg::box(QStringLiteral("Request Successfully Revoked!"));
        // Reads the list again so that the row shows its new state; a second double click is then
        // judged by that and not by the old "PENDING".
        Load_RequestList();
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
    }
}

// The numbers must be set before exec(), since showing the dialog is what loads the patient. The
// call returns when the dialog closes and does not tell the caller whether a request was saved.
void showHemodialysisNotification(const QString& idNum, const QString& hospNum)
{
    frmNotificationforHemodialysis w;
    w.IDNum = idNum;
    w.HospNum = hospNum;
    w.exec();
}

} // namespace requests
