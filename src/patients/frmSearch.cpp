#include "patients/frmSearch.h"
#include "components/accountcompany.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "patients/chart.h"
#include "patients/mainwindow.h"
#include "patients/patients.h"
#include "platform/boxrule.h"
#include "platform/forms.h"
#include "platform/valuetext.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace patients {

namespace {

QPointer<frmSearch> g_list;

const QString kListFormat = QStringLiteral(
    "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Discharged Date    "
    "|<Billing Date       ");
const int kListWidths[9] = {1, 960, 960, 3840, 2160, 2160, 2160, 1, 1};

const QColor kOddRow(255, 255, 255);
const QColor kEvenRow(197, 226, 254);
const QColor kBilled(0, 0, 255);
const QColor kCashBasis(255, 0, 0);
// The selected row keeps its text colour on a pale background.
const QColor kSelectedBack(255, 255, 200);

QColor windowText() { return QApplication::palette().color(QPalette::Text); }

// The number in the trimmed text of a cell (the list's flag column).
double cellNumber(const QString& text) { return core::fmt::Val(text.trimmed()); }


// The colouring rule of one row, from its billing date (column 6) and its
// cash-basis flag (column 7): billed rows blue, cash-basis rows red, others
// in the window-text colour `plain`.
QColor rowForeColour(const QString& billingDate, const QString& cashBasis, const QColor& plain)
{
    if (!billingDate.trimmed().isEmpty())
        return kBilled;
    if (cellNumber(cashBasis) == 1)
        return kCashBasis;
    return plain;
}

QColor rowBackColour(int row) { return row % 2 ? kOddRow : kEvenRow; }

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

frmSearch* patientList() { return g_list.data(); }

frmSearch* showPatientList(QMdiArea* area)
{
    if (g_list) {
        mainwin::bringForward(g_list);
        return g_list;
    }
    g_list = new frmSearch;
    mainwin::showChild(g_list, area ? area : mainwin::workArea());
    return g_list;
}

std::optional<ListedPatient> PatientListRows::row(int row) const
{
    if (row < 1 || row > static_cast<int>(m_rows.size()))
        return std::nullopt;
    return m_rows[static_cast<size_t>(row - 1)];
}

const PatientListRows& listedPatients()
{
    static const PatientListRows none;
    return g_list ? g_list->listedRows : none;
}

bool InPatientMode() { return listedPatients().inPatients; }

void chartExited()
{
    if (!g_list)
        return;
    for (QLabel* l : g_list->lblProcedures)
        l->setEnabled(false);
    g_list->mshflexList->setFocus();
}

frmSearch::frmSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::registerForm(this);
    build();
    Form_Load();
}

frmSearch::~frmSearch() = default;

