// The billing windows (charges, assessments, receivables) and their pickers.
// The pickers an entry grid opens run in their own modal loop, out of the
// reach of the grid's own handling: each is reached here from a grid, as the
// nurse reaches it, and left by the nurse once the failure was told.

#include "errorroads.h"

#include "assessments/assessmentwindows.h"
#include "charges/chargecolumns.h"
#include "charges/frmCharge.h"
#include "charges/frmClaimBillSLip.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "charges/frmPSIReading.h"
#include "charges/frmPipe.h"
#include "chart/frmFinal.h"
#include "chart/orders/orderwindows.h"
#include "components/frmListDrugs.h"
#include "core/globals.h"
#include "patients/patients.h"
#include "platform/clicklabel.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivablestate.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using namespace charges::LineCol;

// The chart of a baby on screen, its header loaded.
chart::frmFinal* chartOf(const char* hospNum, const char* idNum)
{
    auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(QLatin1String(hospNum), QLatin1String(idNum), 0));
    if (c) {
        EXPECT_TRUE(QTest::qWaitFor([c] { return !c->Timer1->isActive(); }, 5000));
    }
    return c;
}

// The entry windows whose grids open the billing pickers, each on a baby it
// takes; `begin` starts its entry again.
enum class Billing { Charges, CashAssessment, Receivables };

ui::EntryGrid& billingGrid(Billing which, bool begin = true)
{
    charges::BillingEntry* entry = nullptr;
    switch (which) {
    case Billing::Charges:
        if (!charges::frmCharge::existing())
            chartOf("100231", "2611001")->cmdNextPatient_Click(5);
        entry = &charges::frmCharge::existing()->entry();
        break;
    case Billing::CashAssessment:
        if (!assessments::frmCashAssessment::existing())
            chartOf("100267", "2611004")->cmdNextPatient_Click(7);
        entry = &assessments::frmCashAssessment::existing()->entry();
        break;
    case Billing::Receivables:
        if (!receivables::frmRecievable::existing()) {
            receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
            auto* w = receivables::frmRecievable::existing();
            w->showSearch = [](receivables::frmSearchRecievable&) {
                receivables::ReceivableIDNum = QStringLiteral("2611003");
                receivables::ReceivableHospNum = QStringLiteral("100252");
            };
            w->Command1_Click(3);
        }
        entry = &receivables::frmRecievable::existing()->entry();
        break;
    }
    if (begin)
        entry->load();
    return entry->grid();
}

const char* nameOf(Billing which)
{
    switch (which) {
    case Billing::Charges:
        return "the charge window";
    case Billing::CashAssessment:
        return "the cash assessment";
    case Billing::Receivables:
        return "the receivable window";
    }
    return "";
}

// What the grid of `which` tells of a failure its own handling met.
QString gridLead(Billing which)
{
    return QLatin1String(which == Billing::CashAssessment ? "Error While Entering Assessment" : "Error While Posting Charges");
}

// Types `text` into a cell of the grid and presses Enter.
void enter(ui::EntryGrid& g, int row, int col, const QString& text)
{
    if (g.Row() != row || g.Col() != col)
        g.setCurrentCell(row, col);
    g.setEditorText(text);
    g.keyDown(ui::EntryKey::Enter);
}

// Whether `act` told a message.
bool tells(ErrorRoads& t, const std::function<void()>& act)
{
    const size_t before = t.script().shown().size();
    act();
    return t.script().shown().size() > before;
}

// A modal picker's action, queued once: a picker that a failure kept from
// showing keeps it for the next run.  `met` tells that the picker came up.
void meet(ErrorRoads& t, const char* name, const std::shared_ptr<bool>& met, testsupport::DialogDriver::Action action)
{
    if (t.driver.pending() == 0)
        t.driver.on(QLatin1String(name), [met, action](QWidget& w) {
            *met = true;
            action(w);
        });
}

// The road whole (nothing failed) came through the picker.
void cameThrough(const testsupport::FaultRun& run, const std::shared_ptr<bool>& met)
{
    if (run.failedAt == 0) {
        EXPECT_TRUE(*met) << "the picker came up";
    }
}

