#include "chart/nursing/VitalSignsPage.h"
#include "platform/boxrule.h"
#include "chart/frmFinal.h"
#include "chart/nursing/nursingrules.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace chart {

using nursing::VitalBox;

namespace {

// The list's fields, in its column order (columns 1 to 6), and the widths
// added to the first column's.
const char* const kFields[] = {"DATE / TIME", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE", "PULSE RATE", "Encoder"};
const int kWidths[] = {1900, 1200, 1050, 1250, 950, 750};

// The widths the list is laid out at, in twips: column 0 one twip, each
// other as wide as column 0 comes out and its own amount.
std::vector<int> vitalSignsWidths()
{
    std::vector<int> widths{1};
    for (int w : kWidths)
        widths.push_back(ui::twips(ui::px(1)) + w);
    return widths;
}

// The list laid out afresh: its header and one blank row, its widths.
void layOutVitalSigns(ui::FlexGrid* g)
{
    g->clearContents();
    g->setCols(7);
    g->setRows(2);
    g->setFormatString(QStringLiteral("  |<Date / Time         |<Blood Pressure        |<Temperature |<Respiratory Rate|<Pulse Rate |<Encoder"));
    const std::vector<int> widths = vitalSignsWidths();
    for (int c = 0; c < int(widths.size()); ++c)
        g->setColWidth(c, widths[size_t(c)]);
}

QLabel* caption(const QString& text, QWidget* parent, const char* name, int pointSize = 10)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1F4E79"));
    return l;
}

} // namespace

VitalSignsPage::VitalSignsPage(frmFinal& c) : ChartPage(c)
{
    setObjectName(QStringLiteral("VitalSignsPage"));
    imgVitalSigns[0] = caption(QStringLiteral("VITAL SIGNS"), this, "imgVitalSigns_0", 14);

    fraVitalSigns = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), this);
    fraVitalSigns->setObjectName(QStringLiteral("fraVitalSigns"));
    auto* entry = new QGridLayout(fraVitalSigns);
    auto box = [&](const char* name, int maxLength) {
        auto* e = new QLineEdit(fraVitalSigns);
        e->setObjectName(QLatin1String(name));
        // Digits, ".", "/" and backspace, up to the box's length, typed.  A
        // paste is left whole for the reading rule to refuse at Enter and
        // Save: cut to the box's length, "37.55" would be stored as another
        // reading.
        ui::keepRule(e, {.key = [](QChar c) { return nursing::vitalKeyPasses(c) ? c : QChar(); }, .maxLength = maxLength, .pasteWhole = true});
        e->setAlignment(Qt::AlignCenter);
        e->installEventFilter(this);
        return e;
    };
    txtBloodPressure[0] = box("txtBloodPressure_0", 3);
    txtBloodPressure[1] = box("txtBloodPressure_1", 3);
    for (QLineEdit* e : txtBloodPressure) {
        e->setFont(QFont(QStringLiteral("Arial"), 15, QFont::Normal));
        QFont f = e->font();
        f.setPointSizeF(15.75);
        e->setFont(f);
        e->setFixedWidth(70);
    }
    txtTemperature = box("txtTemperature", 4);
    txtRespiratoryrate = box("txtRespiratoryrate", 3);
    txtPulserate = box("txtPulserate", 3);
    for (QLineEdit* e : {txtTemperature, txtRespiratoryrate, txtPulserate})
        e->setFixedWidth(90);

    imgVitalSigns[1] = caption(QStringLiteral("Blood Pressure"), fraVitalSigns, "imgVitalSigns_1");
    imgVitalSigns[2] = caption(QStringLiteral("Temperature"), fraVitalSigns, "imgVitalSigns_2");
    imgVitalSigns[3] = caption(QStringLiteral("Respiratory Rate"), fraVitalSigns, "imgVitalSigns_3");
    imgVitalSigns[4] = caption(QStringLiteral("Pulse Rate"), fraVitalSigns, "imgVitalSigns_4");
    auto row = [&](int r, QWidget* a, const QString& after, QWidget* b = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        auto* unit = new QLabel(after, fraVitalSigns);
        if (b) {
            QFont f = unit->font();
            f.setPointSize(16);
            unit->setFont(f);
        }
        h->addWidget(unit);
        if (b)
            h->addWidget(b);
        h->addStretch();
        entry->addLayout(h, r, 0);
    };
    entry->addWidget(imgVitalSigns[1], 0, 0);
    row(1, txtBloodPressure[0], QStringLiteral("/"), txtBloodPressure[1]);
    entry->addWidget(imgVitalSigns[2], 2, 0);
    row(3, txtTemperature, QStringLiteral("\u00BAC"));
    entry->addWidget(imgVitalSigns[3], 4, 0);
    row(5, txtRespiratoryrate, QStringLiteral("/ min."));
    entry->addWidget(imgVitalSigns[4], 6, 0);
    row(7, txtPulserate, QStringLiteral("/ min."));
    entry->setRowStretch(8, 1);

    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdPrintVitalSigns = button("cmdPrintVitalSigns", "Print &Vital Signs");
    cmdVitalExit[1] = button("cmdVitalExit_1", "&Refresh");
    cmdSaveVitalSign = button("cmdSaveVitalSign", "&Save");
    cmdVitalExit[0] = button("cmdVitalExit_0", "&Exit");
    cmdPrintVitalSigns->setEnabled(false);
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, &VitalSignsPage::cmdPrintVitalSigns_Click);
    connect(cmdSaveVitalSign, &QPushButton::clicked, this, &VitalSignsPage::cmdSaveVitalSign_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdVitalExit[i], &QPushButton::clicked, this, [this, i] { cmdVitalExit_Click(i); });

    auto* left = new QVBoxLayout;
    left->addWidget(imgVitalSigns[0]);
    left->addWidget(list(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraVitalSigns, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrintVitalSigns);
    buttons->addWidget(cmdVitalExit[1]);
    buttons->addWidget(cmdSaveVitalSign);
    buttons->addWidget(cmdVitalExit[0]);
    auto* layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);

    // Tab order: systolic, diastolic, temperature, respiratory rate, pulse rate.
    setTabOrder(txtBloodPressure[0], txtBloodPressure[1]);
    setTabOrder(txtBloodPressure[1], txtTemperature);
    setTabOrder(txtTemperature, txtRespiratoryrate);
    setTabOrder(txtRespiratoryrate, txtPulserate);
    setTabOrder(txtPulserate, cmdPrintVitalSigns);
}

