#include "chart/dialogs/frmHtWt.h"
#include "chart/nursing/nursingrules.h"
#include "components/keyfilter.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace chart {

namespace {
constexpr int kMaxTyped = 6;
} // namespace

frmHtWt::frmHtWt(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmHtWt"));
    setWindowTitle(QStringLiteral("Height and Weight Entry"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::px(3705), ui::px(900));

    QLineEdit** boxes[] = {&txtHeight_0, &txtHeight_1};
    const char* captions[] = {"Height", "Weight"};
    const char* units[] = {"cm.", "kg."};
    for (int i = 0; i < 2; ++i) {
        const int y = 60 + i * 405;
        auto* l = new QLabel(QString::fromUtf8(captions[i]), this);
        l->setGeometry(ui::px(90), ui::px(y), ui::px(690), ui::px(330));
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtHeight_%1").arg(i));
        t->setGeometry(ui::px(780), ui::px(y), ui::px(1050), ui::px(330));
        // Six characters at most, typed; a paste is left whole for the
        // reading rule to refuse, since cut or filtered it would be stored
        // as another reading.  A longer text already recorded is shown and
        // saved whole.
        components::typeNumericOnly(t, kMaxTyped, true);
        auto* u = new QLabel(QString::fromUtf8(units[i]), this);
        u->setGeometry(ui::px(1860), ui::px(y), ui::px(450), ui::px(330));
        *boxes[i] = t;
    }
    cmdOption_0 = new QPushButton(QStringLiteral("Save"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption_0->setAutoDefault(false);
    cmdOption_0->setGeometry(ui::px(2430), ui::px(45), ui::px(1170), ui::px(360));
    cmdOption_1 = new QPushButton(QStringLiteral("Exit"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    cmdOption_1->setAutoDefault(false);
    cmdOption_1->setGeometry(ui::px(2430), ui::px(465), ui::px(1170), ui::px(360));

    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    core::installKeyPreview(this);
    ui::centreOnScreen(this);
}

void frmHtWt::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        Form_Load();
    QDialog::showEvent(e);
}

void frmHtWt::Form_Load()
{
    Saved = false;
    txtHeight_0->setText(Height);
    txtHeight_1->setText(Weight);
    txtHeight_0->setFocus();
}

void frmHtWt::cmdOption_Click(int index)
{
    if (index == 1) {
        done(Saved ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // A box holding something that is not a number ("37..", pasted "abc"
    // or blanks only) is never stored over the baby's height or weight; an
    // empty box is saved empty.  Centimetres and kilograms: a weight to the
    // gram.
    for (QLineEdit* box : {txtHeight_0, txtHeight_1})
        if (const QString refusal = nursing::readingRefusal(box->text(), {3, 3}); !refusal.isEmpty()) {
            msg::plain(refusal);
            box->setFocus();
            box->selectAll();
            return;
        }
    const QString height = txtHeight_0->text();
    const QString weight = txtHeight_1->text();
    try {
        // One statement: a failure writes nothing, and the dialog stays
        // open with the nurse's entries to save again.
        core::db().call(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"), {IDNum, height, weight});
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Height and Weight  "), e);
        return;
    }
    msg::plain(QStringLiteral("Data Successfully Saved! "));
    Height = height;
    Weight = weight;
    Saved = true;
    if (Written)
        Written(height, weight);
}

bool frmHtWt::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (core::isApostrophe(k))
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace chart