QStringList columnTexts(const ui::FlexGrid& g, int col)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows() && col < g.Cols(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

// The tank look-up of the PSI reading dialog, opened by an oxygen row's
// quantity in `which`.
ErrorRoad psiReading(ErrorRoads& t, Billing which)
{
    auto met = std::make_shared<bool>(false);
    return {std::string("the PSI reading dialog's tank look-up, from ") + nameOf(which),
            [&t, which, met] {
                *met = false;
                ui::EntryGrid& g = billingGrid(which);
                enter(g, 1, Department, QStringLiteral("OX"));
                enter(g, 1, Item, QStringLiteral("93590"));
                if (t.script().unusedAnswers() == 0)
                    t.script().answer(msg::Answer::Yes); // "Is this a PSI Oxygen?"
                meet(t, "frmPSIReading", met, [&t](QWidget& w) {
                    auto& d = static_cast<charges::frmPSIReading&>(w);
                    d.txtTank->setFocus();
                    QTest::keyClicks(d.txtTank, QStringLiteral("101"));
                    if (tells(t, [&] { QTest::keyClick(d.txtTank, Qt::Key_Return); })) {
                        // The dialog as it was: the tank typed, the readings
                        // still locked and empty, for Enter to look it up again.
                        EXPECT_TRUE(d.isVisible());
                        EXPECT_EQ(d.txtTank->text(), QStringLiteral("101"));
                        EXPECT_TRUE(d.txtInitialReading->isReadOnly() && d.txtInitialReading->text().isEmpty());
                        EXPECT_TRUE(d.txtLastReading->isReadOnly() && d.txtLastReading->text().isEmpty());
                    }
                    d.imgLegend->click();
                });
            },
            [which] { enter(billingGrid(which, false), 1, Quantity, QStringLiteral("7")); },
            {gridLead(which)},
            [met](const testsupport::FaultRun& run) { cameThrough(run, met); }};
}

// The drug list a drug's letters open in `which`: a search that fails as
// the nurse types leaves the list and its letters as they were.
ErrorRoad drugList(ErrorRoads& t, Billing which)
{
    auto met = std::make_shared<bool>(false);
    return {std::string("the drug list's search as the nurse types, from ") + nameOf(which),
            [&t, which, met] {
                *met = false;
                enter(billingGrid(which), 1, Department, QStringLiteral("PH"));
                meet(t, "frmListDrugs", met, [&t](QWidget& w) {
                    auto& d = static_cast<components::frmListDrugs&>(w);
                    const QString letters = d.txtSearch->text();
                    const QStringList listed = columnTexts(*d.mshflexList, 1);
                    EXPECT_FALSE(listed.join(QString()).isEmpty()) << "names beginning with " << letters.toStdString();
                    d.txtSearch->setFocus();
                    d.txtSearch->end(false);
                    if (tells(t, [&] { QTest::keyClicks(d.txtSearch, QStringLiteral("I")); })) {
                        EXPECT_EQ(d.txtSearch->text(), letters);
                        EXPECT_EQ(columnTexts(*d.mshflexList, 1), listed);
                    }
                    static_cast<QDialog&>(w).reject();
                });
            },
            [which] { enter(billingGrid(which, false), 1, Item, QStringLiteral("AM")); },
            {gridLead(which)},
            [met](const testsupport::FaultRun& run) { cameThrough(run, met); }};
}

// The doctors' fee picker a doctor with fees opens in `which`: fees that
// cannot be read close it without a pick, and the row waits for a fee.
ErrorRoad doctorsFee(ErrorRoads& t, Billing which)
{
    auto met = std::make_shared<bool>(false);
    auto unread = std::make_shared<bool>(false);
    return {std::string("the doctors' fee picker's list, from ") + nameOf(which),
            [&t, which, met, unread] {
                *met = *unread = false;
                enter(billingGrid(which), 1, Department, QStringLiteral("MD"));
                meet(t, "frmDoctorsFee", met, [unread](QWidget& w) {
                    auto& d = static_cast<charges::frmDoctorsFee&>(w);
                    // A window whose fees were read is left by a pick; one
                    // whose fees failed takes nothing and closes by itself.
                    *unread = !d.isEnabled();
                    if (!*unread)
                        d.chooseCurrentRow();
                });
            },
            [which] { enter(billingGrid(which, false), 1, Item, QStringLiteral("D001")); },
            {gridLead(which)},
            [which, met, unread](const testsupport::FaultRun& run) {
                cameThrough(run, met);
                if (!*unread)
                    return;
                EXPECT_TRUE(QTest::qWaitFor([] { return !charges::frmDoctorsFee::instance().isVisible(); }, 2000));
                ui::EntryGrid& g = billingGrid(which, false);
                EXPECT_EQ(g.TextMatrix(1, Item), QStringLiteral("D001"));
                EXPECT_EQ(g.TextMatrix(1, UnitPrice), QString());
                EXPECT_EQ(g.TextMatrix(1, Amount), QString());
            }};
}

// The pipe-in dialog an open/close oxygen row's quantity opens in the
// charge window: a line whose state cannot be read is not switched, and a
// switch that fails leaves the dialog for Save or Exit.
ErrorRoad pipeIn(ErrorRoads& t)
{
    enum class Failed { Elsewhere, Opening, Switch };
    auto met = std::make_shared<bool>(false);
    auto failed = std::make_shared<Failed>(Failed::Elsewhere);
    auto client = std::make_shared<QString>();
    auto setClient = [&t](const QString& name, int openClose) {
        t.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?, isallowopenclosetank = ?"),
                               {name, openClose});
        core::Load_HospitalInfo();
    };
    auto lineOpen = [&t] {
        return !t.connection()
                    .query(QStringLiteral("Select * from Station..tbOpenCloseTank Where IDNum = ? and Status = 1"), {kAdm})
                    .eof();
    };
    return {"the pipe-in dialog's opening and its switch, from the charge window",
            [&t, met, failed, client, setClient] {
                if (client->isNull()) {
                    *client = core::HospitalSettings.ClientName;
                    setClient(QStringLiteral("DWNF"), 1);
                }
                t.connection().execute(QStringLiteral("Update Station..tbOpenCloseTank Set Status = 0 Where IDNum = ?"), {kAdm});
                *met = false;
                *failed = Failed::Elsewhere;
                ui::EntryGrid& g = billingGrid(Billing::Charges);
                enter(g, 1, Department, QStringLiteral("OX"));
                enter(g, 1, Item, QStringLiteral("93595"));
                meet(t, "frmPipe", met, [&t, failed](QWidget& w) {
                    auto& d = static_cast<charges::frmPipe&>(w);
                    if (!d.isEnabled()) {
                        *failed = Failed::Opening; // it closes by itself
                        return;
                    }
                    d.Option1[0]->setChecked(true);
                    if (tells(t, [&] { QTest::mouseClick(d.lblSave, Qt::LeftButton); })) {
                        *failed = Failed::Switch;
                        EXPECT_TRUE(d.isVisible());
                        QTest::mouseClick(d.lblExit, Qt::LeftButton);
                    }
                });
            },
            [] { enter(billingGrid(Billing::Charges, false), 1, Quantity, QStringLiteral("2")); },
            {gridLead(Billing::Charges)},
            [&t, met, failed, client, setClient, lineOpen](const testsupport::FaultRun& run) {
                cameThrough(run, met);
                if (*failed != Failed::Elsewhere) {
                    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 2000));
                    EXPECT_FALSE(lineOpen()) << "a line switched on by a failed road";
                }
                if (run.failedAt == 0) {
                    EXPECT_TRUE(lineOpen());
                    t.connection().execute(QStringLiteral("Update Station..tbOpenCloseTank Set Status = 0 Where IDNum = ?"), {kAdm});
                    setClient(*client, 0);
                }
            }};
}

