#include "chart/orders/sendrequests.h"
#include "chart/admissionflags.h"
#include "chart/frmFinal.h"
#include "chart/orders/examlines.h"
#include "chart/orders/gates.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/saverequests.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/shared.h"
#include "platform/checklist.h"
#include "platform/db/error.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/pictures.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace chart {

using core::fmt::trimBlanks;

// What differs from one exam list (and its search button) to the next.
struct SendRequestsPage::ExamList {
    ui::CheckList* list;
    const char* listName;
    const char* dept;
    const char* rightRefusal;
    const char* clearedName;
    const char* flag;
    const char* cashMiddle;
    const char* caption;
    bool laboratory;
};

namespace {

// The columns each way of taking a line off leaves in the last row.
constexpr std::initializer_list<int> kUntickBlanks = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11};
constexpr std::initializer_list<int> kRemoveBlanks = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The order grid's designed width; its columns are set from it.
constexpr double kOrderGridWidth = 4155;
int orderWidth(double extra) { return static_cast<int>(core::fmt::roundHalfEven(kOrderGridWidth / 13 + extra)); }

const char* const kOrderFormat = " |<DEPT|<CODE|<DESCRIPTION                                      |QTY|<AMOUNT|<SECTION|STAT"
                                 "|<REMARKS|LIST|STRING|INDEX|SPECIMEN|TRANSPLANT|DIALYSIS";

// The report list's pictures, numbered 1 to 11 as the image list holds them
// (keys Census, Diet, Home, Run, Cash, Document, Medicine, Orders, Supplies,
// Notice, lt).
QPixmap reportImage(int n)
{
    static const QStyle::StandardPixmap kinds[11] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogApplyButton, QStyle::SP_DirHomeIcon,
        QStyle::SP_MediaPlay,              QStyle::SP_DialogSaveButton,  QStyle::SP_FileIcon,
        QStyle::SP_DialogYesButton,        QStyle::SP_FileDialogListView, QStyle::SP_DriveHDIcon,
        QStyle::SP_MessageBoxInformation,  QStyle::SP_ArrowLeft};
    return ui::standardPixmap(kinds[n - 1], 16);
}

// One image laid over another; white in the upper one lets the lower show.
QPixmap overlaid(int lower, int upper)
{
    QPixmap result = reportImage(lower);
    QPixmap top = reportImage(upper);
    top.setMask(top.createMaskFromColor(Qt::white));
    QPainter p(&result);
    p.drawPixmap(0, 0, top);
    return result;
}

QPixmap makeReportRowPicture(int row)
{
    switch (row) {
    case 1:
    case 2:
    case 5:
        return reportImage(row);
    case 3:
        return overlaid(3, 4);
    case 4:
        return overlaid(6, 5);
    default:
        return row >= 6 && row <= 10 ? reportImage(row + 1) : QPixmap();
    }
}

QPixmap reportRowPicture(int row)
{
    if (row < 1 || row > 10)
        return QPixmap();
    return ui::keptPixmap(QStringLiteral("chart-report-row-%1").arg(row), [row] { return makeReportRowPicture(row); });
}

ui::CheckList* makeList(const char* name, QWidget* parent)
{
    auto* l = new ui::CheckList(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The first line of a list with this exact text, a ticked one first; -1 when none.
int lineOf(const ui::CheckList* list, const QString& text, int hint)
{
    if (hint >= 0 && hint < list->ListCount() && list->List(hint) == text)
        return hint;
    int any = -1;
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i) != text)
            continue;
        if (list->Selected(i))
            return i;
        if (any < 0)
            any = i;
    }
    return any;
}

// Puts a line back unticked at its sorted place (it may have moved since the
// click that the caller answers, when a modal window ran in between): left
// where it was, a member unticked by its profile would stand out of order.
void untickLine(ui::CheckList* list, const QString& text, int hint)
{
    const int i = lineOf(list, text, hint);
    if (i >= 0)
        list->untick(i);
}

} // namespace

// ---- The page -------------------------------------------------------------------------

