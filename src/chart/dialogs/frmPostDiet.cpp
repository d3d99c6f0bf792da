/*
 * Posts a new diet for an admission. Form_Load clears the new name and loads the current diet's
 * code and remarks, so the hidden code box starts with the diet already on record. Typing changes
 * only the name; lookUpDiet brings name, code, remarks and m_confirmedNewDiet into step, whether
 * started by Enter, by leaving the box, by the search button or by Save. Save sends the hidden
 * code, never the typed name, so it must confirm a typed name first.
 */
#include "chart/dialogs/frmPostDiet.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/shared.h"
#include "platform/escapekey.h"
#include "platform/linebreaks.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace chart {

frmPostDiet::frmPostDiet(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(5070), ui::px(2535));
    move(ui::px(4245), ui::px(2760));

    auto label = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(ui::px(x), ui::px(y), ui::px(w), ui::px(255));
        return l;
    };
    label("Old Diet", 120, 60, 2300);
    txtOldDiet = new QLineEdit(this);
    txtOldDiet->setObjectName(QStringLiteral("txtOldDiet"));
    txtOldDiet->setReadOnly(true);
    txtOldDiet->setGeometry(ui::px(120), ui::px(315), ui::px(2300), ui::px(315));

    label("New Diet", 2550, 60, 2300);
    txtNewDiet = new QLineEdit(this);
    txtNewDiet->setObjectName(QStringLiteral("txtNewDiet"));
    txtNewDiet->setGeometry(ui::px(2550), ui::px(315), ui::px(1950), ui::px(315));
    cmdSearchDiet = new QPushButton(QStringLiteral("..."), this);
    cmdSearchDiet->setObjectName(QStringLiteral("cmdSearchDiet"));
    cmdSearchDiet->setAutoDefault(false);
    cmdSearchDiet->setGeometry(ui::px(4530), ui::px(315), ui::px(390), ui::px(315));

    label("Remarks", 120, 690, 2300);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setGeometry(ui::px(120), ui::px(945), ui::px(4800), ui::px(825));

    // Never shown: it carries the code that Save posts, set on loading and replaced by each
    // successful look-up.
    txtDietCode = new QLineEdit(this);
    txtDietCode->setObjectName(QStringLiteral("txtDietCode"));
    txtDietCode->setReadOnly(true);
    txtDietCode->setVisible(false);

    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    chkExtraMeal->setObjectName(QStringLiteral("chkExtraMeal"));
    chkExtraMeal->setGeometry(ui::px(120), ui::px(1920), ui::px(1500), ui::px(315));

    Command1_0 = new QPushButton(QStringLiteral("Save New diet"), this);
    Command1_0->setObjectName(QStringLiteral("Command1_0"));
    Command1_0->setAutoDefault(false);
    Command1_0->setGeometry(ui::px(2280), ui::px(1860), ui::px(1380), ui::px(435));
    Command1_1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1_1->setObjectName(QStringLiteral("Command1_1"));
    Command1_1->setAutoDefault(false);
    Command1_1->setGeometry(ui::px(3720), ui::px(1860), ui::px(1200), ui::px(435));

    connect(cmdSearchDiet, &QPushButton::clicked, this, &frmPostDiet::cmdSearchDiet_Click);
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    // Leaving the new-diet box for another control of the dialog looks its
    // text up, unless the nurse is going to Save or Cancel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Nothing is looked up when the focus leaves the application (now is null) or goes to
        // another window, such as one opened over this dialog. Save confirms the text itself, and
        // Cancel has no use for it.
        if (old != txtNewDiet || !now || now->window() != this || now == Command1_0 || now == Command1_1)
            return;
        msg::pickShown([this] { return lookUpDiet(txtNewDiet->text()); });
    });

    components::typeUpperCase(txtNewDiet);
    core::installKeyPreview(this);
}

void frmPostDiet::showEvent(QShowEvent* e)
{
    // Only a show made by the program loads the data; one from the window system, as after
    // minimising, leaves the nurse's entries alone.
    if (!e->spontaneous())
        msg::readShownOrClose(*this, QString(), [this] { Form_Load(); });
    QDialog::showEvent(e);
}