// The package picker of the charge and receivable windows: a list that
// cannot be read is not shown and the entry stays where it was; items that
// cannot be read leave the package chosen before, its items as they were.
ErrorRoad packagePicker(ErrorRoads& t, Billing which)
{
    auto seen = std::make_shared<bool>(false);
    auto cell = std::make_shared<std::pair<int, int>>();
    return {std::string("the package picker's list and a package's items, from ") + nameOf(which),
            [&t, which, seen, cell] {
                *seen = false;
                ui::EntryGrid& g = billingGrid(which);
                enter(g, 1, Department, QStringLiteral("NS"));
                *cell = {g.Row(), g.Col()};
                meet(t, "frmListPackage", seen, [&t](QWidget& w) {
                    auto& f = static_cast<charges::frmListPackage&>(w);
                    ui::FlexGrid& list = *f.mshflexPackage;
                    auto items = [&f] { return columnTexts(*f.mshflexPackageItems, charges::PackageChoiceCol::Item); };
                    list.setCurrentCell(1, 1);
                    if (tells(t, [&] { f.mshflexPackage_Click(); })) {
                        // Nothing chosen yet, and nothing to accept.
                        EXPECT_EQ(f.selectedPackage(), QString());
                        EXPECT_EQ(f.lblInfo[1]->text(), QString());
                        EXPECT_FALSE(f.cmdOption[1]->isEnabled());
                        EXPECT_EQ(items().join(QString()), QString());
                    } else {
                        const QStringList first = items();
                        const QString description = f.lblInfo[1]->text();
                        list.setCurrentCell(2, 1);
                        if (tells(t, [&] { f.mshflexPackage_Click(); })) {
                            EXPECT_EQ(f.selectedPackage(), list.TextMatrix(1, charges::PackageListCol::Code).trimmed());
                            EXPECT_EQ(f.lblInfo[1]->text(), description);
                            EXPECT_EQ(items(), first);
                            EXPECT_TRUE(f.cmdOption[1]->isEnabled());
                            EXPECT_EQ(list.Row(), 1);
                        }
                    }
                    f.cmdOption_Click(0);
                });
            },
            [which] {
                if (which == Billing::Charges)
                    charges::frmCharge::existing()->Command1_Click(1);
                else
                    receivables::frmRecievable::existing()->Command1_Click(1);
            },
            {},
            [which, seen, cell](const testsupport::FaultRun& run) {
                cameThrough(run, seen);
                if (*seen)
                    return;
                const ui::EntryGrid& g = billingGrid(which, false);
                EXPECT_EQ(std::make_pair(g.Row(), g.Col()), *cell);
            }};
}

