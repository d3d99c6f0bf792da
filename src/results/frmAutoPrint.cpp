#include "results/frmAutoPrint.h"

#include "chart/results/radiologyprint.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/db/dialect.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace results {

using core::fmt::trimBlanks;

namespace {

struct ListNames {
    const char* tab;
    const char* grid;
    const char* status;
    const char* bar;
    const char* all;
    const char* tag;
    const char* close;
};
const ListNames kNames[4] = {
    {"Laboratory", "grdResults", "lblStatus", "pbarPrint", "cmdAll", "cmdPrint", "cmdClose"},
    {"Xray", "mshflexRadiology_0", "lblXray", "pbarXray", "cmdXrayPrintAll", "cmdPrintTag", "cmdXrayExit"},
    {"CT-Scan", "mshflexRadiology_1", "lblCT", "pbarCT", "cmdPrintAllCT", "cmdPrintCT", "cmdCTExit"},
    {"Ultrasound", "mshflexRadiology_2", "lblUltra", "pbarUltra", "cmdPrintAllUltra", "cmdPrintUltra", "cmdUltraExit"},
};

// The section title, viewer caption, kind and mark of the three radiology lists.
struct Radiology {
    chart::results::RadiologyResultKind kind;
    const char* title;
    const char* caption;
    const char* department;
};
const Radiology kRadiology[4] = {
    {},
    {chart::results::RadiologyResultKind::Xray, "X-RAY SECTION", "Xray Result", "XR"},
    {chart::results::RadiologyResultKind::CTScan, "CT-SCAN SECTION", "CT Result", "CT"},
    {chart::results::RadiologyResultKind::Ultrasound, "ULTRASOUND SECTION", "Ultrasound Result", "US"},
};

// Positions in twips inside a tab page (the tab control's own coordinates
// less its tab bar).
constexpr int kTabBar = 360;
const QString kLoadLead = QStringLiteral("Error While Loading Verified Results  ");

} // namespace

QString frmAutoPrint::listProcedure(int list)
{
    return list == Laboratory ? QStringLiteral("Station..sp_Nurse_Get_LabAutoPrint")
                              : QStringLiteral("Station..sp_Nurse_Get_RadiologyAutoPrint");
}

QVariantList frmAutoPrint::listValues(int list)
{
    if (list == Laboratory)
        return {core::StationID};
    return {core::StationID, list};
}

