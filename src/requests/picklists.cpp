/*
 * Runs the department exam windows and turns their ticks into lines of the chart's order list. A
 * table of slots ties each department code and list name to a window that is made on first use and
 * filled by a stored reader. A click goes from the list through the status checks, the details
 * dialog and, where priced, the amount look-up to a new order line, and a refusal on the way
 * unticks the exam. Details and amounts pass through shared values in core, so the order of those
 * steps matters. The list and the order list are matched by the text of the line.
 */
#include "requests/picklists.h"
#include "chart/frmFinal.h"
#include "chart/orders/examchecks.h"
#include "chart/orders/examlines.h"
#include "chart/orders/gates.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/sendrequests.h"
#include "core/globals.h"
#include "platform/checklist.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/messages.h"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace requests {

namespace cl = chart::examline;
using chart::OrderCol;

// The design is copied, but its strings are plain pointers, so they must outlive the window; the
// constants further down use literals, which do.
DepartmentPickList::DepartmentPickList(const Design& design) : QDialog(nullptr), m_design(design)
{
    ui::escapeDoesNothing(this);
    setObjectName(QLatin1String(design.objectName));
    setWindowTitle(QString::fromUtf8(design.caption));
    // A fixed border and no control box: the window is left through Exit.
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (design.closeBox)
        // The close box acts as Exit (reject): closed without Exit's step,
        // the department's line in the chart would stay ticked, unordered.
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setModal(true);
    ui::registerForm(this);

    m_list = new ui::CheckList(this);
    m_list->setObjectName(QLatin1String(design.list));
    m_exit = new QPushButton(QStringLiteral("&Exit"), this);
    m_exit->setObjectName(QLatin1String(design.exit));
    // Keeps Enter from pressing Exit while the user works in the list.
    m_exit->setAutoDefault(false);
    m_deptBox = new QLineEdit(this);
    m_deptBox->setObjectName(QLatin1String(design.deptBox));
    // Never seen by the user: it carries the chart's line from showFor to Exit_Click, which needs
    // the text to untick that line.
    m_deptBox->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_exit, 0, Qt::AlignRight);
    // Whole lines in the list's fixed-pitch font.
    resize(QFontMetrics(m_list->font()).horizontalAdvance(QString(60, QLatin1Char('M'))) + 40, 420);

    connect(m_list, &ui::CheckList::Click, this, &DepartmentPickList::List_Click);
    connect(m_exit, &QPushButton::clicked, this, &DepartmentPickList::Exit_Click);
}

// The chart and the line are set before exec(), which blocks until the window closes, because the
// click handlers and Exit read them meanwhile.
void DepartmentPickList::showFor(chart::frmFinal& chart, const QString& othersLine)
{
    m_chart = &chart;
    m_deptBox->setText(othersLine);
    exec();
}

// QDialog sends the title bar's close through reject(), so closing also unticks the chart's line.
// Exit_Click ends in accept(), not reject(), so the two do not call each other in a loop.
void DepartmentPickList::reject() { Exit_Click(); }

// Works on PickedLine, which must be set first. findListLine gives 0 for no match, so any other
// value is a row; without a chart or its page the answer is false.
void DepartmentPickList::Check_PickedExam()
{
    AlreadyPicked = false;
    chart::SendRequestsPage* page = m_chart ? chart::SendRequestsPage::of(*m_chart) : nullptr;
    if (page)
        AlreadyPicked = page->orders().findListLine(PickedLine) != 0;
}

// Finds the order by the text of PickedLine, not by its place in the list, and does nothing when
// no order carries that text.
void DepartmentPickList::Remove_PickedExam()
{
    chart::SendRequestsPage* page = m_chart ? chart::SendRequestsPage::of(*m_chart) : nullptr;
    if (!page)
        return;
    chart::OrderList& orders = page->orders();
    if (const int row = orders.findListLine(PickedLine))
        orders.takeOff(row, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11});
}

