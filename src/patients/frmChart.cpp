/*
 * Lays out the nursery chart cover as a modal dialog: a patient look-up frame, two tab pages and a
 * row of buttons. The constructor names the controls as it makes them, and small lambdas build the
 * groups that repeat. Controls start as children of the dialog and move to their group or page
 * when its layout takes them in. The array indexes tie each pair of pickers or options to its
 * group, so an index and its use must change together.
 */
#include "patients/frmChart.h"
#include "patients/lookupframe.h"
#include "patients/mainwindow.h"
#include "patients/patients.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace patients {

// Blocks until the dialog is closed; the window lives on this stack frame, so nothing may keep a
// pointer to it or its controls afterwards. Without a parent the main window stands in, so the
// dialog stays in front of it.
void showChartCover(QWidget* parent)
{
    frmChart w(parent ? parent : mainwin::window());
    w.exec();
}

namespace {

// Returns the same pointer with its own type, so a control can be made, named and stored in a
// member in one expression.
template <typename T>
T* named(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

frmChart::frmChart(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Nursery Chart"));
    setModal(true);
    ui::registerForm(this);
    setFixedSize(ui::px(11130), ui::px(7560));

    Frame16 = new PatientLookupFrame(QStringLiteral("Frame16"), this);
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));

    // Even indexes are dates and odd ones times, so one event takes two neighbours: 0 and 1 hold
    // the delivery, 12 and 13 the Border group. Each slot belongs to one group only, since placing
    // a picker in a second layout would take it out of the first.
    for (int i = 0; i < 14; ++i) {
        dtDelivery[i] = named(new QDateTimeEdit(this), QStringLiteral("dtDelivery_%1").arg(i));
        dtDelivery[i]->setDisplayFormat(i % 2 ? QStringLiteral("hh:mm AP") : QStringLiteral("MM/dd/yyyy"));
    }
    // Takes a date index and a time index, not a pair number. The row has no parent yet; the
    // layout it is added to adopts it and moves both pickers into its group box.
    auto dateTime = [this](int date, int time) {
        auto* row = new QHBoxLayout;
        row->addWidget(dtDelivery[date]);
        row->addWidget(dtDelivery[time]);
        return row;
    };
    auto line = [this](const QString& name) { return named(new QLineEdit(this), name); };
    auto option = [this](const char* caption, const QString& name) {
        return named(new QRadioButton(QString::fromUtf8(caption), this), name);
    };
    auto group = [this](const char* title) { return new QGroupBox(QString::fromUtf8(title), this); };

    // "Details"
    auto* details = new QWidget(SSTab1);
    auto* dg = new QGridLayout(details);
    auto* delivery = group("Date/Time Of Delivery");
    auto* dl = new QVBoxLayout(delivery);
    dl->addLayout(dateTime(0, 1));
    auto* typeBox = group("Type");
    auto* tl = new QHBoxLayout(typeBox);
    const char* types[4] = {"Private", "HouseCase", "NSD", "C/S"};
    for (int i = 0; i < 4; ++i) {
        optType[i] = option(types[i], QStringLiteral("optType_%1").arg(i));
        tl->addWidget(optType[i]);
    }
    // Term and Pre-Term get a box of their own because radio buttons exclude each other among
    // siblings: in the Type box, choosing Term would clear the type chosen there.
    auto* termBox = new QGroupBox(this);
    auto* terml = new QHBoxLayout(termBox);
    Option2[0] = option("Term", QStringLiteral("Option2_0"));
    Option2[1] = option("Pre-Term", QStringLiteral("Option2_1"));
    terml->addWidget(Option2[0]);
    terml->addWidget(Option2[1]);
    dl->addWidget(typeBox);
    dl->addWidget(termBox);

    auto* staff = group("Doctor/Nurse");
    auto* sf = new QFormLayout(staff);
    for (int i = 0; i < 2; ++i) {
        txtSurgeon[i] = line(QStringLiteral("txtSurgeon_%1").arg(i));
        lblInfo[i] = named(new QLabel(this), QStringLiteral("lblInfo_%1").arg(i));
        auto* row = new QHBoxLayout;
        row->addWidget(txtSurgeon[i]);
        row->addWidget(lblInfo[i], 1);
        sf->addRow(QString::fromUtf8(i == 0 ? "O.B Gyne    :" : "Pedia"), row);
    }
    txtNOD = line(QStringLiteral("txtNOD"));
    sf->addRow(QStringLiteral("N.O.D"), txtNOD);

    auto* roomedIn = group("Roomed-In");
    auto* rf = new QFormLayout(roomedIn);
    rf->addRow(QStringLiteral("Date/Time"), dateTime(10, 11));
    Text12 = line(QStringLiteral("Text12"));
    Text13 = line(QStringLiteral("Text13"));
    rf->addRow(QStringLiteral("Room#"), Text12);
    rf->addRow(QStringLiteral("N.O.D"), Text13);

    auto* border = group("Border");
    auto* bf = new QFormLayout(border);
    bf->addRow(QStringLiteral("Date/Time"), dateTime(12, 13));
    Text15 = line(QStringLiteral("Text15"));
    bf->addRow(QStringLiteral("Room#"), Text15);
    auto* discharged = group("Discharged");
    auto* xf = new QFormLayout(discharged);
    xf->addRow(QStringLiteral("Date/Time"), dateTime(8, 9));
    txtNOD2 = line(QStringLiteral("txtNOD2"));
    xf->addRow(QStringLiteral("N.O.D"), txtNOD2);
    bf->addRow(discharged);

