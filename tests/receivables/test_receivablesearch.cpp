// The receivable update's patient search: the list, its colours, the keys
// and the pick with its refusal.

#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/flexgrid.h"
#include "platform/samepixels.h"
#include "platform/twips.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivablestate.h"
#include "support/testhospital.h"
#include "support/onscreen.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

using receivables::frmSearchRecievable;

class ReceivableSearch : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        core::Get_ServerDate();
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        ASSERT_TRUE(components::PatientSearch->InitConnection(&conn(), QString()));
        components::KeyFilter = std::make_unique<components::KeyPress>();
        w = std::make_unique<frmSearchRecievable>();
    }
    void TearDown() override
    {
        w.reset();
        TestHospital::TearDown();
    }

    // One criterion, the other boxes empty (as moving into a box leaves them).
    void searchFor(int box, const QString& text)
    {
        for (QLineEdit* t : w->txtSearch)
            t->clear();
        w->txtSearch[box]->setText(text);
        w->SearchReceivablePatients();
    }
    int rowOf(const QString& idNum) const
    {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 2) == idNum)
                return r;
        return -1;
    }

    std::unique_ptr<frmSearchRecievable> w;
};

TEST_F(ReceivableSearch, ListsTheAdmissionsOfACriterionBilledBlueCashBasisRed)
{
    searchFor(0, QStringLiteral("DELA"));
    const ui::FlexGrid& g = *w->mshflexList;
    EXPECT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Hospital #"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral(" Patient Name                    "));
    const int widths[7] = {300, 905, 905, 3620, 1955, 1955, 1955};
    // Or wider where a heading or text would be cut ("ADM. Num.").
    for (int c = 0; c < 7; ++c)
        EXPECT_NEAR(g.ColWidth(c), std::max(widths[c], g.textsWidth(c)), 15) << c;
    EXPECT_GE(rowOf(QStringLiteral("2611001")), 1);
    EXPECT_GE(rowOf(QStringLiteral("2409877")), 1); // a past stay of the same family name
    EXPECT_EQ(core::PatientTypeCode, QStringLiteral("I"));
    EXPECT_TRUE(w->ProgressBar1->isHidden());

    struct Case { int box; const char* text; const char* idNum; QColor colour; };
    const Case cases[] = {
        {1, "100270", "2611005", QColor(0, 0, 255)},  // billed
        {2, "2611004", "2611004", QColor(255, 0, 0)}, // the nursery's cash basis
        {2, "2611003", "2611003", QColor(255, 0, 0)}, // a department's cash basis
        {2, "2611001", "2611001", w->palette().color(QPalette::WindowText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        searchFor(c.box, QLatin1String(c.text));
        const int row = rowOf(QLatin1String(c.idNum));
        ASSERT_GE(row, 1);
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(g.cellForeColor(row, col), c.colour) << col;
    }
    // Nothing found: one blank row, the list disabled, no message; the blank
    // row is coloured as every row is, its cash basis asked too.
    auto statements = [this](const std::function<void()>& step) {
        const int before = conn().statementsRun();
        step();
        return conn().statementsRun() - before;
    };
    const int search = statements([this] {
        conn().call(QStringLiteral("STATION..sp_Get_Recievable_NUPatient"), {QStringLiteral("A"), QStringLiteral("ZZZ"), QString(), QString()});
    });
    const int check = statements(
        [this] { conn().call(QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis"), {QString(), QStringLiteral("I")}); });
    EXPECT_EQ(statements([this] { searchFor(0, QStringLiteral("ZZZ")); }), search + check)
        << "the search and the blank row's cash-basis check";
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(g.isEnabledTo(w.get()));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ReceivableSearch, OneCriterionAtATimeTypedAsTheBoxesAllow)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_FALSE(w->Command1->isEnabled());
    w->txtSearch[0]->setFocus();
    QTest::keyClicks(w->txtSearch[0], QStringLiteral("de1la'"));
    EXPECT_EQ(w->txtSearch[0]->text(), QStringLiteral("DELA"));
    EXPECT_TRUE(w->Command1->isEnabled());
    w->txtSearch[1]->setFocus();
    EXPECT_TRUE(w->txtSearch[0]->text().isEmpty());
    EXPECT_FALSE(w->Command1->isEnabled());
    QTest::keyClicks(w->txtSearch[1], QStringLiteral("1002'45"));
    EXPECT_EQ(w->txtSearch[1]->text(), QStringLiteral("100245"));
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 2), QStringLiteral("2611002"));
    QTest::keyClick(w->txtSearch[1], Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReceivableSearch, APickRefusesAnInvoicedAccountAndOtherwiseSelectsThePatient)
{
    core::SelectedGridRow = 4;
    core::PatientListRow = 4;
    QStringList picked;
    w->PatientPicked = [&](const QString& h, const QString& i, const QString& a) { picked << h << i << a; };
    w->show();
    searchFor(2, QStringLiteral("2611001"));
    w->mshflexList->setCurrentCell(1, 1);
    w->pick();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n"
                                                    " Please contact Accounts Receivable Section......"));
    EXPECT_TRUE(receivables::ReceivableHospNum.isEmpty());
    EXPECT_TRUE(receivables::ReceivableIDNum.isEmpty());
    EXPECT_TRUE(w->isVisible());

    // The patient's own account, then an account of a company.
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET IsReceivableUpdate = 1 WHERE IDNum = '2611004'"));
    struct Case { const char* idNum; const char* hosp; const char* name; const char* account; const char* company; };
    const Case cases[] = {
        {"2611005", "100270", "ABELLERA ,MARIA ISABEL TAN", "100270", "PERSONAL"},
        {"2611004", "100267", "SANTIAGO ,BABY GIRL CRUZ", "AC-5004", "PORT VELTRO HEALTH MUTUAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idNum);
        w->show();
        searchFor(2, QLatin1String(c.idNum));
        w->mshflexList->setCurrentCell(1, 1);
        w->pick();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(receivables::ReceivableHospNum, QLatin1String(c.hosp));
        EXPECT_EQ(receivables::ReceivableIDNum, QLatin1String(c.idNum));
        EXPECT_EQ(receivables::ReceivableAccountCompany, QLatin1String(c.company));
        EXPECT_EQ(core::SelectedPatientName, QLatin1String(c.name));
        EXPECT_EQ(core::SelectedAccountNumber, QLatin1String(c.account));
        EXPECT_EQ(core::SelectedRoomID, components::PatientSearch->Admission.Room.RoomID);
        EXPECT_TRUE(core::SelectedDischargeDate.isEmpty());
        EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QLatin1String(c.idNum));
        EXPECT_EQ(picked.mid(picked.size() - 3), (QStringList{c.hosp, c.idNum, c.company}));
    }
    // The row picked in this list is the shared selection's row.
    EXPECT_EQ(core::SelectedGridRow, 1);
    EXPECT_EQ(core::PatientListRow, 1);

    // "&Close" keeps the last pick.
    w->show();
    w->Command2->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(receivables::ReceivableIDNum, QStringLiteral("2611004"));
}

// The panels, the list and the progress stand where the window's design
// puts them.
TEST_F(ReceivableSearch, ThePanelsAndTheListStandInTheirPlaces)
{
    struct Place { const char* name; int left, top, width, height; };
    const Place places[] = {
        {"Frame1", 60, 60, 3255, 495},       {"Frame2", 60, 420, 3255, 495},      {"Picture1", 60, 900, 3255, 5115},
        {"mshflexList", 3420, 120, 7215, 5895}, {"lblMessage", 60, 6060, 975, 255}, {"ProgressBar1", 1140, 6060, 3435, 315},
    };
    for (const Place& p : places) {
        auto* control = w->findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_TRUE(control) << p.name;
        EXPECT_EQ(control->geometry(), QRect(ui::px(p.left), ui::px(p.top), ui::px(p.width), ui::px(p.height))) << p.name;
    }
    // The legend's captions, each in its rows' colour after a filled circle.
    w->show();
    for (const auto& [caption, colour] : {std::pair{"Billed Patient", QColor(0, 0, 255)}, std::pair{"Cash Basis Patient", QColor(255, 0, 0)}}) {
        QLabel* found = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == QLatin1String(caption))
                found = l;
        ASSERT_TRUE(found) << caption;
        EXPECT_TRUE(found->font().bold());
        EXPECT_EQ(found->palette().color(QPalette::WindowText), colour);
        const QImage dot = found->parentWidget()->grab(QRect(ui::px(150), found->y(), found->x() - ui::px(150), found->height())).toImage();
        int coloured = 0;
        for (int y = 0; y < dot.height(); ++y)
            for (int x = 0; x < dot.width(); ++x)
                coloured += dot.pixelColor(x, y) == colour;
        EXPECT_GT(coloured, 10) << caption;
    }
}

