/*
 * Exercises opening, printing and viewing reports with template files written to a temporary
 * folder and the fixture's database. OpenReport loads a template into core::CurrentReport,
 * OpenSubReport fills a part of that current report, and ShowReport then prints it at once or
 * opens one of two viewers, so the calls must come in that order. The print recorder collects the
 * prints so that their text can be checked. A viewer goes into the MDI area given to setMdiHost,
 * in front of the window that asked for it, or stands alone, and closing it releases
 * CurrentReport.
 */
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "core/reportviewers.h"
#include "platform/forms.h"
#include "platform/report/printing.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QString kCompany = QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL");

// Gives each test its own Reports folder with a main template and a subreport, plus a recorder for
// prints. The templates are HTML with a leading comment that names parameters, queries and
// subreports; text in double braces is filled from them.
class ReportServices : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::HospitalSettings.Company = kCompany;
        core::EnablePrintButton = true;
        core::CurrentReport.reset();
        recorder = std::make_unique<report::PrintRecorder>();
        QDir(folder.path()).mkdir(QStringLiteral("Reports"));
        // Three parameters in this order, so the values passed to OpenReport land as IDNum, Title
        // and Remark. The query Adm takes IDNum and supplies RoomID; the subreport is known as
        // HospitalBill though its file is Bill.rpt.
        write(QStringLiteral("Reports/Admission.rpt"), QStringLiteral(
            "<!--\nparameters: IDNum, Title, Remark\n"
            "query Adm(IDNum): SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?\n"
            "subreport HospitalBill: Bill.rpt\n-->\n"
            "<p>{{HospitalName}}</p><h1>{{Title}}</h1><p>{{IDNum}} in {{#Adm}}{{RoomID}}{{/Adm}}; remark [{{Remark}}]</p>{{{HospitalBill}}}"));
        // HospitalName is used here but not handed over, so its brackets stay empty; this shows
        // that only the main report gets the company.
        write(QStringLiteral("Reports/Bill.rpt"), QStringLiteral(
            "<!--\nparameters: IDNum\nquery Adm(IDNum): SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?\n-->\n"
            "<p>bill of {{IDNum}} ({{#Adm}}{{HospNum}}{{/Adm}}) for [{{HospitalName}}]</p>"));
    }
    void TearDown() override
    {
        // Closed viewers go by deferred deletion, and no event loop is running between tests to
        // carry it out. They are removed here, before the host is cleared and the recorder
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::setMdiHost(nullptr);
        recorder.reset();
        TestHospital::TearDown();
    }

    void write(const QString& file, const QString& content)
    {
        QFile f(QDir(folder.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    // A template path as the windows build it: program folder, "\Reports\", file name.
    QString path(const QString& file) const { return folder.path() + QStringLiteral("\\Reports\\") + file; }

    // Keeps the order of ui::loadedForms(), and the test that indexes two viewers relies on it:
    // the first one opened is at index 0.
    static QList<core::frmReportViewer*> viewers()
    {
        QList<core::frmReportViewer*> out;
        for (QWidget* w : ui::loadedForms())
            if (auto* v = qobject_cast<core::frmReportViewer*>(w)) out << v;
        return out;
    }
    static QString shownText(core::frmReportViewer* v) { return v->CRViewer1->reportSource()->text(); }
    static bool anyViewerWindow()
    {
        for (QWidget* w : ui::loadedForms())
            if (qobject_cast<core::frmReportViewer*>(w) || qobject_cast<core::frmReportMedicationsheet*>(w)) return true;
        return false;
    }

    QTemporaryDir folder;
    std::unique_ptr<report::PrintRecorder> recorder;
};

TEST_F(ReportServices, OpenReportFillsFieldsByPositionAndHandsTheCompanyToTheMainReportOnly)
{
    // The name differs in letter case from the file on disk and uses backslashes, and must still
    // be found. Four values meet three parameters: the fourth is dropped, which the size of 3
    // below confirms.
    core::OpenReport(path(QStringLiteral("ADMISSION.RPT")), {QStringLiteral("2611003"), QStringLiteral("ADMISSION"),
                                                            QStringLiteral("ok"), QStringLiteral("beyond the last field")});
    ASSERT_TRUE(core::CurrentReport);
    EXPECT_TRUE(core::CurrentReport->isLoggedOn());
    EXPECT_EQ(core::CurrentReport->parameterValues().size(), 3);
    const auto main = core::CurrentReport;
    core::OpenSubReport(QStringLiteral("HospitalBill"), {QStringLiteral("2611003")});
    EXPECT_EQ(core::CurrentReport, main);
    const QString text = main->text();
    EXPECT_TRUE(text.contains(kCompany));
    EXPECT_TRUE(text.contains(QStringLiteral("2611003 in NIC-03; remark [ok]")));
    EXPECT_TRUE(text.contains(QStringLiteral("bill of 2611003 (100252) for []"))) << text.toStdString();

    // Fewer values: the remaining fields get none; every OpenReport replaces the current report.
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611001")});
    // The copy in main keeps the first report alive, so the new one cannot turn up at the same
    // address and pass for it.
    EXPECT_NE(core::CurrentReport, main);
    // Positions count from 0: IDNum at 0 has a value, Title at 1 is the first without one.
    EXPECT_FALSE(core::CurrentReport->parameterValue(1).has_value());
    EXPECT_TRUE(core::CurrentReport->text().contains(QStringLiteral("2611001 in NIC-01; remark []")));
}

TEST_F(ReportServices, EngineFailuresReachTheCallerAndNothingAfterThemRuns)
{
    EXPECT_THROW(core::OpenSubReport(QStringLiteral("HospitalBill"), {}), report::Error); // nothing open
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {});
    // Kept to show that a failed OpenReport leaves the previous report current instead of clearing
    // or replacing it.
    const auto before = core::CurrentReport;
    EXPECT_THROW(core::OpenReport(path(QStringLiteral("Missing.rpt")), {}), report::Error);
    EXPECT_EQ(core::CurrentReport, before);
    EXPECT_THROW(core::OpenSubReport(QStringLiteral("MedicalFee"), {QStringLiteral("x")}), report::Error);

    // A query the database refuses: neither a print nor a window, and the report stays current.
    write(QStringLiteral("Reports/Broken.rpt"), QStringLiteral("<!--\nquery Q: SELECT X FROM STATION..tbNothingHere\n-->\n{{#Q}}{{X}}{{/Q}}"));
    // OpenReport succeeds because the query runs only when the report is rendered, so the database
    // error comes out of ShowReport, for the direct print as well as for the viewer.
    for (bool direct : {true, false}) {
        core::OpenReport(path(QStringLiteral("Broken.rpt")), {});
        EXPECT_THROW(core::ShowReport(false, QStringLiteral("Broken"), direct, false), db::Error);
        EXPECT_TRUE(core::CurrentReport);
    }
    EXPECT_TRUE(recorder->prints().empty());
    EXPECT_FALSE(anyViewerWindow());
}

TEST_F(ReportServices, DirectPrintPrintsAtOnceReleasesTheReportAndOpensNoWindow)
{
    // The medication sheet flag chooses a viewer, so with a direct print both values must give the
    // same result.
    for (bool medicationSheet : {false, true}) {
        recorder->clear();
        core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611002"), QStringLiteral("RE-PRINT")});
        // ShowReport releases CurrentReport, so this copy is needed to look at the report's print
        // settings afterwards.
        const auto printed = core::CurrentReport;
        core::ShowReport(false, QStringLiteral("RE-PRINT LABORATORY REQUEST FORM"), true, medicationSheet);
        ASSERT_EQ(recorder->prints().size(), 1u);
        EXPECT_TRUE(recorder->prints()[0].text.contains(QStringLiteral("2611002 in NIC-02")));
        EXPECT_FALSE(printed->promptForPrinter()); // no print dialog
        EXPECT_FALSE(core::CurrentReport);
        EXPECT_FALSE(anyViewerWindow());
    }
}

TEST_F(ReportServices, DirectPrintWithoutAPrinterSavesAPdfInTheConfiguredFolder)
{
    const QString prints = QDir(folder.path()).filePath(QStringLiteral("Prints"));
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("NurseStation.ini"));
    {
        // The inner scope matters: QSettings writes its file at the latest when it is destroyed,
        // and reloadProgramSettings below must find the value on disk.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/PdfFolder"), prints);
    }
    const QByteArray oldConfig = qgetenv("NURSESTATION_CONFIG");
    qputenv("NURSESTATION_CONFIG", ini.toUtf8());
    core::reloadProgramSettings();

    // With true the print goes on to a real PDF in the configured folder, which the rest of the
    // test looks for.
    report::PrintRecorder toPrinter(true);
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611005"), QStringLiteral("CHARGE SLIP")});
    core::ShowReport(false, QString(), true, false);

    const QStringList files = QDir(prints).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 1) << "this machine has a printer";
    const QString pdf = QDir(prints).filePath(files[0]);
    EXPECT_EQ(messages->last().text,
              QStringLiteral("There is no printer on this workstation.\nThe report was saved as ") + QDir::toNativeSeparators(pdf));
    // Reads the PDF back with the external program pdftotext, where "-" sends the text to standard
    // output. If that program is not installed the text is empty and the checks below fail.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("CHARGE SLIP")));
    EXPECT_TRUE(content.contains(QStringLiteral("2611005 in NIC-05"))) << content.toStdString();
    EXPECT_FALSE(core::CurrentReport);

    // The environment outlives the test, so the old value goes back and the settings are read
    // again; otherwise later tests would keep using a folder that is deleted with the fixture.
    if (oldConfig.isEmpty()) qunsetenv("NURSESTATION_CONFIG");
    else qputenv("NURSESTATION_CONFIG", oldConfig);
    core::reloadProgramSettings();
}

