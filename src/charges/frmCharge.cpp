#include "charges/frmCharge.h"
#include "charges/cdf.h"
#include "charges/chargesave.h"
#include "charges/chargestate.h"
#include "charges/frmListPackage.h"
#include "chart/admissionflags.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/mainframe.h"
#include "core/shared.h"
#include "platform/entrygridview.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace charges {

using core::fmt::Val;
using ui::px;

namespace {

QPointer<frmCharge>& thePointer()
{
    static QPointer<frmCharge> window;
    return window;
}

const int kWidth = 13920;
const int kHeight = 8520;

const QString kNotifyBilling = QStringLiteral(" immediately for further instructions.....");

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

} // namespace

frmCharge& frmCharge::instance()
{
    QPointer<frmCharge>& p = thePointer();
    if (!p) {
        p = new frmCharge();
        p->Form_Load();
    }
    return *p;
}

frmCharge* frmCharge::existing() { return thePointer().data(); }

frmCharge::frmCharge()
{
    setObjectName(QStringLiteral("frmCharge"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Post Charges"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(kWidth), px(kHeight));
    m_entry = std::make_unique<ChargeEntry>(this);
    buildHeader();
    buildDepartments();
    buildEntry();
    buildList();
    buildButtons();
}

void frmCharge::buildHeader()
{
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* caption;
    };
    const Box boxes[] = {
        {&txtPatient, "txtPatient", "Patient Name"}, {&txtId, "txtId", "Admission#"},
        {&txtPno, "txtPno", "Hospital#"},            {&txtRoom, "txtRoom", "Room #"},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:"}, {&txtDoctor2, "txtDoctor2", "Attending Dr.:"},
        {&txtDoctor3, "txtDoctor3", "Attending Dr.:"}, {&txtDob, "txtDob", "Birthdate"},
        {&txtDateAdmitted, "txtDateAdmitted", "ADM. Date"}, {&txtDateDischarged, "txtDateDischarged", "DCR. Date"},
        {&txtAge, "txtAge", "Age"},                  {&txtSex, "txtSex", "Sex"},
        {&txtBloodType, "txtBloodType", "B.T."},     {&txtStatus, "txtStatus", "Status"},
        {&txtAdiet, "txtAdiet", "Diet"},             {&txtDiagnosis, "txtDiagnosis", "Diag."},
    };
    const int colWidth = (kWidth - 120) / 4;
    for (int i = 0; i < 16; ++i) {
        const int left = 60 + (i % 4) * colWidth;
        const int top = 60 + (i / 4) * 290;
        auto* caption = new QLabel(QString::fromLatin1(boxes[i].caption), this);
        place(caption, left, top + 20, 1150, 270);
        QLineEdit* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        place(box, left + 1180, top, colWidth - 1240, 280);
        // Only the status may be typed into.
        box->setReadOnly(boxes[i].box != &txtStatus);
        *boxes[i].box = box;
    }
}

void frmCharge::buildDepartments()
{
    fraDepartments = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDepartments->setObjectName(QStringLiteral("fraDepartments"));
    place(fraDepartments, 9780, 1230, kWidth - 9840, 2580);
    QFont small(QStringLiteral("Arial"), 7);
    const int colWidth = (kWidth - 9840 - 120) / 2;
    for (int i = 0; i < 16; ++i) {
        lblDepartment[i] = new QLabel(fraDepartments);
        lblDepartment[i]->setObjectName(QStringLiteral("lblDepartment_%1").arg(i));
        lblDepartment[i]->setFont(small);
        place(lblDepartment[i], 60 + (i / 8) * colWidth, 240 + (i % 8) * 285, colWidth - 30, 270);
    }
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
}

void frmCharge::buildEntry()
{
    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    place(mshflexEntry, 60, 1290, 9615, 2520);
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    place(fraMessage, 60, 3840, 9615, 540);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    place(lblMessage, 120, 220, 9375, 280);

    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
    // Column 0 is a third of the width the header gives the description.
    m_entry->setNumberColumnWidth(m_view->headingWidth(3) / 3 + 50);
}

void frmCharge::buildList()
{
    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    place(fraList, 60, 4440, kWidth - 120, 3360);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    place(mshflexList, 120, 240, kWidth - 360, 2700);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered........"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    place(txtMessage, 2400, 1200, kWidth - 5000, 600);
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow Keys to choose "
                                        "and then press the Enter Key or Double Click the Charges.."),
                         fraList);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    place(lblNote, 120, 3000, kWidth - 360, 300);
    connect(mshflexList, &ui::FlexGrid::clicked_, this, &frmCharge::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, [this] { cmdOption_Click(1); });

    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();
    mshflexPackageItems->setCols(8);
    mshflexPackageItems->setRows(2);
    mshflexPackageItems->setFixedRows(1);
    mshflexPackageItems->setFixedCols(1);
    mshflexCancelPackageItems = new ui::FlexGrid(this);
    mshflexCancelPackageItems->setObjectName(QStringLiteral("mshflexCancelPackageItems"));
    mshflexCancelPackageItems->hide();
}

