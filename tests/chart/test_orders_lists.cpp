// The "Send Requests" tab: its lists filled from the catalogues, ticking and
// unticking exams in the laboratory, x-ray and ultrasound lists, and taking
// order lines off.

#include "ordersfixture.h"

#include "chart/orders/examlines.h"
#include "chart/orders/saverequests.h"
#include "support/untilidle.h"
#include "chart/preparechart.h"
#include "patients/chart.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/forms.h"
#include "platform/flexgrid.h"
#include "receivables/receivablestate.h"
#include "requests/picklists.h"
#include "support/sentlog.h"

#include <QHeaderView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

using chart::OrderCol;
namespace el = chart::examline;

const QString kDelaRosa = QStringLiteral("2611001"), kDelaRosaHosp = QStringLiteral("100231");

class OrderLists : public OrdersTest {};

// ---- The initialiser -------------------------------------------------------------------

TEST_F(OrderLists, ChartOpensWithItsCataloguesAndAnEmptyOrderList)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    // Active common exams only, sorted by their lines.
    EXPECT_GE(p->lstListLaboratory->ListCount(), 40);
    EXPECT_LT(p->lstListLaboratory->ListCount(), 80);
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("HGB")), 0); // not common
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("BT")), 0);  // inactive
    for (ui::CheckList* l : {p->lstListLaboratory, p->lstListXray, p->lstListUltra, p->lstListOthers})
        for (int i = 1; i < l->ListCount(); ++i)
            EXPECT_LE(QString::compare(l->List(i - 1), l->List(i), Qt::CaseInsensitive), 0);
    const QString cbc = p->lstListLaboratory->List(lineOf(p->lstListLaboratory, QStringLiteral("CBC")));
    EXPECT_EQ(cbc, el::laboratory(QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("HEM"), QStringLiteral("CBC")));
    EXPECT_GE(lineOf(p->lstListXray, QStringLiteral("CXR")), 0);
    EXPECT_GE(lineOf(p->lstListUltra, QStringLiteral("CRAN")), 0);
    // Every department that takes requests, whatever else its row holds.
    QStringList others;
    for (int i = 0; i < p->lstListOthers->ListCount(); ++i)
        others << p->lstListOthers->List(i).right(2);
    others.sort();
    EXPECT_EQ(others, QStringList({"AU", "CT", "GE", "HS", "MI", "NE", "NU", "OP", "PA", "PT", "WC"}));
    EXPECT_EQ(p->lstListOthers->List(lineOf(p->lstListOthers, QStringLiteral("PT"))),
              QStringLiteral("PHYSICAL THERAPY") + QString(30, ' ') + QStringLiteral("PT"));
    // The pick windows' lists, made hidden.
    ui::CheckList* audio = requests::pickList(QStringLiteral("lstListAudio"));
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->ListCount(), 5);
    EXPECT_FALSE(audio->window()->isVisible());
    EXPECT_GE(requests::pickList(QStringLiteral("lstListRTS"))->ListCount(), 7);

    EXPECT_TRUE(orders().isEmpty());
    ui::FlexGrid* g = c->mshflexOrders;
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 19);
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("DESCRIPTION") + QString(38, ' '));
    EXPECT_EQ(g->TextMatrix(0, 14), QStringLiteral("DIALYSIS"));
    // Twips, to whole pixels of 15.
    EXPECT_NEAR(g->ColWidth(OrderCol::DEPT), 820, 15);
    EXPECT_NEAR(g->ColWidth(OrderCol::REMARKS), 3320, 15);
    EXPECT_EQ(g->ColWidth(OrderCol::STRING), 0);
    // The reason and the reader code are given no width: the grid's own.
    for (int col : {OrderCol::REASON, OrderCol::READER}) {
        EXPECT_FALSE(g->isColumnHidden(col)) << col;
        EXPECT_EQ(g->columnWidth(col), g->horizontalHeader()->defaultSectionSize()) << col;
    }
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("0"));
    EXPECT_EQ(core::ExamRequestedSuffix, QStringLiteral("   and it is Pending..."));
}