void frmSearch::build()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* f1 = new QHBoxLayout(Frame1);
    Label1_0 = label(Frame1, "Label1_0", QStringLiteral("Patient Searching"));
    QFont heading = Label1_0->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    Label1_0->setFont(heading);
    Label1_0->setAlignment(Qt::AlignCenter);
    f1->addWidget(Label1_0);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->setContentsMargins(6, 2, 6, 2);
    f2->setSpacing(0);
    Label2 = label(Frame2, "Label2", QStringLiteral("Search Type"));
    f2->addWidget(Label2);
    auto* types = new QHBoxLayout;
    const char* typeCaptions[2] = {"NICU Patients", "All Patients"};
    for (int i = 0; i < 2; ++i) {
        optSearchType[i] = new QRadioButton(QString::fromUtf8(typeCaptions[i]), Frame2);
        optSearchType[i]->setObjectName(QStringLiteral("optSearchType_%1").arg(i));
        types->addWidget(optSearchType[i]);
        connect(optSearchType[i], &QRadioButton::clicked, this, [this, i] { optSearchType_Click(i); });
    }
    auto* searchTypes = new QButtonGroup(this);
    searchTypes->addButton(optSearchType[0]);
    searchTypes->addButton(optSearchType[1]);
    optSearchType[0]->setChecked(true);
    f2->addLayout(types);

    // The in/out-patient switch: hidden, "In Patient" chosen for good.
    optPatientType[0] = new QRadioButton(QStringLiteral("In Patient"), this);
    optPatientType[0]->setObjectName(QStringLiteral("optPatientType_0"));
    optPatientType[1] = new QRadioButton(QStringLiteral("Out Patient"), this);
    optPatientType[1]->setObjectName(QStringLiteral("optPatientType_1"));
    auto* patientTypes = new QButtonGroup(this);
    patientTypes->addButton(optPatientType[0]);
    patientTypes->addButton(optPatientType[1]);
    optPatientType[0]->setChecked(true);
    connect(optPatientType[0], &QRadioButton::toggled, this, [this](bool on) { listedRows.inPatients = on; });
    optPatientType[1]->setEnabled(false);
    optPatientType[0]->hide();
    optPatientType[1]->hide();

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    auto* p = new QVBoxLayout(Picture1);
    Label6_0 = label(Picture1, "Label6_0", QStringLiteral("Search Category"));
    Label6_0->setFont(heading);
    p->addWidget(Label6_0);
    const char* prompts[3] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        p->addWidget(label(Picture1, nullptr, QString::fromUtf8(prompts[i])));
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        txtSearch[i]->installEventFilter(this);
        // The last name, typed or pasted, is in capitals and without digits.
        if (i == 0)
            ui::keepRule(txtSearch[0], {.key = [](QChar c) { return c.isDigit() || c == QLatin1Char('\'') ? QChar() : c.toUpper(); }});
        p->addWidget(txtSearch[i]);
        connect(txtSearch[i], &QLineEdit::textChanged, this,
                [this](const QString& text) { Command1->setEnabled(!text.isEmpty()); });
    }
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &frmSearch::Search);
    connect(Command2, &QPushButton::clicked, this, &frmSearch::Search);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    p->addLayout(buttons);

    Label6_1 = label(Picture1, "Label6_1", QStringLiteral("Clinical Procedures"));
    Label6_1->setFont(heading);
    p->addSpacing(ui::px(120));
    p->addWidget(Label6_1);
    const char* links[3] = {"Send Requests / Post charges", "View Clinical Results", "Clinical Summary"};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = label(Picture1, nullptr, QString::fromUtf8(links[i]));
        lblProcedures[i]->setObjectName(QStringLiteral("lblProcedures_%1").arg(i));
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(9);
        lblProcedures[i]->setFont(f);
        // Blue while enabled; a disabled link is drawn as any disabled text.
        QPalette blue = lblProcedures[i]->palette();
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            blue.setColor(g, QPalette::WindowText, Qt::blue);
        lblProcedures[i]->setPalette(blue);
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        lblProcedures[i]->setMouseTracking(true);
        lblProcedures[i]->installEventFilter(this);
        p->addWidget(lblProcedures[i]);
    }
    p->addSpacing(ui::px(120));
    auto* rec = new QHBoxLayout;
    lbl1 = label(Picture1, "lbl1", QStringLiteral("Rec. No."));
    lblRecNum = label(Picture1, "lblRecNum", QString());
    rec->addWidget(lbl1);
    rec->addWidget(lblRecNum, 1);
    p->addLayout(rec);

    lblLegend[0] = label(Picture1, "lblLegend_0", QStringLiteral("LEGEND:"));
    p->addWidget(lblLegend[0]);
    auto legendRow = [&](QLabel*& caption, const char* name, const char* text, const QColor& colour) {
        auto* row = new QHBoxLayout;
        auto* box = new QFrame(Picture1);
        box->setFixedSize(ui::px(240), ui::px(240));
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, colour);
        box->setPalette(pal);
        caption = label(Picture1, name, QString::fromUtf8(text));
        QPalette tp = caption->palette();
        tp.setColor(QPalette::WindowText, colour);
        caption->setPalette(tp);
        row->addWidget(box);
        row->addWidget(caption, 1);
        p->addLayout(row);
    };
    legendRow(Label1_2, "Label1_2", "Billed Patient", kBilled);
    legendRow(Label1_1, "Label1_1", "Cash Basis Patient", kCashBasis);
    lblLegend[1] = label(Picture1, "lblLegend_1", QString());
    QFont bold = lblLegend[1]->font();
    bold.setBold(true);
    lblLegend[1]->setFont(bold);
    lblLegend[1]->setWordWrap(true);
    QPalette red = lblLegend[1]->palette();
    red.setColor(QPalette::WindowText, kCashBasis);
    lblLegend[1]->setPalette(red);
    p->addWidget(lblLegend[1]);
    p->addStretch(1);

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setFixedCols(1);
    mshflexList->viewport()->installEventFilter(this);
    QPalette sel = mshflexList->palette();
    sel.setColor(QPalette::Highlight, kSelectedBack);
    sel.setColor(QPalette::HighlightedText, windowText());
    mshflexList->setPalette(sel);
    connect(mshflexList, &ui::FlexGrid::currentCellChanged, this, [this](int row, int, int, int) {
        if (!m_loading && !m_entering && row >= 1)
            mshflexList_EnterCell();
    });
    connect(mshflexList, &ui::FlexGrid::clicked_, this, &frmSearch::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::dblClicked, this, &frmSearch::mshflexList_DblClick);
    connect(mshflexList, &ui::FlexGrid::enterPressed, this, [this] {
        mshflexList_Click();
        mshflexList_DblClick();
    });

    // The search column on the left, the list beside it over the whole
    // height.  The column never narrows below its design and its boxes never
    // below what they need: a work area too small for them scrolls.
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    for (QFrame* f : {Frame1, Frame2, Picture1}) {
        f->setMinimumWidth(ui::px(3900));
        f->setSizePolicy(QSizePolicy::Fixed, f == Picture1 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        column->addWidget(f, f == Picture1 ? 1 : 0);
    }
    Frame1->setMinimumHeight(ui::px(900));
    Frame2->setMinimumHeight(ui::px(900));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(ui::px(20), 0, 0, 0);
    layout->setSpacing(ui::px(100));
    layout->addLayout(column);
    layout->addWidget(mshflexList, 1);

    resize(ui::px(15000), ui::px(9000));
}