frmAutoPrint::frmAutoPrint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("LIST Of VERIFIED RESULTS"));
    setModal(true);
    setFixedSize(ui::px(11580), ui::px(6975));
    tabViewResults = new QTabWidget(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    tabViewResults->setGeometry(ui::px(60), ui::px(60), ui::px(11475), ui::px(6855));
    for (int i = 0; i < 4; ++i) {
        const ListNames& n = kNames[i];
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabViewResults_%1").arg(i));
        auto at = [](QWidget* w, int left, int top, int width, int height) {
            w->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
        };
        auto* frame = new QGroupBox(QStringLiteral("List of Patients With Results"), page);
        frame->setFont(QFont(QStringLiteral("Arial"), 9.75, QFont::Bold));
        frame->setStyleSheet(QStringLiteral("QGroupBox { color: palette(highlight); }"));
        at(frame, 120 - 60, 360 - kTabBar, 11235, 5895);
        grid[i] = new ui::FlexGrid(frame);
        grid[i]->setObjectName(QLatin1String(n.grid));
        grid[i]->setFont(QFont(QStringLiteral("Arial"), 8));
        at(grid[i], 60, 240, 11115, 5175);
        grid[i]->setRows(21);
        grid[i]->setCols(11);
        grid[i]->setFixedRows(1);
        grid[i]->setFixedCols(1);
        status[i] = new QLabel(frame);
        status[i]->setObjectName(QLatin1String(n.status));
        status[i]->setFrameShape(QFrame::Box);
        status[i]->setFont(QFont(QStringLiteral("Arial"), 9.75));
        at(status[i], 60, 5460, 11115, 375);
        status[i]->hide();
        const QFont small(QStringLiteral("Arial"), 8.25);
        printAllButton[i] = new QPushButton(QStringLiteral("Print &All"), page);
        printAllButton[i]->setObjectName(QLatin1String(n.all));
        at(printAllButton[i], 120 - 60, 6420 - kTabBar, 1815, 315);
        progress[i] = new QProgressBar(page);
        progress[i]->setObjectName(QLatin1String(n.bar));
        progress[i]->setTextVisible(false);
        at(progress[i], 2040 - 60, 6420 - kTabBar, 4935, 315);
        progress[i]->hide();
        printTagButton[i] = new QPushButton(QStringLiteral("&Print Tagged"), page);
        printTagButton[i]->setObjectName(QLatin1String(n.tag));
        at(printTagButton[i], 8160 - 60, 6420 - kTabBar, 1815, 315);
        printTagButton[i]->setEnabled(false);
        closeButton[i] = new QPushButton(QStringLiteral("&Close"), page);
        closeButton[i]->setObjectName(QLatin1String(n.close));
        at(closeButton[i], 10020 - 60, 6420 - kTabBar, 1275, 315);
        for (QPushButton* b : {printAllButton[i], printTagButton[i], closeButton[i]}) {
            b->setFont(small);
            b->setAutoDefault(false);
        }
        tabViewResults->addTab(page, QLatin1String(n.tab));
        // A click tags the row it chooses; on the heading row it tags none.
        connect(grid[i], &ui::FlexGrid::clicked_, this, [this, i] { printTagButton[i]->setEnabled(grid[i]->chosenRow() >= 1); });
        connect(printTagButton[i], &QPushButton::clicked, this, [this, i] { printTagged(i); });
        connect(printAllButton[i], &QPushButton::clicked, this, [this, i] { printAll(i); });
        connect(closeButton[i], &QPushButton::clicked, this, &QDialog::reject);
    }
    Format_ResultGrids();
}

void frmAutoPrint::Format_ResultGrids()
{
    const int widths[] = {300, 3000, 4000, 2000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    for (ui::FlexGrid* g : grid) {
        for (int c = 0; c < 11 && c < g->Cols(); ++c)
            g->setColWidth(c, widths[c]);
        // A header or text its column would cut widens the column.
        g->widenToTexts();
    }
}

void frmAutoPrint::loadList(int list)
{
    ui::FlexGrid& g = *grid[static_cast<size_t>(list)];
    // A list read again has no row tagged: Print Tagged, left on, would print
    // whatever row the reading left current (the heading row, or a result
    // the nurse never tagged).
    g.forgetChosenRow();
    printTagButton[static_cast<size_t>(list)]->setEnabled(false);
    db::Recordset rs = core::db().call(listProcedure(list), listValues(list));
    if (rs.recordCount() <= 0) {
        // An empty list blanks the cells; the grid keeps its shape.
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                if (r >= g.FixedRows())
                    g.setTextMatrix(r, c, QString());
        m_flag[static_cast<size_t>(list)] = false;
    } else {
        // A grid of other columns is cleared, the header set where it reads
        // otherwise, and the rows read take the rows' places.
        if (g.Cols() != rs.columnCount() + 1) {
            g.clearContents();
            g.setCols(rs.columnCount() + 1);
        }
        for (int c = 0; c < rs.columnCount(); ++c)
            if (g.cellText(0, c + 1) != rs.columns()[c])
                g.setTextMatrix(0, c + 1, rs.columns()[c]);
        // The result date written from its value: never read back by text,
        // so an afternoon stays PM.  A row's texts are made when it is read.
        std::vector<ui::FlexGridModel::RecordText> texts(3);
        texts[2] = [](const db::Recordset& result, int record, int column) {
            const QVariant v = result.value(record, column);
            const QDateTime d = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : db::parseDateText(v.toString());
            return d.isValid() ? core::fmt::date12(d) : QString();
        };
        g.setRecordRows(1, std::move(rs), {}, {}, std::move(texts));
        m_flag[static_cast<size_t>(list)] = true;
    }
    Format_ResultGrids();
    // A list emptied while its tab is selected keeps the tab selected, though
    // disabled: the tab bar would move the selection to the next tab.
    const bool selected = tabViewResults->currentIndex() == list;
    tabViewResults->setTabEnabled(list, m_flag[static_cast<size_t>(list)]);
    if (selected)
        tabViewResults->setCurrentIndex(list);
}

void frmAutoPrint::Load_AllResults()
{
    for (int list = Laboratory; list <= Ultrasound; ++list)
        loadList(list);
    Enable_ResultTabs();
}

void frmAutoPrint::Enable_ResultTabs()
{
    const auto first = std::find(m_flag.begin(), m_flag.end(), true);
    if (first == m_flag.end()) {
        for (int i = 0; i < 4; ++i)
            tabViewResults->setTabEnabled(i, false);
        msg::info(QStringLiteral("No Results are available for printing."));
        m_closedEmpty = true;
        reject();
        return;
    }
    // The tabs end as disabling all four, enabling those with results and
    // selecting the first of them leaves them.  The first is enabled and made
    // current before any other is disabled, and each tab is set once: a
    // current tab disabled would move the current page on through the others.
    const int current = static_cast<int>(first - m_flag.begin());
    tabViewResults->setTabEnabled(current, true);
    tabViewResults->setCurrentIndex(current);
    for (int i = 0; i < 4; ++i)
        if (i != current)
            tabViewResults->setTabEnabled(i, m_flag[static_cast<size_t>(i)]);
}

// Called only once the print went through: a result marked before it would
// leave the list unprinted, and no doctor would see it.
void frmAutoPrint::markPrinted(const QString& requestNumber, const char* department)
{
    core::db().call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {requestNumber, QLatin1String(department)});
}