// The bill claim slips of the main window's blinking button.
ErrorRoad claimSlips(ErrorRoads& t)
{
    auto before = std::make_shared<qsizetype>(0);
    return {"the bill claim slips' list",
            [&t, before] { *before = t.driver.shown().size(); },
            [&t] { charges::showClaimBillSlips(&t.mainWindow()); },
            {},
            [&t, before](const testsupport::FaultRun& run) {
                // A list that could not be read is not shown.
                if (run.failedAt > 0) {
                    EXPECT_EQ(t.driver.shown().size(), *before);
                }
            }};
}

// The request details a laboratory exam's code opens in the request entry:
// its list of specimens read as it shows and on "...".
ErrorRoad requestDetails(ErrorRoads& t)
{
    auto met = std::make_shared<bool>(false);
    auto entry = std::make_shared<std::unique_ptr<requests::frmRequest>>();
    auto hook = std::make_shared<std::function<bool(const chart::RemarksOpening&)>>();
    return {"the request details' list of specimens, from the request entry",
            [&t, met, entry, hook] {
                *met = false;
                if (!*hook)
                    *hook = std::exchange(chart::orderWindows().requestDetails, requests::showRequestDetails);
                *entry = std::make_unique<requests::frmRequest>(*chart::frmFinal::openChartWindow());
                requests::frmRequest& w = **entry;
                w.txtDept->setText(QStringLiteral("LB"));
                w.Department = QStringLiteral("LB");
                w.Form_Load();
                w.Form_Activate();
                meet(t, "frmRemarks", met, [&t](QWidget& w) {
                    auto& d = static_cast<requests::frmRemarks&>(w);
                    const QStringList listed = columnTexts(*d.mshflexSpecimen, 1);
                    const bool open = d.Picture1->isVisible();
                    if (tells(t, [&] { d.cmdSpecimen->click(); })) {
                        // The list as it was, for "..." to read it again.
                        EXPECT_EQ(columnTexts(*d.mshflexSpecimen, 1), listed);
                        EXPECT_EQ(d.Picture1->isVisible(), open);
                    }
                    // The dialog closes only by Enter; the driver's way out.
                    d.done(QDialog::Rejected);
                });
            },
            [entry] {
                ui::EntryGrid& g = (*entry)->grid();
                g.type(QStringLiteral("HCT"));
                g.keyDown(ui::EntryKey::Enter);
            },
            {},
            [met, entry, hook](const testsupport::FaultRun& run) {
                cameThrough(run, met);
                if (run.failedAt == 0) {
                    entry->reset();
                    chart::orderWindows().requestDetails = *hook;
                }
            }};
}

} // namespace