// ---- Load, layout and the search --------------------------------------------------

void frmSearch::Form_Load()
{
    core::PatientListRow = 0;
    lblLegend[1]->hide();
    setLinksEnabled(false);
    applyListLayout();
    mshflexList->setEnabled(false);
    Search();
}

void frmSearch::clearList()
{
    // The data rows go, leaving one blank row below the header.
    listedRows.clear();
    mshflexList->setRows(1);
    mshflexList->setRows(2);
}

void frmSearch::applyListLayout()
{
    // Cleared, then the header row written again.
    clearList();
    if (listLaidOut())
        return;
    mshflexList->setFormatString(kListFormat);
    mshflexList->setCols(9);
    for (int c = 0; c < 9; ++c)
        mshflexList->setColWidth(c, kListWidths[c]);
}

bool frmSearch::listLaidOut() const
{
    // The header and widths the layout gives, already there (then laying it
    // out again would only drop and add its last two columns).
    static const QStringList headers = [] {
        QStringList h = kListFormat.split('|');
        for (QString& t : h)
            if (t.startsWith('<') || t.startsWith('^') || t.startsWith('>'))
                t.remove(0, 1);
        while (h.size() < 9)
            h << QString();
        return h;
    }();
    if (mshflexList->Cols() != 9 || mshflexList->FixedRows() != 1)
        return false;
    for (int c = 0; c < 9; ++c)
        if (mshflexList->TextMatrix(0, c) != headers[c] || mshflexList->isColumnHidden(c)
            || mshflexList->columnWidth(c) != ui::px(kListWidths[c]))
            return false;
    return true;
}

