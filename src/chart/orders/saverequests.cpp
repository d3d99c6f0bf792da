#include "chart/orders/saverequests.h"
#include "chart/chartwindows.h"
#include "chart/frmFinal.h"
#include "chart/orders/gates.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/sendrequests.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/reports.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace chart {

using core::fmt::trimBlanks;

namespace {

const char* const kSaveError = "Error While Saving Request  ";

// The departments the save may charge at once, in the order it charges them
// after the laboratory.
struct DirectCharging {
    const char* dept;
    bool core::HospitalSettingsRow::*setting;
    const char* procedure;
};
const DirectCharging kDirectCharging[] = {
    {"XR", &core::HospitalSettingsRow::IsXRDirectCharging, "STATION..sp_Nurse_Save_XRCharging"},
    {"US", &core::HospitalSettingsRow::IsUSDirectCharging, "STATION..sp_Nurse_Save_USCharging"},
    {"CT", &core::HospitalSettingsRow::IsCTDirectCharging, "STATION..sp_Nurse_Save_CTCharging"},
    {"HS", &core::HospitalSettingsRow::IsHSDirectCharging, "STATION..sp_Nurse_Save_HSCharging"},
};

// A value the log book takes bare: a number, NULL when the cell is empty.
QVariant bare(const QString& cell)
{
    if (cell.isEmpty())
        return QVariant();
    return static_cast<int>(db::leadingNumber(cell));
}

} // namespace

QString transplantTypeOf(const QString& transplantID)
{
    return trimBlanks(transplantID) == QLatin1String("1") ? QStringLiteral("Transplant") : QStringLiteral("Non_Transplant");
}

QString dialysisTypeOf(const QString& dialysisID)
{
    const QString d = trimBlanks(dialysisID);
    if (d == QLatin1String("1"))
        return QStringLiteral("Pre-Dialysis");
    if (d == QLatin1String("2"))
        return QStringLiteral("Post-Dialysis");
    return QStringLiteral("None");
}

OrderSave::OrderSave(SendRequestsPage& page) : QObject(&page), m_page(page), m_chart(page.chart())
{
    setObjectName(QStringLiteral("OrderSave"));
    m_chart.cmdSave_Click = [this] { cmdSave_Click(); };
}

OrderSave::~OrderSave() { m_chart.cmdSave_Click = nullptr; }

OrderSave* OrderSave::of(frmFinal& chart)
{
    SendRequestsPage* page = SendRequestsPage::of(chart);
    return page ? page->findChild<OrderSave*>(QStringLiteral("OrderSave")) : nullptr;
}