SendRequestsPage::SendRequestsPage(frmFinal& c) : ChartPage(c)
{
    setObjectName(QStringLiteral("SendRequestsPage"));
    auto* frame = new QGroupBox(QStringLiteral("Common Diagnostic Exams"), this);
    frame->setObjectName(QStringLiteral("Frame1"));

    lstListLaboratory = makeList("lstListLaboratory", frame);
    lstListXray = makeList("lstListXray", frame);
    lstListUltra = makeList("lstListUltra", frame);
    lstListOthers = makeList("lstListOthers", frame);
    auto button = [&](const char* name, const char* caption, QWidget* parent) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdLabMore = button("cmdLabMore", "Search Laboratory Exams", frame);
    cmdXrayMore = button("cmdXrayMore", "Search Xray Exams", frame);
    cmdUltraMore = button("cmdUltraMore", "Search Ultrasound Exams", frame);
    cmdSave = button("cmdSave", "&Save", frame);
    cmdDelete = button("cmdDelete", "&Delete", frame);

    const char* captions[5] = {"Laboratory", "Xray", "Ultrasound", "Other Departments", "Orders:            Examination's Name"};
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = new QLabel(QString::fromUtf8(captions[i]), frame);
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }

    auto* grid = new QGridLayout(frame);
    struct Column {
        ui::CheckList* list;
        QPushButton* more;
    };
    const Column columns[3] = {{lstListLaboratory, cmdLabMore}, {lstListXray, cmdXrayMore}, {lstListUltra, cmdUltraMore}};
    for (int i = 0; i < 3; ++i) {
        columns[i].list->setMinimumWidth(160);
        grid->addWidget(m_labels[i], 0, i);
        grid->addWidget(columns[i].list, 1, i, 4, 1);
        grid->addWidget(columns[i].more, 5, i);
    }
    grid->addWidget(m_labels[3], 0, 3, 1, 2);
    lstListOthers->setMaximumHeight(110);
    grid->addWidget(lstListOthers, 1, 3, 1, 2);
    grid->addWidget(m_labels[4], 2, 3, 1, 2);
    frmFinal& chartWindow = chart();
    chartWindow.mshflexOrders->setParent(frame);
    grid->addWidget(chartWindow.mshflexOrders, 3, 3, 2, 2);
    grid->addWidget(cmdSave, 5, 3);
    grid->addWidget(cmdDelete, 5, 4);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    connect(lstListLaboratory, &ui::CheckList::Click, this, &SendRequestsPage::lstListLaboratory_Click);
    connect(lstListXray, &ui::CheckList::Click, this, &SendRequestsPage::lstListXray_Click);
    connect(lstListUltra, &ui::CheckList::Click, this, &SendRequestsPage::lstListUltra_Click);
    connect(lstListOthers, &ui::CheckList::Click, this, &SendRequestsPage::lstListOthers_Click);
    connect(chartWindow.mshflexOrders, &ui::FlexGrid::dblClicked, this, &SendRequestsPage::mshflexOrders_DblClick);
    connect(cmdDelete, &QPushButton::clicked, this, &SendRequestsPage::cmdDelete_Click);
    connect(cmdLabMore, &QPushButton::clicked, this, &SendRequestsPage::cmdLabMore_Click);
    connect(cmdXrayMore, &QPushButton::clicked, this, &SendRequestsPage::cmdXrayMore_Click);
    connect(cmdUltraMore, &QPushButton::clicked, this, &SendRequestsPage::cmdUltraMore_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (chart().cmdSave_Click)
            chart().cmdSave_Click();
    });

    connect(&m_orders, &OrderList::changed, this, &SendRequestsPage::showOrders);
    connect(&m_profiles, &ProfileList::changed, this, &SendRequestsPage::showProfiles);
    m_orders.untickListLine = [this](const QString& name, const QString& line, int index) {
        untickListLine(name, line, index);
    };

    layoutOrderGrid();
    showOrders();

    chartWindow.initializeRequestTab = [this] { Form_Initialize(); };
    chartWindow.showReportList = [this](ui::FlexGrid* g) { showReportList(g); };
    new OrderSave(*this); // the tab's Save
}

SendRequestsPage::~SendRequestsPage()
{
    if (chart().initializeRequestTab)
        chart().initializeRequestTab = nullptr;
    chart().showReportList = nullptr;
}

SendRequestsPage* SendRequestsPage::of(frmFinal& chart)
{
    return qobject_cast<SendRequestsPage*>(chart.pageOn(Tab::SendRequests));
}

// ---- Views of the two lists ----------------------------------------------------------------

void SendRequestsPage::layoutOrderGrid()
{
    ui::FlexGrid* g = chart().mshflexOrders;
    try {
        core::Load_HospitalInfo();
    } catch (const db::Error&) {
    }
    // Each column's width in twips (0: hidden); the description is as wide
    // as the first column comes out and 4000 more.
    std::vector<int> widths(OrderCol::Count, 0);
    widths[0] = 1;
    widths[OrderCol::DESCRIPTION] = ui::twips(ui::px(widths[0])) + 4000;
    for (int c : {OrderCol::DEPT, OrderCol::CODE, OrderCol::QTY})
        widths[size_t(c)] = orderWidth(500);
    widths[OrderCol::AMOUNT] = core::HospitalSettings.IsShowAmount ? orderWidth(500) : 0;
    widths[OrderCol::SECTION] = orderWidth(500);
    widths[OrderCol::STAT] = orderWidth(500);
    widths[OrderCol::REMARKS] = orderWidth(3000);
    // The reason and the reader code keep the grid's own width (-1).
    widths[OrderCol::REASON] = widths[OrderCol::READER] = -1;
    g->clearContents();
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRows(2);
    g->setCols(OrderCol::Count);
    g->setFormatString(QString::fromLatin1(kOrderFormat));
    g->setCols(OrderCol::Count);
    // A shown column is never narrower than its heading ("SECTION").
    for (int c = 0; c < OrderCol::Count; ++c) {
        if (widths[size_t(c)] < 0)
            g->setColumnHidden(c, false);
        else
            g->setColWidth(c, widths[size_t(c)] > 1 ? std::max(widths[size_t(c)], g->textsWidth(c)) : widths[size_t(c)]);
    }
}

