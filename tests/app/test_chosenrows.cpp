// Every list whose buttons act on a listed row, in one table: the charges
// and receivables with their re-print and cancel, both assessment windows,
// the transcription notes, the posted medicines, the verified results, the
// chart's x-ray, laboratory and heart-station results, the operating-room
// requests and the pending requests.  Read again, a list has no row chosen:
// no button acts on any of its rows, nor after a click on its heading row
// (a data row clicked before).  A data row chosen by a click, and by the
// arrow keys where the window tells the nurse to choose with them, is the one
// row each button acts on.

#include "assessments/assessmentcolumns.h"
#include "assessments/assessmentwindows.h"
#include "charges/chargestate.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "chart/orders/requeststatus.h"
#include "chart/results/heartpage.h"
#include "chart/results/labpage.h"
#include "chart/results/radiologypages.h"
#include "components/inhouse.h"
#include "components/labviewer.h"
#include "core/reports.h"
#include "medicines/frmListPosted.h"
#include "medicines/frmTranscription.h"
#include "medicines/medicinesfixture.h"
#include "platform/report/report.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "results/frmAutoPrint.h"
#include "support/lookupdriver.h"
#include "support/sentlog.h"
#include "support/untilidle.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A button of a list (or its double-click), what it is pressed with, and the
// texts by which what it sends or prints names a listed row.
struct Button {
    const char* name;
    std::function<void()> press;
    std::function<QStringList(const ui::FlexGrid&, int row)> key;
    // A double-click on a row, not a button: pressed on the row it means.
    bool doubleClick = false;
};

struct Case {
    const char* name;
    // Makes the window, shown, with its list read; gives the list.
    std::function<ui::FlexGrid*()> open;
    std::function<void()> read;
    // The data row the test chooses (default: the second, or the first).
    std::function<int(const ui::FlexGrid&)> target;
    // The window tells the nurse to choose with the arrow keys.
    bool arrows = false;
    std::vector<Button> buttons;
    // Where a tab must be shown for the list to be clicked.
    std::function<void()> showList = {};
};

QString cellOf(const ui::FlexGrid& g, int row, int col) { return col < g.Cols() ? g.TextMatrix(row, col).trimmed() : QString(); }

// The texts of columns `cols` of a row: its key.
std::function<QStringList(const ui::FlexGrid&, int)> columns(std::initializer_list<int> cols)
{
    const std::vector<int> c(cols);
    return [c](const ui::FlexGrid& g, int row) {
        QStringList out;
        for (int col : c)
            out << cellOf(g, row, col);
        return out;
    };
}

// The first data row whose column `col` passes `ok`; -1 when none does.
int firstRow(const ui::FlexGrid& g, int col, const std::function<bool(const QString&)>& ok)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (ok(cellOf(g, r, col)))
            return r;
    return -1;
}