void frmCharge::buildButtons()
{
    const char* captions[5] = {"&Save", "&View NICU PACKAGES", "E&xit", "&List of Charges Entered", "&Delete"};
    // Laid out in the order the nurse uses them.
    const int order[5] = {0, 4, 3, 1, 2};
    int left = 60;
    const int top = 7920;
    for (int k = 0; k < 5; ++k) {
        const int i = order[k];
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        const int width = i == 1 || i == 3 ? 2100 : 1200;
        place(Command1[i], left, top, width, 420);
        left += width + 60;
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    const char* options[2] = {"Re-print ChargeSlip", "Cancel Charges"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        place(cmdOption[i], left, top, 1650, 420);
        left += 1710;
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    place(cmdCDF, left, top, 900, 420);
    left += 960;
    connect(cmdCDF, &QPushButton::clicked, this, &frmCharge::cmdCDF_Click);
    cmdCloseTank = new QPushButton(QStringLiteral("Close Tank"), this);
    cmdCloseTank->setObjectName(QStringLiteral("cmdCloseTank"));
    place(cmdCloseTank, left, top, 1300, 420);
    connect(cmdCloseTank, &QPushButton::clicked, this, &frmCharge::cmdCloseTank_Click);
}

bool frmCharge::event(QEvent* e)
{
    // Each time the window becomes active its list is read again.
    if (e->type() == QEvent::WindowActivate)
        Get_Charges();
    return QWidget::event(e);
}

void frmCharge::headerChanged()
{
    ChargeHeader& h = m_entry->header;
    h.IDNum = txtId->text();
    h.HospNum = txtPno->text();
    h.Room = txtRoom->text();
    QStringList captions;
    for (QLabel* l : lblDepartment)
        captions << l->text();
    m_entry->departments = captions;
}

namespace {
ChargeWindowHeader windowHeader(const frmCharge& w)
{
    ChargeWindowHeader h;
    h.txtPatient = w.txtPatient->text();
    h.txtPno = w.txtPno->text();
    h.txtAge = w.txtAge->text();
    h.txtSex = w.txtSex->text();
    h.txtRoom = w.txtRoom->text();
    h.txtId = w.txtId->text();
    h.txtDoctor2 = w.txtDoctor2->text();
    h.lblDeptCode = w.lblDeptCode->text();
    h.AdmissionRoom = components::PatientSearch ? components::PatientSearch->Admission.Room.RoomID : w.txtRoom->text();
    return h;
}

// Puts back, after the reload, the rows a save did not post (those with
// anything typed in them), from row 1 on.
void keepUnpostedRows(ui::EntryGrid& g, const ChargeRows& rows, const Posting& p)
{
    int kept = 0;
    for (size_t i = 0; i < rows.entry.size(); ++i) {
        if (std::find(p.posted.begin(), p.posted.end(), static_cast<int>(i)) != p.posted.end())
            continue;
        const QStringList& r = rows.entry[i];
        bool typed = false;
        for (int c = 1; c < r.size(); ++c)
            typed = typed || !r[c].trimmed().isEmpty();
        if (!typed)
            continue;
        if (++kept > 1)
            g.appendRow();
        const int row = g.Rows() - 1;
        for (int c = 1; c < r.size() && c < g.Cols(); ++c)
            g.setTextMatrix(row, c, r[c]);
        g.setTextMatrix(row, 0, QLatin1Char(' ') + QString::number(row));
    }
    if (kept > 0)
        g.setCurrentCell(1, 1);
}
} // namespace

void frmCharge::Form_Load()
{
    SlipNumberTaken = false;
    m_entry->load();
    mshflexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    cmdCloseTank->setEnabled(false);
    cmdCDF->setEnabled(Compute_CDF(core::SelectedIDNum, core::SelectedHospNum));
}

void frmCharge::Get_Charges()
{

    ui::FlexGrid& list = *mshflexList;
    list.setUpdatesEnabled(false);
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setRows(2);
    for (int c = 0; c < list.Cols(); ++c)
        list.setTextMatrix(1, c, QString());
    list.setFormatString(QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #"));
    list.setCols(10);
    list.setTextMatrix(0, 7, QStringLiteral("Charge Date"));
    list.setTextMatrix(0, 8, QStringLiteral("Posted By"));
    const int w = ui::twips(list.width());
    list.setColWidth(0, 1);
    list.setColWidth(1, w / 15);
    list.setColWidth(2, w / 13);
    list.setColWidth(3, static_cast<int>(core::fmt::roundHalfEven(list.ColWidth(1) * 7.5)));
    list.setColWidth(4, w / 20);
    list.setColWidth(5, core::HospitalSettings.IsShowAmount ? 2 * list.ColWidth(1) + 60 : 0);
    list.setColWidth(6, 2 * list.ColWidth(1) + 160);
    list.setColWidth(7, 2000);
    list.setColWidth(8, 2000);
    list.setColWidth(9, 0);

    db::Recordset rs = core::db().call(QStringLiteral("STATION..List_All_NURCharges"),
                                       {txtPno->text(), txtId->text(), core::StationID});
    if (rs.eof()) {
        list.setEnabled(false);
        txtMessage->show();
    } else {
        list.setRecordRows(1, std::move(rs));
        txtMessage->hide();
        list.setEnabled(true);
    }
    list.setUpdatesEnabled(true);
}

void frmCharge::mshflexList_Click()
{
    core::Load_HospitalInfo();
    const core::HospitalSettingsRow& s = core::HospitalSettings;
    const int row = mshflexList->Row();
    const bool pipeLine = mshflexList->TextMatrix(row, 1).trimmed() == QLatin1String("OX")
                          && mshflexList->TextMatrix(row, 2).trimmed() == QLatin1String("93595")
                          && s.ClientName == QLatin1String("DWNF");
    cmdCloseTank->setEnabled(pipeLine);
    cmdOption[0]->setEnabled(s.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void frmCharge::cmdCloseTank_Click()
{
    if (msg::box(QStringLiteral("Are you sure you want to Close Tank?"), msg::Buttons::YesNo, msg::Icon::Information,
                 QStringLiteral("Message"), msg::Answer::No)
        != msg::Answer::Yes)
        return;
    const int row = mshflexList->Row();
    if (mshflexList->TextMatrix(row, 1).trimmed() != QLatin1String("OX") || Val(mshflexList->TextMatrix(row, 2).trimmed()) == 0
        || core::HospitalSettings.ClientName != QLatin1String("DWNF"))
        return;
    // Every open line of the admission is closed.
    core::db().execute(QStringLiteral("Update Station..tbOpenClosetank Set status = '0' Where IDNum = ? And Status = 1"),
                       {txtId->text()});
    msg::box(QStringLiteral("Tank Already Closed!"), msg::Buttons::OK, msg::Icon::Information, QStringLiteral("Message"));
}

void frmCharge::Command1_Click(int index)
{
    switch (index) {
    case 0:
        Save();
        return;
    case 1:
        showPackagePicker(m_entry->grid(), *mshflexPackageItems, this);
        m_entry->grid().setCurrentCell(m_entry->grid().Rows() - 1, 1);
        return;
    case 2:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    case 3:
        Get_Charges();
        return;
    case 4:
        m_entry->grid().DeleteButton();
        return;
    default:
        return;
    }
}

void frmCharge::cmdOption_Click(int index)
{
    const int row = mshflexList->Row();
    if (index == 0) {
        ReprintChargeSlip(windowHeader(*this), mshflexList->TextMatrix(row, 6), mshflexList->TextMatrix(row, 7));
        return;
    }
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    if (CancelCharge(windowHeader(*this), chargeListLine(*mshflexList, row)) == CancelResult::Cancelled)
        Get_Charges();
}

void frmCharge::cmdCDF_Click() { showCdfDetails(this); }

void frmCharge::Save()
{
    Command1[0]->setEnabled(false);
    SaveCharges(windowHeader(*this), chargeRows(m_entry->grid(), *mshflexPackageItems), [this](const Posting& p) {
        // The rows not posted stay for the nurse to finish; every package
        // item was sent and leaves the hidden grid.
        const ChargeRows before = chargeRows(m_entry->grid(), *mshflexPackageItems);
        Form_Load();
        keepUnpostedRows(m_entry->grid(), before, p);
        mshflexPackageItems->clearRows();
        txtEntry->setFocus();
        Get_Charges();
    });
    Command1[0]->setEnabled(true);
}

void Open_PostCharges(chart::frmFinal& chart)
{
    components::clsPatientSearch* search = components::PatientSearch.get();
    if (search && chart.selectAdmission())
        search->Admission.Refresh();
    core::EnablePrintButton = true;
    const QString id = chart.txtId->text();
    const QString billing = QStringLiteral("If you have charges to make, notify the Billing staff") + kNotifyBilling;
    if (chart::Check_ClearedDepartment(id, QStringLiteral("NC"))) {
        msg::info(QStringLiteral("Patient is already cleared by (Nursery Department). ") + billing);
        return;
    }
    if (search) {
        const components::clsAdmission& a = search->Admission;
        if (a.BillingDate.isValid()) {
            msg::warn(QStringLiteral("The patient's account has already been closed . ") + billing);
        } else if (a.Room.RoomClassID.trimmed().isEmpty()) {
            msg::box(QStringLiteral("Patient Has Incomplete Admission Records! Please Refer to the Admission Dept. To Check His/Her "
                                    "Record Especially the Room."),
                     msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
            return;
        } else if (chart::Check_OkeyNICU(id) && (core::Load_HospitalInfo(), !core::HospitalSettings.ISAllowNICUPostChargesIfCashBasis)) {
            msg::warn(QStringLiteral("The patient's account has been placed under cash basis ")
                      + QStringLiteral("for ( NICU Charges ) by the Billing Officer. ")
                      + QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions."));
            return;
        }
    }

    const bool existed = frmCharge::existing() != nullptr;
    frmCharge& w = frmCharge::instance();
    db::Recordset codes = core::db().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
    for (int i = 0; !codes.eof() && i < 16; ++i, codes.moveNext())
        w.lblDepartment[i]->setText(codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                                    + codes.text(QStringLiteral("ItemName")).trimmed());
    w.lblDeptCode->setText(core::StationID);
    w.setWindowTitle(QStringLiteral("POST CHARGES"));

    // One patient per window: rows typed for another admission are dropped.
    const bool otherPatient = existed && w.txtId->text().trimmed() != id.trimmed();
    const std::pair<QLineEdit*, QLineEdit*> copies[] = {
        {w.txtPatient, chart.txtPatient}, {w.txtDoctor1, chart.txtDoctor1}, {w.txtDoctor2, chart.txtDoctor2},
        {w.txtDoctor3, chart.txtDoctor3}, {w.txtId, chart.txtId},           {w.txtPno, chart.txtPno},
        {w.txtDateAdmitted, chart.txtDateAdmitted}, {w.txtDateDischarged, chart.txtDateDischarged},
        {w.txtDob, chart.txtDob},         {w.txtRoom, chart.txtRoom},       {w.txtAge, chart.txtAge},
        {w.txtSex, chart.txtSex},         {w.txtBloodType, chart.txtBloodType}, {w.txtStatus, chart.txtStatus},
        {w.txtAdiet, chart.txtAdiet},
    };
    for (const auto& [to, from] : copies)
        to->setText(from->text());
    w.txtDiagnosis->setText(chart.txtDiagnosis->toPlainText());
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        box->setCursorPosition(0);
    w.headerChanged();
    if (otherPatient)
        w.Form_Load();

    if (qobject_cast<QMdiSubWindow*>(w.parentWidget())) {
        core::bringForward(&w);
    } else {
        core::showChild(&w, core::mainWorkArea());
        // Inside the main window the list is read again each time the nurse
        // comes back to the window.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget()))
            QObject::connect(sub, &QMdiSubWindow::windowStateChanged, &w,
                             [&w](Qt::WindowStates before, Qt::WindowStates now) {
                                 if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                                     w.Get_Charges();
                             });
    }
    w.Get_Charges();
}

} // namespace charges