void SendRequestsPage::showOrders()
{
    ui::FlexGrid* g = chart().mshflexOrders;
    const int row = g->Row();
    std::vector<ui::FlexGrid::DataRow> rows;
    rows.reserve(size_t(m_orders.Rows() - 1));
    for (int r = 1; r < m_orders.Rows(); ++r) {
        ui::FlexGrid::DataRow d;
        d.texts.reserve(OrderCol::Count - 1);
        for (int c = 1; c < OrderCol::Count; ++c)
            d.texts << m_orders.TextMatrix(r, c);
        rows.push_back(std::move(d));
    }
    if (g->Cols() != OrderCol::Count)
        g->setCols(OrderCol::Count);
    g->setDataRows(1, rows);
    if (row >= 1 && row < g->Rows())
        g->setRow(row);
}

ui::FlexGrid* SendRequestsPage::profileGrid()
{
    if (!mshflexProfileList) {
        mshflexProfileList = new ui::FlexGrid(this);
        mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
        mshflexProfileList->hide();
        mshflexProfileList->setFixedRows(1);
        mshflexProfileList->setFormatString(ProfileList::formatString());
        for (int c = 0; c < ProfileList::Col::Count; ++c)
            mshflexProfileList->setColWidth(c, ProfileList::widths()[static_cast<size_t>(c)]);
        showProfiles();
    }
    return mshflexProfileList;
}

void SendRequestsPage::showProfiles()
{
    if (!mshflexProfileList)
        return;
    std::vector<ui::FlexGrid::DataRow> rows;
    for (int r = 1; r < m_profiles.Rows(); ++r) {
        ui::FlexGrid::DataRow d;
        for (int c = 1; c < ProfileList::Col::Count; ++c)
            d.texts << m_profiles.TextMatrix(r, c);
        rows.push_back(std::move(d));
    }
    mshflexProfileList->setDataRows(1, rows);
}

// ---- The initialiser -------------------------------------------------------------------------

void SendRequestsPage::Form_Initialize()
{
    try {
        loadReportList();
    } catch (const db::Error&) {
    }
    core::RequestDetails.SpecimenCode = QStringLiteral("0");
    core::TransplantID = QStringLiteral("0");
    core::DialysisID = QStringLiteral("0");
    m_orders.reset();
    layoutOrderGrid();
    m_profiles.reset();
    // The consent served the orders just dropped or sent; kept, it would put
    // by-pass notes on the bill with the next save, of this baby or another.
    OrderByPass = {};
    core::ExamRequestedPrefix = QStringLiteral("The same exam had been requested at...");
    core::ExamRequestedSuffix = QStringLiteral("   and it is Pending...");
    loadCatalogues();
}

void SendRequestsPage::admissionChanged()
{
    // Orders ticked for one baby and left unsent would otherwise stay on the
    // list when another baby is written into the open chart (or its load
    // fails), and Send would request and charge them under the other baby's
    // admission number.  The list starts afresh, as when the chart opens.
    if (!m_orders.isEmpty() || !m_profiles.isEmpty() || OrderByPass.given())
        Form_Initialize();
}

void SendRequestsPage::loadReportList()
{
    m_reports = {};
    m_reports.read = true;
    try {
        db::Recordset rs = core::db().query(QStringLiteral(
            "Select ReportType,'',ReportName [Report Name] From STATION..tbNurse_ReportList Where RecordStatus=1 Order By ReportName"));
        // Bound: the result's three columns in grid columns 1 to 3, headed
        // by their names.
        std::vector<ui::FlexGrid::DataRow> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({{rs.text(QStringLiteral("ReportType")), QString(), rs.text(QStringLiteral("Report Name"))},
                            QColor(), QColor()});
        if (!rows.empty()) {
            m_reports.rows = std::move(rows);
            m_reports.firstColumn = rs.columns().value(0);
        }
    } catch (const db::Error&) {
    }
    if (ui::FlexGrid* g = chart().mshflexReports)
        showReportList(g);
}

