#include "charges/frmCharge.h"
#include "core/dialogparts.h"
#include "charges/billingwindow.h"
#include "charges/cdf.h"
#include "charges/chargecolumns.h"
#include "charges/chargesave.h"
#include "charges/chargestate.h"
#include "charges/frmListPackage.h"
#include "charges/listgrid.h"
#include "charges/patientheader.h"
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
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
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

QSize frmCharge::minimumSizeHint() const { return leastSize(*this, QSize(px(kWidth), px(kHeight))); }

frmCharge::frmCharge()
{
    setObjectName(QStringLiteral("frmCharge"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Post Charges"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Shown maximised in the work area; never smaller than its design, nor
    // than its layout needs (minimumSizeHint).
    m_entry = std::make_unique<ChargeEntry>(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(60), px(60), px(60), px(60));
    layout->setSpacing(px(60));
    layout->addLayout(buildHeader());
    auto* middle = new QHBoxLayout;
    middle->addLayout(buildEntry(), 7);
    middle->addWidget(buildDepartments(), 3);
    layout->addLayout(middle, 3);
    layout->addWidget(buildList(), 4);
    layout->addLayout(buildButtons());
}

QLayout* frmCharge::buildHeader()
{
    return buildPatientHeader(this, headerSlots());
}

QWidget* frmCharge::buildDepartments()
{
    fraDepartments = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDepartments->setObjectName(QStringLiteral("fraDepartments"));
    auto* grid = new QGridLayout(fraDepartments);
    grid->setVerticalSpacing(0);
    QFont small(QStringLiteral("Arial"), 7);
    // Two columns of eight beside the entry grid: sixteen names in four
    // columns there are cut off and push the frame over the grid.
    placeDepartmentLabels(lblDepartment, fraDepartments, grid, small, 8);
    grid->setRowStretch(8, 1);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    return fraDepartments;
}

QLayout* frmCharge::buildEntry()
{
    auto* column = new QVBoxLayout;
    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(px(2520));
    column->addWidget(mshflexEntry, 1);
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* message = new QVBoxLayout(fraMessage);
    message->setContentsMargins(px(120), px(30), px(120), px(30));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    message->addWidget(lblMessage);
    column->addWidget(fraMessage);

    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
    // Column 0 is a third of the width the header gives the description.
    m_entry->setNumberColumnWidth(m_view->headingWidth(3) / 3 + 50);
    return column;
}

QWidget* frmCharge::buildList()
{
    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* column = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(px(2000));
    mshflexList->installEventFilter(this);
    column->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered........"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    core::placeEmptyListNotice(mshflexList, txtMessage);
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow Keys to choose "
                                        "and then press the Enter Key or Double Click the Charges.."),
                         fraList);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    column->addWidget(lblNote, 1, 0);
    connect(mshflexList, &ui::FlexGrid::clicked_, this, &frmCharge::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, [this] { cmdOption_Click(1); });

    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();
    mshflexPackageItems->setCols(PackageItemCol::Count);
    mshflexPackageItems->setRows(2);
    mshflexPackageItems->setFixedRows(1);
    mshflexPackageItems->setFixedCols(1);
    mshflexCancelPackageItems = new ui::FlexGrid(this);
    mshflexCancelPackageItems->setObjectName(QStringLiteral("mshflexCancelPackageItems"));
    mshflexCancelPackageItems->hide();
    return fraList;
}

QLayout* frmCharge::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(px(60));
    const char* captions[5] = {"&Save", "&View NICU PACKAGES", "E&xit", "&List of Charges Entered", "&Delete"};
    auto button = [&](QPushButton*& b, const QString& text, const QString& name, int width) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        // Never narrower than its caption, on however small a work area.
        b->setMinimumSize(std::max(px(width), b->sizeHint().width()), px(420));
        row->addWidget(b);
    };
    // Laid out in the order the nurse uses them.
    const int order[5] = {0, 4, 3, 1, 2};
    for (int k = 0; k < 5; ++k) {
        const int i = order[k];
        button(Command1[i], QString::fromLatin1(captions[i]), QStringLiteral("Command1_%1").arg(i), i == 1 || i == 3 ? 2100 : 1200);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    const char* options[2] = {"Re-print ChargeSlip", "Cancel Charges"};
    for (int i = 0; i < 2; ++i) {
        button(cmdOption[i], QString::fromLatin1(options[i]), QStringLiteral("cmdOption_%1").arg(i), 1650);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    button(cmdCDF, QStringLiteral("CDF"), QStringLiteral("cmdCDF"), 900);
    connect(cmdCDF, &QPushButton::clicked, this, &frmCharge::cmdCDF_Click);
    button(cmdCloseTank, QStringLiteral("Close Tank"), QStringLiteral("cmdCloseTank"), 1300);
    connect(cmdCloseTank, &QPushButton::clicked, this, &frmCharge::cmdCloseTank_Click);
    row->addStretch();
    return row;
}

bool frmCharge::event(QEvent* e)
{
    // Each time the window becomes active its list is read again.
    if (e->type() == QEvent::WindowActivate)
        activated();
    return QWidget::event(e);
}

void frmCharge::headerChanged()
{
    copyHeaderToEntry(*m_entry, *this);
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
    // The window's own admission's, kept as it opened: the chart, the
    // patient list and the windows that put the shared patient search back
    // on the list's baby hold another baby's by the time the nurse prints
    // or cancels here.
    h.AdmissionRoom = w.ownPatient.Room;
    h.Membership = w.ownPatient.Membership;
    h.AccountCompany = w.ownPatient.AccountCompany;
    h.AdmissionType = w.ownPatient.AdmissionType;
    return h;
}

} // namespace

