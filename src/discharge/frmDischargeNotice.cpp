/*
 * Two modal dialogs for discharge notices: one lists them and hands back the admission number of
 * the chosen row, the other shows one notice in full and records its clearance. Both build their
 * widgets first and then load from the database inside the constructor, so a dialog is already
 * filled when exec() shows it. The list's choice leaves through Valid and IDNum, which
 * showDischargeNotices reads once the dialog has ended. The clearing dialog starts from an
 * admission number, and what the load finds decides whether Save can be pressed. In both, a null
 * ClearDate is what marks a notice as still open.
 */
#include "discharge/frmDischargeNotice.h"

#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/boxrule.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/linebreaks.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace discharge {

using core::fmt::trimBlanks;

namespace {

// The hourglass over the screen while the database works.
struct Hourglass {
    // Qt keeps override cursors on a stack, so the constructor's push needs exactly one pop.
    // Leaving that to the destructor restores the cursor on an early return or a thrown database
    // error as well.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

QString general(const db::Recordset& r, const char* column)
{
    return core::fmt::generalDate(r.dateTime(QLatin1String(column)));
}

} // namespace

// ---- The list ----------------------------------------------------------------------------

// The notices as the procedure gave them: a row's texts are made when the
// list shows the row, not for every notice at the load.
class NoticeList : public QAbstractTableModel {
public:
    // The two status icons are drawn once here and shared by the rows, so painting a row costs no
    // drawing of its own.
    explicit NoticeList(QObject* parent)
        : QAbstractTableModel(parent), m_clear(frmDischargeNotice::statusPicture(true)),
          m_open(frmDischargeNotice::statusPicture(false))
    {
    }
    // Takes over the whole result between the reset calls, so that the view drops its indexes,
    // current row and selection instead of applying them to rows of a different result.
    void setResult(db::Recordset r)
    {
        beginResetModel();
        m_rs = std::move(r);
        endResetModel();
    }
    // A valid parent is a row of the list, and rows have no children here; returning the full
    // count for it would break the flat table that the tree view shows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rs.recordCount(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rs.recordCount())
            return {};
        // The recordset has one cursor, so it is moved to the asked row before any field is read.
        // That is why m_rs is mutable: data() is const, yet it moves the cursor. No caller may
        // rely on the position staying where it was.
        m_rs.setPosition(index.row());
        if (role == Qt::DisplayRole) {
            // The last column holds a date and goes through the general date format; the others
            // are shown as the text of their field.
            if (index.column() == kColumns - 1)
                return general(m_rs, "Noticedate");
            return m_rs.text(QLatin1String(kFields[index.column()]));
        }
        // The picture sits in the first column, beside the patient's name. A null ClearDate gives
        // the amber dot, any stored date the green tick.
        if (role == Qt::DecorationRole && index.column() == 0)
            return m_rs.isNull(QStringLiteral("ClearDate")) ? m_open : m_clear;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
            return QAbstractTableModel::headerData(section, orientation, role);
        return QLatin1String(kHeadings[section]);
    }

private:
    static constexpr int kColumns = 5;
    // Field names and headings are matched by position. Moving a column also means changing the
    // widths in Form_Load and the index 2 with which cmdSelect_Click fetches IDNum.
    static constexpr const char* kFields[kColumns] = {"Patientname", "RoomID", "IDNum", "DischargeNurse", "Noticedate"};
    static constexpr const char* kHeadings[kColumns] = {"Patient", "Room", "Adm. #", "Discharge Nurse", "Notice Time"};
    mutable db::Recordset m_rs;
    const QIcon m_clear, m_open;
};

