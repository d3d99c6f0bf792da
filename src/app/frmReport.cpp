/*
 * Asks for a date range in a modal dialog and leaves the answer in two global texts,
 * core::ReportDateFrom and core::ReportDateTo. Showing the dialog empties them, and only an OK
 * with a valid range fills them, so askReportDates judges the outcome by the texts and not by the
 * dialog's result code.
 */
#include "app/frmReport.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/messages.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

frmReport::frmReport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("ENTER Report Date"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));

    auto picker = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("M/d/yyyy")); // the short-date form
        return d;
    };
    fraFrom = new QGroupBox(QStringLiteral("FROM"), this);
    fraFrom->setObjectName(QStringLiteral("fraFrom"));
    dtpFrom = picker("dtpFrom");
    (new QVBoxLayout(fraFrom))->addWidget(dtpFrom);
    fraTo = new QGroupBox(QStringLiteral("TO"), this);
    fraTo->setObjectName(QStringLiteral("fraTo"));
    dtpTo = picker("dtpTo");
    (new QVBoxLayout(fraTo))->addWidget(dtpTo);

    cmdOption_0 = new QPushButton(QStringLiteral("&OK"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption_0->setDefault(true);
    cmdOption_1 = new QPushButton(QStringLiteral("&CANCEL"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    auto* groups = new QHBoxLayout;
    groups->addWidget(fraFrom);
    groups->addWidget(fraTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption_0);
    buttons->addWidget(cmdOption_1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // Holds the dialog at the size its layout asks for, so the nurse cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::registerForm(this);
}

void frmReport::Form_Load()
{
    // Emptied before the nurse can act, because closing by the title bar does not pass through
    // cmdOption_Click and must still count as a cancel.
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
    const QDate today = core::serverDate().date();
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        // The limit moves first: with a limit of May 3 left from an earlier showing, setting May 4
        // would be held back to May 3.
        d->setMaximumDate(today);
        d->setDate(today);
    }
}

void frmReport::showEvent(QShowEvent* e)
{
    Form_Load();
    QDialog::showEvent(e);
    // Comes after the base class, which may place the dialog itself.
    centre();
}

void frmReport::centre()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // move() can call moveEvent before it returns; the flag keeps that from calling centre again.
    m_centring = true;
    // On a free area of 1920 by 1040 at 0,0 a 300 by 200 dialog goes to 959-149, 519-99, that is
    // 810,420.
    move(s->availableGeometry().center() - rect().center());
    m_centring = false;
}

void frmReport::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    // The dialog stays in the centre of the screen.
    if (!m_centring && isVisible())
        centre();
}

void frmReport::cmdOption_Click(int index)
{
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
    if (index != 0) {
        reject();
        return;
    }
    // Equal dates pass, giving a range of one day. A refused range leaves the dialog open with
    // both texts empty.
    if (dtpFrom->date() > dtpTo->date()) {
        msg::plain(QStringLiteral("Invalid dates!...."));
        return;
    }
    core::ReportDateFrom = core::fmt::shortDate(dtpFrom->date());
    core::ReportDateTo = core::fmt::shortDate(dtpTo->date());
    accept();
}

bool askReportDates(const QString& caption, QWidget* parent)
{
    frmReport dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.exec();
    // OK sets both texts together, so they are either both filled or both empty here.
    return !(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());
}

} // namespace app