// An exam's line: the description with its first letter capital and the rest
// small, at most 45 characters, padded to 50; the department (and section),
// then the code right-aligned in four.
TEST(ExamLines, DescriptionDepartmentAndCodeStandAtTheirPlaces)
{
    struct Case {
        const char* stored;
        const char* dept;
        const char* code;
        const char* line;
    } cases[] = {
        {"CHEST PA", "XR", "CXR", "Chest pa                                          XR  CXR"},
        {"  skull series ", "XR", "7", "skull series                                      XR    7"}, // a blank is its first letter
        {"", "US", "CRAN", "                                                  US CRAN"},
        {"ABDOMEN COMPLETE WITH DOPPLER STUDY OF THE PORTAL VEIN", "US", "ABD1",
         "Abdomen complete with doppler study of the po     US ABD1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(el::standard(QString::fromUtf8(c.stored), QLatin1String(c.dept), QLatin1String(c.code)), QLatin1String(c.line))
            << c.stored;
    EXPECT_EQ(el::laboratory(QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral(" HE "), QStringLiteral("CBC")),
              QStringLiteral("Complete blood count                              LBHE  CBC"));
    // Letters outside ASCII follow Unicode's case rules.
    EXPECT_EQ(el::standard(QString::fromUtf8("ÉCHOGRAPHIE DU CŒUR"), QStringLiteral("US"), QStringLiteral("ECH")),
              QString::fromUtf8("Échographie du cœur") + QString(31, QLatin1Char(' ')) + QStringLiteral("US  ECH"));
}

// The other departments' list shows each department's name and its code,
// the codes in line at the list's right edge, each whole after a blank.
// An other department's line is drawn as it reads: the name, 30 blanks and
// the code, from the line's start, nothing of it elided nor moved.
TEST_F(OrderLists, TheOtherDepartmentsShowTheirLinesAsTheyRead)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
    c->show();
    untilIdle();
    ui::CheckList* list = p->lstListOthers;
    list->setCurrentIndex(QModelIndex());
    list->clearSelection();
    const QImage shown = list->viewport()->grab().toImage();
    const qreal dpr = shown.devicePixelRatio(); // logical points sampled on the picture's pixels
    const QFontMetrics m(list->font());
    int looked = 0;
    for (int i = 0; i < list->ListCount(); ++i) {
        const QRect row = list->visualRect(list->model()->index(i, 0)) & list->viewport()->rect();
        if (row.height() < list->visualRect(list->model()->index(i, 0)).height())
            continue;
        auto ink = [&](int x) {
            if (int(x * dpr) >= shown.width())
                return false;
            for (int y = int(row.top() * dpr) + 2; y < int((row.bottom() + 1) * dpr) - 2; ++y)
                for (int d = 0; d < int(dpr + 0.5); ++d)
                    if (qGray(shown.pixel(std::min(shown.width() - 1, int(x * dpr) + d), y)) < 128)
                        return true;
            return false;
        };
        const QString line = list->List(i);
        const QString code = line.right(2);
        const QString name = line.left(line.size() - 2).trimmed();
        ASSERT_EQ(line, name + QString(30, QLatin1Char(' ')) + code);
        // Where the code would stand after the name and its 30 blanks.
        const int start = [&] {
            int x = row.left();
            while (x < row.right() && !ink(x))
                ++x;
            return x;
        }();
        const int codeAt = start + m.horizontalAdvance(name + QString(30, QLatin1Char(' ')));
        const int edge = list->viewport()->width();
        ++looked;
        // The name whole, then its blanks blank as far as the list shows them,
        // then the code where the list is wide enough for it.
        bool nameEnds = false;
        for (int x = start + m.horizontalAdvance(name) - 6; x < start + m.horizontalAdvance(name); ++x)
            nameEnds = nameEnds || ink(x);
        EXPECT_TRUE(nameEnds || start + m.horizontalAdvance(name) >= edge) << line.toStdString() << ": its name cut";
        for (int x = start + m.horizontalAdvance(name) + 2; x < std::min(codeAt - 2, edge); ++x)
            EXPECT_FALSE(ink(x)) << line.toStdString() << ": ink among its blanks at " << x;
        if (codeAt + m.horizontalAdvance(code) >= edge)
            continue; // the code runs past the list's edge
        bool codeInk = false;
        for (int x = codeAt; x < codeAt + m.horizontalAdvance(code); ++x)
            codeInk = codeInk || ink(x);
        EXPECT_TRUE(codeInk) << line.toStdString() << ": no code after its 30 blanks";
    }
    EXPECT_GE(looked, 3) << "lines shown";
}

TEST_F(OrderLists, CataloguesAreFilteredExactlyAndBrokenRowsLeftOut)
{
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Status = 'a' WHERE LabexamID = 'CBC'"));
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Common = 'y' WHERE LabexamID = 'PLT'"));
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET SectionID = 'HEMA' WHERE LabexamID = 'RETC'"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayexamID, Description, Common, Status) VALUES ('CXRAP', 'CHEST', 'Y', 'A')"));
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoultraExam SET Common = 'N'"));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = 0"));
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("CBC")), 0);
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("PLT")), 0);
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("RETC")), 0);
    EXPECT_LT(lineOf(p->lstListXray, QStringLiteral("CXRA")), 0);
    EXPECT_EQ(p->lstListUltra->ListCount(), 0);
    EXPECT_EQ(c->mshflexOrders->ColWidth(OrderCol::AMOUNT), 0);
}