void DepartmentPickList::List_Click()
{
    // A database error on the way to the order line is told, and the line
    // clicked is left unticked with no order of its own: the list and the
    // order list keep showing the same.
    const int index = m_list->ListIndex();
    // Kept before pickExam runs, so the handler below can find the line again by its text if an
    // error cuts the pick short.
    const QString line = index >= 0 ? m_list->List(index) : QString();
    try {
        pickExam();
    } catch (const db::Error& e) {
        msg::showError(e);
        chart::SendRequestsPage* page = m_chart ? chart::SendRequestsPage::of(*m_chart) : nullptr;
        // Unticks only when no order carries the text; a tick whose order stands must remain.
        // Without a page there can be no order, so the tick goes.
        if (index >= 0 && !(page && page->orders().findListLine(line)))
            for (int i = 0; i < m_list->ListCount(); ++i)
                if (m_list->List(i) == line && m_list->Selected(i)) {
                    m_list->untick(i);
                    break;
                }
    }
}

// Carries one click through to an order line. Each refusal unticks the line and returns, and the
// order is added only as the last step, so an error before that leaves no half-made order behind.
void DepartmentPickList::pickExam()
{
    const int index = m_list->ListIndex();
    if (index < 0)
        return;
    // Set before the two calls below, as both take the line from this member and not from a
    // parameter.
    PickedLine = m_list->List(index);
    Check_PickedExam();
    // The list has already changed the tick when this runs, so a line now unticked means its order
    // has to come off.
    if (!m_list->Selected(index)) {
        Remove_PickedExam();
        return;
    }
    // A line already on the order list (the current line came back onto
    // it): its order stands and nothing is asked again.  Checked again, a
    // refusal would untick a line whose order stays on the order list, and
    // the list would no longer show what the save sends.
    if (AlreadyPicked)
        return;
    chart::SendRequestsPage* page = m_chart ? chart::SendRequestsPage::of(*m_chart) : nullptr;
    // The rest of the pick uses this copy, so it does not hang on the public member staying the
    // same while the details dialog is open.
    const QString line = PickedLine;
    // Searches by text instead of using the index from the start, and takes only a ticked line,
    // the first that matches.
    auto untick = [&] {
        for (int i = 0; i < m_list->ListCount(); ++i)
            if (m_list->List(i) == line && m_list->Selected(i)) {
                m_list->untick(i);
                return;
            }
    };
    if (!page || !m_chart->hasAdmission()) {
        untick();
        return;
    }
    const QString id = m_chart->txtId->text();
    const QString department = QLatin1String(m_design.department);
    const QString statusCode = cl::lastFour(line);
    // The second check runs only when the first finds nothing; either one is enough to refuse the
    // exam.
    if (chart::Check_ExamRequested(id, statusCode, department) || chart::Check_ExamProcessedToday(id, statusCode, department)) {
        untick();
        return;
    }

    chart::RemarksOpening details;
    details.disableSpecimen = true;
    // With no details handler set the pick goes on, using whatever RequestDetails already holds. A
    // handler that returns false stops it.
    if (chart::orderWindows().requestDetails && !chart::orderWindows().requestDetails(details)) {
        // Left without its details (a failed write told): nothing is ordered.
        untick();
        return;
    }

    // Must come before the order line is filled, which takes its price from core::ExamAmount.
    // Unpriced departments skip both, so an amount left from another exam cannot slip into their
    // lines.
    if (m_design.priced)
        chart::Get_ExamAmount(cl::departmentOf(line), chart::chartRoomClass(*m_chart), cl::codeOf(line));

    // A reference to the shared values, read only after the details dialog has closed.
    const core::RequestDetailValues& d = core::RequestDetails;
    chart::OrderLine o;
    o[OrderCol::DEPT] = cl::departmentOf(line);
    o[OrderCol::CODE] = cl::codeOf(line);
    o[OrderCol::DESCRIPTION] = cl::descriptionOf(line);
    o[OrderCol::QTY] = QStringLiteral("1");
    if (m_design.priced)
        o[OrderCol::AMOUNT] = core::ExamAmount;
    // The STAT chosen in the details dialog, audiometry included: a STAT
    // left out of the line would reach the department as a routine request.
    o[OrderCol::STAT] = d.RequestStat;
    o[OrderCol::REMARKS] = d.RequestRemarks;
    o[OrderCol::LIST] = QLatin1String(m_design.list);
    o[OrderCol::STRING] = line;
    // Looks the place up afresh: a line clicked at 4 and now found ticked at 6 is stored as "6".
    // If no ticked match is found, the clicked index stands.
    int at = index;
    for (int i = 0; i < m_list->ListCount(); ++i)
        if (m_list->List(i) == line && m_list->Selected(i))
            at = i;
    o[OrderCol::INDEX] = QString::number(at);
    o[OrderCol::SPECIMEN] = d.SpecimenCode;
    o[OrderCol::TRANSPLANT] = core::TransplantID;
    o[OrderCol::DIALYSIS] = core::DialysisID;
    o[OrderCol::AMPICKUP] = d.AMPickUp ? QStringLiteral("1") : QStringLiteral("0");
    o[OrderCol::REASON] = d.ProcedureReason;
    o[OrderCol::READER] = d.ReaderCode;
    page->orders().add(o);
}