void frmCharge::Form_Load()
{
    mshflexList->setEnabled(false);
    beginEntry();
    offerOwnCdf();
}

void frmCharge::offerOwnCdf()
{
    m_cdf = {};
    msg::readShown(QStringLiteral("Error While Loading the CDF  "),
                   [this] { m_cdf = offerCdf(cmdCDF, txtId->text(), txtPno->text()); });
}

void frmCharge::forgetPatient()
{
    forgetListedLines(*this, emptyChargesEntered);
    cmdCloseTank->setEnabled(false);
    beginEntry();
    // The package items taken for the baby before go with his rows: kept,
    // the next Save with a package row would record them as this baby's
    // un-used items.
    mshflexPackageItems->clearRows();
}

void frmCharge::beginEntry()
{
    SlipNumberTaken = false;
    m_entry->load();
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    cmdCloseTank->setEnabled(false);
}

void frmCharge::setListWidths() { setChargesEnteredWidths(*mshflexList); }

bool frmCharge::eventFilter(QObject* watched, QEvent* e)
{
    // The list's widths follow its width when the window is laid out.
    if (watched == mshflexList && e->type() == QEvent::Resize)
        setListWidths();
    return QWidget::eventFilter(watched, e);
}

void frmCharge::Get_Charges()
{
    ui::FlexGrid& list = *mshflexList;
    // No listed charge is chosen until the nurse clicks one.
    listReadAgain(*this);
    cmdCloseTank->setEnabled(false);
    int scrolled = 0, first = -1, last = -1;
    const bool any = fillChargesEntered(list, txtPno->text(), txtId->text(), [&](const db::Recordset& rs) {
        scrolled = list.verticalScrollBar()->value();
        // The rows of the lines just posted or cancelled, found in the result
        // (grid column c shows its column c - 1) before the grid takes it, so
        // that only the rows painted have their texts made.
        if (m_shown.slip.isEmpty() || m_shown.idNum != txtId->text().trimmed())
            return;
        // Read from the result as the engine gave it, without making its values.
        auto text = [&rs](int record, int listCol) {
            const int col = listCol - 1;
            return col < rs.columnCount() ? ui::valueText(rs, record, col).trimmed() : QString();
        };
        for (int r = 0; r < rs.recordCount(); ++r)
            if (text(r, ChargeListCol::Slip) == m_shown.slip
                && (m_shown.item.isEmpty() || text(r, ChargeListCol::Item) == m_shown.item)) {
                if (first < 0)
                    first = r + 1;
                last = r + 1;
            }
    });
    txtMessage->setVisible(!any);

    // The lines just posted or cancelled stay in view; otherwise the list
    // stays where it was (its scroll range made for the new rows first).
    list.doItemsLayout();
    if (first < 0) {
        list.verticalScrollBar()->setValue(scrolled);
        return;
    }
    // The last of them too where they fit, the first always.  Where they do
    // not fit, the list goes at once to the first at its top, never to the
    // last and back, which would show the nurse the list jump twice.
    const int span = list.rowViewportPosition(last) + list.rowHeight(last) - list.rowViewportPosition(first);
    if (span <= list.viewport()->height() - list.fixedRowsHeight()) {
        list.scrollTo(list.model()->index(last, ChargeListCol::Department), QAbstractItemView::EnsureVisible);
        list.scrollTo(list.model()->index(first, ChargeListCol::Department), QAbstractItemView::EnsureVisible);
    } else {
        list.scrollTo(list.model()->index(first, ChargeListCol::Department), QAbstractItemView::PositionAtTop);
    }
}

bool frmCharge::refreshList()
{
    return msg::readShown(QStringLiteral("Error While Loading the Charges  "), [this] { Get_Charges(); });
}

void frmCharge::mshflexList_Click()
{
    if (!offerListedLine(*this)) {
        cmdCloseTank->setEnabled(false);
        return;
    }
    // An oxygen pipe line of the client that closes tanks.
    const int row = mshflexList->chosenRow();
    const bool pipeLine = mshflexList->TextMatrix(row, ChargeListCol::Department).trimmed() == QLatin1String("OX")
        && mshflexList->TextMatrix(row, ChargeListCol::Item).trimmed() == QLatin1String("93595")
        && core::HospitalSettings.ClientName == QLatin1String("DWNF");
    cmdCloseTank->setEnabled(pipeLine);
}