// Every list holds the lines its catalogue's rows make, sorted without
// regard to case, whatever the rows hold: small letters, blanks before and
// after, descriptions past 45 characters, letters beyond ASCII, a signs
// below the blank and either side of the letters, a date, no description,
// codes of every length.
TEST_F(OrderLists, ListsHoldTheLinesOfTheirRowsWhateverTheRowsHold)
{
    const QString longName = QStringLiteral("ALBUMIN TO GLOBULIN RATIO WITH A VERY LONG NAME");
    struct Row {
        const char* code;
        QVariant description;
        QVariant section;
    };
    const Row lab[] = {
        {"T01", "zinc level", "CHE"}, {"T02", "  ZINC", "CHE"}, {"T03", "ZINC   ", "CHE"}, {"T04", "Zinc", " IM"},
        {"T5", "ZINC", "CHE"}, {"T06", longName + " ONE", "CHE"}, {"T07", longName + " AND ANOTHER", "CHE"},
        {"T08", QString::fromUtf8("ÉLAN VITAL"), "CHE"}, {"T09", "2024-01-01 10:00:00", "CHE"}, {"T10", QVariant(), "CHE"},
        {"T11", "BLOOD\tGAS", "CHE"}, {"T12", "BLOOD", "CHE"}, {"T13", "BLOOD_GAS", "CHE"}, {"T14", "X", " HE "},
        {"T15", "Y", QVariant()}, {"T16", "Y", "HEMA"}, {"TOOLONG", "Y", "CHE"}, {" T9", "BLOOD", "CHE"},
        {"T17", QString::fromUtf8("über"), QString::fromUtf8("ÜB")}, {"T24", "BLANK SECTION", "   "}, {"T25", "EMPTY SECTION", ""},
        // The signs either side of the letters, and descriptions about
        // eight characters long, or behind eight blanks.
        {"T18", "@AZ[`az{ MIXED SIGNS", "CHE"}, {"T19", "ABCDEFGH", "CHE"}, {"T20", "abcdefghi", "CHE"},
        {"T21", "        EIGHT BLANKS BEFORE", "CHE"}, {"T22", "[ZINC", "CHE"}, {"T23", "ZINC LEVEL~^ IN SERUM", "CHE"},
    };
    for (const Row& r : lab)
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabexamID, Description, SectionID, Common, Status) VALUES (?, ?, ?, 'Y', 'A')"),
             {QString::fromUtf8(r.code), r.description, r.section});
    for (const Row& r : lab) {
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayexamID, Description, Common, Status) VALUES (?, ?, 'Y', 'A')"),
             {QString::fromUtf8(r.code), r.description});
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue, Status) VALUES ('PT', ?, ?, 'A')"),
             {QString::fromUtf8(r.code), r.description});
    }
    for (const char* id : {"Q1", " QX", "Q", "QY ", "QZZ", " "})
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, Description, IsRequestDept) VALUES (?, ?, 1)"),
             {QString::fromUtf8(id), QString::fromUtf8(id[0] == 'Q' ? "  école " : "ZINC")});
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);

    // The lines as the rules make them from every row of the view, with
    // strings throughout.
    auto expected = [&](const char* view, const char* dept) {
        QStringList lines;
        for (db::Recordset rs = conn().query(QStringLiteral("Select * From STATION..") + QLatin1String(view)); !rs.eof(); rs.moveNext()) {
            if (*dept == 0) {
                // A department code longer than two would be read from its
                // last two characters as another department's.
                if (!db::isNull(rs.field(QStringLiteral("ItemName"))) && rs.text(QStringLiteral("RevenueID")).trimmed().size() <= 2)
                    lines << el::otherDepartment(rs.text(QStringLiteral("ItemName")), rs.text(QStringLiteral("RevenueID")));
                continue;
            }
            const bool laboratory = QLatin1String(dept) == QLatin1String("LB");
            const QString code = rs.text(QStringLiteral("Code"));
            if (rs.text(QStringLiteral("Status")) != QLatin1String("A") || !el::holdsCode(code) ||
                (rs.hasColumn(QStringLiteral("Common")) && rs.text(QStringLiteral("Common")) != QLatin1String("Y")))
                continue;
            if (!laboratory) {
                lines << el::standard(rs.text(QStringLiteral("Description")), QLatin1String(dept), code);
            } else if (!db::isNull(rs.field(QStringLiteral("sectioncode"))) && el::holdsSection(rs.text(QStringLiteral("sectioncode")))) {
                lines << el::laboratory(core::NullToText(rs.field(QStringLiteral("Description"))), rs.text(QStringLiteral("sectioncode")), code);
            }
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        return lines;
    };
    auto shown = [](ui::CheckList* l) {
        QStringList lines;
        for (int i = 0; i < l->ListCount(); ++i)
            lines << l->List(i);
        return lines;
    };
    EXPECT_EQ(shown(p->lstListLaboratory), expected("LaboratoryExams", "LB"));
    EXPECT_EQ(shown(p->lstListXray), expected("XrayExams", "XR"));
    EXPECT_EQ(shown(requests::pickList(QStringLiteral("lstListPT"))), expected("PTExams", "PT"));
    EXPECT_EQ(shown(p->lstListOthers), expected("OtherExams", ""));
    // The rows above are in them.
    EXPECT_GE(lineOf(p->lstListLaboratory, QStringLiteral("T17")), 0);
    EXPECT_GE(lineOf(p->lstListLaboratory, QStringLiteral("T9")), 0);
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("T16")), 0);
    EXPECT_GE(lineOf(p->lstListOthers, QStringLiteral("QX")), 0);
    // A blank section and a department code shorter than two are listed as
    // they stand; a longer code is not, nor a section longer than three.
    EXPECT_GE(lineOf(p->lstListLaboratory, QStringLiteral("T24")), 0);
    EXPECT_GE(lineOf(p->lstListLaboratory, QStringLiteral("T25")), 0);
    EXPECT_GE(lineOf(p->lstListOthers, QStringLiteral(" Q")), 0);
    EXPECT_LT(lineOf(p->lstListOthers, QStringLiteral("ZZ")), 0);
}

TEST_F(OrderLists, ACatalogueThatCannotBeReadLeavesOnlyItsListEmpty)
{
    conn().nativeExecute(QStringLiteral("DROP VIEW STATION.XrayExams"));
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    EXPECT_EQ(p->lstListXray->ListCount(), 0);
    EXPECT_GT(p->lstListUltra->ListCount(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

// Every chart opens the eleven catalogues by their names alone (no filter
// sent: the chart filters the rows), in the catalogue table's order; a change
// made since, on any workstation, is in the next chart.
TEST_F(OrderLists, EveryChartOpensTheElevenCataloguesByTheirNames)
{
    const QStringList names = {"STATION..LaboratoryExams", "STATION..XrayExams", "STATION..UltraExams", "STATION..OtherExams",
                               "STATION..PTExams",         "STATION..CTExams",   "STATION..RTSExams",   "STATION..AudioExams",
                               "STATION..HSExams",         "STATION..NuclearExams", "STATION..NeuroExams"};
    auto opened = [](const testsupport::SentLog& sent) {
        QStringList out;
        for (const auto& s : sent.all())
            if (s.text.contains(QStringLiteral("Exams"), Qt::CaseInsensitive)) {
                EXPECT_TRUE(s.procedure && s.values.isEmpty()) << s.text.toStdString();
                out << s.text;
            }
        return out;
    };
    chart::SendRequestsPage* p = nullptr;
    {
        testsupport::SentLog sent(conn());
        p = openOn(kDelaRosa, kDelaRosaHosp);
        EXPECT_EQ(opened(sent), names);
    }
    const int laboratory = p->lstListLaboratory->ListCount();

    // Another workstation (or the hospital's catalogue upkeep) commits.
    {
        auto other = db::Connection::openEmbedded(dir->path());
        other->execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Status = 'I' WHERE LabexamID = 'CBC'"));
        other->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue, Status)"
                                      " VALUES ('AU', 'AU9', 'TYMPANOMETRY', 'A')"));
    }
    delete c;
    {
        testsupport::SentLog sent(conn());
        p = openOn(kDelaRosa, kDelaRosaHosp);
        EXPECT_EQ(opened(sent), names);
    }
    EXPECT_LT(lineOf(p->lstListLaboratory, QStringLiteral("CBC")), 0);
    EXPECT_EQ(p->lstListLaboratory->ListCount(), laboratory - 1);
    EXPECT_GE(lineOf(requests::pickList(QStringLiteral("lstListAudio")), QStringLiteral("AU9")), 0);
    EXPECT_TRUE(messages->shown().empty());
}