void OrderSave::cmdSave_Click()
{
    OrderList& orders = m_page.orders();
    if (orders.isEmpty()) {
        msg::plain(QStringLiteral("No data to be saved!"));
        return;
    }
    try {
        Check_PatientRoom();
    } catch (const db::Error& e) {
        // A failed room check loses no order: nothing was written, and the
        // orders stay for another try.
        msg::showError(QString::fromLatin1(kSaveError), e);
        return;
    }
    // The physical-therapy, CT, pulmonary, audiometry and nuclear lists
    // (the heart-station and neurology lists stay).
    auto unloadPickLists = [] {
        if (chartWindows().unloadDepartmentPickLists)
            chartWindows().unloadDepartmentPickLists({QStringLiteral("PT"), QStringLiteral("CT"), QStringLiteral("PA"),
                                                      QStringLiteral("AU"), QStringLiteral("NU")});
    };
    if (PatientMoved) {
        unloadPickLists();
        m_page.Form_Initialize();
        return;
    }

    bool saved = false;
    bool failed = false;
    if (core::ValidateUserFor(QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?"))) {
        m_page.cmdSave->setEnabled(false);
        try {
            if (orderWindows().requestingDoctor) {
                orderWindows().requestingDoctor(m_chart);
            } else {
                // Without the prompt the attending doctor requests.
                core::RequestingDoctorCode = core::AttendingDoctorCode;
                core::RequestingDoctorName = m_chart.txtDoctor2->text();
            }
        } catch (const db::Error& e) {
            // A failed doctor look-up must not end the program and lose the
            // unsent orders: nothing was written, they stay for another try.
            msg::showError(QString::fromLatin1(kSaveError), e);
            m_page.cmdSave->setEnabled(true);
            return;
        }
        saved = Save_Requests();
        failed = !saved;
    }

    try {
        m_chart.Get_CanPenProc();
    } catch (const db::Error& e) {
        if (saved)
            msg::showSavedButNotRefreshed(QStringLiteral("The request(s) were saved and sent."), e);
        else
            msg::showError(QString(), e);
    }
    // A save that failed keeps the orders for another try: the nurse's
    // orders are not lost to a database error.
    if (!failed) {
        // Sent, or given up: the order list starts afresh.
        unloadPickLists();
        m_page.Form_Initialize();
    }
    m_page.cmdSave->setEnabled(true);
}

void OrderSave::Check_PatientRoom()
{
    PatientMoved = false;
    db::Recordset rs = core::db().call(QStringLiteral("STATION..Nurse_CheckPatientRoom"),
                                       {m_chart.txtId->text(), m_chart.txtPno->text(), m_chart.txtRoom->text()});
    if (!rs.eof()) {
        msg::plain(QStringLiteral("Patient is transfered to room ") + rs.text(QStringLiteral("RoomID")) + QStringLiteral("  -")
                   + rs.text(QStringLiteral("StationID")));
        PatientMoved = true;
    }
}

bool OrderSave::Save_Requests()
{
    db::Connection& c = core::db();
    const OrderList& orders = m_page.orders();
    const QString id = m_chart.txtId->text();
    const QString trimmedId = trimBlanks(id);
    const QString user = core::ValidatedUserID;
    // Numbers of an earlier save never reach this one's form.
    LabChargeRequestNum.clear();
    LabRequestNum.clear();
    bool laboratory = false;
    try {
        db::Transaction txn(c);
        core::Get_ServerDate();
        core::Load_HospitalInfo();
        const QString stamp = core::fmt::date12(core::ServerDate);
        c.execute(QStringLiteral("DELETE STATION..tbNurse_StatRequest Where UserID = ?"), {user});
        c.execute(QStringLiteral("DELETE STATION..tbNurse_DepartmentCharging Where UserID = ?"), {user});

        QSet<QString> present;
        const int rows = orders.Rows();
        for (int r = 1; r < rows; ++r) {
            auto cell = [&](int col) { return trimBlanks(orders.TextMatrix(r, col)); };
            const QString dept = cell(OrderCol::DEPT);
            const QString code = cell(OrderCol::CODE);
            // Patient type "I" for every request, a visit's too: the stored
            // procedures and the other departments read it so (kept on purpose).
            c.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                   {m_chart.txtPno->text(), id, QStringLiteral("I"), code, cell(OrderCol::AMOUNT), cell(OrderCol::QTY),
                    QStringLiteral(" "), cell(OrderCol::SECTION), stamp, dept, core::RequestingDoctorCode, QStringLiteral(" "),
                    user, cell(OrderCol::REMARKS), cell(OrderCol::DESCRIPTION), core::StationID, cell(OrderCol::STAT),
                    QStringLiteral("0"), cell(OrderCol::SPECIMEN), trimBlanks(core::TransplantID), trimBlanks(core::DialysisID),
                    bare(cell(OrderCol::AMPICKUP)), core::RequestingDoctorName,
                    cell(OrderCol::PORTABLE).isEmpty() ? QVariant(0) : bare(cell(OrderCol::PORTABLE)), cell(OrderCol::REASON),
                    cell(OrderCol::READER)});
            if (dept == QLatin1String("LB")) {
                c.call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                       {code, cell(OrderCol::SPECIMEN), cell(OrderCol::SECTION), user, cell(OrderCol::STAT), core::StationID,
                        stamp});
                laboratory = true;
            }
            present.insert(dept);
            const QString requestNum = newestPendingRequestNum(c, trimmedId, dept, code);
            // Only under the consent of the by-pass that let these orders
            // through: SupervisorID alone may be a supervisor left over from
            // another action (a unit price, an earlier by-pass).
            if (m_page.OrderByPass.given())
                appendByPassNote(c, m_page.OrderByPass, trimmedId, dept, code, db::leadingNumber(cell(OrderCol::AMOUNT)), 1,
                                 requestNum);
        }

        const core::HospitalSettingsRow& settings = core::HospitalSettings;
        if (settings.IsLBDirectCharging && laboratory) {
            db::Recordset first = c.call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                         {id, user, QString(), QString()});
            if (!first.eof())
                LabChargeRequestNum = first.text(QStringLiteral("REQUESTNUM"));
            c.call(QStringLiteral("STATION..spNurse_PrintToWard"), {stamp, core::StationID});
            c.call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {trimmedId});
            db::Recordset second = c.call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                          {id, user, LabChargeRequestNum, QStringLiteral("X")});
            if (!second.eof())
                LabRequestNum = second.text(QStringLiteral("ReferenceNum"));
        }
        for (const DirectCharging& d : kDirectCharging)
            if (settings.*d.setting && present.contains(QLatin1String(d.dept)))
                c.call(QLatin1String(d.procedure), {trimmedId, trimBlanks(user)});
        txn.commit();
    } catch (const db::Busy&) {
        // Another workstation held the database for the whole time-out: the
        // guard has rolled everything back; the orders stay for a retry.
        msg::info(db::Busy::saveText());
        return false;
    } catch (const db::Error& e) {
        // The guard has rolled everything back before the nurse is told.
        msg::showError(QString::fromLatin1(kSaveError), e);
        return false;
    }

    if (laboratory) {
        try {
            Save_LabRequestForm();
        } catch (const db::Error& e) {
            // The requests are in: told as a failed save, they would be sent
            // a second time.
            msg::plain(QStringLiteral("The request(s) were saved and sent; only the Laboratory Request Form failed: ")
                       + msg::afterSaveReason(e));
        }
    }
    return true;
}