void SendRequestsPage::showReportList(ui::FlexGrid* g) const
{
    if (!m_reports.read)
        return;
    g->clearContents();
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setCols(4);
    g->setRows(2);
    g->setTextMatrix(0, 1, QString());
    g->setTextMatrix(0, 2, QStringLiteral("Report Name"));
    const int widths[4] = {0, 0, 350, 4800};
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, widths[c]);
    // None read (or none to read): the grid is left empty and disabled.
    if (m_reports.rows.empty()) {
        g->setEnabled(false);
    } else {
        g->setDataRows(1, m_reports.rows);
        g->setTextMatrix(0, 1, m_reports.firstColumn);
        g->setTextMatrix(0, 2, QString());
        g->setTextMatrix(0, 3, QStringLiteral("Report Name"));
        g->setEnabled(true);
    }
    for (int r = 1; r < g->Rows(); ++r) {
        g->setRowHeightTwips(r, 280);
        g->setCellPicture(r, 2, reportRowPicture(r));
    }
}

namespace {

enum class CatalogueLayout { Laboratory, Standard, Others };

// The catalogues are a fixed list: the view name pasted into the statement
// never comes from text typed or read, so no text can change the SQL.
struct Catalogue {
    const char* view;
    bool common;
    CatalogueLayout layout;
    const char* dept;
};

// The lines of an exam catalogue as its list shows them, in the order read;
// nothing when the catalogue cannot be read.
std::optional<ui::CheckLines> readCatalogue(const Catalogue& k)
{
    ui::CheckLines lines;
    try {
        // The catalogue is the hospital's object, opened by its name; its
        // rows are filtered here.
        db::Recordset rs = core::db().call(QLatin1String(k.view));
        // The columns by position, looked up on the first row (a missing one
        // is an error when it is read, as by name).
        bool looked = false;
        int itemName = -1, revenueID = -1, status = -1, common = -1, codeAt = -1, sectionAt = -1, description = -1;
        const QString dept = QLatin1String(k.dept);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (!looked) {
                auto column = [&](const char* name) { return rs.columnIndex(QLatin1String(name)); };
                itemName = column("ItemName"), revenueID = column("RevenueID"), status = column("Status"),
                common = column("Common"), codeAt = column("Code"), sectionAt = column("sectioncode"),
                description = column("Description");
                looked = true;
            }
            if (k.layout == CatalogueLayout::Others) {
                if (db::isNull(rs.field(itemName)) || db::isNull(rs.field(revenueID))
                    || !examline::holdsDepartment(rs.text(revenueID)))
                    continue;
                lines.add(examline::otherDepartment(rs.text(itemName), rs.text(revenueID)));
                continue;
            }
            // The lists take the exact flags only.
            if (rs.text(status) != QLatin1String("A"))
                continue;
            if (k.common && rs.text(common) != QLatin1String("Y"))
                continue;
            // A row whose code (or section) the line cannot hold would be
            // read back as another exam: it is left out.
            const QString code = rs.text(codeAt);
            if (!examline::holdsCode(code))
                continue;
            if (k.layout == CatalogueLayout::Laboratory) {
                const QString section = rs.text(sectionAt);
                if (db::isNull(rs.field(sectionAt)) || !examline::holdsSection(section))
                    continue;
                lines.add(examline::laboratory(core::NullToText(rs.field(description)), section, code));
            } else {
                lines.add(examline::standard(rs.text(description), dept, code));
            }
        }
    } catch (const db::Error&) {
        return std::nullopt;
    }
    return lines;
}

// The lines of an exam catalogue as it now stands in the database; none when
// it cannot be read (a catalogue that cannot be read leaves its list empty).
ui::CheckLines catalogueLines(const Catalogue& k)
{
    std::optional<ui::CheckLines> lines = readCatalogue(k);
    return lines ? std::move(*lines) : ui::CheckLines();
}

} // namespace

void SendRequestsPage::loadCatalogues()
{
    OrderWindows& windows = orderWindows();
    // A pick window's list is given its catalogue, read now, through the
    // window table when it can take it (the window need not be made for
    // it), else filled here.
    const bool pickFill = bool(windows.fillPickList);
    auto pick = [&](const char* name) -> ui::CheckList* {
        return !pickFill && windows.pickList ? windows.pickList(QLatin1String(name)) : nullptr;
    };
    auto pickName = [&](const char* name) -> const char* { return pickFill ? name : nullptr; };
    using Layout = CatalogueLayout;
    struct List {
        Catalogue catalogue;
        ui::CheckList* list;
        const char* pickName = nullptr; // a pick window's list, filled through the window table
    };
    const List lists[11] = {
        {{"STATION..LaboratoryExams", true, Layout::Laboratory, "LB"}, lstListLaboratory},
        {{"STATION..XrayExams", true, Layout::Standard, "XR"}, lstListXray},
        {{"STATION..UltraExams", true, Layout::Standard, "US"}, lstListUltra},
        {{"STATION..OtherExams", false, Layout::Others, ""}, lstListOthers},
        {{"STATION..PTExams", false, Layout::Standard, "PT"}, pick("lstListPT"), pickName("lstListPT")},
        {{"STATION..CTExams", false, Layout::Standard, "CT"}, pick("lstListCT"), pickName("lstListCT")},
        {{"STATION..RTSExams", false, Layout::Standard, "PA"}, pick("lstListRTS"), pickName("lstListRTS")},
        {{"STATION..AudioExams", false, Layout::Standard, "AU"}, pick("lstListAudio"), pickName("lstListAudio")},
        {{"STATION..HSExams", false, Layout::Standard, "HS"}, pick("lstListHS"), pickName("lstListHS")},
        {{"STATION..NuclearExams", false, Layout::Standard, "NU"}, pick("lstListNuclear"), pickName("lstListNuclear")},
        {{"STATION..NeuroExams", false, Layout::Standard, "NE"}, pick("lstListNeuro"), pickName("lstListNeuro")},
    };
    // Each list's lines are replaced by its catalogue's at once (a list whose
    // catalogue cannot be read is left empty).
    for (const List& k : lists) {
        if (k.pickName) {
            windows.fillPickList(QLatin1String(k.pickName), [lines = catalogueLines(k.catalogue)] { return lines; });
        } else if (k.list) {
            k.list->setLines(catalogueLines(k.catalogue));
        }
    }
}