    auto* hearing = group("Hearing Screening");
    auto* hf = new QFormLayout(hearing);
    hf->addRow(QStringLiteral("Date/Time"), dateTime(6, 7));
    hf->addRow(new QLabel(QStringLiteral("Result:"), this));
    // Fills both slots of the caller's array: 0 is Pass, 1 is Refer. The box made here keeps the
    // ears apart, so the left ear can be Pass while the right one is Refer.
    auto ears = [&](QRadioButton** pair, const char* base, const char* caption) {
        auto* box = new QGroupBox(this);
        auto* l = new QHBoxLayout(box);
        pair[0] = option("Pass", QStringLiteral("%1_0").arg(QLatin1String(base)));
        pair[1] = option("Refer", QStringLiteral("%1_1").arg(QLatin1String(base)));
        l->addWidget(pair[0]);
        l->addWidget(pair[1]);
        hf->addRow(QString::fromUtf8(caption), box);
    };
    ears(OptLeft, "OptLeft", "(L) -EAR");
    ears(OptRight, "OptRight", "(R) -EAR");
    txtNOD1 = line(QStringLiteral("txtNOD1"));
    hf->addRow(QStringLiteral("N.O.D"), txtNOD1);

    dg->addWidget(delivery, 0, 0);
    dg->addWidget(staff, 0, 1);
    dg->addWidget(roomedIn, 1, 0);
    dg->addWidget(border, 1, 1);
    dg->addWidget(hearing, 2, 0, 1, 2);
    SSTab1->addTab(details, QStringLiteral("Details"));

    // "Others"
    auto* others = new QWidget(SSTab1);
    auto* of = new QGridLayout(others);
    txtAdmitting = line(QStringLiteral("txtAdmitting"));
    txtDischarge = line(QStringLiteral("txtDischarge"));
    auto memo = [this](const QString& name) {
        auto* m = named(new QPlainTextEdit(this), name);
        m->setReadOnly(true);
        return m;
    };
    txtUTI = memo(QStringLiteral("txtUTI"));
    txtMulti = memo(QStringLiteral("txtMulti"));
    txtPrimi = memo(QStringLiteral("txtPrimi"));
    auto* diag = new QFormLayout;
    diag->addRow(QStringLiteral("Admitting Diagnosis"), txtAdmitting);
    diag->addRow(QStringLiteral("Discharged Diagnosis"), txtDischarge);
    diag->addRow(QStringLiteral("Utingrams"), txtUTI);
    of->addLayout(diag, 0, 0, 1, 2);
    // The option indexes are passed separately because the two vaccines do not number them alike,
    // and they also form the object names. The buttons become siblings in this box when the form
    // adopts their row, so an answer for one vaccine leaves the other's alone.
    auto vaccine = [&](const char* title, int yes, int no, int date, int time) {
        auto* box = group(title);
        auto* f = new QFormLayout(box);
        Option1[yes] = option("Yes", QStringLiteral("Option1_%1").arg(yes));
        Option1[no] = option("No", QStringLiteral("Option1_%1").arg(no));
        auto* given = new QHBoxLayout;
        given->addWidget(Option1[yes]);
        given->addWidget(Option1[no]);
        f->addRow(QStringLiteral("Given"), given);
        f->addRow(QStringLiteral("Date"), dtDelivery[date]);
        f->addRow(QStringLiteral("Time"), dtDelivery[time]);
        return box;
    };
    of->addWidget(vaccine("Hepa B. Vaccine", 0, 1, 2, 3), 1, 0);
    // Yes and No are reversed here: Option1_3 is Yes and Option1_2 is No, while for Hepa B. 0 is
    // Yes and 1 is No. Code that reads the answers must not assume the lower index means Yes.
    of->addWidget(vaccine("BCG", 3, 2, 4, 5), 1, 1);
    auto* measures = new QFormLayout;
    txtAOG = line(QStringLiteral("txtAOG"));
    txtBS = line(QStringLiteral("txtBS"));
    txtAS = line(QStringLiteral("txtAS"));
    txtBL = line(QStringLiteral("txtBL"));
    txtHC = line(QStringLiteral("txtHC"));
    txtCC = line(QStringLiteral("txtCC"));
    measures->addRow(QStringLiteral("AOG"), txtAOG);
    measures->addRow(QStringLiteral("BS"), txtBS);
    measures->addRow(QStringLiteral("AS"), txtAS);
    measures->addRow(QStringLiteral("BL"), txtBL);
    measures->addRow(QStringLiteral("HC"), txtHC);
    measures->addRow(QStringLiteral("CC"), txtCC);
    measures->addRow(QStringLiteral("Multi"), txtMulti);
    measures->addRow(QStringLiteral("Primi"), txtPrimi);
    of->addLayout(measures, 2, 0, 1, 2);
    SSTab1->addTab(others, QStringLiteral("Others"));

    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdClear = named(new QPushButton(QStringLiteral("&Clear"), this), QStringLiteral("cmdClear"));
    cmdExit = named(new QPushButton(QStringLiteral("&Exit"), this), QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box could
    // then press one; with it off, Enter there cannot set off Save, Clear or Exit.
    for (QPushButton* b : {cmdSave, cmdClear, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame16);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
}

frmChart::~frmChart() = default;

} // namespace patients
