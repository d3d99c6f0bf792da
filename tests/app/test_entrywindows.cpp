// Every entry window as the nurse meets it with the keyboard alone: the
// window opens, and what she types lands in the first cell's editor without
// a click.  And the windows made anew at each opening look as the style
// draws them, their frames copied from what was drawn before.

#include "assessments/assessmententry.h"
#include "assessments/assessmentwindows.h"
#include "charges/cdf.h"
#include "chart/dialogs/chartdialogs.h"
#include "chart/orders/orderwindows.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "charges/chargestate.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmListPackage.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "components/codesearch.h"
#include "components/drugs.h"
#include "components/frmRoomPicker.h"
#include "core/mainframe.h"
#include "core/validation.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "discharge/frmSearchHCP.h"
#include "medicines/frmListPosted.h"
#include "medicines/frmPharmacyRequest.h"
#include "medicines/frmReturn.h"
#include "medicines/frmTranscription.h"
#include "medicines/frmWardRequest.h"
#include "medicines/medicinesfixture.h"
#include "patients/patients.h"
#include "platform/drawingstyle.h"
#include "platform/entrygridview.h"
#include "platform/flexgrid.h"
#include "platform/samepixels.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivableentry.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmRequest.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "support/lookupdriver.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

// The main window's work area, where the modeless windows open.
class MainWindow : public QMainWindow, public core::MainFrame {
public:
    MainWindow()
    {
        setCentralWidget(new QMdiArea(this));
        core::setMainFrame(this);
    }
    ~MainWindow() override { core::forgetMainFrame(this); }
    QWidget* frameWidget() override { return this; }
    QMdiArea* workArea() override { return qobject_cast<QMdiArea*>(centralWidget()); }
};

class EntryWindows : public MedicinesTest {
protected:
    void SetUp() override
    {
        // The chart and the modeless windows open in the main window's work
        // area, as in the program.
        main = std::make_unique<MainWindow>();
        main->resize(1200, 900);
        main->show();
        MedicinesTest::SetUp();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        *receivables::ReceivableEntry::exemptSlots() = ui::ExemptSlots{};
        testsupport::startLookupComponents();
        components::PatientInfo = std::make_unique<components::Patient>();
        components::IssuedMeds = std::make_unique<components::clsIssuedMedicines>();
        chart::chartWindows().postCharges = charges::Open_PostCharges;
        chart::chartWindows().cashAssessment = assessments::openCashAssessment;
        chart::chartWindows().clinicalAssessment = assessments::openClinicalAssessment;
    }
    void TearDown() override
    {
        delete charges::frmCharge::existing();
        delete assessments::frmCashAssessment::existing();
        delete assessments::frmAssessmentClinical::existing();
        delete receivables::frmRecievable::existing();
        charges::frmDoctorsFee::release();
        MedicinesTest::TearDown();
        main.reset();
    }
    // The chart of another admission.
    chart::frmFinal* chartOf(const char* idNum, const char* hospNum)
    {
        return open(QString::fromLatin1(idNum), QString::fromLatin1(hospNum));
    }
    // Opens the window `name` with `open` (a modal one is met by the driver
    // as it shows, and closed after), has `run` work in it, and puts it out
    // of the way of the next one.
    void inWindow(const char* name, bool modal, const std::function<QWidget*()>& open, const std::function<void(QWidget&)>& run)
    {
        if (modal) {
            bool seen = false;
            driver.on(QLatin1String(name), [&](QWidget& w) {
                seen = true;
                run(w);
                static_cast<QDialog&>(w).done(QDialog::Rejected);
            });
            open();
            EXPECT_TRUE(seen);
            return;
        }
        QWidget* w = open();
        ASSERT_TRUE(w);
        run(*w);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            frame->hide();
        else
            w->hide();
    }
    std::unique_ptr<MainWindow> main;
};

// Makes the window holding `w` the active one, as the window manager does
// (the test platform activates nothing by itself).
void activate(QWidget& w)
{
    QWidget* top = w.window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }));
}