void frmSearch::Search()
{
    core::SelectedHospNum.clear();
    core::SelectedIDNum.clear();
    Load_PatientList();
    core::PatientListRow = 1;
    mainwin::setMenuEnabled(QStringLiteral("mnuInquiry"), false);
    mainwin::setMenuEnabled(QStringLiteral("mnuRS"), false);
}

void frmSearch::Load_PatientList()
{
    core::SelectedHospNum.clear();
    core::SelectedIDNum.clear();
    mshflexList->setEnabled(true);
    m_loading = true;
    // The rows of the last search stay until the new ones replace them: a
    // list of patients replaces every row at once, and an empty list or a
    // failed search clears them.
    if (!listLaidOut())
        applyListLayout();
    bool enterFirst = false;
    try {
        db::Connection& c = core::db();
        c.setCursorLocation(3);
        core::PatientTypeCode = QStringLiteral("I");
        const QString mode = optSearchType[1]->isChecked() ? QStringLiteral("A") : QStringLiteral("C");
        db::Recordset rs = c.call(QStringLiteral("STATION..sp_Get_NUR_PatientList"),
                                  {mode, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()});
        if (rs.recordCount() > 0) {
            // The current cell and the selection go before the rows they
            // stand on are replaced (the grid would move them to the header
            // row first); the first row is entered below.
            mshflexList->selectionModel()->clear();
            const bool nonEmpty = rs.recordCount() > 1 || !core::fmt::valueText(rs, 0, 0).isEmpty();
            fillList(rs, nonEmpty);
            if (mshflexList->Rows() <= 1)
                mshflexList->setRows(2);
            if (nonEmpty) {
                mshflexList->setEnabled(true);
                mshflexList->setCurrentCell(1, 1);
                if (!mshflexList->isHidden()) {
                    // The list of a census not yet on the screen leaves the
                    // keys to the window's first box.
                    if (mshflexList->isVisible())
                        mshflexList->setFocus();
                    enterFirst = true;
                }
            } else {
                mshflexList->setRows(2);
                mshflexList->setEnabled(false);
            }
        } else {
            clearList();
        }
    } catch (const db::Error& e) {
        clearList();
        lblRecNum->clear();
        m_loading = false;
        msg::showError(e);
        return;
    }
    m_loading = false;
    // The count is written when the first row is entered, and cleared
    // otherwise (not before: a list read again shows the same count).
    if (enterFirst)
        mshflexList_EnterCell();
    else
        lblRecNum->clear();
}

void frmSearch::fillList(const db::Recordset& rs, bool coloured)
{
    // The result's columns fill grid columns 1 to 8 by position, beside the
    // fixed column; the list keeps its own headers.  Each cell is made whole
    // (text and, for a list with patients, its colours) before it joins the
    // grid, and the view is told once, at the end.
    //
    // The colouring: rows white and light blue in turn; a billed patient
    // (a billing date in column 6) blue, and his cash-basis flag (column 7)
    // becomes 0; otherwise a patient whose flag is 1 (cash basis) red; every
    // other row in the window-text colour.
    const int n = rs.recordCount();
    const int cols = std::min(rs.columnCount(), mshflexList->Cols() - 1);
    std::vector<ui::FlexGrid::DataRow> rows(static_cast<size_t>(n));
    const QColor plain = windowText();
    listedRows.clear();
    for (int r = 0; r < n; ++r) {
        ui::FlexGrid::DataRow& row = rows[static_cast<size_t>(r)];
        row.texts.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.texts << ui::valueText(rs, r, c);
        const auto text = [&](int c) { return c < cols ? row.texts[c] : QString(); };
        ListedPatient listed{text(0), text(1), text(2), {}, {}, text(3)};
        if (const db::Recordset::Raw admitted = rs.raw(r, 3); admitted.kind == db::Recordset::Raw::Kind::DateTime) {
            listed.admittedDay = admitted.date;
            listed.admittedTime = admitted.time;
        } else if (const QDateTime d = db::toDateTime(rs.value(r, 3)); d.isValid()) {
            listed.admittedDay = d.date();
            listed.admittedTime = d.time();
        }
        listedRows.add(std::move(listed));
        if (coloured) {
            row.fore = cols > 6 ? rowForeColour(row.texts[5], row.texts[6], plain) : plain;
            if (row.fore == kBilled)
                row.texts[6] = QStringLiteral("0");
            row.back = rowBackColour(r + 1);
        }
    }
    mshflexList->setDataRows(1, rows);
}

