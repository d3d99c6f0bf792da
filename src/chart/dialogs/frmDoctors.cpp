/*
 * Shows and updates the seven doctors of one admission, one row each with a code box, a search
 * button and a name. Form_Activate fills the rows from two sources, and setRow keeps the boxes in
 * step with m_code and m_name, which remember the last confirmed doctor. Typing changes only the
 * box; Enter, the row's button or Save takes the code to the shared CodeSearch, and showPick
 * copies the result into the row. Save confirms changed codes first, then sends all rows in one
 * call, so row order is also the order of the procedure's arguments.
 */
#include "chart/dialogs/frmDoctors.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

namespace chart {

namespace {
// Design units, turned into pixels by ui::px. Widths and positions below are worked out from these
// two, so widening the dialog also widens the name column and moves the buttons.
constexpr int kWidth = 6270;
constexpr int kHeight = 3885;

// The index is the row number used throughout: 0 to 4 attending, 5 admitting, 6 referring.
// Form_Activate and Save rely on the same order.
const char* kCaptions[frmDoctors::kRows] = {"Attending Dr.1", "Attending Dr.2", "Attending Dr.3", "Attending Dr.4",
                                            "Attending Dr.5", "Admitting Dr.", "Reffering Dr."};

// Attending doctors 3 to 5 with their names.
const char* kAttending345 =
    "Select "
    " Isnull(A.AttendingDr5,'') ADr3Code, "
    " Case Isnull(A.AttendingDr5,'') "
    " When '' then '' "
    " Else Isnull(D3.Lastname,'') + ', ' + Isnull(D3.Firstname,'') + ' ' + Isnull(D3.Middlename,'') "
    " End ADr3Name, "
    " Isnull(A.AttendingDr6,'') ADr4Code, "
    " Case Isnull(A.AttendingDr6,'') "
    " When '' then '' "
    " Else Isnull(D4.Lastname,'') + ', ' + Isnull(D4.Firstname,'') + ' ' + Isnull(D4.Middlename,'') "
    " End ADr4Name, "
    " Isnull(A.AttendingDr7,'') ADr5Code, "
    " Case Isnull(A.AttendingDr7,'') "
    " When '' then '' "
    " Else Isnull(D5.Lastname,'') + ', ' + Isnull(D5.Firstname,'') + ' ' + Isnull(D5.Middlename,'') "
    " End ADr5Name "
    " From PATIENT_DATA..tbPatient A "
    " Left Outer  Join BUILD_FILE..tbCoDoctor D3 "
    " On A.AttendingDr5 = D3.DoctorID "
    " Left Outer  Join BUILD_FILE..tbCoDoctor D4 "
    " On A.AttendingDr6 = D4.DoctorID "
    " Left Outer  Join BUILD_FILE..tbCoDoctor D5 "
    " On A.AttendingDr7 = D5.DoctorID "
    " Where A.IDNum = ?;";
} // namespace

frmDoctors::frmDoctors(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmDoctors"));
    setWindowTitle(QStringLiteral("Doctors"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9);
    setFont(tahoma);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ui::px(kWidth), ui::px(540));
    Image1->setStyleSheet(QStringLiteral("background-color: #1F3C78;"));
    imgPatient = new QLabel(this);
    imgPatient->setObjectName(QStringLiteral("imgPatient"));
    imgPatient->setPixmap(ui::standardPixmap(QStyle::SP_FileDialogInfoView, ui::px(420)));
    imgPatient->setGeometry(ui::px(90), ui::px(60), ui::px(420), ui::px(420));
    lblPatient_0 = new QLabel(this);
    lblPatient_0->setObjectName(QStringLiteral("lblPatient_0"));
    lblPatient_0->setGeometry(ui::px(600), ui::px(120), ui::px(kWidth - 700), ui::px(300));
    lblPatient_0->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    fraDoctors = new QGroupBox(QStringLiteral("Doctors"), this);
    fraDoctors->setObjectName(QStringLiteral("fraDoctors"));
    fraDoctors->setGeometry(ui::px(90), ui::px(600), ui::px(kWidth - 180), ui::px(2640));
    for (int i = 0; i < kRows; ++i) {
        // Rows are 330 apart and 300 high. The last, i = 6, starts at 270 + 1980 = 2250 and ends
        // at 2550, inside the frame's 2640; another row would need a taller frame.
        const int y = 270 + i * 330;
        // Row 0 is red and rows 5 and 6 are navy; rows 1 to 4 get an empty string and keep the
        // default colour. Only row 0 also colours its code and name.
        const QString colour = i == 0 ? QStringLiteral("#C00000") : (i >= 5 ? QStringLiteral("#000080") : QString());
        lblDoctors[i] = new QLabel(QString::fromUtf8(kCaptions[i]), fraDoctors);
        lblDoctors[i]->setObjectName(QStringLiteral("lblDoctors_%1").arg(i));
        lblDoctors[i]->setGeometry(ui::px(60), ui::px(y), ui::px(1470), ui::px(300));
        txtDoctor[i] = new QLineEdit(fraDoctors);
        txtDoctor[i]->setObjectName(QStringLiteral("txtDoctor_%1").arg(i));
        txtDoctor[i]->setGeometry(ui::px(1560), ui::px(y), ui::px(780), ui::px(300));
        cmdDoc[i] = new QToolButton(fraDoctors);
        cmdDoc[i]->setObjectName(QStringLiteral("cmdDoc_%1").arg(i));
        cmdDoc[i]->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
        cmdDoc[i]->setGeometry(ui::px(2370), ui::px(y), ui::px(330), ui::px(300));
        lblDoctorName[i] = new QLabel(fraDoctors);
        lblDoctorName[i]->setObjectName(QStringLiteral("lblDoctorName_%1").arg(i));
        lblDoctorName[i]->setFrameShape(QFrame::Box);
        lblDoctorName[i]->setGeometry(ui::px(2730), ui::px(y), ui::px(kWidth - 180 - 2820), ui::px(300));
        if (!colour.isEmpty()) {
            const QString sheet = QStringLiteral("color: %1;").arg(colour);
            lblDoctors[i]->setStyleSheet(sheet);
            if (i == 0) {
                txtDoctor[i]->setStyleSheet(sheet);
                lblDoctorName[i]->setStyleSheet(sheet);
            }
        }
        // The dialog sees a box's keys only through this filter; without it Enter would not reach
        // txtDoctor_Enter.
        txtDoctor[i]->installEventFilter(this);
        connect(cmdDoc[i], &QToolButton::clicked, this, [this, i] { cmdDoc_Click(i); });
        // textEdited fires for the user's typing, not for setText, so filling a row from code
        // never blanks its name. m_code is left alone here, and a look-up that fails can still
        // restore the doctor.
        connect(txtDoctor[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            if (t.trimmed().isEmpty())
                lblDoctorName[i]->setText(QStringLiteral(" ")); // an emptied box names nobody
        });
    }
    // Attending doctor 1 is kept as admitted.
    txtDoctor[0]->setReadOnly(true);
    cmdDoc[0]->setEnabled(false);

    cmdOption_0 = new QPushButton(QStringLiteral("Save/Update"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption_0->setAutoDefault(false);
    // Counted back from the right edge: 6270 - 90 - 2670 - 60 = 3450. The button ends at 4785, and
    // Exit starts 60 further on at 4845.
    cmdOption_0->setGeometry(ui::px(kWidth - 90 - 2 * 1335 - 60), ui::px(3330), ui::px(1335), ui::px(435));
    cmdOption_1 = new QPushButton(QStringLiteral("Exit"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    cmdOption_1->setAutoDefault(false);
    cmdOption_1->setGeometry(ui::px(kWidth - 90 - 1335), ui::px(3330), ui::px(1335), ui::px(435));
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    ui::centreOnScreen(this);
}

void frmDoctors::showEvent(QShowEvent* e)
{
    // Loaded once per showing: a doctor picked stays in its row until Save or
    // Exit, whatever windows the list opens in between.
    if (!e->spontaneous())
        msg::readShownOrClose(*this, QString(), [this] { Form_Activate(); });
    QDialog::showEvent(e);
}

// Records a confirmed doctor: the box and label show it, while m_code and m_name keep it for
// comparison and restoring. The code is stored trimmed because Save trims the box's text before
// comparing.
void frmDoctors::setRow(int index, const QString& code, const QString& name)
{
    ui::showFromStart(txtDoctor[index], code);
    lblDoctorName[index]->setText(name);
    m_code[index] = code.trimmed();
    m_name[index] = name;
}

// Rows 0, 1, 5 and 6 come from the admission object, rows 2 to 4 from the query above. Either
// source may find nothing, and its rows then stay blank.
void frmDoctors::Form_Activate()
{
    Saved = false;
    db::Connection& c = core::db();
    for (int i = 0; i < kRows; ++i) {
        // Every row is emptied first, so no doctor from an earlier showing remains where nothing
        // is loaded. The boxes are enabled again because showPick disables them.
        setRow(i, QString(), QString());
        txtDoctor[i]->setEnabled(true);
    }
    m_search.InitConnection(&c, QString());
    if (m_search.ValidateAdmission(IDNum)) {
        const components::clsAdmission& a = m_search.Admission;
        // Pairs of row number and doctor. The pointers refer into m_search.Admission, so they hold
        // only while that object is left unchanged, as it is in this loop.
        const std::pair<int, const components::clsDoctor*> loaded[] = {
            {0, &a.AttendingDoctor1}, {1, &a.AttendingDoctor2}, {5, &a.AdmittingDoctor}, {6, &a.ReferringDoctor}};
        for (const auto& [row, d] : loaded)
            setRow(row, d->Code, d->Code.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" ") + d->CompleteName);
    }
    db::Recordset r = c.query(QLatin1String(kAttending345), {IDNum.trimmed()});
    if (!r.eof()) {
        const char* fields[][2] = {{"ADr3Code", "ADr3Name"}, {"ADr4Code", "ADr4Name"}, {"ADr5Code", "ADr5Name"}};
        // The query's ADr3 fields go to row 2, ADr4 to row 3 and ADr5 to row 4. They are read from
        // the columns AttendingDr5 to AttendingDr7, whose numbers do not match the captions.
        for (int i = 0; i < 3; ++i)
            setRow(2 + i, r.text(QLatin1String(fields[i][0])).trimmed(), QStringLiteral(" ") + r.text(QLatin1String(fields[i][1])));
    }
    lblPatient_0->setText(QStringLiteral(" Patient : ") + PatientName);
}

// Must follow a search that returned true, with no other search in between, since it reads the
// shared DoctorRecord. It goes through setRow, so the picked code counts as confirmed and Save
// does not look it up again.
void frmDoctors::showPick(int index)
{
    const components::clsDoctorRecord& d = components::CodeSearch->DoctorRecord;
    setRow(index, d.ResultCode,
           d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed() + ' ' + d.MiddleName.trimmed());
    // A picked code is locked against typing; the row's button can still replace it.
    txtDoctor[index]->setEnabled(false);
}

bool frmDoctors::lookUpRow(int index)
{
    const QString text = txtDoctor[index]->text().trimmed();
    if (components::CodeSearch->SearchListing(text, 1)) {
        showPick(index);
        return true;
    }
    // Nothing chosen: the row keeps the doctor it had.  Emptied, the box
    // would take that doctor off the admission at the next Save, under
    // "Data successfully Save/Updated!".
    txtDoctor[index]->setText(m_code[index]);
    lblDoctorName[index]->setText(m_name[index]);
    return false;
}

// An empty box is not looked up, and the focus simply moves on. A code that is not confirmed keeps
// the focus in its row, where lookUpRow has put the former doctor back.
void frmDoctors::txtDoctor_Enter(int index)
{
    if (!txtDoctor[index]->text().trimmed().isEmpty() && !msg::pickShown([&] { return lookUpRow(index); }))
        return; // the focus stays
    focusNextChild();
}

void frmDoctors::cmdDoc_Click(int index)
{
    txtDoctor[index]->setEnabled(true);
    // The search gets an empty text, not what stands in the code box, so a half-typed code does
    // not narrow the choice.
    if (!msg::pickShown([] { return components::CodeSearch->SearchListing(QString(), 1); })) {
        txtDoctor[index]->setEnabled(false);
        return;
    }
    showPick(index);
    // showPick has disabled the code box, so the focus is placed on this row's button first;
    // focusNextChild then moves on from a known place.
    cmdDoc[index]->setFocus();
    focusNextChild();
}

void frmDoctors::cmdOption_Click(int index)
{
    if (index == 0)
        Save();
    else
        done(QDialog::Rejected);
}

// Every row is checked before anything is written. When row 4 fails its look-up, rows already
// looked up keep their new doctors and pass the comparison on the next click.
void frmDoctors::Save()
{
    try {
        // A box whose code was typed and not yet confirmed is looked up
        // first; when that look-up is closed or finds nothing nothing is saved
        // and the row shows its doctor again: the same click would otherwise
        // take the row's doctor off the admission while telling the nurse the
        // doctors were saved.  A code confirmed by the list is sent as it is.
        QVariantList values{IDNum.trimmed()};
        for (int i = 0; i < kRows; ++i) {
            const QString text = txtDoctor[i]->text().trimmed();
            // An empty box skips the look-up and is sent empty. Case is ignored: with "d12" typed
            // over a confirmed "D12" there is no look-up, and the code goes out as typed.
            if (!text.isEmpty() && text.compare(m_code[i], Qt::CaseInsensitive) != 0) {
                // A disabled box cannot take the focus that is given to it below when the look-up
                // fails.
                txtDoctor[i]->setEnabled(true);
                if (!lookUpRow(i)) {
                    txtDoctor[i]->setFocus();
                    return;
                }
            }
            // Read from the box again, because lookUpRow may have replaced the text that was
            // compared above.
            values << txtDoctor[i]->text().trimmed();
        }
        // One statement: a failure writes nothing, and the dialog stays
        // open with the nurse's entries to save again.
        core::db().call(QStringLiteral("STATION..sp_Nurse_Update_Patient_Doctors"), values);
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Doctors  "), e);
        return;
    }
    msg::info(QStringLiteral("Data successfully Save/Updated!"));
    Saved = true;
    // The refresh stands outside the try: the doctors are already stored, so a failure here must
    // not be reported as a failed save.
    if (components::PatientSearch)
        msg::afterSave(QStringLiteral("The doctors were saved."), [] { components::PatientSearch->Admission.Refresh(); });
    done(QDialog::Accepted);
}

bool frmDoctors::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            for (int i = 0; i < kRows; ++i) {
                if (watched == txtDoctor[i]) {
                    txtDoctor_Enter(i);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace chart
