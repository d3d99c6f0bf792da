/*
 * Lets the nurse complete an admission's diagnosis, complaints and diet in one save. Showing the
 * dialog runs Form_Load, which fills the boxes from the database and from the Diet the caller set.
 * The diet is kept as a visible name and a hidden code, and lookUpDiet sets both together with
 * m_confirmedDiet, the name they belong to. Save compares the box with that name, looks the diet
 * up when needed, writes to the database, and only then fills the result fields and closes.
 */
#include "chart/dialogs/frmCheckData.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/escapekey.h"
#include "platform/linebreaks.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace chart {

frmCheckData::frmCheckData(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmCheckData"));
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::px(7410), ui::px(3165));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    const char* frames[] = {"Admitting Diagnosis", "Chief Complaints"};
    for (int i = 0; i < 2; ++i) {
        fraEntry[i] = new QGroupBox(QString::fromUtf8(frames[i]), this);
        fraEntry[i]->setObjectName(QStringLiteral("fraEntry_%1").arg(i));
        // The frames sit side by side: the first covers 90 to 3675, the second starts at 90 + 3645
        // = 3735, leaving a gap of 60.
        fraEntry[i]->setGeometry(ui::px(90 + i * 3645), ui::px(60), ui::px(3585), ui::px(1935));
        txtEntry[i] = new QPlainTextEdit(fraEntry[i]);
        txtEntry[i]->setObjectName(QStringLiteral("txtEntry_%1").arg(i));
        txtEntry[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtEntry[i]->setGeometry(ui::px(90), ui::px(240), ui::px(3405), ui::px(1605));
    }
    fraDiet = new QGroupBox(QStringLiteral("Diet Name"), this);
    fraDiet->setObjectName(QStringLiteral("fraDiet"));
    fraDiet->setGeometry(ui::px(90), ui::px(2070), ui::px(4500), ui::px(675));
    txtDiet[0] = new QLineEdit(fraDiet);
    txtDiet[0]->setObjectName(QStringLiteral("txtDiet_0"));
    txtDiet[0]->setGeometry(ui::px(90), ui::px(255), ui::px(3840), ui::px(315));
    cmdDiet = new QPushButton(QStringLiteral("..."), fraDiet);
    cmdDiet->setObjectName(QStringLiteral("cmdDiet"));
    // Without this, QDialog could press the button when Enter is typed in a box; the same holds
    // for Save and Cancel below.
    cmdDiet->setAutoDefault(false);
    cmdDiet->setGeometry(ui::px(3990), ui::px(255), ui::px(420), ui::px(315));
    txtDiet[1] = new QLineEdit(fraDiet);
    txtDiet[1]->setObjectName(QStringLiteral("txtDiet_1"));
    txtDiet[1]->setReadOnly(true);
    txtDiet[1]->setVisible(false);

    cmdOption_0 = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption_0->setAutoDefault(false);
    cmdOption_0->setGeometry(ui::px(4725), ui::px(2250), ui::px(1215), ui::px(435));
    cmdOption_1 = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    cmdOption_1->setAutoDefault(false);
    cmdOption_1->setGeometry(ui::px(6000), ui::px(2250), ui::px(1215), ui::px(435));

    connect(cmdDiet, &QPushButton::clicked, this, [this] { msg::pickShown([this] { return lookUpDiet(txtDiet[0]->text()); }); });
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    components::typeUpperCase(txtDiet[0]);
    core::installKeyPreview(this);
    ui::centreOnScreen(this);
}

void frmCheckData::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Loading again then would overwrite what the nurse has typed.
    if (!e->spontaneous())
        msg::readShownOrClose(*this, QString(), [this] { Form_Load(); });
    QDialog::showEvent(e);
}

void frmCheckData::Form_Load()
{
    Saved = false;
    // The chart's own admission, in a search of its own: the shared one is
    // moved by the patient list and other windows, and the diagnosis and
    // complaints shown, then saved under this admission, would be another
    // baby's.
    db::Connection& c = core::db();
    m_search.InitConnection(&c, QString());
    const bool found = m_search.ValidateAdmission(IDNum);
    ui::setBoxText(txtEntry[0], found ? m_search.Admission.History.AdmittingDiagnosis : QString());
    ui::setBoxText(txtEntry[1], found ? m_search.Admission.History.ChiefComplaint : QString());
    txtDiet[0]->setText(Diet);
    // The name counts as confirmed but has no code yet, so Save's test for an empty code still
    // forces a look-up of an unchanged diet.
    txtDiet[1]->clear();
    m_confirmedDiet = txtDiet[0]->text().trimmed();
}

// Fills name, code and confirmed name together, or changes none of them when the search returns
// false. The shared CodeSearch must exist before this is called.
bool frmCheckData::lookUpDiet(const QString& text)
{
    components::clsCodeSearch& search = *components::CodeSearch;
    if (!search.SearchListing(text, 6))
        return false;
    txtDiet[0]->setText(search.DietRecord.Diet);
    ui::showFromStart(txtDiet[1], search.DietRecord.ResultCode);
    // Read back from the box rather than from the record, so that Save compares like with like. If
    // "SOFT" was confirmed and "LIQUID" is typed over it, the hidden box still holds the code for
    // "SOFT"; the differing names are what make Save look up again.
    m_confirmedDiet = txtDiet[0]->text().trimmed();
    return true;
}

void frmCheckData::cmdOption_Click(int index)
{
    if (index == 0)
        Save();
    else
        done(QDialog::Rejected);
}

void frmCheckData::Save()
{
    if (txtDiet[0]->text().isEmpty()) {
        msg::box(QStringLiteral("Can't Save a Blank Diet!"), msg::Buttons::OK, msg::Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    // The look-up runs inside the try as well, so a database error it throws is reported here and
    // the dialog stays open.
    try {
        // A diet typed and never looked up is looked up first, and a look-up
        // that is closed or finds nothing saves nothing: else the chart would
        // show the typed name for a diet that was never posted.  The chart's
        // diet left as it is has no code yet and is looked up too: an empty
        // diet code would be sent, which the hospital's procedure may write
        // over the baby's diet.
        if ((txtDiet[0]->text().trimmed() != m_confirmedDiet || txtDiet[1]->text().isEmpty())
            && !lookUpDiet(txtDiet[0]->text()))
            return;
        db::Connection& c = core::db();
        db::Transaction t(c);
        c.call(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
               {IDNum, txtDiet[1]->text(), ui::boxText(txtEntry[0]), ui::boxText(txtEntry[1])});
        t.commit();
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Missing Information  "), e);
        return;
    }
    // Set only after the commit: on an error the method has already returned with Saved still
    // false, and the caller ignores these fields.
    AdmittingDiagnosis = ui::boxText(txtEntry[0]);
    ChiefComplaints = ui::boxText(txtEntry[1]);
    Diet = txtDiet[0]->text();
    Saved = true;
    done(QDialog::Accepted);
}

// Returning true swallows the key, so an apostrophe never reaches the box. Enter in the diet box
// becomes a look-up instead of being passed on.
bool frmCheckData::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (core::isApostrophe(k))
            return true;
        if (watched == txtDiet[0] && core::isEnter(k)) {
            msg::pickShown([this] { return lookUpDiet(txtDiet[0]->text()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace chart