TEST_F(ReportServices, ClosingAViewerGivesTheNurseBackToTheWindowThatOpenedIt)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    core::setMdiHost(area);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The patient list first, then the chart the nurse works in.
    auto* list = new QLineEdit;
    // Gives the MDI area a second window it could activate when the viewer closes, so the return
    // to the chart is not simply the only choice left.
    list->setObjectName(QStringLiteral("list"));
    area->addSubWindow(list)->show();
    auto* chart = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Print &Vital Signs"), chart);
    QMdiSubWindow* chartFrame = area->addSubWindow(chart);
    chartFrame->show();
    area->setActiveSubWindow(chartFrame);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);

    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611001"), QStringLiteral("FIRST")});
    core::ShowReport(false, QStringLiteral("Vital Signs"), false, false);
    QMdiSubWindow* viewer = area->activeSubWindow();
    ASSERT_TRUE(viewer && viewer != chartFrame);
    viewer->close();
    // Activation may come after close() returns, so the test waits up to 5 seconds and runs the
    // event loop meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() == chartFrame; }, 5000)) << "not the patient list";
    EXPECT_EQ(QApplication::focusWidget(), button);
    // The area dies with main at the end of the test, so the host pointer is cleared first.
    core::setMdiHost(nullptr);
}

// A window standing over the main window (the clinical assessment window)
// asks for a slip, by a button or after a validation dialog it opened: the
// viewer comes in front of it (a dialog of that window, which a window
// manager keeps over it), not into the work area beneath it, and closing the
// viewer gives that window back, with its keys.
TEST_F(ReportServices, AViewerAskedForByAWindowOverTheMainWindowComesInFrontOfIt)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    core::setMdiHost(area);
    main.show();
    // A child of the main window that the Dialog flag turns into a window of its own, which is
    // what lets it stand over the work area.
    QWidget over(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* button = new QPushButton(QStringLiteral("&Save"), &over);
    over.show();
    for (const bool validated : {false, true}) {
        SCOPED_TRACE(validated ? "after a validation dialog" : "by a button");
        over.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&over));
        button->setFocus();
        // Built anew in each round with over as its parent: the viewer must attach to over and not
        // to this dialog, which is destroyed when the round ends.
        QDialog validation(&over);
        if (validated) {
            // The nurse validates; the dialog closes and the slip is asked
            // for at once, before the window under it is active again.
            validation.setModal(true);
            validation.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&validation));
            validation.hide();
        }

        core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611001"), QStringLiteral("FIRST")});
        core::ShowReport(false, QStringLiteral("Assessment Slip"), false, false);
        EXPECT_TRUE(area->subWindowList().isEmpty()) << "not in the work area behind the window";
        const QList<core::frmReportViewer*> shown = viewers();
        ASSERT_EQ(shown.size(), 1);
        core::frmReportViewer* viewer = shown[0];
        EXPECT_TRUE(viewer->isWindow());
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->parentWidget(), &over) << "kept in front of the window that asked";
        EXPECT_EQ(viewer->windowType(), Qt::Dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));

        viewer->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &over; }, 5000));
        EXPECT_EQ(QApplication::focusWidget(), button);
        // Deletes the closed viewer now, so that the next round finds exactly one in viewers().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    core::setMdiHost(nullptr);
}