// The charge window's Close Tank on a pipe-in line of the list: an update
// that fails is told, and every tank of the admission stays open.
ErrorRoad closeTank(ErrorRoads& t)
{
    auto client = std::make_shared<QString>();
    auto open = [&t] {
        return t.connection()
            .query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {kAdm})
            .integer(QStringLiteral("n"));
    };
    return {"the charge window's Close Tank",
            [&t, client] {
                if (client->isNull()) {
                    *client = core::HospitalSettings.ClientName;
                    t.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'DWNF'"));
                    core::Load_HospitalInfo();
                    t.connection().execute(
                        QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description,"
                                       " Quantity, Amount, TransDate, Refnum, TransType, StationID) VALUES ('100231', ?, 'OX',"
                                       " '93595', 'PIPE-IN OXYGEN PER HOUR', 1, 150, GETDATE(), 'C1050', 'D', 'NIC')"),
                        {kAdm});
                }
                t.connection().execute(QStringLiteral("DELETE FROM STATION..tbOpenClosetank WHERE IDNum = ?"), {kAdm});
                t.connection().execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (StationID, IDNum, ItemID, Status,"
                                                      " openingtime, Refnum) VALUES ('NIC', ?, '93595', 1, GETDATE(), 'C1050')"),
                                       {kAdm});
                billingGrid(Billing::Charges);
                charges::frmCharge* w = charges::frmCharge::existing();
                w->refreshList();
                ui::FlexGrid& list = *w->mshflexList;
                for (int r = 1; r < list.Rows(); ++r)
                    if (list.TextMatrix(r, charges::ChargeListCol::Item) == QLatin1String("93595"))
                        list.setCurrentCell(r, 1);
                w->mshflexList_Click();
                ASSERT_TRUE(w->cmdCloseTank->isEnabled());
                t.script().answer(msg::Answer::Yes);
            },
            [] { charges::frmCharge::existing()->cmdCloseTank->click(); },
            {},
            [&t, client, open](const testsupport::FaultRun& run) {
                EXPECT_EQ(open(), run.failedAt == 0 ? 0 : 1);
                if (run.failedAt == 0) {
                    t.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {*client});
                    core::Load_HospitalInfo();
                }
            }};
}

std::vector<ErrorRoad> billingErrorRoads(ErrorRoads& t)
{
    std::vector<ErrorRoad> roads;
    // The clinical assessment's grid reaches the same dialog; its station
    // here charges no oxygen.
    for (Billing which : {Billing::Charges, Billing::CashAssessment, Billing::Receivables})
        roads.push_back(psiReading(t, which));
    roads.push_back(drugList(t, Billing::Charges));
    roads.push_back(drugList(t, Billing::Receivables));
    roads.push_back(doctorsFee(t, Billing::Charges));
    roads.push_back(doctorsFee(t, Billing::CashAssessment));
    roads.push_back(pipeIn(t));
    roads.push_back(packagePicker(t, Billing::Charges));
    roads.push_back(packagePicker(t, Billing::Receivables));
    roads.push_back(claimSlips(t));
    roads.push_back(requestDetails(t));
    roads.push_back(closeTank(t));
    return roads;
}