// ---- The exam lists --------------------------------------------------------------------------

void SendRequestsPage::lstListLaboratory_Click()
{
    examListClick({lstListLaboratory, "lstListLaboratory", "LB", "Sorry you don't have access right to Request Laboratory Exams!",
                   "Laboratory", "OkeyLab", "for ( Laboratory Charges ) by the Billing Officer. ",
                   "Laboratory Request Entry", true});
}

void SendRequestsPage::lstListXray_Click()
{
    examListClick({lstListXray, "lstListXray", "XR", "Sorry you don't have access right to Request Xray Exams!", "Xray",
                   "OkeyXray", "for ( Xray Charges ) by the Billing Officer. ", "Xray Request Entry", false});
}

void SendRequestsPage::lstListUltra_Click()
{
    examListClick({lstListUltra, "lstListUltra", "US", "Sorry you don't have access right to Request Ultrasound Exams!",
                   "Ultrasound", "OkeyUltra", "for ( Ultrasound Charges ) by the Billing Officer. ",
                   "Ultrasound Request Entry", false});
}

void SendRequestsPage::cmdLabMore_Click()
{
    departmentButton({lstListLaboratory, "lstListLaboratory", "LB", "Sorry you don't have access right to Request Laboratory Exams!",
                      "Laboratory", "OkeyLab", "for ( Laboratory Charges ) by the Billing Officer. ",
                      "Laboratory Request Entry", true});
}

void SendRequestsPage::cmdXrayMore_Click()
{
    departmentButton({lstListXray, "lstListXray", "XR", "Sorry you don't have access right to Request Xray Exams!", "Xray",
                      "OkeyXray", "for ( Xray Charges ) by the Billing Officer. ", "Xray Request Entry", false});
}

void SendRequestsPage::cmdUltraMore_Click()
{
    departmentButton({lstListUltra, "lstListUltra", "US", "Sorry you don't have access right to Request Ultrasound Exams!",
                      "Ultrasound", "OkeyUltra", "for ( Ultrasound Charges ) by the Billing Officer. ",
                      "Ultrasound Request Entry", false});
}

SendRequestsPage::GateAnswer SendRequestsPage::departmentGate(const ExamList& e)
{
    // A statement of the gate that fails is told and refuses, as a refusal
    // does: nothing is opened or ordered.
    try {
        if (!core::Check_UserRight(core::rights::RequestItems)) {
            msg::info(QString::fromUtf8(e.rightRefusal));
            return GateAnswer::Refused;
        }
        if (!chart().selectAdmission())
            return GateAnswer::Refused;
        components::clsAdmission& admission = components::PatientSearch->Admission;
        admission.Refresh();
        if (Check_ClearedDepartment(chart().txtId->text(), QLatin1String(e.dept))) {
            msg::info(clearedMessage(QString::fromUtf8(e.clearedName)));
            return GateAnswer::Refused;
        }
        if (admission.BillingDate.isValid()) {
            msg::warn(closedAccountMessage());
            return GateAnswer::Refused;
        }
        if (!departmentOkey(admission, e.flag)) {
            msg::warn(cashBasisMessage(QString::fromUtf8(e.cashMiddle), CashBasisForm::Billing));
            return GateAnswer::CashBasis;
        }
        return GateAnswer::Open;
    } catch (const db::Error& err) {
        msg::showError(err);
        return GateAnswer::Refused;
    }
}

void SendRequestsPage::Check_ExamInOrders() { ExamAlreadyOrdered = m_orders.findCode(CurrentExamCode) != 0; }