void OrderSave::Save_LabRequestForm()
{
    core::TransplantType = transplantTypeOf(core::TransplantID);
    core::DialysisType = dialysisTypeOf(core::DialysisID);
    db::Connection& c = core::db();
    const QString employee = core::currentUser() ? core::currentUser()->EmployeeCode() : QString();
    db::Recordset rs = c.call(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                              {trimBlanks(m_chart.txtId->text()), trimBlanks(employee), trimBlanks(LabRequestNum)});
    if (rs.eof())
        return;
    // The form's rows are made anew whole: a failure part-way leaves the
    // nurse's previous form as it was, never half of this one.
    db::Transaction t(c);
    c.call(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {employee});
    m_chart.selectAdmission();
    const QString account = trimBlanks(components::PatientSearch->PatientMaster.Account.AccountNumber);
    const QString stamp = core::fmt::date12(core::ServerDate);
    // One form for every row, headed by the last row's STAT and section, as
    // the laboratory has always received it (kept on purpose).
    QString stat, section;
    for (; !rs.eof(); rs.moveNext()) {
        stat = rs.text(QStringLiteral("Stat"));
        section = rs.text(QStringLiteral("SectionID"));
        c.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
               {QStringLiteral("NS"), rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("SpecimenID")), employee, section,
                employee, stat, account, rs.text(QStringLiteral("REQUESTNUM")), core::RequestingDoctorCode, stamp, employee});
    }
    t.commit();
    Print_LabRequestForm(stat, section);
}

void OrderSave::Print_LabRequestForm(const QString& stat, const QString& section)
{
    const components::clsAdmission& a = components::PatientSearch->Admission;
    const QVariantList values = {
        core::HospitalSettings.Address1,
        core::HospitalSettings.PhoneNum,
        m_chart.txtPno->text(),
        m_chart.txtId->text(),
        m_chart.txtPatient->text(),
        m_chart.txtAge->text(),
        m_chart.txtSex->text(),
        m_chart.txtRoom->text(),
        a.Room.Accomodation.Description,
        LabRequestNum,
        QString(),
        trimBlanks(stat) == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
        core::TransplantType,
        core::DialysisType,
        core::RequestingDoctorName,
        QStringLiteral("In-Patient"),
        core::currentUser() ? core::currentUser()->EmployeeCode() : QString(),
        section,
    };
    core::OpenReport(core::reportPath(QStringLiteral("LabRequestForm.RPT")), values);
    core::ShowReport(false, QStringLiteral("LABORATORY REQUEST FORM"), false);
}

} // namespace chart