// The first chart's one-time work, done ahead while the nurse waits after
// her sign-in, leaves no window behind, the window she was on active with
// its focus where it was, and the catalogues read.
TEST_F(OrderLists, TheFirstChartsWorkDoneAheadLeavesNothingOpen)
{
    QDialog waiting;
    waiting.setObjectName(QStringLiteral("waiting"));
    auto* box = new QLineEdit(&waiting);
    waiting.show();
    QApplication::setActiveWindow(&waiting);
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    const qsizetype forms = ui::loadedForms().size();
    chart::prepareFirstChart();
    QCoreApplication::processEvents();
    EXPECT_FALSE(chart::frmFinal::openChartWindow());
    EXPECT_EQ(ui::loadedForms().size(), forms);
    EXPECT_EQ(QApplication::activeWindow(), &waiting);
    EXPECT_EQ(QApplication::focusWidget(), box);
    waiting.hide();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    EXPECT_GE(lineOf(p->lstListLaboratory, QStringLiteral("CBC")), 0);
    EXPECT_TRUE(messages->shown().empty());
}

// Done ahead behind the nurse, the first chart's work leaves her session as
// it found it: every shared value (the chart's making sets the transplant and
// dialysis numbers, the specimen and the pending-exam message), the window
// she is on active without being deactivated and activated again, and her
// focus in place without leaving it.
TEST_F(OrderLists, TheFirstChartsWorkDoneAheadLeavesTheSessionAsItWas)
{
    QDialog waiting;
    auto* box = new QLineEdit(&waiting);
    waiting.show();
    QApplication::setActiveWindow(&waiting);
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    core::TransplantID = QStringLiteral("T17");
    core::DialysisID = QStringLiteral("D4");
    core::RequestDetails.SpecimenCode = QStringLiteral("SP2");
    core::ExamRequestedPrefix = QStringLiteral("Asked at ");
    core::ExamRequestedSuffix = QStringLiteral(" already");
    core::EnablePrintButton = true;
    core::ChartTabReloadFlags.fill(true);
    core::SelectedIDNum = QStringLiteral("2611001");
    core::AttendingDoctorCode = QStringLiteral("D009");
    // The groups other folders declare as well.
    receivables::ReceivableHospNum = QStringLiteral("100245");
    discharge::NewRoomRate = 1850;
    chart::LabChargeRequestNum = QStringLiteral("LB77");
    struct Moves : QObject {
        QStringList seen;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::FocusIn: case QEvent::FocusOut: case QEvent::FocusAboutToChange:
            case QEvent::WindowActivate: case QEvent::WindowDeactivate: case QEvent::ActivationChange:
                seen << QStringLiteral("%1 on %2").arg(int(e->type())).arg(o->metaObject()->className());
                break;
            default: break;
            }
            return false;
        }
    } moves;
    qApp->installEventFilter(&moves);
    chart::prepareFirstChart();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&moves);
    EXPECT_TRUE(moves.seen.isEmpty()) << moves.seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(core::TransplantID, QStringLiteral("T17"));
    EXPECT_EQ(core::DialysisID, QStringLiteral("D4"));
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("SP2"));
    EXPECT_EQ(core::ExamRequestedPrefix, QStringLiteral("Asked at "));
    EXPECT_EQ(core::ExamRequestedSuffix, QStringLiteral(" already"));
    EXPECT_TRUE(core::EnablePrintButton);
    EXPECT_EQ(std::count(core::ChartTabReloadFlags.begin(), core::ChartTabReloadFlags.end(), true), 12);
    EXPECT_EQ(core::SelectedIDNum, QStringLiteral("2611001"));
    EXPECT_EQ(core::AttendingDoctorCode, QStringLiteral("D009"));
    EXPECT_EQ(receivables::ReceivableHospNum, QStringLiteral("100245"));
    EXPECT_EQ(discharge::NewRoomRate, 1850);
    EXPECT_EQ(chart::LabChargeRequestNum, QStringLiteral("LB77"));
    EXPECT_EQ(QApplication::activeWindow(), &waiting);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(chart::frmFinal::openChartWindow());
    waiting.hide();
}