ui::FlexGrid* VitalSignsPage::list() const { return chart().mshflexProcessed[3]; }

void VitalSignsPage::emptyBoxes()
{
    for (QLineEdit* e : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate})
        e->clear();
    txtBloodPressure[0]->setFocus();
}

// Readings typed for one baby are never left for the next one, nor the
// baby before's readings listed under his header.
void VitalSignsPage::admissionChanged()
{
    emptyBoxes();
    layOutVitalSigns(list());
    cmdPrintVitalSigns->setEnabled(false);
}

void VitalSignsPage::Get_VitalSigns()
{
    readList(QStringLiteral("Error While Loading Vital Signs  "), [this] { readVitalSigns(); });
}

void VitalSignsPage::readVitalSigns()
{
    emptyBoxes();
    ui::FlexGrid* g = list();
    layOutVitalSigns(g);

    db::Recordset r;
    try {
        r = components::ActRequest->GetRequests(core::db().connectionString(), chart().txtId->text(), QStringLiteral("4"));
    } catch (const db::Error&) {
        cmdPrintVitalSigns->setEnabled(false);
        throw;
    }
    std::vector<int> columns;
    for (const char* f : kFields)
        columns.push_back(r.columnIndex(QLatin1String(f)));
    const bool any = !r.isEmpty();
    if (any) {
        // A reading taken at midnight shows its time as the others do.
        const ui::FlexGridModel::RecordText when = [](const db::Recordset& rs, int record, int column) {
            return ui::dateAndTime(rs, record, column);
        };
        g->setRecordRows(1, std::move(r), std::move(columns), {}, {when});
    }
    // Told once, as it ends: a button disabled and enabled again repaints.
    cmdPrintVitalSigns->setEnabled(any);
    // A header or reading its column would cut widens the column.
    g->widenToTexts();
}