void SendRequestsPage::tickShown(ui::CheckList* list, const char* listName, const std::function<void()>& tick)
{
    const int index = list->ListIndex();
    const QString line = index >= 0 ? list->List(index) : QString();
    try {
        tick();
    } catch (const db::Error& e) {
        msg::showError(e);
        if (index >= 0 && (!listName || !m_orders.findFromList(QLatin1String(listName), line)))
            untickLine(list, line, index);
    }
}

void SendRequestsPage::examListClick(const ExamList& e)
{
    tickShown(e.list, e.listName, [&] { tickExam(e); });
}

void SendRequestsPage::tickExam(const ExamList& e)
{
    CurrentExamCode.clear();
    ui::CheckList* list = e.list;
    const int index = list->ListIndex();
    if (index < 0)
        return;
    const QString line = list->List(index);
    const bool ticked = list->Selected(index);
    const int picked = m_orders.findFromList(QLatin1String(e.listName), line);

    if (!ticked) {
        // A move onto a line never picked does nothing.  An untick always
        // takes off the line that this list line put there, with no gate:
        // a gate refusing it (a closed account, a right taken away) would
        // leave an order line the list no longer shows ticked, which the
        // save would still send.  Never another department's line that
        // carries the same code, which the nurse did not take back.
        if (!picked)
            return;
        CurrentListLine = line;
        CurrentExamCode = examline::lastFour(line);
        if (e.laboratory)
            Remove_ProfileRows(CurrentExamCode, m_profiles);
        m_orders.takeOff(picked, kUntickBlanks);
        return;
    }
    // A line already picked (the current line moved back onto it): its
    // order stands, nothing is asked again.
    if (picked)
        return;
    // A cash-basis hold refuses a ticked line: the by-pass is the buttons'.
    if (!chart().hasAdmission() || departmentGate(e) != GateAnswer::Open) {
        untickLine(list, line, index);
        return;
    }

    CurrentListLine = line;
    CurrentExamCode = examline::lastFour(line);
    const QString dept = QLatin1String(e.dept);
    const QString id = chart().txtId->text();
    Check_ExamInOrders();
    if (Check_ExamRequested(id, CurrentExamCode, dept) || Check_ExamProcessedToday(id, CurrentExamCode, dept)) {
        untickLine(list, line, index);
        return;
    }
    if (ExamAlreadyOrdered) {
        msg::warn(QStringLiteral("Examination is already in the Orders List!"));
        untickLine(list, line, index);
        return;
    }
    // A profile's members already ordered leave the order list once the
    // profile's details are given: a details dialog left after a failed
    // write orders nothing, and the members must still stand then.
    bool membersOrdered = false;
    if (e.laboratory) {
        if (Load_ProfileList(CurrentExamCode, m_profiles)) {
            membersOrdered = Check_OrderInProfile(m_profiles, m_orders, OrderCol::CODE);
        } else if (Check_ExamInProfile(CurrentExamCode, m_profiles)) {
            untickLine(list, line, index);
            return;
        }
    }

    const QString code = e.laboratory ? examline::laboratoryCodeOf(line) : examline::codeOf(line);
    RemarksOpening details;
    if (e.laboratory) {
        details.setExamID = true;
        details.ExamID = code;
        details.setDeptID = true;
        details.DeptID = dept;
    } else {
        details.disableSpecimen = true;
        if (dept == QLatin1String("XR")) {
            details.setDeptID = true;
            details.deptIDAfterLoad = true;
            details.DeptID = dept;
        }
    }
    if (orderWindows().requestDetails && !orderWindows().requestDetails(details)) {
        // Left without its details: the line is not ordered, and the chart
        // is as it was before the tick.
        if (e.laboratory)
            Remove_ProfileRows(CurrentExamCode, m_profiles);
        untickLine(list, line, index);
        return;
    }

    Get_ExamAmount(examline::departmentOf(line), chartRoomClass(chart()), code);
    if (membersOrdered)
        Remove_ProfileExamsFromOrder(m_profiles, m_orders, OrderCol::CODE);

    const core::RequestDetailValues& d = core::RequestDetails;
    OrderLine o;
    o[OrderCol::DEPT] = examline::departmentOf(line);
    o[OrderCol::CODE] = code;
    o[OrderCol::DESCRIPTION] = examline::descriptionOf(line);
    o[OrderCol::QTY] = QStringLiteral("1");
    o[OrderCol::AMOUNT] = core::ExamAmount;
    o[OrderCol::SECTION] = e.laboratory ? examline::sectionOf(line) : QString();
    o[OrderCol::STAT] = d.RequestStat;
    o[OrderCol::REMARKS] = d.RequestRemarks;
    o[OrderCol::LIST] = QLatin1String(e.listName);
    o[OrderCol::STRING] = line;
    o[OrderCol::INDEX] = QString::number(lineOf(list, line, index));
    o[OrderCol::SPECIMEN] = d.SpecimenCode;
    o[OrderCol::TRANSPLANT] = core::TransplantID;
    o[OrderCol::DIALYSIS] = core::DialysisID;
    o[OrderCol::AMPICKUP] = d.AMPickUp ? QStringLiteral("1") : QStringLiteral("0");
    o[OrderCol::REASON] = d.ProcedureReason;
    o[OrderCol::READER] = d.ReaderCode;
    m_orders.add(o);
}