void frmCharge::cmdCloseTank_Click()
{
    const int row = mshflexList->chosenRow();
    if (row < 0)
        return;
    if (msg::box(QStringLiteral("Are you sure you want to Close Tank?"), msg::Buttons::YesNo, msg::Icon::Information,
                 QStringLiteral("Message"), msg::Answer::No)
        != msg::Answer::Yes)
        return;
    if (mshflexList->TextMatrix(row, ChargeListCol::Department).trimmed() != QLatin1String("OX")
        || Val(mshflexList->TextMatrix(row, ChargeListCol::Item).trimmed()) == 0
        || core::HospitalSettings.ClientName != QLatin1String("DWNF"))
        return;
    // Every open line of the admission is closed, as the stations have
    // always done (kept on purpose).
    // An update that fails is told, and the tanks stay open.
    try {
        core::db().execute(QStringLiteral("Update Station..tbOpenClosetank Set status = '0' Where IDNum = ? And Status = 1"),
                           {txtId->text()});
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(e);
        return;
    }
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
        return;
    case 2:
        closeWindow(*this);
        return;
    case 3:
        refreshList();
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
    // Only a charge the nurse chose: never the heading row, nor a line the
    // list's reading left current.
    const int row = mshflexList->chosenRow();
    if (row < 0)
        return;
    if (index == 0) {
        ReprintChargeSlip(windowHeader(*this), mshflexList->TextMatrix(row, ChargeListCol::Slip),
                          mshflexList->TextMatrix(row, ChargeListCol::Date));
        return;
    }
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    const ChargeListLine line = chargeListLine(*mshflexList, row);
    if (CancelCharge(windowHeader(*this), line) == CancelResult::Cancelled) {
        m_shown = {txtId->text().trimmed(), line.slip.trimmed(), line.item.trimmed()};
        msg::afterSave(QStringLiteral("The charge was cancelled."), [this] { Get_Charges(); });
    }
}

void frmCharge::cmdCDF_Click() { showCdfDetails(this, m_cdf); }

void frmCharge::Save()
{
    // The rows cannot change while the save's dialogs are up.
    const ChargeRows before = chargeRows(m_entry->grid(), *mshflexPackageItems);
    ChargeWindowHeader h = windowHeader(*this);
    h.SaveButton = Command1[0];
    m_listOnActivation.save([&] {
        return SaveCharges(
                   h, before,
                   // The entry begins again under the settings as they stand now.
                   [&](const Posting&) {
                       beginEntry();
                       m_cdf = {};
                       m_cdf = offerCdf(cmdCDF, txtId->text(), txtPno->text());
                   },
                   // The rows not posted stay for the nurse to finish; every
                   // package item was sent and leaves the hidden grid, or the
                   // next save would send it a second time.
                   [&](const Posting& p) {
                       keepUnpostedRows(m_entry->grid(), before, p);
                       mshflexPackageItems->clearRows();
                       entryBegunAgain(*this);
                   },
                   [&](const Posting& p) {
                       m_shown = {txtId->text().trimmed(), p.slip.trimmed(), QString()};
                       try {
                           Get_Charges();
                       } catch (...) {
                           // A list that could not be read again stays disabled, as the load leaves it.
                           mshflexList->setEnabled(false);
                           throw;
                       }
                   })
                   .result
               == SaveResult::Saved;
    });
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
        // A closed account is only a warning, as the stations have always
        // had it (kept on purpose), and skips the room-class test.
        if (a.BillingDate.isValid()) {
            msg::warn(QStringLiteral("The patient's account has already been closed . ") + billing);
        } else if (a.Room.RoomClassID.trimmed().isEmpty()) {
            msg::box(QStringLiteral("Patient Has Incomplete Admission Records! Please Refer to the Admission Dept. To Check His/Her "
                                    "Record Especially the Room."),
                     msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
            return;
        }
    }
    if (chart::Check_OkeyNICU(id)) {
        core::Load_HospitalInfo();
        if (!core::HospitalSettings.ISAllowNICUPostChargesIfCashBasis) {
            msg::warn(QStringLiteral("The patient's account has been placed under cash basis ")
                      + QStringLiteral("for ( NICU Charges ) by the Billing Officer. ")
                      + QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions."));
            return;
        }
    }

    const bool existed = frmCharge::existing() != nullptr;
    frmCharge& w = frmCharge::instance();
    fillChargingCodes(w.lblDepartment);
    w.lblDeptCode->setText(core::StationID);
    w.setWindowTitle(QStringLiteral("POST CHARGES"));

    // One patient per window: rows typed for another admission are dropped.
    // Kept, they would be posted to the bill of the patient now in the
    // header, priced by the other patient's rate class and room.
    const bool otherPatient = existed && w.txtId->text().trimmed() != id.trimmed();
    charges::copyChartHeader(w.headerBoxes(), chart);
    w.ownPatient = ownPatientOf(chart);
    // A header read that fails below would leave the patient before's
    // charges listed, to be cancelled under the new admission.
    if (otherPatient)
        w.forgetPatient();
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        box->setCursorPosition(0);
    w.headerChanged();
    if (otherPatient)
        w.Form_Load();
    else if (!existed)
        w.offerOwnCdf(); // the load ran before the window had an admission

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
                                     w.activated();
                             });
    }
    w.refreshList();
}

} // namespace charges