TEST_F(OrderLists, ReportListTakesPicturesByRow)
{
    for (int i = 10; i < 13; ++i)
        exec(QStringLiteral("INSERT INTO STATION..tbNurse_ReportList VALUES (?, ?, 1)"), {QString::number(i), QStringLiteral("Z report %1").arg(i)});
    exec(QStringLiteral("UPDATE STATION..tbNurse_ReportList SET RecordStatus = 0 WHERE ReportType = '12'"));
    openOn(kDelaRosa, kDelaRosaHosp);
    ui::FlexGrid* g = c->reportsGrid();
    ASSERT_EQ(g->Rows(), 13);
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("Report Name"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("Census Report by Station"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g->ColWidth(3), 4800);
    EXPECT_NEAR(g->RowHeight(1), 280, 15);
    for (int r = 1; r <= 10; ++r)
        EXPECT_FALSE(g->cellPicture(r, 2).isNull()) << r;
    EXPECT_TRUE(g->cellPicture(11, 2).isNull());
    EXPECT_TRUE(g->cellPicture(12, 2).isNull());

    exec(QStringLiteral("UPDATE STATION..tbNurse_ReportList SET RecordStatus = 0"));
    page()->Form_Initialize();
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_FALSE(g->isEnabled());
    EXPECT_FALSE(g->cellPicture(1, 2).isNull());
}

// ---- Ticking -------------------------------------------------------------------------------

TEST_F(OrderLists, ALaboratoryTickAsksTheDetailsPricesItAndWritesItsLine)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp); // room class A
    answerStat = QStringLiteral("Y");
    click(p->lstListLaboratory, QStringLiteral("CRP"));
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_TRUE(openings[0].setExamID && openings[0].setDeptID && !openings[0].deptIDAfterLoad && !openings[0].disableSpecimen);
    EXPECT_EQ(openings[0].ExamID, QStringLiteral("CRP"));
    EXPECT_EQ(openings[0].DeptID, QStringLiteral("LB"));
    const int i = lineOf(p->lstListLaboratory, QStringLiteral("CRP"));
    const QString line = p->lstListLaboratory->List(i);
    EXPECT_TRUE(p->lstListLaboratory->Selected(i));
    const QStringList expected = {"LB", "CRP", "C-reactive protein", "1", " 650", "CHE", "Y", "for the morning round",
                                  "lstListLaboratory", line, QString::number(i), "BLD", "0", "0", "1", "", "rule out sepsis",
                                  "D003"};
    for (int col = 1; col < 19; ++col)
        EXPECT_EQ(orders().TextMatrix(1, col), expected[col - 1]) << col;
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, OrderCol::CODE), QStringLiteral("CRP")); // the grid shows it
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OrderLists, XrayAndUltrasoundLinesOpenTheDialogTheirWayAndCarryTheSpecimenLeftBehind)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'C' WHERE RoomID = ?"), {c->txtRoom->text().trimmed()}); // the chart's admission's class
    click(p->lstListLaboratory, QStringLiteral("CBC")); // leaves a laboratory specimen behind
    click(p->lstListXray, QStringLiteral("CXR"));
    click(p->lstListUltra, QStringLiteral("CRAN"));
    ASSERT_EQ(openings.size(), 3u);
    EXPECT_TRUE(openings[1].disableSpecimen && openings[1].deptIDAfterLoad && !openings[1].setExamID);
    EXPECT_EQ(openings[1].DeptID, QStringLiteral("XR"));
    EXPECT_TRUE(openings[2].disableSpecimen && !openings[2].setDeptID && !openings[2].setExamID);
    EXPECT_EQ(codes(), QStringList({"LB:CBC", "XR:CXR", "US:CRAN"}));
    EXPECT_EQ(orders().TextMatrix(1, OrderCol::SPECIMEN), QStringLiteral("BLD"));
    EXPECT_EQ(orders().TextMatrix(2, OrderCol::SPECIMEN), QStringLiteral("BLD"));
    EXPECT_EQ(orders().TextMatrix(3, OrderCol::SPECIMEN), QStringLiteral("BLD"));
    EXPECT_EQ(orders().TextMatrix(2, OrderCol::AMOUNT), QStringLiteral(" 440")); // class C
    EXPECT_TRUE(orders().TextMatrix(2, OrderCol::SECTION).isEmpty());
    EXPECT_EQ(orders().TextMatrix(2, OrderCol::DESCRIPTION), QStringLiteral("Chest x-ray ap (babygram)"));
    // A class the catalogue has no price for: the line has no amount.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'F' WHERE RoomID = ?"), {c->txtRoom->text().trimmed()}); // the chart's admission's class
    click(p->lstListXray, QStringLiteral("ABDS"));
    EXPECT_TRUE(orders().TextMatrix(4, OrderCol::AMOUNT).isEmpty());
}

TEST_F(OrderLists, TheGateRefusesInItsOrderWithItsTexts)
{
    struct Case {
        const char* name;
        const char* nurse;
        QStringList statements; // run after the header load: the gate reads the admission again
        const char* text;
        msg::Icon icon;
    };
    const QString closeAccount = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2611001'");
    const Case cases[] = {
        {"no right", "N03", {}, "Sorry you don't have access right to Request Xray Exams!", msg::Icon::Information},
        {"cleared and closed: cleared first", "N01",
         {QStringLiteral("INSERT INTO STATION..tbNurseClearance (IDNum, DeptCode, ClearDate) VALUES ('2611001', 'XR', GETDATE())"),
          closeAccount},
         "Patient is already cleared by (Xray Department). If you have requests to make, notify the Billing staff immediately for further instructions.....",
         msg::Icon::Information},
        {"closed", "N01", {closeAccount},
         "The patient's account has already been closed . If you have charges to make, notify the Billing staff immediately for further instructions.....",
         msg::Icon::Exclamation},
        {"null flag is cash basis", "N01",
         {QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = NULL WHERE IDNum = '2611001'")},
         "The patient's account has been placed under cash basis for ( Xray Charges ) by the Billing Officer. Please advice the patient/watcher to see the Billing staff immediately for further instructions.",
         msg::Icon::Exclamation},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        asNurse(QStringLiteral("N01"));
        openings.clear();
        exec(QStringLiteral("DELETE FROM STATION..tbNurseClearance WHERE IDNum = '2611001'"));
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = '2611001'"));
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = 1 WHERE IDNum = '2611001'"));
        chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
        asNurse(QString::fromLatin1(k.nurse));
        for (const QString& sql : k.statements)
            exec(sql);
        messages->clear();
        click(p->lstListXray, QStringLiteral("CXR"));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().text, QString::fromUtf8(k.text));
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
        EXPECT_EQ(messages->last().icon, k.icon);
        EXPECT_FALSE(ticked(p->lstListXray, QStringLiteral("CXR")));
        EXPECT_TRUE(orders().isEmpty());
        EXPECT_TRUE(openings.empty());
    }
}