void VitalSignsPage::Enter(QLineEdit* box)
{
    const VitalBox which = box == txtBloodPressure[0] ? VitalBox::Systolic
                           : box == txtBloodPressure[1] ? VitalBox::Diastolic
                           : box == txtTemperature      ? VitalBox::Temperature
                           : box == txtRespiratoryrate  ? VitalBox::RespiratoryRate
                                                        : VitalBox::PulseRate;
    if (const QString refusal = nursing::readingRefusal(box->text()); !refusal.isEmpty()) {
        msg::plain(refusal);
        box->setFocus();
        box->selectAll();
        return;
    }
    if (nursing::vitalQuestioned(which, box->text()) &&
        !msg::yesNo(QStringLiteral("Is this Entry Correct ?"))) {
        // Both blood-pressure boxes send the nurse back to the systolic one.
        (which == VitalBox::Diastolic ? txtBloodPressure[0] : box)->setFocus();
        return;
    }
    if (which == VitalBox::Diastolic &&
        core::fmt::Val(txtBloodPressure[0]->text()) < core::fmt::Val(txtBloodPressure[1]->text())) {
        msg::plain(QStringLiteral("INVALID ENTRY!"));
        txtBloodPressure[0]->setFocus();
        return;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &tab);
}

bool VitalSignsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ChartPage::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* k = static_cast<QKeyEvent*>(event);
    if (!box)
        return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Enter(box);
        return true;
    }
    return false;
}

void VitalSignsPage::cmdSaveVitalSign_Click()
{
    if (!chart().hasAdmission())
        return;
    if (txtBloodPressure[0]->text().isEmpty() || txtTemperature->text().isEmpty()) {
        msg::plain(QStringLiteral("Can't Save Incomplete Vital Signs"));
        return;
    }
    // A box holding something that is not a number (pasted, or cut short
    // by its length), blanks only included, is never stored: a systolic,
    // temperature, pulse or respiratory rate of blanks would stand in the
    // baby's record as a reading.
    for (QLineEdit* e : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate})
        if (const QString refusal = nursing::readingRefusal(e->text()); !refusal.isEmpty()) {
            msg::plain(refusal);
            e->setFocus();
            e->selectAll();
            return;
        }
    try {
        core::Get_ServerDate();
        const QString bp = txtBloodPressure[0]->text().trimmed() + QLatin1Char('/') + txtBloodPressure[1]->text().trimmed();
        db::Connection& c = core::db();
        db::Transaction t(c);
        c.call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
               {chart().txtId->text(), core::fmt::date12(core::ServerDate), bp, txtTemperature->text(), txtPulserate->text(),
                txtRespiratoryrate->text(), core::currentUser()->EmployeeCode()});
        t.commit();
    } catch (const db::Error& e) {
        // A failed save loses no reading: rolled back, the readings stay in
        // their boxes for another try.
        msg::showError(QStringLiteral("Error While Saving Vital Signs  "), e);
        return;
    }
    // Saved: a list that cannot be read now is told as such, never as a
    // reading lost, which the nurse would enter again.
    emptyBoxes();
    readAfterSave(QStringLiteral("The vital signs were saved."), [this] { readVitalSigns(); });
}

void VitalSignsPage::cmdPrintVitalSigns_Click()
{
    frmFinal& f = chart();
    try {
        core::OpenReport(core::reportPath(QStringLiteral("Vital Signs.rpt")),
                         {f.txtId->text(), f.txtPatient->text(), f.txtDateAdmitted->text(), f.txtId->text(), f.txtPno->text(),
                          f.txtRoom->text(), f.txtSex->text(), f.txtAge->text()});
        core::ShowReport(false, QStringLiteral("Vital Signs"), false);
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Printing Vital Signs  "), e);
    }
}

void VitalSignsPage::cmdVitalExit_Click(int index)
{
    if (index == 0)
        chart().cmdExit_Click();
    else
        Get_VitalSigns();
}

} // namespace chart