frmAutoPrint::Printed frmAutoPrint::Print_LabResult()
{
    ui::FlexGrid& g = *grid[Laboratory];
    const int r = g.Row();
    // A result without a verified line has nothing to print; it is not
    // marked, so it stays listed until the laboratory enters its lines.
    if (!components::hasVerifiedLabResult(core::db(), g.TextMatrix(r, 6), g.TextMatrix(r, 4), trimBlanks(g.TextMatrix(r, 5))))
        return Printed::NoResult;
    components::Labresultviewer& v = *components::LabResultViewer;
    v.setSQLConnection(&core::db());
    v.setREQUESTNUM(trimBlanks(g.TextMatrix(r, 5)));
    v.setIDNumber(g.TextMatrix(r, 6));
    v.setUserID(core::currentUser()->EmployeeCode());
    v.setCSNumber(g.TextMatrix(r, 4));
    v.setAutoPrint(true);
    v.setViewMode(1);
    v.Show_Results();
    QApplication::restoreOverrideCursor();
    markPrinted(trimBlanks(g.TextMatrix(r, 5)), "LB");
    return Printed::Yes;
}

frmAutoPrint::Printed frmAutoPrint::printRadiology(int list)
{
    ui::FlexGrid& g = *grid[static_cast<size_t>(list)];
    const int r = g.Row();
    auto cell = [&](int c) { return trimBlanks(g.TextMatrix(r, c)); };
    const Radiology& k = kRadiology[list];
    chart::results::RadiologyPrint p;
    p.requestNumber = cell(5);
    p.kind = k.kind;
    p.patientName = cell(1);
    p.hospitalNumber = cell(7);
    p.attendingDoctor = cell(13);
    p.examName = cell(2);
    p.civilStatus = cell(12);
    p.age = cell(10);
    p.sex = cell(9);
    p.admission = cell(6);
    p.room = cell(8);
    p.examDate = cell(3);
    p.radiologist = cell(14);
    p.address = cell(11);
    p.user = core::currentUser()->EmployeeCode();
    p.sectionTitle = QLatin1String(k.title);
    p.caption = QLatin1String(k.caption);
    p.directPrint = true;
    p.trimResult = true;
    const bool printed = chart::results::Print_RadiologyResult(core::db(), p);
    // A result row that was never found is not marked: no doctor would see it.
    if (!printed)
        return Printed::NoResult;
    markPrinted(cell(5), k.department);
    return Printed::Yes;
}