TEST_F(OrderLists, PendingAndProcessedTodayExamsAreAskedAboutInTurn)
{
    // IBARRA's bilirubin is pending; processed this morning as well.
    exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate, RecordStatus,"
                        " ProcessDate) VALUES ('2611011', 'TSB', 'LB', GETDATE(), 'X', GETDATE())"));
    chart::SendRequestsPage* p = openOn(QStringLiteral("2611011"), QStringLiteral("100331"));
    click(p->lstListLaboratory, QStringLiteral("TSB"));
    ASSERT_EQ(messages->shown().size(), 1u); // the pending message only
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("The same exam had been requested at...")));
    EXPECT_TRUE(messages->last().text.endsWith(QStringLiteral("   and it is Pending...")));
    EXPECT_EQ(messages->last().title, QStringLiteral("Message "));
    EXPECT_EQ(messages->last().icon, msg::Icon::None);
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("TSB")));
    EXPECT_TRUE(openings.empty());

    // VILLANUEVA's was processed this morning: No refuses, Yes repeats it.
    p = openOn(QStringLiteral("2611002"), QStringLiteral("100245"));
    for (msg::Answer a : {msg::Answer::No, msg::Answer::Yes}) {
        messages->clear();
        messages->answer(a);
        click(p->lstListLaboratory, QStringLiteral("TSB"));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("This Request has been PROCCESSED TODAY AT ")));
        EXPECT_TRUE(messages->last().text.endsWith(QStringLiteral("! Do you wish to REPEAT it ?")));
        EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
        EXPECT_EQ(messages->last().buttons, msg::Buttons::YesNo);
    }
    EXPECT_TRUE(ticked(p->lstListLaboratory, QStringLiteral("TSB")));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("LB:TSB")});
}