class ChosenRows : public MedicinesTest {
protected:
    void SetUp() override
    {
        MedicinesTest::SetUp();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        testsupport::startLookupComponents();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::PatientInfo = std::make_unique<components::Patient>();
        components::KeyFilter = std::make_unique<components::KeyPress>();
        components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
        components::LabResultViewer = std::make_unique<components::Labresultviewer>();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = 1, IsPrintChargeSlip = 1, isstat = 0,"
                            " IsAllowSupervisorCodeForCancellationOfCharges = 0"));
        core::Load_HospitalInfo();
        chart::chartWindows().postCharges = charges::Open_PostCharges;
        chart::chartWindows().cashAssessment = assessments::openCashAssessment;
        chart::chartWindows().clinicalAssessment = assessments::openClinicalAssessment;
    }
    void TearDown() override
    {
        closeAll();
        charges::frmDoctorsFee::release();
        MedicinesTest::TearDown();
    }
    void closeAll()
    {
        delete charges::frmCharge::existing();
        delete assessments::frmCashAssessment::existing();
        delete assessments::frmAssessmentClinical::existing();
        delete receivable.data();
        transcriptions.reset();
        posted.reset();
        verified.reset();
        requests.reset();
    }
    static void shown(QWidget& w)
    {
        w.show();
        untilIdle();
    }
    // Everything a press sent and printed: each value sent on the
    // connection, each value handed to a report or to the laboratory viewer.
    QStringList acted() const
    {
        QStringList out;
        for (const db::SentStatement& s : sent->all())
            for (const QVariant& v : s.values)
                out << v.toString().trimmed();
        if (core::CurrentReport)
            for (const QVariant& v : core::CurrentReport->parameterValues())
                out << v.toString().trimmed();
        if (components::LabResultViewer)
            out << components::LabResultViewer->CSNumber().trimmed() << components::LabResultViewer->REQUESTNUM().trimmed();
        return out;
    }
    void beforePress()
    {
        QCoreApplication::processEvents();
        sent->clear();
        core::CurrentReport.reset();
        components::LabResultViewer = std::make_unique<components::Labresultviewer>();
        // The answers of the press before are not left for this one.
        messages.reset();
        messages = std::make_unique<msg::Script>();
    }
    // Whether what was sent and printed names the row of `key` (a row with
    // no key is one the button cannot act on).
    static bool names(const QStringList& acted, const QStringList& key)
    {
        if (key.isEmpty())
            return false;
        for (const QString& k : key)
            if (k.isEmpty() || !acted.contains(k))
                return false;
        return true;
    }
    static QPoint centre(const ui::FlexGrid& g, int row) { return g.visualRect(g.model()->index(row, 1)).center(); }
    static void click(ui::FlexGrid& g, int row)
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre(g, row));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<testsupport::SentLog> sent;
    QPointer<receivables::frmRecievable> receivable;
    std::unique_ptr<medicines::frmTranscriptionStatus> transcriptions;
    std::unique_ptr<medicines::frmListPosted> posted;
    std::unique_ptr<results::frmAutoPrint> verified;
    std::unique_ptr<chart::frmScheduleRequestStatus> requests;
};