// Draws the 16 by 16 picture used both in the list rows and in the legend, so the two can't drift
// apart.
QPixmap frmDischargeNotice::statusPicture(bool cleared)
{
    // "clear": a green tick; "open": an amber dot.
    QPixmap p(16, 16);
    // A new pixmap has undefined contents; without this fill, stray pixels could show around the
    // drawing.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cleared) {
        painter.setPen(QPen(QColor(0, 140, 0), 2.5));
        painter.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
        painter.drawLine(QPointF(6.5, 12), QPointF(13, 4));
    } else {
        painter.setPen(QPen(QColor(160, 100, 0), 1));
        painter.setBrush(QColor(255, 176, 0));
        painter.drawEllipse(QRectF(3, 3, 10, 10));
    }
    return p;
}

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setModal(true);
    const int width = 10800, height = 5400;
    setFixedSize(ui::px(width), ui::px(height));
    core::headingBand(this, QStringLiteral("Discharge Notice"), width, 420);

    lvwRequest = new QTreeView(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    // The view is the model's parent, so the model is deleted along with it.
    m_list = new NoticeList(lvwRequest);
    lvwRequest->setModel(m_list);
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setAllColumnsShowFocus(true);
    // Every row is one line with its picture: the list takes the first row's
    // height for all, instead of measuring each of its rows.
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setGeometry(ui::px(120), ui::px(540), ui::px(width - 240), ui::px(3900));

    auto* legend = new QLabel(QStringLiteral("Legend:"), this);
    legend->setObjectName(QStringLiteral("lblLegend"));
    legend->setGeometry(ui::px(120), ui::px(4560), ui::px(800), ui::px(300));
    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgClear->setGeometry(ui::px(960), ui::px(4560), ui::px(300), ui::px(300));
    auto* cleared = new QLabel(QStringLiteral("Cleared"), this);
    cleared->setGeometry(ui::px(1320), ui::px(4560), ui::px(900), ui::px(300));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    imgOpen->setGeometry(ui::px(2280), ui::px(4560), ui::px(300), ui::px(300));
    auto* open = new QLabel(QStringLiteral("Not Cleared"), this);
    open->setGeometry(ui::px(2640), ui::px(4560), ui::px(1200), ui::px(300));

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(ui::px(width - 2760), ui::px(4560), ui::px(1260), ui::px(420));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(ui::px(width - 1380), ui::px(4560), ui::px(1260), ui::px(420));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    cmdSelect->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);

    // Comes last because Form_Load uses the list, its header and both legend labels.
    msg::readShown(QStringLiteral("Error While Loading Discharge Notices  "), [this] { Form_Load(); });
}

// Resets the choice before the query, so a load that throws leaves the dialog with nothing chosen.
void frmDischargeNotice::Form_Load()
{
    IDNum.clear();
    Valid = false;
    Hourglass wait;
    m_list->setResult(core::db().call(QStringLiteral("STATION..spNICU_LoadDischargeNotice")));
    QHeaderView* header = lvwRequest->header();
    // A stretched last section would ignore the width set for it below. The five widths add up to
    // 10200 of the list's 10560 (10800 - 240), which leaves 360 for the frame and a scroll bar.
    header->setStretchLastSection(false);
    // "Room", "Adm. #" and "Discharge Nurse" as wide as their longest texts.
    const int widths[5] = {3000, 1100, 1200, 2800, 2100};
    for (int c = 0; c < 5; ++c)
        header->resizeSection(c, ui::px(widths[c]));
    imgClear->setPixmap(statusPicture(true));
    imgOpen->setPixmap(statusPicture(false));
}

// Accepts the dialog with the admission number of the selected row; without a selected row it does
// nothing and the dialog stays open.
void frmDischargeNotice::cmdSelect_Click()
{
    const QModelIndex current = lvwRequest->currentIndex();
    // A row can be current, that is, hold the keyboard focus, without being selected. Both are
    // required, so a row that isn't highlighted can't be taken by accident.
    if (!current.isValid() || !lvwRequest->selectionModel()->isRowSelected(current.row(), current.parent()))
        return;
    // Column 2 is "Adm. #", and data() without a role gives the display text, which here is the
    // IDNum field as text.
    IDNum = m_list->index(current.row(), 2).data().toString();
    Valid = true;
    accept();
}

// Leaves no choice behind. Closing by Escape or the title bar bypasses this slot but ends the same
// way, because Valid becomes true only in cmdSelect_Click, right before accept().
void frmDischargeNotice::cmdClose_Click()
{
    IDNum.clear();
    Valid = false;
    reject();
}

// The dialog lives on the stack, so its members can still be read after exec() returns. Callers
// should test the first value before using the number, which is empty when nothing was chosen.
NoticeChoice showDischargeNotices(QWidget* parent)
{
    frmDischargeNotice w(parent);
    w.exec();
    return {w.Valid, w.IDNum};
}

// ---- Clearing -----------------------------------------------------------------------------