TEST_F(OrderLists, AnExamAlreadyOnTheOrderListIsRefusedWhateverItsDepartment)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    chart::OrderLine fromEntry;
    fromEntry[OrderCol::DEPT] = QStringLiteral("MI");
    fromEntry[OrderCol::CODE] = QStringLiteral("K");
    orders().add(fromEntry);
    click(p->lstListLaboratory, QStringLiteral("K"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Examination is already in the Orders List!")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("K")));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("MI:K")});
}

TEST_F(OrderLists, UntickingTakesOffItsOwnLineOnlyAndAlways)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    // An x-ray line from the request entry window stands first ...
    chart::OrderLine other;
    other[OrderCol::DEPT] = QStringLiteral("XR");
    other[OrderCol::CODE] = QStringLiteral("ZZZ");
    orders().add(other);
    click(p->lstListLaboratory, QStringLiteral("CBC"));
    click(p->lstListLaboratory, QStringLiteral("CRP"));
    // ... and comes to carry the same code as the laboratory's CRP.
    orders().setTextMatrix(1, OrderCol::CODE, QStringLiteral("CRP"));
    EXPECT_EQ(codes(), QStringList({"XR:CRP", "LB:CBC", "LB:CRP"}));

    // Without the right and on a closed account the untick still takes its
    // own line off, and only that one.
    asNurse(QStringLiteral("N03"));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2611001'"));
    messages->clear();
    click(p->lstListLaboratory, QStringLiteral("CRP"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(codes(), QStringList({"XR:CRP", "LB:CBC"}));
    click(p->lstListLaboratory, QStringLiteral("CBC"));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("XR:CRP")});
    // A tick is still gated.
    click(p->lstListXray, QStringLiteral("CXR"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Sorry you don't have access right to Request Xray Exams!")});
    EXPECT_EQ(codes(), QStringList{QStringLiteral("XR:CRP")});
}

TEST_F(OrderLists, ComingBackOntoAPickedLineAsksNothingAgain)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    click(p->lstListLaboratory, QStringLiteral("CBC"));
    click(p->lstListLaboratory, QStringLiteral("CRP"));
    // The current line moves (arrow keys) onto the picked CBC and onto a line never picked.
    p->lstListLaboratory->setCurrentRow(lineOf(p->lstListLaboratory, QStringLiteral("CBC")));
    p->lstListLaboratory->setCurrentRow(lineOf(p->lstListLaboratory, QStringLiteral("PLT")));
    EXPECT_EQ(openings.size(), 2u);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(codes(), QStringList({"LB:CBC", "LB:CRP"}));
    EXPECT_TRUE(ticked(p->lstListLaboratory, QStringLiteral("CBC")));
}

// ---- Profiles --------------------------------------------------------------------------------

TEST_F(OrderLists, AProfileTakesItsMembersOffAndItsMembersAreRefusedBesideIt)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    click(p->lstListLaboratory, QStringLiteral("NA"));
    click(p->lstListXray, QStringLiteral("CXR"));
    click(p->lstListLaboratory, QStringLiteral("K"));
    click(p->lstListLaboratory, QStringLiteral("ELEC"));
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("The Exam SODIUM in the ORDER LIST is included in this Profile(ELECTROLYTES (NA, K, CL, IONIZED CA))")});
    EXPECT_EQ(codes(), QStringList({"XR:CXR", "LB:ELEC"}));
    // The members' ticks are cleared, their lines back at their sorted places.
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("NA")));
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("K")));
    for (int i = 1; i < p->lstListLaboratory->ListCount(); ++i)
        EXPECT_LE(QString::compare(p->lstListLaboratory->List(i - 1), p->lstListLaboratory->List(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(p->profiles().Rows(), 5);
    // The hidden grid, made now, shows the members; it follows them after.
    EXPECT_EQ(p->profileGrid()->TextMatrix(4, 1), QStringLiteral("ICA"));

    messages->clear();
    click(p->lstListLaboratory, QStringLiteral("ICA"));
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("This Exam IONIZED CALCIUM is included in this Profile(ELECTROLYTES (NA, K, CL, IONIZED CA))")});
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("ICA")));

    // Unticking the profile frees its members.
    click(p->lstListLaboratory, QStringLiteral("ELEC"));
    EXPECT_TRUE(p->profiles().isEmpty());
    EXPECT_EQ(p->profileGrid()->Rows(), 2);
    EXPECT_EQ(p->profileGrid()->TextMatrix(1, 1), QString());
    messages->clear();
    click(p->lstListLaboratory, QStringLiteral("ICA"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(codes(), QStringList({"XR:CXR", "LB:ICA"}));
}

// ---- Taking lines off ------------------------------------------------------------------------

TEST_F(OrderLists, DeleteTakesTheCurrentLineOffAndClearsItsTickWhereverItCameFrom)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    click(p->lstListXray, QStringLiteral("CXR"));
    click(p->lstListLaboratory, QStringLiteral("SEPS"));
    // A line from a pick window, whether shown or not.
    ui::CheckList* ct = requests::pickList(QStringLiteral("lstListCT"));
    const int ctLine = lineOf(ct, QStringLiteral("CTCP"));
    ct->setSelected(ctLine, true);
    chart::OrderLine fromCT;
    fromCT[OrderCol::DEPT] = QStringLiteral("CT");
    fromCT[OrderCol::CODE] = QStringLiteral("CTCP");
    fromCT[OrderCol::LIST] = QStringLiteral("lstListCT");
    fromCT[OrderCol::STRING] = ct->List(ctLine);
    fromCT[OrderCol::INDEX] = QString::number(ctLine);
    orders().add(fromCT);
    chart::OrderLine fromEntry;
    fromEntry[OrderCol::DEPT] = QStringLiteral("LB");
    fromEntry[OrderCol::CODE] = QStringLiteral("MG");
    orders().add(fromEntry);
    EXPECT_EQ(p->profiles().Rows(), 5);

    c->mshflexOrders->setCurrentCell(2, 3); // the sepsis screen
    p->cmdDelete->click();
    EXPECT_EQ(codes(), QStringList({"XR:CXR", "CT:CTCP", "LB:MG"}));
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("SEPS")));
    EXPECT_TRUE(p->profiles().isEmpty());

    c->mshflexOrders->setCurrentCell(2, 1);
    p->mshflexOrders_DblClick();
    EXPECT_FALSE(ct->Selected(lineOf(ct, QStringLiteral("CTCP"))));
    c->mshflexOrders->setCurrentCell(2, 1);
    p->cmdDelete->click(); // the request entry's line: no list touched
    EXPECT_EQ(codes(), QStringList({"XR:CXR"}));
    EXPECT_TRUE(messages->shown().empty());

    // The last line: its row is blanked but for AMOUNT and the last two columns.
    p->cmdDelete->click();
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_FALSE(ticked(p->lstListXray, QStringLiteral("CXR")));
    EXPECT_EQ(orders().TextMatrix(1, OrderCol::AMOUNT), QStringLiteral(" 550"));
    EXPECT_EQ(orders().TextMatrix(1, OrderCol::READER), QStringLiteral("D003"));
    EXPECT_TRUE(orders().TextMatrix(1, OrderCol::AMPICKUP).isEmpty());
    // Deleting from the empty list changes nothing.
    p->cmdDelete->click();
    EXPECT_TRUE(orders().isEmpty());
    // The next tick fills row 1 with nothing of the line taken off.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'F' WHERE RoomID = ?"), {c->txtRoom->text().trimmed()}); // the chart's admission's class
    click(p->lstListXray, QStringLiteral("ABDS"));
    EXPECT_EQ(orders().Rows(), 2);
    EXPECT_TRUE(orders().TextMatrix(1, OrderCol::AMOUNT).isEmpty());
}

// A profile is a laboratory exam: taking off a line of another department
// that carries the same code leaves the profile's members in place, so a
// member is still refused beside its profile.
TEST_F(OrderLists, TakingOffAnotherDepartmentsLineWithAProfilesCodeKeepsTheProfilesMembers)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    click(p->lstListLaboratory, QStringLiteral("ELEC"));
    chart::OrderLine xray;
    xray[OrderCol::DEPT] = QStringLiteral("XR");
    xray[OrderCol::CODE] = QStringLiteral("ELEC");
    orders().add(xray);
    ASSERT_EQ(codes(), QStringList({"LB:ELEC", "XR:ELEC"}));
    const int members = p->profiles().Rows();
    ASSERT_GT(members, 2);

    c->mshflexOrders->setCurrentCell(2, 1);
    p->cmdDelete->click();
    EXPECT_EQ(codes(), QStringList({"LB:ELEC"}));
    EXPECT_EQ(p->profiles().Rows(), members);
    messages->clear();
    click(p->lstListLaboratory, QStringLiteral("ICA"));
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("This Exam IONIZED CALCIUM is included in this Profile(ELECTROLYTES (NA, K, CL, IONIZED CA))")});
    EXPECT_EQ(codes(), QStringList({"LB:ELEC"}));
}