void SendRequestsPage::departmentButton(const ExamList& e)
{
    if (!chart().hasAdmission())
        return;
    const GateAnswer gate = departmentGate(e);
    if (gate == GateAnswer::Refused)
        return;
    const QString dept = QLatin1String(e.dept);
    if (gate == GateAnswer::Open) {
        openRequestEntry(QString::fromUtf8(e.caption), dept);
        return;
    }
    if (Ask_StatByPass()) {
        OrderByPass = consentOfByPass();
        openRequestEntry(QString::fromUtf8(e.caption), dept);
        core::StatRequest = false;
    }
}

void SendRequestsPage::openRequestEntry(const QString& caption, const QString& department)
{
    core::CurrentDepartment = department;
    if (orderWindows().requestEntry)
        orderWindows().requestEntry(chart(), caption, department);
}

void SendRequestsPage::showPickList(const QString& department, const QString& line)
{
    if (orderWindows().showPickList)
        orderWindows().showPickList(chart(), department, line);
}

// ---- Other departments -------------------------------------------------------------------------

void SendRequestsPage::lstListOthers_Click()
{
    tickShown(lstListOthers, nullptr, [this] { othersClick(); });
}

void SendRequestsPage::othersClick()
{
    const int index = lstListOthers->ListIndex();
    if (index < 0)
        return;
    const QString line = lstListOthers->List(index);
    const bool ticked = lstListOthers->Selected(index);
    auto untick = [&] { untickLine(lstListOthers, line, index); };
    if (!chart().hasAdmission()) {
        untick();
        return;
    }

    if (!core::Check_UserRight(core::rights::RequestItems)) {
        msg::info(QStringLiteral("Sorry you don't have access right to Request Exams!"));
        untick();
        return;
    }
    if (!chart().selectAdmission()) {
        untick();
        return;
    }
    components::clsAdmission& admission = components::PatientSearch->Admission;
    admission.Refresh();

    struct Department {
        const char* code;
        const char* name;
        const char* flag;    // nullptr: no cash-basis test, or one of its own
        const char* middle;
        CashBasisForm form;
        const char* caption; // frmRequest's caption (MI, WC)
    };
    static const Department departments[] = {
        {"PT", "Physical Therapy", "OkeyPT", "for ( Physical Therapy Charges ) by the Billing Officer. ", CashBasisForm::Billing, nullptr},
        {"CT", "CT-Scan ", "OkeyCT", "for ( CT Scan Charges ) by the Billing Officer. ", CashBasisForm::Billing, nullptr},
        {"NU", "Nuclear Medicine", "OkeyNU", "for ( Nuclear Medicine Charges ) by the Billing Officer. ", CashBasisForm::Billing, nullptr},
        {"HS", "Heart Station", "OkeyHS", "for ( Heart Station/Cardio Charges ) by the Billing Officer. ", CashBasisForm::Billing, nullptr},
        {"AU", "Audiometry", "OkeyAU", "for ( Audiometry Charges ) by the Credit & Collection Officer. ", CashBasisForm::CreditOneLine, nullptr},
        {"PA", "Pulmonary", "OkeyRTS", "for ( Pulmonary/RTS Charges ) by the Billing Officer. ", CashBasisForm::Billing, nullptr},
        {"NE", "Neurology", nullptr, "", CashBasisForm::Billing, nullptr},
        {"MI", "MAGNETIC RESONANCE IMAGING", nullptr, "for ( MRI Charges ) by the Credit & Collection Officer. ",
         CashBasisForm::CreditThreeLines, "MRI Request Entry"},
        {"WC", "CENTRE FOR WOMEN", nullptr, "for ( Center For Women Charges ) by the Credit & Collection Officer. ",
         CashBasisForm::CreditThreeLines, "Centre for Women Request Entry"},
    };
    const QString code = examline::otherDepartmentOf(line);
    const Department* known = nullptr;
    for (const Department& d : departments)
        if (code == QLatin1String(d.code))
            known = &d;
    // A department outside the table is named by its line, less the code.
    const QString name = known ? QString::fromUtf8(known->name) : trimBlanks(line).chopped(std::min<qsizetype>(2, trimBlanks(line).size()));

    const QString id = chart().txtId->text();
    if (Check_ClearedDepartment(id, code)) {
        msg::info(clearedMessage(name));
        untick();
        return;
    }
    if (admission.BillingDate.isValid()) {
        msg::warn(closedAccountMessage());
        untick();
        return;
    }
    if (!ticked)
        return;

    // The department's window, opened at once or after a by-pass.
    std::function<void()> open;
    if (!known || known->caption) {
        const QString caption = known ? QString::fromUtf8(known->caption) : name;
        open = [this, caption, code] { openRequestEntry(caption, trimBlanks(code)); };
    } else {
        open = [this, code, line] { showPickList(code, line); };
    }

    if (known && known->flag) {
        core::CurrentDepartment = code;
        if (departmentOkey(admission, known->flag)) {
            open(); // the pick list unticks the line when the nurse leaves it
            return;
        }
        msg::warn(cashBasisMessage(QString::fromUtf8(known->middle), known->form));
        untick();
    } else if (known && code == QLatin1String("NE")) {
        core::CurrentDepartment = code;
        open();
        return;
    } else {
        bool onCashBasis = false;
        QString middle;
        if (known) {
            // The MRI or the mammography flag, each read by a statement of
            // its own: no text from outside ever names the column.
            const QString sql = code == QLatin1String("MI")
                                    ? QStringLiteral("Select isnull(okeymri,0) OkeyMRI from patient_data..tbpatient2 where idnum = ?")
                                    : QStringLiteral("Select isnull(okeymammo,0) OkeyMRI from patient_data..tbpatient2 where idnum = ?");
            db::Recordset rs = core::db().query(sql, {trimBlanks(id)});
            if (rs.eof()) {
                // No row for the patient: nothing opens, and the line is
                // unticked, so that no ticked line stands in the list for an
                // order that was never made.
                untick();
                return;
            }
            onCashBasis = !rs.flag(QStringLiteral("OkeyMRI"));
            middle = QString::fromUtf8(known->middle);
        } else {
            db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"),
                                               {trimBlanks(id), trimBlanks(code)});
            if (rs.eof()) {
                untick(); // nothing for the patient: as above
                return;
            }
            onCashBasis = rs.flag(QStringLiteral("CashBasis"));
            middle = QStringLiteral("for ( ") + trimBlanks(rs.text(QStringLiteral("Department")))
                     + QStringLiteral(" ) by the Credit & Collection Officer. ");
        }
        core::CurrentDepartment = code;
        if (!onCashBasis) {
            open();
            untick();
            return;
        }
        msg::warn(cashBasisMessage(middle, CashBasisForm::CreditThreeLines));
        untick();
    }

    if (Ask_StatByPass()) {
        OrderByPass = consentOfByPass();
        open();
        core::StatRequest = false;
    }
}