frmClearPatient::frmClearPatient(const QString& idNum, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), IDNum(idNum)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    setModal(true);
    const int width = 9000, height = 7500;
    setFixedSize(ui::px(width), ui::px(height));
    core::headingBand(this, QStringLiteral("Clear Patient for Discharge"), width, 420);

    // Makes a titled group box; the positions of the fields placed in it count from the box's own
    // corner, not the dialog's.
    auto frame = [this](const char* name, const QString& caption, int left, int top, int w, int h) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(QLatin1String(name));
        f->setGeometry(ui::px(left), ui::px(top), ui::px(w), ui::px(h));
        return f;
    };
    // Makes a caption with a read-only box beside it. The box starts labelWidth to the right of
    // the caption's left edge, and both share the parent's coordinates.
    auto field = [](QWidget* parent, const QString& label, const char* name, int left, int top, int labelWidth, int w) {
        QLabel* l = core::caption(parent, label, left, top);
        auto* b = new QLineEdit(parent);
        b->setObjectName(QLatin1String(name));
        b->setReadOnly(true);
        b->setGeometry(ui::px(left + labelWidth), ui::px(top), ui::px(w), ui::px(330));
        // Centres the caption on the box's height: its top becomes the box's middle less half the
        // caption's own height.
        l->move(l->x(), b->geometry().center().y() - l->height() / 2);
        return b;
    };
    // The four frames are stacked with a gap of 60: this one ends at 540 + 780 = 1320 and the next
    // starts at 1380. The last ends at 6700, above the buttons at 6900, so a taller frame means
    // moving everything below it.
    QGroupBox* name = frame("fraName", QStringLiteral("Patient's Name"), 120, 540, width - 240, 780);
    txtSname = field(name, QStringLiteral("Last Name "), "txtSname", 120, 300, 1000, 1700);
    txtFname = field(name, QStringLiteral("First Name  "), "txtFname", 2900, 300, 1000, 1700);
    txtMname = field(name, QStringLiteral("Middle Name "), "txtMname", 5700, 300, 1100, 1800);
    QGroupBox* hospital = frame("fraHospital", QStringLiteral("Hospital Information"), 120, 1380, width - 240, 1200);
    txtHospNo = field(hospital, QStringLiteral("Hospital No."), "txtHospNo", 120, 300, 1300, 1500);
    txtAdmNo = field(hospital, QStringLiteral("Admission No."), "txtAdmNo", 3000, 300, 1300, 1500);
    txtRoomNo = field(hospital, QStringLiteral("Room No."), "txtRoomNo", 5900, 300, 1000, 1600);
    txtAdmDate = field(hospital, QStringLiteral("Admission Date"), "txtAdmDate", 120, 720, 1300, 2500);
    txtDoctor = field(hospital, QStringLiteral("Attending Doctor"), "txtDoctor", 4000, 720, 1450, 3050);
    QGroupBox* notice = frame("fraNotice", QStringLiteral("Notice Information"), 120, 2640, width - 240, 2100);
    txtNoticeDate = field(notice, QStringLiteral("Notice Date/Time "), "txtNoticeDate", 120, 300, 1500, 2500);
    txtOrderDate = field(notice, QStringLiteral("Order Date/Time "), "txtOrderDate", 4300, 300, 1500, 2500);
    txtDischargeNurse = field(notice, QStringLiteral("Discharge Nurse"), "txtDischargeNurse", 120, 720, 1500, 3600);
    core::caption(notice, QStringLiteral("Remarks"), 120, 1170);
    txtRemarks = new QPlainTextEdit(notice);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setReadOnly(true);
    txtRemarks->setGeometry(ui::px(1620), ui::px(1140), ui::px(width - 2100), ui::px(840));
    QGroupBox* clearing = frame("fraClearing", QStringLiteral("Clearing Information"), 120, 4800, width - 240, 1900);
    txtClearedBy = field(clearing, QStringLiteral("Cleared by:"), "txtClearedBy", 120, 300, 1300, 3000);
    txtClearDate = field(clearing, QStringLiteral("Cleared Date:"), "txtClearDate", 4500, 300, 1300, 2800);
    core::caption(clearing, QStringLiteral("Remarks"), 120, 780);
    txtClearRemarks = new QPlainTextEdit(clearing);
    txtClearRemarks->setObjectName(QStringLiteral("txtClearRemarks"));
    // Starts out editable, unlike the other boxes; Form_Load makes it read-only when the notice
    // turns out to be cleared already.
    txtClearRemarks->setGeometry(ui::px(1420), ui::px(750), ui::px(width - 1900), ui::px(960));
    // At most 30 characters as stored, where a line break is two (CR LF),
    // typed or pasted.
    ui::keepRule(txtClearRemarks, {.maxLength = 30, .lineBreakIsTwo = true});

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(ui::px(width - 2760), ui::px(height - 600), ui::px(1260), ui::px(420));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdIgnore->setGeometry(ui::px(width - 1380), ui::px(height - 600), ui::px(1260), ui::px(420));
    cmdSave->setAutoDefault(false);
    cmdIgnore->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);

    // A notice that could not be read is not cleared from here.
    cmdSave->setEnabled(false);
    msg::readShown(QStringLiteral("Error While Loading Discharge Notice  "), [this] { Form_Load(); });
}

