// Every entry window as the nurse meets it with the keyboard alone: the
// window opens, and what she types lands in the first cell's editor without
// a click.  And a style chosen while they are open reaches them all.

#include "assessments/assessmentcolumns.h"
#include "assessments/assessmententry.h"
#include "assessments/assessmentwindows.h"
#include "charges/cdf.h"
#include "chart/dialogs/chartdialogs.h"
#include "chart/orders/orderwindows.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/orders/requeststatus.h"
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
#include "platform/boxedges.h"
#include "platform/entrygridview.h"
#include "platform/flexgrid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivableentry.h"
#include "receivables/receivablestate.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmRequest.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "support/faultroad.h"
#include "charges/listgrid.h"
#include "charges/chargecolumns.h"
#include "support/lookupdriver.h"
#include "support/onscreen.h"
#include "support/untilidle.h"
#include "support/workareafixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

class EntryWindows : public WorkAreaTest {
protected:
    EntryWindows() : WorkAreaTest(QSize(1200, 900)) {}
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
    // Every column of the entry grid is in sight, or the grid scrolls to it:
    // none is hidden past the grid's edge.
    if (auto* grid = window.findChild<ui::FlexGrid*>(QStringLiteral("mshflexEntry")); grid && grid->isVisible()) {
        const bool scrolls = grid->horizontalScrollBar()->isVisible() && grid->horizontalScrollBar()->maximum() > 0;
        for (int c = 0; c < grid->Cols(); ++c) {
            if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 1) {
                EXPECT_TRUE(scrolls || grid->columnViewportPosition(c) + grid->columnWidth(c) <= grid->viewport()->width() + 1)
                    << grid->objectName().toStdString() << " column " << c << " lies past the grid's edge";
            }
        }
    }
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

// A style chosen while windows are open reaches every one of them at once:
// the chart and the charge window in the work area behind a dialog, and the
// dialog, each show on screen what they paint, every control drawn by the
// new style, and the dialog paints what the same dialog opened in that
// style paints.
TEST_F(EntryWindows, WindowsOpenWhenTheStyleChangesLookAsWindowsOpenedInIt)
{
    const QString before = QApplication::style()->name();
    const QString after = before.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Fusion")
                                                                                              : QStringLiteral("Windows");
    // The pixels that differ (all of them at another size).
    const auto differ = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return std::max(a.width() * a.height(), b.width() * b.height());
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    const auto grabDir = qEnvironmentVariable("NURSE_GRAB_DIR");
    std::map<std::string, QImage> fresh;
    // The windows opened, the style chosen before they open (fresh) or
    // changed with the dialog up.
    const auto run = [&](bool changeWhileOpen) {
        if (!changeWhileOpen)
            QApplication::setStyle(after);
        delete chart::frmFinal::openChartWindow();
        c = open(kAdm, kHosp);
        c->cmdNextPatient_Click(5);
        // Side by side in the work area, so that each shows whole on screen.
        int left = 0, height = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{c, charges::frmCharge::existing()}) {
            QWidget* frame = w->parentWidget();
            frame->showNormal();
            frame->move(left, 0);
            left += frame->width();
            height = std::max(height, frame->height());
        }
        main->resize(left + 100, height + 200);
        untilIdle();
        inWindow("frmDischargeMenu", true, [this] { discharge::showDischargeMenu(*c); return nullptr; }, [&](QWidget& dialog) {
            dialog.show();
            // No text cursor, which blinks.
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            untilIdle();
            if (changeWhileOpen) {
                QApplication::setStyle(after);
                untilIdle();
            }
            const std::pair<const char*, QWidget*> windows[] = {
                {"frmDischargeMenu", &dialog}, {"frmFinal", c}, {"frmCharge", charges::frmCharge::existing()}};
            for (const auto& [name, w] : windows) {
                SCOPED_TRACE(name);
                ASSERT_TRUE(w && w->isVisible());
                // Read once the event loop is idle: the window's own work (a
                // header load, a list read) has painted by then, and a stale
                // part stays stale.
                untilIdle();
                const QImage screen = shownOnScreen(*w);
                const QImage painted = paintedAfresh(*w);
                EXPECT_EQ(differ(screen, painted), 0) << "what the screen holds is what the window paints";
                // Every control drawn by the application's style (through
                // its style sheet where it has one).
                for (QWidget* x : w->findChildren<QWidget*>())
                    EXPECT_TRUE(x->style() == QApplication::style()
                                || qstrcmp(x->style()->metaObject()->className(), "QStyleSheetStyle") == 0)
                        << x->metaObject()->className() << " " << x->objectName().toStdString();
                if (!changeWhileOpen) {
                    fresh[name] = painted;
                    continue;
                }
                if (!grabDir.isEmpty()) {
                    const QDir dir(grabDir);
                    fresh[name].save(dir.filePath(QStringLiteral("style fresh %1.png").arg(QLatin1String(name))));
                    screen.save(dir.filePath(QStringLiteral("style changed %1.png").arg(QLatin1String(name))));
                }
                // The dialog, whose texts and size do not hang on the
                // moment it opens, paints as one opened in the style.
                if (w == &dialog) {
                    EXPECT_EQ(differ(painted, fresh[name]), 0) << "painted as a window opened in the style";
                }
            }
        });
        delete charges::frmCharge::existing();
        // The program's own style back, as every other test meets it.
        ui::useBoxEdgeStyle();
    };
    run(false);
    run(true);
    EXPECT_EQ(fresh.size(), 3u);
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