// The window active, the keys typed where the focus is (into the window
// itself when nothing in it has the focus): the first cell's editor has them.
void typeAsItOpens(QWidget& window, const QString& typed, const QString& expected)
{
    ASSERT_NO_FATAL_FAILURE(activate(window));
    QWidget* w = window.window();
    auto* editor = window.findChild<QLineEdit*>(QStringLiteral("txtEntry"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, editor) << (focus ? focus->objectName().toStdString() : std::string("nothing has the focus"));
    QTest::keyClicks(focus ? focus : w, typed);
    EXPECT_EQ(editor->text(), expected);
    // F3 there empties the row, typed text and all.
    if (!window.findChild<QWidget*>(QStringLiteral("mshflexEntry")))
        return;
    QTest::keyClick(focus ? focus : w, Qt::Key_F3);
    EXPECT_EQ(editor->text(), QString());
}

TEST_F(EntryWindows, TypingLandsInTheFirstCellAsTheWindowOpens)
{
    struct Case {
        const char* name;
        bool modal;
        std::function<QWidget*()> open; // the modeless window opened
        const char* typed;
        const char* expected; // the editor's text afterwards
    };
    const Case cases[] = {
        {"frmRequest", true, [this] { requests::openRequestEntry(*c, QStringLiteral("Laboratory"), QStringLiteral("LB")); return nullptr; },
         "cb", "CB"},
        {"frmCharge", false,
         [this] {
             chartOf("2611001", "100231")->cmdNextPatient_Click(5);
             return charges::frmCharge::existing();
         },
         "lb", "LB"},
        {"frmCSREntry", true, [this] { medicines::showCentralSupplyEntry(*c); return nullptr; }, "21a", "21A"},
        {"frmPHEntry", true, [this] { medicines::showPharmacyEntry(*c); return nullptr; }, "10a", "10A"},
        {"frmTranscription", true,
         [this] {
             medicines::frmTranscription w(*c, c);
             w.exec();
             return nullptr;
         },
         "10a", "10A"},
        // The code of a return is only picked: the keys reach its editor,
        // which drops them.
        {"frmReturn", true, [this] { medicines::showReturnedMedicines(c, QLatin1Char(' ') + kAdm, 1); return nullptr; }, "12", ""},
        {"frmCashAssessment", false,
         [this] {
             chartOf("2611004", "100267")->cmdNextPatient_Click(7);
             return assessments::frmCashAssessment::existing();
         },
         "ph", "PH"},
        {"frmAssessmentClinical", false,
         [this] {
             chartOf("2611003", "100252")->cmdNextPatient_Click(11);
             return assessments::frmAssessmentClinical::existing();
         },
         "lb", "LB"},
        {"frmRecievable", false,
         [] {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             return receivables::frmRecievable::existing();
         },
         "md", "MD"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString typed = QLatin1String(k.typed);
        const QString expected = QLatin1String(k.expected);
        inWindow(k.name, k.modal, k.open, [&](QWidget& w) { typeAsItOpens(w, typed, expected); });
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// The windows made anew at each opening, and the charge window, drawn again
// at every return to it, copy their group boxes, boxes, labels and buttons
// from what was drawn before: each looks as the style draws it, at its first
// opening and at the next, painted a first time and again, and a control
// drawn under a style sheet is left to the sheet.
TEST_F(EntryWindows, WindowsCopyTheirFramesAndLookAsTheStyleDrawsThem)
{
    struct Case {
        const char* name;
        bool modal;
        std::function<QWidget*()> open;
        bool sheets; // some of its controls are drawn under a style sheet
    };
    const Case cases[] = {
        {"frmCharge", false,
         [this] {
             chartOf("2611001", "100231")->cmdNextPatient_Click(5);
             return charges::frmCharge::existing();
         },
         false},
        {"frmRequest", true, [this] { requests::openRequestEntry(*c, QStringLiteral("Laboratory"), QStringLiteral("LB")); return nullptr; },
         false},
        {"frmCSREntry", true, [this] { medicines::showCentralSupplyEntry(*c); return nullptr; }, false},
        {"frmPHEntry", true, [this] { medicines::showPharmacyEntry(*c); return nullptr; }, false},
        {"frmTranscription", true,
         [this] {
             medicines::frmTranscription w(*c, c);
             w.exec();
             return nullptr;
         },
         false},
        {"frmReturn", true, [this] { medicines::showReturnedMedicines(c, QLatin1Char(' ') + kAdm, 1); return nullptr; }, true},
        {"frmRecievable", false,
         [] {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             return receivables::frmRecievable::existing();
         },
         false},
        {"frmSearchHCP", true,
         [] {
             discharge::frmSearchHCP w;
             w.exec();
             return nullptr;
         },
         false},
        {"frmHBPS", true,
         [this] {
             c->selectAdmission();
             discharge::frmHBPS w(*c);
             w.exec();
             return nullptr;
         },
         true},
        {"frmDischargeNotice", true,
         [] {
             discharge::frmDischargeNotice w;
             w.exec();
             return nullptr;
         },
         true},
        {"frmListDrugs", true,
         [] {
             components::clsListDrugs list(QStringLiteral("DrugPicker2"));
             list.ShowList(QStringLiteral("CA "), false, QStringLiteral("93"));
             return nullptr;
         },
         false},
        {"frmCodeSearch", true,
         [] {
             components::clsCodeSearch search;
             search.SearchListing(QStringLiteral("sala"), 1);
             return nullptr;
         },
         false},
        {"frmRoomPicker", true,
         [this] {
             components::frmRoomPicker w(conn());
             w.exec();
             return nullptr;
         },
         false},
        {"frmSearchRecievable", true,
         [] {
             receivables::frmSearchRecievable w;
             w.exec();
             return nullptr;
         },
         false},
        {"frmCdfViewing", true, [] { charges::showCdfDetails(); return nullptr; }, true},
        {"frmHtWt", true, [this] { chart::openHeightWeight(*c); return nullptr; }, false},
        {"frmPostDiet", true, [this] { chart::openPostDiet(*c); return nullptr; }, false},
        {"frmCheckData", true, [this] { chart::openCheckData(*c); return nullptr; }, false},
        {"frmRequestingDoctor", true, [this] { requests::askRequestingDoctor(c); return nullptr; }, false},
        {"frmInfo", true, [] { patients::showPersonalInfo(); return nullptr; }, false},
        {"frmPatientIndex", true, [] { patients::showPatientIndex(); return nullptr; }, false},
        {"frmDischargeMenu", true, [this] { discharge::showDischargeMenu(*c); return nullptr; }, false},
        {"frmScheduleRequestStatus", true, [this] { chart::frmScheduleRequestStatus::showModal(c); return nullptr; }, false},
        {"frmTransaction_UserValidation", true, [] { core::ShowTransactionValidation(); return nullptr; }, true},
        {"frmSupervisorAccessCode", true, [] { core::ShowSupervisorValidation(); return nullptr; }, true},
        {"frmDoctors", true, [this] { chart::openDoctors(*c); return nullptr; }, true},
        {"frmAutoPrint", true, [this] { results::showVerifiedResults(c); return nullptr; }, true},
        {"frmChargeSlipVerification", true, [] { charges::showChargeSlipSetting(nullptr); return nullptr; }, true},
        {"frmRemarks", true, [] { requests::showRequestDetails(chart::RemarksOpening{}); return nullptr; }, true},
        {"frmXray", true, [] { results::showExaminationInquiry(nullptr, QStringLiteral("LABORATORY")); return nullptr; }, true},
        {"frmListPackage", true, [] { charges::showPackages(); return nullptr; }, true},
        {"frmPharmacyRequest", true, [this] { medicines::showPharmacyRequestMenu(*c); return nullptr; }, true},
        {"frmNotificationforHemodialysis", true, [] { requests::showHemodialysisNotification(kAdm, kHosp); return nullptr; }, false},
        {"frmListPosted", true,
         [this] {
             medicines::frmListPosted w(c);
             w.setIDNum(kAdm);
             w.exec();
             return nullptr;
         },
         true},
    };
    for (const Case& k : cases) {
        for (const char* opening : {"first opening", "next opening"}) {
            SCOPED_TRACE(std::string(k.name) + ", " + opening);
            inWindow(k.name, k.modal, k.open, [&](QWidget& w) {
                w.show();
                QCoreApplication::processEvents();
                int kept = 0, sheeted = 0;
                for (QWidget* control : w.findChildren<QWidget*>()) {
                    // Lists and their scroll bars keep their drawings where they are not under a sheet.
                    const bool list = qobject_cast<QAbstractScrollArea*>(control) || qobject_cast<QScrollBar*>(control);
                    if (!list && !qobject_cast<QGroupBox*>(control) && !qobject_cast<QLineEdit*>(control)
                        && !qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control))
                        continue;
                    bool sheet = false;
                    for (const QWidget* p = control; p && !sheet; p = p->parentWidget())
                        sheet = !p->styleSheet().isEmpty();
                    if (sheet) {
                        // (A style given over a sheet is taken under a sheet of its own.)
                        sheeted += list ? 0 : 1;
                        EXPECT_FALSE(control->testAttribute(Qt::WA_SetStyle))
                            << control->metaObject()->className() << " " << control->objectName().toStdString();
                    } else if (!list) {
                        EXPECT_EQ(control->style(), ui::drawingStyle())
                            << control->metaObject()->className() << " " << control->objectName().toStdString();
                        ++kept;
                    }
                }
                EXPECT_GT(kept, 0);
                EXPECT_EQ(sheeted > 0, k.sheets);
                expectPaintedAsAfresh(w, ui::drawStyleAfresh, k.name);
                if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
                    w.grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QStringLiteral("kept %1.png").arg(QLatin1String(k.name))));
            });
            // The next opening makes the window anew.
            delete charges::frmCharge::existing();
            delete receivables::frmRecievable::existing();
        }
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// A group box's caption given its colour (and bold font) by the drawing
// style looks as the style sheet it replaces drew it, and so does all the
// box holds: the same pixels, the window made each way.
TEST_F(EntryWindows, CaptionsLookAsTheirStyleSheetsDrewThem)
{
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"frmHBPS",
         [this] {
             c->selectAdmission();
             discharge::frmHBPS w(*c);
             w.exec();
         }},
        {"frmDischargeMenu", [this] { discharge::showDischargeMenu(*c); }},
        {"frmDischargeComm", [] { discharge::showDischargeList(); }},
        {"frmDoctorsFee",
         [] {
             charges::frmDoctorsFee::release();
             charges::frmDoctorsFee::instance().pick();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QImage bySheet, byStyle;
        for (bool sheets : {true, false}) {
            ui::captionsThroughStyleSheets(sheets);
            inWindow(k.name, true, [&] { k.open(); return nullptr; }, [&](QWidget& w) {
                w.show();
                QCoreApplication::processEvents();
                int captioned = 0;
                for (QGroupBox* box : w.findChildren<QGroupBox*>())
                    if (!box->title().isEmpty() && !box->styleSheet().isEmpty() == sheets)
                        ++captioned;
                EXPECT_GT(captioned, 0);
                (sheets ? bySheet : byStyle) = w.grab().toImage();
            });
        }
        ui::captionsThroughStyleSheets(false);
        ASSERT_EQ(bySheet.size(), byStyle.size());
        int differ = 0;
        for (int y = 0; y < bySheet.height(); ++y)
            for (int x = 0; x < bySheet.width(); ++x)
                differ += bySheet.pixel(x, y) != byStyle.pixel(x, y);
        EXPECT_EQ(differ, 0);
        if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR")) {
            const QDir dir(qEnvironmentVariable("NURSE_GRAB_DIR"));
            bySheet.save(dir.filePath(QStringLiteral("caption sheet %1.png").arg(QLatin1String(k.name))));
            byStyle.save(dir.filePath(QStringLiteral("caption style %1.png").arg(QLatin1String(k.name))));
        }
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// A refusal leaves the cell current with its text selected whole: what the
// nurse types next replaces it, and a second refusal does the same.
TEST_F(EntryWindows, ARefusalKeepsTheCellAndSelectsItsTextWhole)
{
    // Two lines of the baby's medicines to return (VITK1 four times).
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                        " Amount, UserID, LocationID, StockType, LineKind, StationID) VALUES (?, ?, 'VITK1',"
                        " '2026-12-13 08:00:00', ?, 4, 4, 480, 'N01', '20', 'PH', '', 'NIC')"),
         {kHosp, kAdm, QStringLiteral("C7001\u00D1")});
    struct Case {
        const char* name;
        bool modal;
        std::function<QWidget*()> open;
        const char* before; // typed first, each line ended by Enter
        const char* refused;
        const char* message;
    };
    // (The request entry's one refusal in its grid, the quantity, enters the
    // cell again itself, with its text selected.)
    const Case cases[] = {
        {"frmCharge", false,
         [this] {
             chartOf("2611001", "100231")->cmdNextPatient_Click(5);
             return charges::frmCharge::existing();
         },
         "", "ZZ", "Department Code Not Exist!!!"},
        {"frmCSREntry", true, [this] { medicines::showCentralSupplyEntry(*c); return nullptr; }, "", "99999", "Code Not Exists!"},
        {"frmPHEntry", true, [this] { medicines::showPharmacyEntry(*c); return nullptr; }, "", "99999", "Code Not Exists!"},
        {"frmTranscription", true,
         [this] {
             medicines::frmTranscription w(*c, c);
             w.exec();
             return nullptr;
         },
         "", "99999", "Code Not Exists!"},
        // The medicine picked from the issued list, then more than was issued.
        {"frmReturn", true, [this] { medicines::showReturnedMedicines(c, QLatin1Char(' ') + kAdm, 1); return nullptr; }, "",
         "10", "Quantity returned is greater than quantity issued."},
        {"frmCashAssessment", false,
         [this] {
             chartOf("2611004", "100267")->cmdNextPatient_Click(7);
             return assessments::frmCashAssessment::existing();
         },
         "", "ZZ", "Department Code Not Exist!!!"},
        {"frmAssessmentClinical", false,
         [this] {
             chartOf("2611003", "100252")->cmdNextPatient_Click(11);
             return assessments::frmAssessmentClinical::existing();
         },
         "", "ZZ", "Department Code Not Exist!!!"},
        {"frmRecievable", false,
         [] {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             return receivables::frmRecievable::existing();
         },
         "", "ZZ", "Department Code Not Exist!!!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto run = [&](QWidget& window) {
            ASSERT_NO_FATAL_FAILURE(activate(window));
            auto* editor = window.findChild<QLineEdit*>(QStringLiteral("txtEntry"));
            auto* grid = window.findChild<ui::FlexGrid*>(QStringLiteral("mshflexEntry"));
            if (!grid)
                grid = window.findChild<ui::FlexGrid*>(QStringLiteral("flexMSEntry"));
            ASSERT_TRUE(editor && grid);
            for (const QString& line : QString::fromLatin1(k.before).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                QTest::keyClicks(editor, line);
                QTest::keyClick(editor, Qt::Key_Return);
            }
            if (QLatin1String(k.name) == QLatin1String("frmReturn")) {
                // Enter on the code opens the issued list; its line is taken.
                driver.on(QStringLiteral("frmIssuedMeds"), [](QWidget& list) {
                    emit list.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"))->enterPressed();
                });
                QTest::keyClick(editor, Qt::Key_Return);
                ASSERT_NO_FATAL_FAILURE(activate(window));
            }
            const int row = grid->Row(), col = grid->Col();
            for (int attempt = 1; attempt <= 2; ++attempt) {
                SCOPED_TRACE(attempt);
                ASSERT_EQ(QApplication::focusWidget(), editor);
                messages->clear();
                QTest::keyClicks(editor, QLatin1String(k.refused));
                EXPECT_EQ(editor->text(), QLatin1String(k.refused)) << "typed over the text left by the refusal";
                QTest::keyClick(editor, Qt::Key_Return);
                EXPECT_EQ(messages->texts(), QStringList{QLatin1String(k.message)});
                EXPECT_EQ(grid->Row(), row);
                EXPECT_EQ(grid->Col(), col);
                EXPECT_TRUE(editor->isVisible());
                EXPECT_EQ(editor->selectedText(), editor->text());
            }
        };
        inWindow(k.name, k.modal, k.open, run);
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// A new hint in the message label lays nothing out again: no layout of the
// window is asked to run and no control moves, and each hint the window
// shows, the longest included, is read whole where the label stands.  It
// repaints the label alone, which shows what it shows over the boxes and the
// window under it.
TEST_F(EntryWindows, AHintChangesTheMessageAloneAndIsReadWhole)
{
    struct Case {
        const char* name;
        bool modal;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"frmRequest", true, [this] { requests::openRequestEntry(*c, QStringLiteral("Laboratory"), QStringLiteral("LB")); return nullptr; }},
        {"frmCharge", false,
         [this] {
             chartOf("2611001", "100231")->cmdNextPatient_Click(5);
             return charges::frmCharge::existing();
         }},
        {"frmCSREntry", true, [this] { medicines::showCentralSupplyEntry(*c); return nullptr; }},
        {"frmPHEntry", true, [this] { medicines::showPharmacyEntry(*c); return nullptr; }},
        {"frmTranscription", true,
         [this] {
             medicines::frmTranscription w(*c, c);
             w.exec();
             return nullptr;
         }},
        {"frmCashAssessment", false,
         [this] {
             chartOf("2611004", "100267")->cmdNextPatient_Click(7);
             return assessments::frmCashAssessment::existing();
         }},
        {"frmAssessmentClinical", false,
         [this] {
             chartOf("2611003", "100252")->cmdNextPatient_Click(11);
             return assessments::frmAssessmentClinical::existing();
         }},
        {"frmRecievable", false,
         [] {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             return receivables::frmRecievable::existing();
         }},
    };
    // The layouts of the window asked to run (a widget with a layout, or the
    // window itself, told to lay out again), and the widgets of its top-level
    // window painted.
    struct LayoutRequests : QObject {
        QWidget* window = nullptr;
        QStringList asked;
        QSet<QString> painted;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto name = [](QWidget* w) {
                return w->objectName() + QLatin1Char('(') + QLatin1String(w->metaObject()->className()) + QLatin1Char(')');
            };
            if (e->type() == QEvent::LayoutRequest && o->isWidgetType()) {
                auto* w = static_cast<QWidget*>(o);
                if ((w == window || window->isAncestorOf(w)) && (w->layout() || w == window))
                    asked << name(w);
            }
            if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window->window())
                painted << name(static_cast<QWidget*>(o));
            return false;
        }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto run = [&](QWidget& window) {
            ASSERT_NO_FATAL_FAILURE(activate(window));
            auto* label = window.findChild<QLabel*>(QStringLiteral("lblMessage"));
            auto* view = window.findChild<ui::EntryGridView*>();
            ASSERT_TRUE(label && view && view->model());
            ui::EntryGrid& model = *view->model();
            QWidget* top = window.window();
            QStringList hints;
            for (const auto& h : model.description().hints)
                hints << h.second;
            ASSERT_FALSE(hints.isEmpty());
            const QString longest = *std::max_element(hints.begin(), hints.end(), [](const QString& a, const QString& b) {
                return a.size() < b.size();
            });
            hints << longest; // shown again after the others
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
            std::map<QWidget*, QRect> places;
            for (QWidget* w : top->findChildren<QWidget*>())
                places[w] = w->geometry();
            LayoutRequests requests;
            requests.window = &window;
            qApp->installEventFilter(&requests);
            for (const QString& hint : hints) {
                requests.painted.clear();
                model.setHint(hint);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                ASSERT_EQ(label->text(), hint);
                requests.painted.remove(QStringLiteral("lblMessage(QLabel)"));
                // (The request entry's label lies over its box's frame: the
                // box is painted under it.)
                if (QLatin1String(k.name) != QLatin1String("frmRequest")) {
                    EXPECT_TRUE(requests.painted.isEmpty()) << QStringList(requests.painted.values()).join(QLatin1Char(',')).toStdString();
                }
                EXPECT_TRUE(label->isVisibleTo(top));
                // Read whole: the text laid out in the label's box stays in
                // it, and the label lies inside everything that holds it.
                const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
                const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QRect text = label->fontMetrics().boundingRect(box, flags, hint);
                EXPECT_LE(text.width(), box.width()) << hint.toStdString();
                // (The request entry places its label at a height that takes
                // the longest hint's two lines with their leading cut.)
                if (QLatin1String(k.name) != QLatin1String("frmRequest")) {
                    EXPECT_LE(text.height(), box.height()) << hint.toStdString();
                }
                const QRect shown(label->mapTo(top, QPoint(0, 0)), label->size());
                for (QWidget* p = label->parentWidget(); p && p != top; p = p->parentWidget())
                    EXPECT_TRUE(QRect(p->mapTo(top, QPoint(0, 0)), p->size()).contains(shown))
                        << "cut by " << p->objectName().toStdString();
            }
            qApp->removeEventFilter(&requests);
            EXPECT_TRUE(requests.asked.isEmpty()) << requests.asked.join(QLatin1Char(',')).toStdString();
            for (const auto& [w, place] : places)
                EXPECT_EQ(w->geometry(), place) << w->objectName().toStdString();
            // What the label shows drawn alone is what it shows over what
            // stands behind it.
            const QRect shown(label->mapTo(top, QPoint(0, 0)), label->size());
            const QImage alone = top->grab(shown).toImage();
            const bool filled = label->autoFillBackground();
            label->setAutoFillBackground(false);
            const QImage over = top->grab(shown).toImage();
            label->setAutoFillBackground(filled);
            EXPECT_EQ(over, alone);
            if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
                top->grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QLatin1String(k.name) + QStringLiteral(".png")));
        };
        inWindow(k.name, k.modal, k.open, run);
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

} // namespace