// ---- The list's rows -----------------------------------------------------------------

void frmSearch::mshflexList_EnterCell()
{
    const int row = mshflexList->Row();
    if (row < 1)
        return;
    m_entering = true;
    mshflexList->setFocusRect(false);
    core::SelectedHospNum = mshflexList->TextMatrix(row, 1);
    core::SelectedIDNum = mshflexList->TextMatrix(row, 2);
    core::SelectedGridRow = row;
    core::PatientListRow = row;
    if (mshflexList->Col() != 1)
        mshflexList->setCurrentCell(row, 1);
    // A selected row keeps its colour.
    const QColor fore = mshflexList->cellForeColor(row, 1);
    if ((fore == windowText() || fore == kCashBasis || fore == kBilled) &&
        mshflexList->palette().color(QPalette::HighlightedText) != fore) {
        QPalette pal = mshflexList->palette();
        pal.setColor(QPalette::HighlightedText, fore);
        mshflexList->setPalette(pal);
    }
    if (cellNumber(mshflexList->TextMatrix(row, 7)) != 1) {
        lblLegend[1]->hide();
        lblLegend[1]->clear();
    } else {
        lblLegend[1]->setText(mshflexList->TextMatrix(row, 8).trimmed().chopped(
            mshflexList->TextMatrix(row, 8).trimmed().isEmpty() ? 0 : 1));
        lblLegend[1]->show();
    }
    lblRecNum->setText(QString::number(row) + QStringLiteral("  out of  ") + QString::number(mshflexList->Rows() - 1));
    m_entering = false;
}

void frmSearch::enterRow(int row)
{
    m_entering = true;
    mshflexList->setCurrentCell(row, 1);
    m_entering = false;
    mshflexList_EnterCell();
}

void frmSearch::leaveNoRowEntered()
{
    m_entering = true;
    mshflexList->selectionModel()->clear();
    m_entering = false;
    core::SelectedGridRow = 0;
    core::PatientListRow = 0;
    lblRecNum->clear();
    lblLegend[1]->hide();
    lblLegend[1]->clear();
}

void frmSearch::mshflexList_Click()
{
    setLinksEnabled(true);
    const int row = mshflexList->Row();
    if (row < 1)
        return;
    core::SelectedHospNum.clear();
    core::SelectedIDNum.clear();
    core::SelectedHospNum = mshflexList->TextMatrix(row, 1);
    core::SelectedIDNum = mshflexList->TextMatrix(row, 2);
    core::SelectedGridRow = row;
    core::PatientListRow = row;
    try {
        selectPatient();
    } catch (const db::Error& e) {
        leaveNobodySelected();
        msg::showError(e);
    }
}

void frmSearch::selectPatient()
{
    if (!components::PatientSearch)
        throw db::Error(QStringLiteral("The patient search is not started."));
    components::clsPatientSearch& search = *components::PatientSearch;
    // Every read of the pick comes before the selection takes any of it: a
    // read that fails half-way would otherwise leave the clicked baby's
    // numbers (and name) beside the room, dates and account of the baby
    // picked before, with the menus that print them still on.  The search
    // gets its patient and admission back too, so that it holds one baby's.
    const components::clsPatientMaster patientBefore = search.PatientMaster;
    const components::clsAdmission admissionBefore = search.Admission;
    const components::clsOutPatient visitBefore = search.PatientClass.clsOutPatient;
    try {
        pickReadWhole(search);
    } catch (const db::Error&) {
        search.PatientMaster = patientBefore;
        search.Admission = admissionBefore;
        search.PatientClass.clsOutPatient = visitBefore;
        throw;
    }
}