TEST_F(ChosenRows, AButtonActsOnlyOnTheDataRowTheNurseChoseAndOnNothingAfterTheListIsReadAgain)
{
    auto validated = [this] { driver.on(kValidation, testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))); };
    auto answer = [this](msg::Answer a) { messages->answer(a).answer(a).answer(a); };
    charges::frmCharge* charge = nullptr;
    assessments::AssessmentWindow* assessment = nullptr;
    chart::results::HeartStationPage* heart = nullptr;
    chart::results::LabResultsPage* lab = nullptr;
    chart::results::RadiologyResultsPage* xray = nullptr;
    chart::frmFinal* requestChart = nullptr;
    auto resultsPageOf = [this](chart::ResultsTab tab) {
        chart::frmFinal* chart = open(kAdm, kHosp);
        chart->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
        chart->tabSSTab2->setCurrentIndex(int(tab));
        shown(*chart);
        return chart->pageOn(tab);
    };
    auto assessmentWindow = [&](bool clinical) -> ui::FlexGrid* {
        closeAll();
        open(QStringLiteral("2611004"), QStringLiteral("100267"))->cmdNextPatient_Click(clinical ? 11 : 7);
        assessment = clinical ? static_cast<assessments::AssessmentWindow*>(assessments::frmAssessmentClinical::existing())
                              : assessments::frmCashAssessment::existing();
        shown(*assessment);
        assessment->Get_Charges();
        return assessment->mshflexList;
    };
    // An assessment line still open, which a revocation changes.
    auto openLine = [](const ui::FlexGrid& g) {
        return firstRow(g, assessments::AssessmentListCol::Status,
                        [](const QString& s) { return s != QLatin1String("Given") && s != QLatin1String("REVOKED"); });
    };
    auto assessmentButtons = [&] {
        return std::vector<Button>{
            {"Re-print Assessment Slip", [&] { validated(); assessment->cmdOption_Click(0); }, columns({assessments::AssessmentListCol::Number})},
            {"Cancel Assessment", [&] { assessment->cmdOption_Click(1); }, columns({assessments::AssessmentListCol::Line})},
        };
    };
    const Case cases[] = {
        {"the charge window's list",
         [&]() -> ui::FlexGrid* {
             closeAll();
             open(kAdm, kHosp)->cmdNextPatient_Click(5);
             charge = charges::frmCharge::existing();
             shown(*charge);
             charge->Get_Charges();
             return charge->mshflexList;
         },
         [&] { charge->Command1_Click(3); }, {}, true,
         {{"Re-print ChargeSlip", [&] { answer(msg::Answer::No); charge->cmdOption_Click(0); },
           columns({charges::ChargeListCol::Slip})},
          {"Cancel Charges", [&] { answer(msg::Answer::No); charge->cmdOption_Click(1); },
           columns({charges::ChargeListCol::Item, charges::ChargeListCol::Slip})}}},
        {"the receivable window's list",
         [&]() -> ui::FlexGrid* {
             closeAll();
             receivable = new receivables::frmRecievable({[](const QString&, const QString&, const QString&) {}, [] {}});
             receivable->showSearch = [](receivables::frmSearchRecievable& s) {
                 for (QLineEdit* t : s.txtSearch)
                     t->clear();
                 s.txtSearch[2]->setText(QStringLiteral("2610021"));
                 s.SearchReceivablePatients();
                 s.mshflexList->setCurrentCell(1, 1);
                 s.pick();
             };
             shown(*receivable);
             receivable->Command1_Click(3);
             return receivable->mshflexList;
         },
         [&] { receivable->Get_Charges(); }, {}, false,
         {{"Re-print ChargeSlip", [&] { answer(msg::Answer::No); receivable->cmdOption_Click(0); },
           columns({charges::ChargeListCol::Slip})},
          {"Cancel Charges", [&] { answer(msg::Answer::No); receivable->cmdOption_Click(1); },
           columns({charges::ChargeListCol::Item, charges::ChargeListCol::Slip})}}},
        {"the clinical assessments", [&] { return assessmentWindow(true); }, [&] { assessment->Get_Charges(); }, openLine, true,
         assessmentButtons()},
        {"the cash assessments", [&] { return assessmentWindow(false); }, [&] { assessment->Get_Charges(); }, openLine, true,
         assessmentButtons()},
        {"the transcription notes",
         [&]() -> ui::FlexGrid* {
             closeAll();
             transcriptions = std::make_unique<medicines::frmTranscriptionStatus>(*open(QStringLiteral("2611003"), QStringLiteral("100252")));
             shown(*transcriptions);
             return transcriptions->MSHFlexAssess;
         },
         [&] { transcriptions->Form_Load(); },
         [](const ui::FlexGrid& g) {
             return firstRow(g, 7, [](const QString& s) { return s != QLatin1String("REVOKED") && !s.startsWith(QLatin1String("OR")); });
         },
         false,
         {{"Revoke", [&] { answer(msg::Answer::Yes); transcriptions->Revoke(); }, columns({3, 5})},
          {"double-click", [&] { answer(msg::Answer::Yes); }, columns({3, 5}), true}}},
        {"the posted medicines",
         [&]() -> ui::FlexGrid* {
             closeAll();
             posted = std::make_unique<medicines::frmListPosted>(c);
             shown(*posted);
             posted->setIDNum(QStringLiteral("2611008"));
             return posted->flexMSHList;
         },
         [&] { posted->cmdFind_Click(); },
         [](const ui::FlexGrid& g) { return firstRow(g, 5, [](const QString& s) { return s == QLatin1String("Returned"); }); }, false,
         // A returned line, by its credit memo (the memo's slip names the
         // issues it came back from, which other rows list).
         {{"&Reprint", [&] { posted->cmdPrint_Click(); },
           [](const ui::FlexGrid& g, int row) {
               return cellOf(g, row, 5) == QLatin1String("Returned") ? QStringList{cellOf(g, row, 1)} : QStringList();
           }}}},
        {"the verified x-ray results",
         [&]() -> ui::FlexGrid* {
             closeAll();
             verified = std::make_unique<results::frmAutoPrint>();
             shown(*verified);
             verified->Load_AllResults();
             verified->tabViewResults->setCurrentIndex(results::frmAutoPrint::Xray);
             untilIdle();
             return verified->grid[results::frmAutoPrint::Xray];
         },
         [&] { verified->Load_XrayResults(); }, {}, false,
         {{"&Print Tagged", [&] { verified->printTagged(results::frmAutoPrint::Xray); }, columns({5})}}},
        {"the verified laboratory results",
         [&]() -> ui::FlexGrid* {
             closeAll();
             verified = std::make_unique<results::frmAutoPrint>();
             shown(*verified);
             verified->Load_AllResults();
             verified->tabViewResults->setCurrentIndex(results::frmAutoPrint::Laboratory);
             untilIdle();
             return verified->grid[results::frmAutoPrint::Laboratory];
         },
         [&] { verified->Load_LabResults(); }, {}, false,
         {{"&Print Tagged", [&] { verified->printTagged(results::frmAutoPrint::Laboratory); }, columns({4, 5})}}},
        {"the x-ray results",
         [&]() -> ui::FlexGrid* {
             closeAll();
             xray = qobject_cast<chart::results::RadiologyResultsPage*>(resultsPageOf(chart::ResultsTab::Xray));
             xray->Get_Results();
             return xray->grid;
         },
         [&] { xray->Get_Results(); }, {}, false, {{"View", [&] { xray->cmdButtons_Click(2); }, columns({1})}}},
        {"the laboratory results",
         [&]() -> ui::FlexGrid* {
             closeAll();
             lab = qobject_cast<chart::results::LabResultsPage*>(resultsPageOf(chart::ResultsTab::Laboratory));
             lab->Get_LabResults();
             return lab->mshflexLab;
         },
         [&] { lab->Get_LabResults(); }, {}, false,
         {{"View Result Per Exam", [&] { lab->cmdLabView_Click(0); }, columns({1})}}},
        {"the heart-station results",
         [&]() -> ui::FlexGrid* {
             closeAll();
             heart = qobject_cast<chart::results::HeartStationPage*>(resultsPageOf(chart::ResultsTab::HeartStation));
             heart->Get_HeartResults();
             return heart->mshflexHeart;
         },
         [&] { heart->Get_HeartResults(); },
         // A row whose form letter prints a report, or a package.
         [](const ui::FlexGrid& g) {
             return firstRow(g, 5, [](const QString& s) { return s.isEmpty() || QStringLiteral("ABCDEFGHIJKLM").contains(s); });
         },
         false, {{"View", [&] { heart->cmdExitResultE_Click(2); }, columns({1})}}},
        {"the operating-room requests",
         [&]() -> ui::FlexGrid* {
             closeAll();
             // Every request still revocable, the first listed too.
             exec(QStringLiteral("UPDATE SCHEDULE..tbORRequest SET Status = 'Pending'"));
             requests = std::make_unique<chart::frmScheduleRequestStatus>();
             shown(*requests);
             return requests->mshflexPending;
         },
         [&] { requests->Load_Requests(); },
         [](const ui::FlexGrid& g) {
             return firstRow(g, 8, [](const QString& s) { return s != QLatin1String("Revoked") && s != QLatin1String("Confirmed"); });
         },
         false, {{"Revoke", [&] { answer(msg::Answer::Yes); requests->cmdPending_Click(1); }, columns({6, 7})}}},
        {"the pending requests",
         [&]() -> ui::FlexGrid* {
             closeAll();
             // Two requests pending besides the admission's own.
             for (const char* code : {"CXR", "SKL"})
                 conn().call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                             {kHosp, kAdm, QStringLiteral("I"), QLatin1String(code), QStringLiteral("350"), QStringLiteral("1"),
                              QStringLiteral(" "), QString(), QStringLiteral("12/14/2026 08:00:00 AM"), QStringLiteral("XR"),
                              QStringLiteral("D001"), QStringLiteral(" "), QStringLiteral("N02"), QString(), QStringLiteral("Chest x-ray"),
                              QStringLiteral("NIC"), QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), 0, QStringLiteral("DR. JOSE REYES")});
             requestChart = open(kAdm, kHosp, 1);
             requestChart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
             shown(*requestChart);
             requestChart->Get_CanPenProc();
             return requestChart->mshflexProcessed[1];
         },
         [&] { requestChart->Get_CanPenProc(); }, {}, false,
         {{"double-click", [&] { answer(msg::Answer::No); },
           [](const ui::FlexGrid& g, int row) { return QStringList{cellOf(g, row, g.Cols() - 1)}; }, true}}},
    };
    // One list's road; an error raised on it fails that list, and the
    // table goes on with the next.
    auto run = [&](const Case& k) {
        ui::FlexGrid* list = k.open();
        ASSERT_TRUE(list);
        ui::FlexGrid& g = *list;
        untilIdle();
        ASSERT_GE(g.Rows(), 3) << "a list of two rows or more";
        // The row to choose as the list stands (a button before may have
        // revoked the one chosen before).
        auto targetRow = [&] { return k.target ? k.target(g) : 2; };
        ASSERT_GE(targetRow(), 1) << "a row to choose";
        sent = std::make_unique<testsupport::SentLog>(conn());

        // Nothing acted on: no row named, the heading row least of all.
        auto actsOnNothing = [&](const Button& b, const char* when) {
            const QStringList done = acted();
            for (int r = 0; r < g.Rows(); ++r)
                EXPECT_FALSE(names(done, b.key(g, r))) << b.name << " " << when << " acted on row " << r << ": "
                                                       << done.join(QLatin1Char('|')).toStdString();
        };
        // Read again: no row is chosen.
        k.read();
        for (const Button& b : k.buttons) {
            if (b.doubleClick)
                continue;
            beforePress();
            b.press();
            actsOnNothing(b, "after the list was read again");
        }
        // A data row clicked, then the heading row: no row is chosen.
        for (const Button& b : k.buttons) {
            k.read();
            click(g, targetRow());
            click(g, 0);
            beforePress();
            if (b.doubleClick) {
                b.press();
                QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, centre(g, 0));
            } else {
                b.press();
            }
            actsOnNothing(b, "after a click on the heading row");
        }
        // A data row chosen: each button acts on it, and on no other row.
        for (const Button& b : k.buttons) {
            k.read();
            const int target = targetRow();
            ASSERT_GE(target, 1) << b.name << ": a row to choose";
            const QStringList key = b.key(g, target);
            if (k.arrows && g.Rows() > 2) {
                // Clicked on a row beside it, then moved to it with an arrow
                // key: a neighbour the button would tell apart where there is one.
                int from = target < g.Rows() - 1 ? target + 1 : target - 1;
                for (int n : {target - 1, target + 1})
                    if (n >= 1 && n < g.Rows() && b.key(g, n) != key) {
                        from = n;
                        break;
                    }
                click(g, from);
                QTest::keyClick(&g, from > target ? Qt::Key_Up : Qt::Key_Down);
            } else {
                click(g, target);
            }
            ASSERT_EQ(g.Row(), target) << b.name;
            beforePress();
            if (b.doubleClick) {
                b.press();
                QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, centre(g, target));
            } else {
                b.press();
            }
            const QStringList done = acted();
            EXPECT_TRUE(names(done, key)) << b.name << " on row " << target << " (" << key.join(QLatin1Char('|')).toStdString()
                                          << "): " << done.join(QLatin1Char('|')).toStdString();
            for (int r = 0; r < g.Rows(); ++r) {
                if (r != target && b.key(g, r) != key) {
                    EXPECT_FALSE(names(done, b.key(g, r))) << b.name << " acted on row " << r << " too";
                }
            }
        }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        try {
            run(k);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "an error on the list's road: " << e.what();
        }
        sent.reset();
        closeAll();
    }
}

} // namespace