// The window's ground is its hidden picture laid side by side from the top
// left corner, wherever no control covers it.
TEST_F(ReceivableSearch, TheGroundIsTiledWithTheHiddenPicture)
{
    QLabel* image = w->findChild<QLabel*>(QStringLiteral("Image4"));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isVisibleTo(w.get()));
    const QImage tile = image->pixmap().toImage();
    ASSERT_FALSE(tile.isNull());
    w->show();
    const QImage shown = w->grab().toImage();
    // Below the list and right of the progress bar, and between the frames.
    for (const QPoint at : {QPoint(ui::px(8000), ui::px(6200)), QPoint(ui::px(5000), ui::px(6300)), QPoint(ui::px(3350), ui::px(3000)),
                            QPoint(ui::px(10660), ui::px(60))}) {
        const QPoint inTile(at.x() % tile.width(), at.y() % tile.height());
        EXPECT_EQ(shown.pixelColor(devicePixel(at, shown.devicePixelRatio())), tile.pixelColor(inTile)) << at.x() << "," << at.y();
    }
    // The picture is not one colour, so a plain ground cannot pass.
    EXPECT_NE(tile.pixelColor(0, 0), tile.pixelColor(1, 1));
}

// The heading frame and the search panel each show their icon before their
// bold caption, drawn on the window.
TEST_F(ReceivableSearch, TheHeadingAndTheSearchPanelEachShowTheirIcon)
{
    w->show();
    for (const char* name : {"Frame1", "Picture1"}) {
        SCOPED_TRACE(name);
        auto* frame = w->findChild<QFrame*>(QLatin1String(name));
        ASSERT_TRUE(frame);
        QLabel* icon = nullptr;
        QLabel* caption = nullptr;
        for (QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!l->pixmap().isNull() && l->objectName() == QLatin1String(name) + QLatin1String("Icon"))
                icon = l;
            else if (l->font().bold() && caption == nullptr)
                caption = l;
        }
        ASSERT_TRUE(icon);
        ASSERT_TRUE(caption);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_TRUE(frame->rect().contains(icon->geometry()));
        EXPECT_LE(icon->geometry().right(), caption->geometry().left()) << "the icon stands before the caption";
        // What the frame shows there is the icon, not its ground: the icon's
        // picture as a label draws it at the screen's scale.
        const QImage shown = frame->grab(icon->geometry()).toImage();
        const QImage picture = icon->pixmap()
                                   .toImage()
                                   .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) == 255)
                    drawn += shown.pixelColor(x, y) == picture.pixelColor(x, y);
        const qreal dpr = shown.devicePixelRatio();
        EXPECT_GT(drawn, 40 * dpr * dpr);
    }
}

} // namespace

// The progress bar and its caption stand while the list fills and are gone
// when it is done, the bar at the count read.  The search paints nothing
// itself: the bar, hidden again before the window is painted, is never
// repainted on the spot for its value.
TEST_F(ReceivableSearch, TheSearchLeavesTheBarHiddenAtItsCountUnpainted)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    Painted paints;
    w->ProgressBar1->installEventFilter(&paints);
    w->mshflexList->installEventFilter(&paints);
    searchFor(0, QStringLiteral("DELA"));
    EXPECT_EQ(paints.count, 0);
    const int listed = w->mshflexList->Rows() - 1;
    ASSERT_GT(listed, 1);
    EXPECT_TRUE(w->ProgressBar1->isHidden());
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblMessage"))->isVisible());
    EXPECT_EQ(w->ProgressBar1->maximum(), listed);
    EXPECT_EQ(w->ProgressBar1->value(), listed);
    // The list is painted by the event loop, with its rows.
    QCoreApplication::processEvents();
    EXPECT_GT(paints.count, 0);
}