// Fills the dialog and settles which of three states it is in. Without a record the boxes stay
// empty and Save is off; an open notice leaves Save on and the clearing remarks editable; a
// cleared one is for viewing only.
void frmClearPatient::Form_Load()
{
    db::Recordset r = core::db().call(QStringLiteral("STATION..spNICU_LoadDischargeNoticePatient"), {IDNum});
    // Nothing to clear without a notice: Save would report a clearance of
    // nothing as done.
    cmdSave->setEnabled(!r.eof());
    if (r.eof())
        return;
    ui::showFromStart(txtSname, r.text(QStringLiteral("Lastname")));
    ui::showFromStart(txtFname, r.text(QStringLiteral("FirstName")));
    ui::showFromStart(txtMname, r.text(QStringLiteral("MiddleName")));
    ui::showFromStart(txtHospNo, r.text(QStringLiteral("HospNum")));
    ui::showFromStart(txtAdmNo, r.text(QStringLiteral("IDNum")));
    ui::showFromStart(txtRoomNo, r.text(QStringLiteral("RoomID")));
    ui::showFromStart(txtAdmDate, general(r, "AdmDate"));
    ui::showFromStart(txtDoctor, r.text(QStringLiteral("Doctor")));
    ui::showFromStart(txtNoticeDate, general(r, "Noticedate"));
    ui::showFromStart(txtOrderDate, general(r, "OrderedDate"));
    ui::showFromStart(txtDischargeNurse, r.text(QStringLiteral("DischargeNurse")));
    ui::setBoxText(txtRemarks, r.text(QStringLiteral("Remarks")));
    // With no clearing user stored yet, the box previews who would clear the notice: the signed-in
    // user, as code in brackets and then name, for example "(123) " followed by the name. Save
    // sends the employee code from the current user, not this text.
    if (r.isNull(QStringLiteral("UserID"))) {
        core::CurrentUserInfo* user = core::currentUser();
        ui::showFromStart(txtClearedBy, QStringLiteral("(") + user->EmployeeCode() + QStringLiteral(") ") + user->EmployeeName());
    } else {
        ui::showFromStart(txtClearedBy, r.text(QStringLiteral("UserID")));
    }
    // The state hangs on ClearDate and not on UserID, which above decides only the name shown.
    // Returning here keeps Save enabled and the remarks open for typing.
    if (r.isNull(QStringLiteral("ClearDate"))) {
        ui::showFromStart(txtClearDate, QStringLiteral("For clearing"));
        return;
    }
    // From here on the notice is already cleared: its stored date and remarks are shown, and
    // locking the remarks together with Save prevents a second clearance from overwriting the
    // first. Nothing is left to ignore, so the other button reads "Close".
    ui::showFromStart(txtClearDate, general(r, "ClearDate"));
    ui::setBoxText(txtClearRemarks, r.text(QStringLiteral("ClearRemarks")));
    txtClearRemarks->setReadOnly(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setText(QStringLiteral("&Close"));
}

// Sends the admission number, the signed-in user's code and the remarks to the clearing procedure.
// Apostrophes in the remarks become backticks one for one, so "mother's" goes out as "mother`s"
// and the length limit of the box still holds.
void frmClearPatient::cmdSave_Click()
{
    try {
        // Declared inside the try block so that it is destroyed before a handler runs or the
        // success message opens; otherwise the message boxes would appear under the wait cursor.
        Hourglass wait;
        // The remarks with CR LF breaks, through the one line-break helper: a
        // bare LF reads as one run-on line in the windows that show them.
        core::db().call(QStringLiteral("STATION..spNICU_ClearPatientForDischarge"),
                        {txtAdmNo->text(), core::currentUser()->EmployeeCode(),
                         ui::boxText(txtClearRemarks).replace(QLatin1Char('\''), QLatin1Char('`'))});
    } catch (const db::Busy&) {
        // Both failures return without closing the dialog, so the typed remarks are kept and Save
        // can be pressed again.
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Clearing Patient for Discharge  "), e);
        return;
    }
    // Reached only when the call returned without throwing.
    msg::box(QStringLiteral("Patient has been cleared for discharge."), msg::Buttons::OK, msg::Icon::Information);
    accept();
}

// Returns nothing, so the caller can't tell from this call whether the notice was cleared or
// ignored, and has to read the notices again to find out.
void showClearPatient(const QString& idNum, QWidget* parent)
{
    frmClearPatient w(idNum, parent);
    w.exec();
}

} // namespace discharge