// A key that moves the grid's current cell moves the entry's row with it,
// whether the editor or the grid itself has the keys: what the entry acts
// on next (the row a Clear Row or a Delete empties) is the row the nurse sees
// highlighted.
TEST_F(EntryWindows, AKeyThatMovesTheGridsCellMovesTheEntrysRow)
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
        {"frmReturn", true, [this] { medicines::showReturnedMedicines(c, QLatin1Char(' ') + kAdm, 1); return nullptr; }},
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
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto run = [&](QWidget& window) {
            ASSERT_NO_FATAL_FAILURE(activate(window));
            auto* editor = window.findChild<QLineEdit*>(QStringLiteral("txtEntry"));
            auto* grid = window.findChild<ui::FlexGrid*>(QStringLiteral("mshflexEntry"));
            if (!grid)
                grid = window.findChild<ui::FlexGrid*>(QStringLiteral("flexMSEntry"));
            ASSERT_TRUE(editor && grid);
            // Thirty rows with something typed in them, more than the grid shows.
            std::function<int()> entryRow;
            std::function<void()> clearRow;
            std::function<QStringList()> lines;
            if (auto* returns = qobject_cast<medicines::frmReturn*>(&window)) {
                medicines::ReturnEntry& e = returns->entry();
                for (int r = 1; r < medicines::ReturnEntry::kRows; ++r) {
                    e.setText(r, 0, QStringLiteral("C%1").arg(r));
                    e.setText(r, 2, QStringLiteral("LINE %1").arg(r));
                }
                e.click(1, 1);
                entryRow = [&e] { return e.row(); };
                clearRow = [returns] { returns->cmdClearRow->click(); };
                lines = [&e] {
                    QStringList out;
                    for (int r = 1; r < medicines::ReturnEntry::kRows; ++r)
                        out << e.text(r, 2);
                    return out;
                };
            } else {
                auto* view = window.findChild<ui::EntryGridView*>();
                ASSERT_TRUE(view && view->model());
                ui::EntryGrid& g = *view->model();
                while (g.Rows() <= 30)
                    g.appendRow();
                for (int r = 1; r <= 30; ++r)
                    g.setTextMatrix(r, 2, QStringLiteral("LINE %1").arg(r));
                g.setCurrentCell(1, 1);
                entryRow = [&g] { return g.Row(); };
                clearRow = [&g] { g.DeleteButton(); };
                lines = [&g] {
                    QStringList out;
                    for (int r = 1; r < g.Rows(); ++r)
                        out << g.TextMatrix(r, 2);
                    return out;
                };
            }
            untilIdle();
            ASSERT_EQ(grid->Row(), 1);
            const std::pair<bool, Qt::Key> keys[] = {
                {false, Qt::Key_Down}, {false, Qt::Key_Down}, {false, Qt::Key_Up},     {true, Qt::Key_Down},
                {true, Qt::Key_Down},  {true, Qt::Key_Up},    {true, Qt::Key_PageDown}, {true, Qt::Key_PageUp},
                {true, Qt::Key_PageDown}, {false, Qt::Key_Up}};
            int step = 0;
            for (const auto& [onGrid, key] : keys) {
                SCOPED_TRACE(testing::Message() << "key " << ++step << (onGrid ? " on the grid" : " in the editor"));
                const int before = grid->Row();
                if (onGrid) {
                    grid->setFocus();
                    QTest::keyClick(grid, key);
                } else {
                    QTest::keyClick(editor->isVisible() ? static_cast<QWidget*>(editor) : grid, key);
                }
                untilIdle();
                EXPECT_EQ(entryRow(), grid->Row()) << "the grid moved from row " << before;
            }
            EXPECT_GT(grid->Row(), 3) << "the keys moved the grid";
            // The row cleared is the row highlighted, and only that one.
            const QString highlighted = QStringLiteral("LINE %1").arg(grid->Row());
            const QStringList before = lines();
            messages->clear();
            messages->answer(msg::Answer::Yes);
            clearRow();
            const QStringList after = lines();
            EXPECT_FALSE(after.contains(highlighted)) << messages->texts().join('|').toStdString();
            for (const QString& line : before) {
                if (line != highlighted) {
                    EXPECT_TRUE(after.contains(line)) << line.toStdString();
                }
            }
        };
        inWindow(k.name, k.modal, k.open, run);
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// A text pasted into a cell's editor meets the column's key rule and
// maximum length as typed text does; a maximum length counts characters, so
// an emoji is kept whole or left out.  A number column leaves a paste whole
// and its Enter refuses one longer than the column takes: 15 digits pasted
// into a three-character quantity are never saved.
TEST_F(EntryWindows, APasteInACellMeetsTheColumnsRules)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* name;
        bool modal;
        std::function<QWidget*()> open;
        int col;
        QString pasted;
        QString expected;   // the editor's text after the paste
        QString refusal;    // the message Enter then shows (empty: none looked at)
    };
    const auto csr = [this] { medicines::showCentralSupplyEntry(*c); return nullptr; };
    const auto request = [this] { requests::openRequestEntry(*c, QStringLiteral("Laboratory"), QStringLiteral("LB")); return nullptr; };
    const auto charge = [this] {
        chartOf("2611001", "100231")->cmdNextPatient_Click(5);
        return charges::frmCharge::existing();
    };
    const auto returns = [this] { medicines::showReturnedMedicines(c, QLatin1Char(' ') + kAdm, 1); return nullptr; };
    const Case cases[] = {
        {"frmCSREntry", true, csr, 4, QStringLiteral("123456789012345"), QStringLiteral("123456789012345"),
         QStringLiteral("The number is too long to be saved!\nType at most 3 characters.")},
        {"frmCSREntry", true, csr, 6, QString(29, QLatin1Char('r')) + smile + QStringLiteral("s"),
         QString(29, QLatin1Char('R')) + smile, {}},
        // A one-line cell: a line break or a tab pasted is a blank.
        {"frmCSREntry", true, csr, 6, QStringLiteral("ab\tcd\nef"), QStringLiteral("AB CD EF"), {}},
        {"frmPHEntry", true, [this] { medicines::showPharmacyEntry(*c); return nullptr; }, 1, QStringLiteral("1o'b2x"),
         QStringLiteral("1OB2X"), {}},
        {"frmRequest", true, request, 7, QString(99, QLatin1Char('a')) + smile + QStringLiteral("b"),
         QString(99, QLatin1Char('A')) + smile, {}},
        {"frmCharge", false, charge, 1, QStringLiteral("nsxy"), QStringLiteral("NSX"), {}},
        {"frmRecievable", false,
         [] {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             return receivables::frmRecievable::existing();
         },
         1, QStringLiteral("md") + smile, QStringLiteral("MD") + smile, {}},
        // The code of a return is only picked: a paste is dropped as the keys are.
        {"frmReturn", true, returns, 1, QStringLiteral("VITK1"), QString(), {}},
        {"frmReturn", true, returns, 7, QStringLiteral("expired"), QStringLiteral("EXPIRED"), {}},
        {"frmReturn", true, returns, 4, QStringLiteral("123456789"), QStringLiteral("123456789"),
         QStringLiteral("The number is too long to be saved!\nType at most 5 characters.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.name << " column " << k.col);
        auto run = [&](QWidget& window) {
            ASSERT_NO_FATAL_FAILURE(activate(window));
            auto* editor = window.findChild<QLineEdit*>(QStringLiteral("txtEntry"));
            ASSERT_TRUE(editor);
            std::function<QString()> cell;
            if (auto* w = qobject_cast<medicines::frmReturn*>(&window)) {
                medicines::ReturnEntry& e = w->entry();
                e.setText(1, 0, QStringLiteral("C7001"));
                e.setText(1, 3, QStringLiteral("4"));
                e.click(1, k.col);
                cell = [&e, col = k.col] { return e.text(1, col); };
            } else {
                auto* view = window.findChild<ui::EntryGridView*>();
                ASSERT_TRUE(view && view->model());
                ui::EntryGrid& g = *view->model();
                ASSERT_TRUE(g.editable(k.col));
                g.setCurrentCell(1, k.col);
                cell = [&g, col = k.col] { return g.TextMatrix(1, col); };
            }
            untilIdle();
            ASSERT_TRUE(editor->isVisible());
            QApplication::clipboard()->setText(k.pasted);
            editor->setFocus();
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(editor->text(), k.expected);
            if (k.refusal.isEmpty())
                return;
            messages->clear();
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(messages->texts(), QStringList{k.refusal});
            EXPECT_NE(cell(), k.pasted) << "a number the column does not take stays out of the cell";
        };
        inWindow(k.name, k.modal, k.open, run);
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// A window that loads another patient and then acts on its rows: when the
// load fails at any statement, nothing of the patient shown before can be
// acted on: none of his charges, assessment lines or pending requests is
// listed, and no cancel, revoke or re-print button is usable (a
// cancellation there would post his reversal, a revocation revoke his line,
// under the new header's admission), and the program goes on.
TEST_F(EntryWindows, AFailedPatientLoadLeavesNothingOfTheEarlierPatientToActOn)
{
    // A charge of the baby shown first, on the list of the charge window.
    // A charge of each baby shown first, on a slip of its own.
    for (const auto& [idNum, slip] : {std::pair{kAdm, QStringLiteral("C7001X")}, std::pair{QStringLiteral("2610021"), QStringLiteral("C7002X")}})
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                            " Amount, UserID, LocationID, StockType, LineKind, StationID) VALUES (?, ?, 'VITK1',"
                            " '2026-12-13 08:00:00', ?, 4, 4, 480, 'N01', '20', 'PH', '', 'NIC')"),
             {kHosp, idNum, slip});
    // A pending request of the baby shown first, in the chart's list.
    conn().call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                {kHosp, kAdm, QStringLiteral("I"), QStringLiteral("CXR"), QStringLiteral("350"), QStringLiteral("1"),
                 QStringLiteral(" "), QString(), QStringLiteral("12/14/2026 08:00:00 AM"), QStringLiteral("XR"),
                 QStringLiteral("D001"), QStringLiteral(" "), QStringLiteral("N02"), QString(), QStringLiteral("Chest x-ray"),
                 QStringLiteral("NIC"), QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                 QStringLiteral("0"), 0, QStringLiteral("DR. JOSE REYES")});
    const int kRequestNumber = 12; // the pending list's last column
    auto notes = [](QWidget& c) {
        return qobject_cast<chart::NursesNotesPage*>(static_cast<chart::frmFinal&>(c).pageOn(chart::Tab::NursesNotes));
    };
    struct Road {
        const char* name;
        std::function<QWidget*()> prepare; // the earlier patient shown, a line of his chosen
        std::function<void()> road;        // the other patient loaded
        std::function<ui::FlexGrid*(QWidget&)> list;
        std::function<std::vector<QPushButton*>(QWidget&)> actions;
        int slipCol;
        std::function<QString(QWidget&)> shownAdmission; // the header's admission number
    };
    // The keys of the lines listed for the earlier baby, as the nurse chose
    // one of them: his slips, or his assessment lines.
    QStringList earlier;
    auto chooseLine = [&](ui::FlexGrid& list, int slipCol, const std::function<void()>& click) {
        earlier.clear();
        for (int r = 1; r < list.Rows(); ++r)
            if (!list.TextMatrix(r, slipCol).trimmed().isEmpty())
                earlier << list.TextMatrix(r, slipCol).trimmed();
        int row = -1;
        for (int r = 1; r < list.Rows(); ++r)
            if (!list.TextMatrix(r, slipCol).trimmed().isEmpty())
                row = r;
        ASSERT_GT(row, 0) << "the earlier patient's line is listed";
        list.setCurrentCell(row, 1);
        click();
    };
    // An assessment window of the baby of the first chart, a line of his
    // chosen, and the baby of the second chart open before his assessments
    // are asked for (by `button` of the chart).
    auto assessment = [&](const std::function<assessments::AssessmentWindow*()>& existing, int button, const char* firstId, const char* firstHosp, const char* otherId,
                          const char* otherHosp) -> QWidget* {
        chartOf(firstId, firstHosp)->cmdNextPatient_Click(button);
        assessments::AssessmentWindow* w = existing();
        if (!w)
            return nullptr;
        w->refreshList();
        chooseLine(*w->mshflexList, assessments::AssessmentListCol::Line, [w] { w->mshflexList_Click(); });
        chartOf(otherId, otherHosp);
        return w;
    };
    auto assessmentList = [](QWidget& w) { return static_cast<assessments::AssessmentWindow&>(w).mshflexList; };
    auto assessmentActions = [](QWidget& w) {
        auto& a = static_cast<assessments::AssessmentWindow&>(w);
        return std::vector<QPushButton*>{a.cmdOption[0], a.cmdOption[1]};
    };
    auto assessmentAdmission = [](QWidget& w) { return static_cast<assessments::AssessmentWindow&>(w).txtId->text(); };
    const Road roads[] = {
        {"frmRecievable",
         [&]() -> QWidget* {
             delete receivables::frmRecievable::existing();
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             auto* w = receivables::frmRecievable::existing();
             w->showSearch = [](receivables::frmSearchRecievable& s) {
                 s.txtSearch[2]->setText(QStringLiteral("2610021"));
                 s.SearchReceivablePatients();
                 s.mshflexList->setCurrentCell(1, 1);
                 s.pick();
             };
             w->Command1_Click(3);
             chooseLine(*w->mshflexList, charges::ChargeListCol::Slip, [w] { w->mshflexList_Click(); });
             return w;
         },
         [] {
             auto* w = receivables::frmRecievable::existing();
             w->showSearch = [](receivables::frmSearchRecievable&) {
                 receivables::ReceivableIDNum = QStringLiteral("2611003");
                 receivables::ReceivableHospNum = QStringLiteral("100252");
             };
             w->Command1_Click(3);
         },
         [](QWidget& w) { return static_cast<receivables::frmRecievable&>(w).mshflexList; },
         [](QWidget& w) {
             auto& r = static_cast<receivables::frmRecievable&>(w);
             return std::vector<QPushButton*>{r.cmdOption[0], r.cmdOption[1]};
         },
         charges::ChargeListCol::Slip, [](QWidget& w) { return static_cast<receivables::frmRecievable&>(w).txtId->text(); }},
        {"frmCharge",
         [&]() -> QWidget* {
             chartOf("2611001", "100231")->cmdNextPatient_Click(5);
             auto* w = charges::frmCharge::existing();
             w->refreshList();
             chooseLine(*w->mshflexList, charges::ChargeListCol::Slip, [w] { w->mshflexList_Click(); });
             // The other baby's chart open before his charges are asked for.
             chartOf("2611003", "100252");
             return w;
         },
         [] { chart::frmFinal::openChartWindow()->cmdNextPatient_Click(5); },
         [](QWidget& w) { return static_cast<charges::frmCharge&>(w).mshflexList; },
         [](QWidget& w) {
             auto& r = static_cast<charges::frmCharge&>(w);
             return std::vector<QPushButton*>{r.cmdOption[0], r.cmdOption[1], r.cmdCloseTank};
         },
         charges::ChargeListCol::Slip, [](QWidget& w) { return static_cast<charges::frmCharge&>(w).txtId->text(); }},
        {"frmAssessmentClinical",
         [&] { return assessment([] { return assessments::frmAssessmentClinical::existing(); }, 11, "2611003", "100252", "2611004", "100267"); },
         [] { chart::frmFinal::openChartWindow()->cmdNextPatient_Click(11); }, assessmentList, assessmentActions,
         assessments::AssessmentListCol::Line, assessmentAdmission},
        {"frmCashAssessment",
         [&] { return assessment([] { return assessments::frmCashAssessment::existing(); }, 7, "2611004", "100267", "2611009", "100312"); },
         [] { chart::frmFinal::openChartWindow()->cmdNextPatient_Click(7); }, assessmentList, assessmentActions,
         assessments::AssessmentListCol::Line, assessmentAdmission},
        // The chart, on its tab of request lists: a pending request of the
        // baby before is cancelled by a double-click on its row.
        {"frmFinal",
         [&]() -> QWidget* {
             chart::frmFinal* c = open(kAdm, kHosp, 1);
             chooseLine(*c->mshflexProcessed[1], kRequestNumber, [] {});
             return c;
         },
         [] { patients::openChart(QStringLiteral("100252"), QStringLiteral("2611003"), 1); },
         [](QWidget& w) { return static_cast<chart::frmFinal&>(w).mshflexProcessed[1]; },
         [](QWidget&) { return std::vector<QPushButton*>{}; }, kRequestNumber,
         [](QWidget& w) { return static_cast<chart::frmFinal&>(w).txtId->text(); }},
        // The same tab's list of the baby's assessment lines.
        {"frmFinal assessments",
         [&]() -> QWidget* {
             chart::frmFinal* c = open(QStringLiteral("2611003"), QStringLiteral("100252"), 1);
             chooseLine(*chart::RequestStatusPage::of(*c)->mshflexList, assessments::AssessmentListCol::Line, [] {});
             return c;
         },
         [] { patients::openChart(QStringLiteral("100267"), QStringLiteral("2611004"), 1); },
         [](QWidget& w) { return chart::RequestStatusPage::of(static_cast<chart::frmFinal&>(w))->mshflexList; },
         [](QWidget&) { return std::vector<QPushButton*>{}; }, assessments::AssessmentListCol::Line,
         [](QWidget& w) { return static_cast<chart::frmFinal&>(w).txtId->text(); }},
        // The tab of nurses' notes on screen: a note is printed or edited by
        // its row.
        {"frmFinal notes",
         [&]() -> QWidget* {
             chart::frmFinal* c = open(kAdm, kHosp, int(chart::Tab::NursesNotes));
             chart::NursesNotesPage* n = notes(*c);
             chooseLine(*n->mshflexPrevNotes, 5, [n] { n->mshflexPrevNotes_Click(); });
             return c;
         },
         [] { patients::openChart(QStringLiteral("100252"), QStringLiteral("2611003"), int(chart::Tab::NursesNotes)); },
         [&](QWidget& w) { return notes(w)->mshflexPrevNotes; },
         [&](QWidget& w) { return std::vector<QPushButton*>{notes(w)->cmdNotesPrint, notes(w)->cmdSaveNotes[1]}; }, 5,
         [](QWidget& w) { return static_cast<chart::frmFinal&>(w).txtId->text(); }},
    };
    for (const Road& k : roads) {
        SCOPED_TRACE(k.name);
        QWidget* window = nullptr;
        QString earlierAdmission;
        const testsupport::FaultRoad road = testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                window = k.prepare();
                earlierAdmission = window ? k.shownAdmission(*window).trimmed() : QString();
            },
            k.road,
            [&](const testsupport::FaultRun& run) {
                SCOPED_TRACE(testing::Message() << "failure at statement " << run.failedAt);
                EXPECT_FALSE(run.ended) << run.told().toStdString();
                ASSERT_TRUE(window);
                // A load that failed before it reached the window leaves the
                // earlier patient shown whole: his rows are his to act on.
                if (k.shownAdmission(*window).trimmed() == earlierAdmission)
                    return;
                ui::FlexGrid* list = k.list(*window);
                for (int r = 1; r < list->Rows(); ++r)
                    EXPECT_FALSE(earlier.contains(list->TextMatrix(r, k.slipCol).trimmed()))
                        << "the earlier patient's slip " << list->TextMatrix(r, k.slipCol).toStdString() << " is listed under "
                        << k.shownAdmission(*window).toStdString() << ": " << run.shown.join('|').toStdString() << " earlier " << earlierAdmission.toStdString() << " row " << r << " of " << list->Rows() << " enabled " << list->isEnabled();
                for (QPushButton* b : k.actions(*window))
                    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
            });
        EXPECT_FALSE(road.failed.empty());
    }
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// A new hint in the message label moves no control, and each hint the
// window shows, the longest included, is read whole where the label stands.
TEST_F(EntryWindows, AHintMovesNoControlAndIsReadWhole)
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
            for (const QString& hint : hints) {
                model.setHint(hint);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                ASSERT_EQ(label->text(), hint);
                EXPECT_TRUE(label->isVisibleTo(top));
                // Read whole: the text laid out in the label's box stays in
                // it, and the label lies inside everything that holds it.
                const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
                const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QRect text = label->fontMetrics().boundingRect(box, flags, hint);
                EXPECT_LE(text.width(), box.width()) << hint.toStdString();
                EXPECT_LE(text.height(), box.height()) << hint.toStdString();
                const QRect shown(label->mapTo(top, QPoint(0, 0)), label->size());
                for (QWidget* p = label->parentWidget(); p && p != top; p = p->parentWidget())
                    EXPECT_TRUE(QRect(p->mapTo(top, QPoint(0, 0)), p->size()).contains(shown))
                        << "cut by " << p->objectName().toStdString();
            }
            for (const auto& [w, place] : places)
                EXPECT_EQ(w->geometry(), place) << w->objectName().toStdString();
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
        untilIdle();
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