// After a save the entry begins again with the rows not written, and the
// grid is laid out for the rows it now has before the event loop runs: it is
// painted once with the rest of the window, not painted and then laid out
// and painted whole again a pass later.  Thirty complete rows, more than any
// of the grids shows, leave one empty row that fits.
TEST_F(EntryWindows, AfterASaveTheEntryGridIsLaidOutForTheRowsLeftAtOnce)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 0"));
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        std::function<ui::EntryGrid&(QWidget&)> entry;
        std::function<QPushButton*(QWidget&)> save;
        QStringList line;
    };
    const QStringList service = {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01"};
    const Case cases[] = {
        {"frmCharge",
         [this] {
             chartOf("2611001", "100231")->cmdNextPatient_Click(5);
             return charges::frmCharge::existing();
         },
         [](QWidget& w) -> ui::EntryGrid& { return static_cast<charges::frmCharge&>(w).entry().grid(); },
         [](QWidget& w) { return static_cast<charges::frmCharge&>(w).Command1[0]; }, service},
        {"frmCashAssessment",
         [this] {
             chartOf("2611004", "100267")->cmdNextPatient_Click(7);
             return assessments::frmCashAssessment::existing();
         },
         [](QWidget& w) -> ui::EntryGrid& { return static_cast<assessments::AssessmentWindow&>(w).entry().grid(); },
         [](QWidget& w) { return static_cast<assessments::AssessmentWindow&>(w).Command1[0]; },
         {"NS", "30101", "PHOTOTHERAPY", "1", "1500", "1500", "", "4130-21"}},
        {"frmAssessmentClinical",
         [this] {
             chartOf("2611003", "100252")->cmdNextPatient_Click(11);
             return assessments::frmAssessmentClinical::existing();
         },
         [](QWidget& w) -> ui::EntryGrid& { return static_cast<assessments::AssessmentWindow&>(w).entry().grid(); },
         [](QWidget& w) { return static_cast<assessments::AssessmentWindow&>(w).Command1[0]; },
         {"XR", "CXR", "CHEST X-RAY AP", "1", "550", "550"}},
        {"frmRecievable",
         [] {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             // A patient picked in "Search Patient".
             auto* w = receivables::frmRecievable::existing();
             w->showSearch = [](receivables::frmSearchRecievable& s) {
                 s.txtSearch[2]->setText(QStringLiteral("2610021"));
                 s.SearchReceivablePatients();
                 s.mshflexList->setCurrentCell(1, 1);
                 s.pick();
             };
             w->Command1_Click(3);
             return w;
         },
         [](QWidget& w) -> ui::EntryGrid& { return static_cast<receivables::frmRecievable&>(w).entry().grid(); },
         [](QWidget& w) { return static_cast<receivables::frmRecievable&>(w).Command1[0]; }, service},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget* w = k.open();
        ASSERT_TRUE(w);
        ui::EntryGrid& g = k.entry(*w);
        auto* grid = w->findChild<ui::FlexGrid*>(QStringLiteral("mshflexEntry"));
        ASSERT_TRUE(grid);
        for (int row = 1; row <= 30; ++row) {
            while (g.Rows() <= row)
                g.appendRow();
            for (int c = 0; c < k.line.size(); ++c)
                g.setTextMatrix(row, c + 1, k.line[c]);
        }
        QTest::qWait(10);
        ASSERT_GT(grid->verticalScrollBar()->maximum(), 0) << "more rows than the grid shows";
        driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
        messages->clear();
        messages->answer(msg::Answer::Yes);
        k.save(*w)->click();
        EXPECT_EQ(g.Rows(), 2) << messages->texts().join('|').toStdString();
        EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "laid out for the one row left before the event loop runs";
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            frame->hide();
        else
            w->hide();
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}