TEST_F(ReportServices, EachShowOpensItsOwnViewerInTheMainWindowAndClosingOneLeavesTheOther)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    core::setMdiHost(area);

    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611001"), QStringLiteral("FIRST")});
    core::ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false);
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611002"), QStringLiteral("SECOND")});
    const auto second = core::CurrentReport;
    // The first argument turns the group tree on, and the empty title must show as an empty
    // caption.
    core::ShowReport(true, QString(), false, false);

    // Creation order, so index 0 is the first viewer opened whichever is active or on top.
    const QList<QMdiSubWindow*> frames = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(frames.size(), 2);
    auto* first = qobject_cast<core::frmReportViewer*>(frames[0]->widget());
    auto* other = qobject_cast<core::frmReportViewer*>(frames[1]->widget());
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Statement Of Accounts"));
    EXPECT_EQ(other->windowTitle(), QString());
    EXPECT_TRUE(frames[0]->isMaximized());
    EXPECT_FALSE(first->CRViewer1->displayGroupTree());
    EXPECT_FALSE(first->CRViewer1->enableGroupTree());
    EXPECT_TRUE(other->CRViewer1->displayGroupTree());
    EXPECT_TRUE(other->CRViewer1->enableGroupTree());
    EXPECT_EQ(other->CRViewer1->groupTree()->topLevelItem(0)->text(0), QStringLiteral("SECOND"));
    EXPECT_EQ(first->CRViewer1->zoom(), 100);
    EXPECT_EQ(core::CurrentReport, second); // a modeless viewer returns at once and keeps the report current

    // Closing a viewer releases the current report, whichever report it showed.
    frames[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(core::CurrentReport);
    ASSERT_EQ(area->subWindowList().size(), 1);
    // The open viewer holds its report itself, so releasing CurrentReport does not empty it.
    EXPECT_TRUE(shownText(other).contains(QStringLiteral("2611002 in NIC-02")));

    // Unloaded at shut-down: its frame goes with it.
    ui::unloadForm(other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(ReportServices, PrintButtonFollowsEnablePrintButtonAsItWasWhenTheViewerLoaded)
{
    // Off only while the first viewer loads and on again before the second, so shown[0] stays
    // locked although the flag is now true.
    core::EnablePrintButton = false;
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611004"), QStringLiteral("RESULT")});
    core::ShowReport(false, QStringLiteral("Result"), false, false);
    core::EnablePrintButton = true;
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611006"), QStringLiteral("RESULT")});
    core::ShowReport(false, QStringLiteral("Result"), false, false);

    const auto shown = viewers();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0]->isWindow()); // no main window: a window of its own
    auto* locked = shown[0]->findChild<QToolButton*>(QStringLiteral("PrintButton"));
    auto* open = shown[1]->findChild<QToolButton*>(QStringLiteral("PrintButton"));
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_TRUE(open->isEnabled());

    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(recorder->prints().size(), 1u);
    EXPECT_TRUE(recorder->prints()[0].text.contains(QStringLiteral("2611006 in NIC-06")));
}