TEST_F(OrderLists, AReloadEmptiesTheOrderListAndDropsEveryTick)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    click(p->lstListLaboratory, QStringLiteral("SEPS"));
    click(p->lstListXray, QStringLiteral("CXR"));
    p->Form_Initialize();
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(orders().Rows(), 2);
    EXPECT_TRUE(p->profiles().isEmpty());
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("SEPS")));
    EXPECT_FALSE(ticked(p->lstListXray, QStringLiteral("CXR")));
}

// Filled again for another baby, the lists and the order list stand as
// filling them leaves them: nothing current or selected, where it was
// scrolled.  What differs is filled anew: ticks dropped, order lines taken
// off, the amount column following the setting.
TEST_F(OrderLists, AReloadStandsAsFillingTheListsLeavesThem)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    c->resize(1000, 700);
    c->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    untilIdle();
    ui::CheckList* lab = p->lstListLaboratory;
    ui::FlexGrid* g = c->mshflexOrders;
    auto linesOf = [](ui::CheckList* l) {
        QStringList lines;
        for (int i = 0; i < l->ListCount(); ++i)
            lines << l->List(i) + (l->Selected(i) ? QStringLiteral(" [x]") : QString());
        return lines;
    };
    auto gridOf = [g] {
        QStringList cells;
        for (int r = 0; r < g->Rows(); ++r)
            for (int col = 0; col < g->Cols(); ++col)
                cells << g->TextMatrix(r, col);
        for (int col = 0; col < g->Cols(); ++col)
            cells << QString::number(g->ColWidth(col));
        return cells;
    };
    const QStringList labLines = linesOf(lab);
    const QStringList grid = gridOf();
    lab->setCurrentRow(lab->ListCount() - 2);
    QCoreApplication::processEvents();
    const int scrolled = lab->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    p->Form_Initialize();
    untilIdle(); // a list filled anew is laid out on a timer of no interval
    EXPECT_EQ(linesOf(lab), labLines);
    EXPECT_EQ(lab->ListIndex(), -1);
    EXPECT_FALSE(lab->selectionModel()->hasSelection());
    EXPECT_EQ(lab->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(gridOf(), grid);
    if (const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR"); !dir.isEmpty())
        c->grab().save(QDir(dir).filePath(QStringLiteral("requests_filled_again.png")));

    // A tick and its order line: dropped and taken off.
    lab->setFocus();
    click(lab, QStringLiteral("SEPS"));
    ASSERT_FALSE(orders().isEmpty());
    ASSERT_NE(gridOf(), grid);
    if (const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR"); !dir.isEmpty())
        c->grab().save(QDir(dir).filePath(QStringLiteral("requests_ticked.png")));
    p->Form_Initialize();
    EXPECT_EQ(linesOf(lab), labLines);
    EXPECT_EQ(gridOf(), grid);

    // The amount column follows the setting read at the reload.
    const int amount = g->ColWidth(OrderCol::AMOUNT);
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = ?"), {amount > 0 ? 0 : 1});
    p->Form_Initialize();
    EXPECT_EQ(g->ColWidth(OrderCol::AMOUNT) > 0, amount == 0);
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = ?"), {amount > 0 ? 1 : 0});
    p->Form_Initialize();
    EXPECT_EQ(gridOf(), grid);
}

} // namespace

// Orders ticked for one baby and left unsent are never sent for another:
// another baby written into the open chart (or a load of him that fails)
// starts the order list afresh, ticks included; the same baby loaded again
// (F5) keeps them.
TEST_F(OrderLists, OrdersLeftUnsentStayWithTheirBabyOnly)
{
    chart::SendRequestsPage* p = openOn(kDelaRosa, kDelaRosaHosp);
    click(p->lstListLaboratory, QStringLiteral("CBC"));
    ASSERT_EQ(codes(), QStringList{QStringLiteral("LB:CBC")});
    c->Form_KeyDown(116);
    settle(c);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("LB:CBC")}) << "the same baby again keeps his orders";

    patients::openChart(QStringLiteral("100326"), QStringLiteral("2611010"), 0);
    ASSERT_EQ(c->admission(), QStringLiteral("2611010"));
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("CBC")));

    // The same when the other baby's load fails at any of its statements.
    db::Connection& conn = core::db();
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(n);
        patients::openChart(kDelaRosaHosp, kDelaRosa, 0);
        ASSERT_EQ(c->admission(), kDelaRosa);
        // (A catalogue read that failed left its list empty, as at the
        // chart's opening: the lists are made again as a new chart's are.)
        if (lineOf(p->lstListLaboratory, QStringLiteral("CBC")) < 0)
            p->Form_Initialize();
        click(p->lstListLaboratory, QStringLiteral("CBC"));
        ASSERT_EQ(codes(), QStringList{QStringLiteral("LB:CBC")});
        const int before = conn.statementsRun();
        conn.failStatement(n);
        patients::openChart(QStringLiteral("100326"), QStringLiteral("2611010"), 0);
        conn.failStatement(0);
        EXPECT_TRUE(orders().isEmpty());
        EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("CBC")));
        if (conn.statementsRun() - before < n)
            break;
    }
}