void frmSearch::pickReadWhole(components::clsPatientSearch& search)
{
    core::CurrentPatientSelection picked = core::Selection;
    if (search.ValidatePatient(core::SelectedHospNum.trimmed())) {
        const components::clsPatientMaster& m = search.PatientMaster;
        picked.SelectedPatientName = m.Lastname.trimmed() + QStringLiteral(" ,") + m.FirstName.trimmed() + ' ' + m.MiddleName.trimmed();
        picked.SelectedAddress = m.Address.CompleteAddress;
    }

    if (optPatientType[0]->isChecked()) {
        if (!search.ValidateAdmission(core::SelectedIDNum)) {
            core::SelectedPatientName = picked.SelectedPatientName;
            core::SelectedAddress = picked.SelectedAddress;
            msg::plain(QStringLiteral("No Records Found!"));
            return;
        }
        const components::clsAdmission& a = search.Admission;
        picked.SelectedRoomClassID = a.Room.RoomClassID;
        picked.SelectedRoomID = a.Room.RoomID;
        picked.SelectedRoomRate = a.Room.RoomRate;
        picked.SelectedAdmissionDate = core::fmt::generalDate(a.AdmissionDate);
        picked.SelectedDischargeDate = a.DischargeDate.isValid() ? core::fmt::generalDate(a.DischargeDate) : QString();
        const QString account = a.Account.AccountNumber.trimmed();
        picked.SelectedAccountNumber = account.isEmpty() ? core::SelectedHospNum.trimmed() : account;
        picked.SelectedAccountCompany = components::accountCompanyOf(account, core::SelectedHospNum.trimmed(), a.Account.Company);
    } else {
        components::clsOutPatient& v = search.PatientClass.clsOutPatient;
        if (!v.OpenOutPatient(core::SelectedIDNum, core::SelectedHospNum)) {
            core::SelectedPatientName = picked.SelectedPatientName;
            core::SelectedAddress = picked.SelectedAddress;
            msg::plain(QStringLiteral("No Records Found!"));
            return;
        }
        picked.SelectedRoomClassID = QStringLiteral("A");
        picked.SelectedAdmissionDate = core::fmt::generalDate(v.AdmissionDate);
        picked.SelectedDischargeDate = v.DischargeDate.isValid() ? core::fmt::generalDate(v.DischargeDate) : QString();
        picked.SelectedRoomID = QStringLiteral("OPD");
        picked.SelectedRoomRate = 0; // no room rate for a visit
    }
    const bool maintained = Check_MaintainedRoom(core::SelectedIDNum);

    static_cast<core::CurrentPatientSelection&>(core::Selection) = picked;
    for (const char* item : {"mnuInquiry", "mnuRS", "mnuInfo", "mnuLedger"})
        mainwin::setMenuEnabled(QLatin1String(item), true);
    mainwin::setMenuEnabled(QStringLiteral("mnuMaintained"), maintained);
}

void frmSearch::leaveNobodySelected()
{
    // A pick whose reads failed selects nobody: no row, no numbers and no
    // values of any baby, and nothing on that acts on the selection (the
    // personal information, the ledger and the request status would show or
    // print one baby's numbers under another's name, room and account).
    const QString patientType = core::PatientTypeCode;
    core::Selection.reset();
    core::PatientTypeCode = patientType;
    leaveNoRowEntered();
    setLinksEnabled(false);
    for (const char* item : {"mnuInquiry", "mnuRS", "mnuMaintained", "mnuInfo", "mnuLedger"})
        mainwin::setMenuEnabled(QLatin1String(item), false);
}