void frmPostDiet::Form_Load()
{
    Posted = false;
    PostedDiet.clear();
    ui::showFromStart(txtOldDiet, OldDiet);
    txtNewDiet->clear();
    // Cleared together with the box, so a name confirmed in an earlier showing cannot pass as
    // confirmed in this one.
    m_confirmedNewDiet.clear();
    chkExtraMeal->setChecked(false);
    Load_PatientDiet();
    txtNewDiet->setFocus();
}

// When the admission has no row in tbPatient2, both boxes are emptied. The empty code then makes
// Save open the diet list instead of posting.
void frmPostDiet::Load_PatientDiet()
{
    db::Recordset r = core::db().query(QStringLiteral("Select DietID,DietRemarks from PATIENT_DATA..tbPatient2 where idnum = ?"),
                                       {IDNum.trimmed()});
    ui::showFromStart(txtDietCode, r.eof() ? QString() : r.text(QStringLiteral("DietID")));
    ui::setBoxText(txtRemarks, r.eof() ? QString() : r.text(QStringLiteral("DietRemarks")));
}

// An empty box has nothing to confirm and gives false. After "SOFT" is confirmed, typing "SOFT 2"
// gives true, while added outer blanks do not, as both sides are trimmed.
bool frmPostDiet::newDietUnconfirmed() const
{
    const QString t = txtNewDiet->text().trimmed();
    return !t.isEmpty() && t != m_confirmedNewDiet;
}

// Changes nothing when the search returns false. On success the remarks box is replaced too, so
// the nurse's own remarks belong after the look-up.
bool frmPostDiet::lookUpDiet(const QString& text)
{
    components::clsCodeSearch& search = *components::CodeSearch;
    if (!search.SearchListing(text, 6))
        return false;
    txtNewDiet->setText(search.DietRecord.Diet);
    ui::showFromStart(txtDietCode, search.DietRecord.ResultCode);
    ui::setBoxText(txtRemarks, search.DietRecord.Remarks);
    m_confirmedNewDiet = txtNewDiet->text().trimmed();
    return true;
}

void frmPostDiet::cmdSearchDiet_Click()
{
    msg::pickShown([this] { return lookUpDiet(QString()); });
}

void frmPostDiet::Command1_Click(int index)
{
    if (index == 0)
        Save();
    else
        done(QDialog::Rejected);
}

void frmPostDiet::Save()
{
    try {
        // A typed diet is posted only once the list has confirmed it; a
        // look-up that is closed or finds nothing posts nothing.  Else Save
        // would post the admission's current diet again in place of the one
        // the nurse typed, and close as if hers were posted.
        if (newDietUnconfirmed() && !lookUpDiet(txtNewDiet->text()))
            return;
        // Reached with no typed name left to confirm. The return is deliberate: a diet picked here
        // is only filled in, and the nurse sees it and its remarks before pressing Save again.
        if (txtDietCode->text().isEmpty()) {
            // No diet yet and none chosen: the list first.
            cmdSearchDiet_Click();
            return;
        }
        const QString extraMeal = chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
        // Must come before the call below, which takes the posting date from core::ServerDate
        // rather than from the workstation's clock.
        core::Get_ServerDate();
        db::Connection& c = core::db();
        db::Transaction t(c);
        c.call(QStringLiteral("STATION..Nurse_AppendDiet"),
               {IDNum, HospNum, txtDietCode->text(), core::fmt::date12(core::ServerDate), ui::boxText(txtRemarks),
                core::currentUser()->EmployeeName(), extraMeal});
        t.commit();
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving New Diet  "), e);
        return;
    }
    // Set only after the commit, so the caller never shows a diet whose posting failed.
    Posted = true;
    // If New Diet was left empty since loading, the code on record was posted again, so the old
    // name is handed back. With "SOFT" as old diet and no new one, PostedDiet is "SOFT" and the
    // chart's box keeps its text.
    PostedDiet = txtNewDiet->text().trimmed().isEmpty() ? txtOldDiet->text() : txtNewDiet->text();
    done(QDialog::Accepted);
}

bool frmPostDiet::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (core::isApostrophe(k))
            return true;
        // Enter confirms the typed diet and goes no further; Save has to be pressed separately.
        if (watched == txtNewDiet && core::isEnter(k)) {
            msg::pickShown([this] { return lookUpDiet(txtNewDiet->text()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace chart