// Unticks the chart's line first, then ends exec(). The window is only hidden, so its ticks remain
// for the next opening; with the chart gone the untick is skipped.
void DepartmentPickList::Exit_Click()
{
    if (m_chart)
        if (chart::SendRequestsPage* page = chart::SendRequestsPage::of(*m_chart))
            page->untickOtherDepartment(m_deptBox->text());
    accept();
    hide();
}

// ---- The six windows --------------------------------------------------------------------

namespace {
// The first flag is `priced`, and audiometry alone has it off. The neurology entry gives a second
// flag, `closeBox`, which the others leave at false.
const DepartmentPickList::Design kAudio{"frmAudio", "Audiometry Examinations", "lstListAudio", "AU", "txtAUDept", "cmdAUexit", false};
const DepartmentPickList::Design kCT{"frmCTfile", "CT Scan Examinations", "lstListCT", "CT", "txtCtdept", "cmdCTExit", true};
const DepartmentPickList::Design kHeart{"frmHeart", "Heart Station Examinations", "lstListHS", "HS", "txtHSDept", "cmdHSexit", true};
const DepartmentPickList::Design kNuclear{"frmNuclear", "Nuclear Medicine Examinations", "lstListNuclear", "NU", "txtNUDept",
                                          "cmdNUexit", true};
const DepartmentPickList::Design kPT{"frmPTFile", "PTExaminations", "lstListPT", "PT", "txtPtDept", "cmdPTExit", true};
const DepartmentPickList::Design kRT{"frmRTfile", "Pulmonary Examinations", "lstListRTS", "PA", "txtRTdept", "cmdRTExit", true};
const DepartmentPickList::Design kNeuro{"frmNeuRoExams", "Neurology Examinations", "lstListNeuro", "NE", "txtNEDept", "cmdNEexit", true,
                                        true};
} // namespace

// The named members are second pointers to widgets the base constructor has already made. The
// dialog owns them, so they must not be deleted through these names.
frmAudio::frmAudio() : DepartmentPickList(kAudio), lstListAudio(list()), txtAUDept(departmentBox()), cmdAUexit(exitButton()) {}
frmCTfile::frmCTfile() : DepartmentPickList(kCT), lstListCT(list()), txtCtdept(departmentBox()), cmdCTExit(exitButton()) {}
frmHeart::frmHeart() : DepartmentPickList(kHeart), lstListHS(list()), txtHSDept(departmentBox()), cmdHSexit(exitButton()) {}
frmNuclear::frmNuclear()
    : DepartmentPickList(kNuclear), lstListNuclear(list()), txtNUDept(departmentBox()), cmdNUexit(exitButton())
{
}
frmPTFile::frmPTFile() : DepartmentPickList(kPT), lstListPT(list()), txtPtDept(departmentBox()), cmdPTExit(exitButton()) {}
frmRTfile::frmRTfile() : DepartmentPickList(kRT), lstListRTS(list()), txtRTdept(departmentBox()), cmdRTExit(exitButton())
{
    // The pulmonary window's own fonts.
    // (QFont's constructor takes whole points: 9.75 is set as such.)
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSizeF(9.75);
    setFont(windowFont);
    // Set on the button itself, because a child widget otherwise takes over the 9.75 point font of
    // its window.
    QFont exitFont(QStringLiteral("MS Sans Serif"));
    exitFont.setPointSizeF(8.25);
    cmdRTExit->setFont(exitFont);
}