void frmSearch::mshflexList_DblClick()
{
    const int row = core::SelectedGridRow;
    if (row < 1 || row >= mshflexList->Rows())
        return;
    core::ChartTabReloadFlags.fill(true);
    openChart(mshflexList->TextMatrix(row, 1), mshflexList->TextMatrix(row, 2), 0);
}

void frmSearch::lblProcedures_Click(int index)
{
    static const int tabs[3] = {0, 2, 6};
    const int row = mshflexList->Row();
    if (index < 0 || index > 2 || row < 1)
        return;
    core::ChartTabReloadFlags.fill(true);
    const QString hosp = mshflexList->TextMatrix(row, 1);
    const QString adm = mshflexList->TextMatrix(row, 2);
    QWidget* chart = openChart(hosp, adm, tabs[index]);

    // The list is searched again, with what the search boxes hold.  The row
    // of the patient whose chart was just opened is entered again and the
    // selection keeps his numbers: left on row 1, it would name another baby
    // than the open chart, and the charge window's CDF, the credit memo's
    // hospital number and the admission put back in the patient search after
    // the discharge and claim-slip lists would be that other baby's.
    Search();
    bool listed = false;
    for (int r = 1; r < mshflexList->Rows() && !listed; ++r) {
        if (mshflexList->TextMatrix(r, 2) == adm && mshflexList->TextMatrix(r, 1) == hosp) {
            enterRow(r);
            listed = true;
        }
    }
    // A patient the list no longer shows leaves no row entered: a row
    // number kept would name another baby, whose personal information
    // would then show under the open chart.
    if (!listed)
        leaveNoRowEntered();
    core::SelectedHospNum = hosp;
    core::SelectedIDNum = adm;
    if (chart)
        mainwin::bringForward(chart);
}

void frmSearch::optSearchType_Click(int)
{
    core::SelectedHospNum.clear();
    core::SelectedIDNum.clear();
    lblRecNum->clear();
    Form_Load();
    txtSearch[0]->setFocus();
}

void frmSearch::setLinksEnabled(bool on)
{
    for (QLabel* l : lblProcedures)
        l->setEnabled(on);
}

void frmSearch::underlineLink(int index)
{
    for (int i = 0; i < 3; ++i) {
        QFont f = lblProcedures[i]->font();
        f.setUnderline(i == index);
        lblProcedures[i]->setFont(f);
    }
}

// ---- Keys and mouse --------------------------------------------------------------------

bool frmSearch::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i < 3; ++i) {
        if (watched == txtSearch[i]) {
            if (e->type() == QEvent::FocusIn && isVisible()) {
                // One criterion at a time.  A box the list is handed while it
                // is being hidden (behind a chart a link brings forward) is no
                // move of the nurse's: the typed criterion stays.
                for (int j = 0; j < 3; ++j)
                    if (j != i) txtSearch[j]->clear();
            } else if (e->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(e);
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    Search();
                    return true;
                }
                const QString t = k->text();
                if (t == QLatin1String("'"))
                    return true;
            }
            return QWidget::eventFilter(watched, e);
        }
        if (watched == lblProcedures[i]) {
            if ((e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) && lblProcedures[i]->isEnabled())
                underlineLink(i);
            else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
                     lblProcedures[i]->isEnabled())
                lblProcedures_Click(i);
            return QWidget::eventFilter(watched, e);
        }
    }
    if (watched == mshflexList->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        mainwin::popupMenu(QStringLiteral("mnuInquiry"), static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmSearch::closeEvent(QCloseEvent* e)
{
    if (!m_closed) {
        m_closed = true;
        for (const char* item : {"mnuInquiry", "mnuRS", "mnuMaintained", "mnuInfo", "mnuLedger"})
            mainwin::setMenuEnabled(QLatin1String(item), false);
    }
    QWidget::closeEvent(e);
}

} // namespace patients