void SendRequestsPage::untickOtherDepartment(const QString& text)
{
    const QString wanted = trimBlanks(text);
    const int n = lstListOthers->ListCount();
    for (int i = 0; i < n && i < lstListOthers->ListCount(); ++i) {
        if (trimBlanks(lstListOthers->List(i)) != wanted)
            continue;
        lstListOthers->RemoveItem(i);
        lstListOthers->AddItem(text);
        lstListOthers->Refresh();
    }
}

// ---- Taking lines off ---------------------------------------------------------------------------

void SendRequestsPage::mshflexOrders_DblClick() { removeCurrentOrder(); }

void SendRequestsPage::cmdDelete_Click() { removeCurrentOrder(); }

void SendRequestsPage::removeCurrentOrder()
{
    int r = chart().mshflexOrders->Row();
    if (r < 1 || r >= m_orders.Rows())
        r = 1;
    m_orders.untickSource(r);
    // Profiles are laboratory exams: only a laboratory line can take a
    // profile's members out with it.  A line of another department that
    // shares the profile's code would otherwise drop the members of a
    // profile still ordered, and a member could then be ordered beside it.
    if (trimBlanks(m_orders.TextMatrix(r, OrderCol::DEPT)) == QLatin1String("LB"))
        Remove_ProfileRows(trimBlanks(m_orders.TextMatrix(r, OrderCol::CODE)), m_profiles);
    m_orders.takeOff(r, kRemoveBlanks);
}

ui::CheckList* SendRequestsPage::listNamed(const QString& name) const
{
    if (name == QLatin1String("lstListUltra"))
        return lstListUltra;
    if (name == QLatin1String("lstListXray"))
        return lstListXray;
    if (name == QLatin1String("lstListLaboratory"))
        return lstListLaboratory;
    static const QStringList pickLists = {QStringLiteral("lstListAudio"), QStringLiteral("lstListCT"),
                                          QStringLiteral("lstListHS"),    QStringLiteral("lstListNuclear"),
                                          QStringLiteral("lstListPT"),    QStringLiteral("lstListRTS"),
                                          QStringLiteral("lstListNeuro")};
    if (pickLists.contains(name) && orderWindows().pickList)
        return orderWindows().pickList(name);
    return nullptr;
}

void SendRequestsPage::untickListLine(const QString& listName, const QString& listLine, int index)
{
    if (ui::CheckList* list = listNamed(listName))
        untickLine(list, listLine, index);
}

} // namespace chart