frmNeuRoExams::frmNeuRoExams() : DepartmentPickList(kNeuro), lstListNeuro(list()), txtNEDept(departmentBox()), cmdNEexit(exitButton()) {}

// ---- The windows of the run ---------------------------------------------------------------

namespace {

// Must equal the number of rows in the table below. unloadPickLists tells neurology by this last
// position, so a new department goes in before it.
constexpr int kSlots = 7; // the last one is the neurology window

// The bond between a department code, its list name and its window. `window` is a QPointer and
// turns null when the window is destroyed, which is how windowOf knows to make a new one.
struct Slot {
    const char* department;
    const char* list;
    DepartmentPickList* (*make)();
    QPointer<DepartmentPickList> window;
    std::function<ui::CheckLines()> pending; // reads the lines for the list when the window is made
};

// One table for the whole run, built at the first call; every caller works on the same slots, so a
// change made through the pointer is seen by all.
Slot* pickSlots()
{
    static Slot s[kSlots] = {
        {"AU", "lstListAudio", [] { return static_cast<DepartmentPickList*>(new frmAudio); }, nullptr, {}},
        {"CT", "lstListCT", [] { return static_cast<DepartmentPickList*>(new frmCTfile); }, nullptr, {}},
        {"HS", "lstListHS", [] { return static_cast<DepartmentPickList*>(new frmHeart); }, nullptr, {}},
        {"NU", "lstListNuclear", [] { return static_cast<DepartmentPickList*>(new frmNuclear); }, nullptr, {}},
        {"PT", "lstListPT", [] { return static_cast<DepartmentPickList*>(new frmPTFile); }, nullptr, {}},
        {"PA", "lstListRTS", [] { return static_cast<DepartmentPickList*>(new frmRTfile); }, nullptr, {}},
        {"NE", "lstListNeuro", [] { return static_cast<DepartmentPickList*>(new frmNeuRoExams); }, nullptr, {}},
    };
    return s;
}

// The reader is kept after use, so a window that was unloaded and is made again reads its lines
// anew.
DepartmentPickList* windowOf(Slot& s)
{
    if (!s.window) {
        s.window = s.make();
        if (s.pending)
            s.window->list()->setLines(s.pending());
    }
    return s.window.data();
}

} // namespace

DepartmentPickList* pickWindow(const QString& department)
{
    for (int i = 0; i < kSlots; ++i)
        if (department == QLatin1String(pickSlots()[i].department))
            return windowOf(pickSlots()[i]);
    return nullptr;
}

// Asking for a list is enough to make its window, hidden; use fillPickList to hand over lines
// without making one.
ui::CheckList* pickList(const QString& listName)
{
    for (int i = 0; i < kSlots; ++i)
        if (listName == QLatin1String(pickSlots()[i].list))
            return windowOf(pickSlots()[i])->list();
    return nullptr;
}

// Stores the reader and runs it at once only if the window exists, so no catalogue is read for a
// department nobody opens. A list name not in the table is ignored.
void fillPickList(const QString& listName, std::function<ui::CheckLines()> read)
{
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = pickSlots()[i];
        if (listName != QLatin1String(s.list))
            continue;
        s.pending = std::move(read);
        if (s.window)
            s.window->list()->setLines(s.pending());
        return;
    }
}

void showPickList(chart::frmFinal& chart, const QString& department, const QString& othersLine)
{
    if (DepartmentPickList* w = pickWindow(department))
        w->showFor(chart, othersLine);
}

// Only windows that exist are destroyed. The slot keeps its reader, so the department can be
// opened again later, with fresh lines and no ticks.
void unloadDepartmentPickLists(const QStringList& departments)
{
    for (int i = 0; i < kSlots; ++i)
        if (pickSlots()[i].window && departments.contains(QLatin1String(pickSlots()[i].department)))
            ui::destroyForm(pickSlots()[i].window.data());
}

void unloadPickLists(bool withNeurology)
{
    // With seven slots the skipped index is 6, the neurology window.
    for (int i = 0; i < kSlots; ++i)
        if (pickSlots()[i].window && (withNeurology || i != kSlots - 1))
            ui::destroyForm(pickSlots()[i].window.data());
}

} // namespace requests