TEST_F(ReportServices, MedicationSheetViewerIsModalAlwaysPrintableAndReleasesTheReportWhenClosed)
{
    core::EnablePrintButton = false;
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611007"), QStringLiteral("MEDICATION SHEET")});
    // returned is still false inside the timer only if ShowReport is blocking; seen shows that the
    // timer's checks got past the assertion, whose failure would merely leave the lambda.
    bool returned = false, seen = false;
    // Queued before ShowReport blocks, and it must close the sheet, or the call would not come
    // back.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<core::frmReportMedicationsheet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        seen = true;
        EXPECT_FALSE(returned);
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Medication Sheet"));
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(w->findChild<QToolButton*>(QStringLiteral("PrintButton"))->isEnabled());
        EXPECT_TRUE(w->CRViewer1->reportSource()->text().contains(QStringLiteral("2611007 in NIC-07")));
        EXPECT_TRUE(core::CurrentReport);
        w->close();
    });
    core::ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
    returned = true;
    EXPECT_TRUE(seen);
    EXPECT_FALSE(core::CurrentReport);
    EXPECT_FALSE(anyViewerWindow());
}

} // namespace

namespace {

// Esc closes either viewer, wherever in it the focus is, and the report goes
// with it.
TEST_F(ReportServices, EscClosesEitherViewerAndReleasesItsReport)
{
    // Sends Esc to the widget that has the focus, where a real key press would go, after checking
    // that this widget is in the viewer. viewer.window() is the viewer itself when it stands alone
    // and the main window when it sits in an MDI frame.
    auto pressEscape = [](QWidget& viewer) {
        QWidget* top = viewer.window();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == &viewer || viewer.isAncestorOf(focus)));
        QTest::keyClick(focus, Qt::Key_Escape);
    };

    // The modal viewer.
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611007"), QStringLiteral("MEDICATION SHEET")});
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<core::frmReportMedicationsheet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        pressEscape(*w);
        // If Esc did not work the sheet is closed here, so ShowReport returns and the failure is
        // reported through stayed instead of a hang.
        if (w->isVisible()) {
            stayed = true;
            w->close();
        }
    });
    core::ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
    EXPECT_FALSE(stayed);
    EXPECT_FALSE(core::CurrentReport);

    // The viewer in the main window's work area.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    core::setMdiHost(area);
    main.show();
    core::OpenReport(path(QStringLiteral("Admission.rpt")), {QStringLiteral("2611001"), QStringLiteral("FIRST")});
    core::ShowReport(false, QStringLiteral("Vital Signs"), false, false);
    QMdiSubWindow* frame = area->activeSubWindow();
    ASSERT_TRUE(frame);
    auto* viewer = qobject_cast<core::frmReportViewer*>(frame->widget());
    ASSERT_TRUE(viewer);
    pressEscape(*viewer);
    // The closed frame may stay listed in the area until its deferred deletion has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_FALSE(core::CurrentReport);
    EXPECT_FALSE(anyViewerWindow());
    core::setMdiHost(nullptr);
}

} // namespace