frmAutoPrint::Printed frmAutoPrint::printRow(int list)
{
    try {
        switch (list) {
        case Laboratory: return Print_LabResult();
        case Xray: return Print_XrayResult();
        case CTScan: return Print_CTResult();
        default: return Print_UltrasoundResult();
        }
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        const ui::FlexGrid& g = *grid[static_cast<size_t>(list)];
        msg::showError(QStringLiteral("Error While Printing %1's %2 result.  ")
                           .arg(trimBlanks(g.TextMatrix(g.Row(), 1)), trimBlanks(g.TextMatrix(g.Row(), 2))),
                       e);
        return Printed::Failed;
    }
}

namespace {
QString noResultText(const QStringList& names)
{
    return QStringLiteral("No result was found for:\r\n") + names.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\nThey were not printed and remain in the list.");
}
} // namespace

void frmAutoPrint::printTagged(int list)
{
    ui::FlexGrid& g = *grid[static_cast<size_t>(list)];
    // Only the row the nurse tagged: the print procedures print the current row.
    if (g.chosenRow() < 1)
        return;
    const QString who = trimBlanks(g.TextMatrix(g.Row(), 1)) + QStringLiteral("'s ") + trimBlanks(g.TextMatrix(g.Row(), 2));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Printed printed = printRow(list);
    QApplication::restoreOverrideCursor();
    printTagButton[static_cast<size_t>(list)]->setEnabled(false);
    if (printed == Printed::NoResult)
        msg::info(noResultText({who}));
    reload(printed == Printed::Yes, [this, list] {
        if (list == Laboratory)
            Load_AllResults();
        else
            loadList(list);
    });
}

void frmAutoPrint::reload(bool printed, const std::function<void()>& read)
{
    // Once a result is printed and marked, a list that cannot be read again
    // is told as that, the printing done.
    if (printed)
        msg::afterSave(QStringLiteral("The printed results were marked as printed."), read);
    else
        msg::readShown(kLoadLead, read);
}

void frmAutoPrint::printAll(int list)
{
    ui::FlexGrid& g = *grid[static_cast<size_t>(list)];
    QLabel& label = *status[static_cast<size_t>(list)];
    QProgressBar& bar = *progress[static_cast<size_t>(list)];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    label.show();
    bar.show();
    bar.setMinimum(0);
    bar.setMaximum(g.Rows() - 1);
    bar.setValue(0);
    const QString lead = list == Laboratory ? QStringLiteral("  Printing : ") : QStringLiteral("Printing : ");
    QStringList skipped;
    bool anyPrinted = false;
    for (int r = 1; r < g.Rows(); ++r) {
        g.setCurrentCell(r, 1);
        const QString who = g.TextMatrix(r, 1) + QStringLiteral("'s ") + g.TextMatrix(r, 2);
        label.setText(lead + QLatin1Char(' ') + who + QStringLiteral(" result."));
        bar.setValue(bar.value() + 1);
        const Printed printed = printRow(list);
        if (printed == Printed::Failed)
            break; // shown; the rest waits for the next run rather than fail one by one
        if (printed == Printed::NoResult)
            skipped << trimBlanks(g.TextMatrix(r, 1)) + QStringLiteral("'s ") + trimBlanks(g.TextMatrix(r, 2));
        anyPrinted = anyPrinted || printed == Printed::Yes;
    }
    label.hide();
    bar.hide();
    QApplication::restoreOverrideCursor();
    if (!skipped.isEmpty())
        msg::info(noResultText(skipped));
    reload(anyPrinted, [this] { Load_AllResults(); });
}

void showVerifiedResults(QWidget* parent)
{
    frmAutoPrint w(parent);
    // Lists that could not be read are not shown.
    if (!msg::readShown(kLoadLead, [&w] { w.Load_AllResults(); }))
        return;
    if (!w.closedEmpty())
        w.exec();
}

} // namespace results
