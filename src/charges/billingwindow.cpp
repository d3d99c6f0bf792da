/*
 * Keeps a billing window's buttons, list and layout in step with what is loaded. Re-print and
 * cancel are usable only while a list row is chosen, so a reread or a change of patient turns them
 * off and a click on a line turns them on again. The department labels are made first, then filled
 * from the database, and their captions are read back as they stand. Activations that arrive
 * during a save are held until its outcome is known.
 */
#include "charges/billingwindow.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/connection.h"
#include "platform/flexgrid.h"
#include "platform/readroads.h"

#include <QGridLayout>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>

namespace charges {

void placeDepartmentLabels(QLabel* (&labels)[16], QWidget* frame, QGridLayout* grid, const QFont& font, int perColumn)
{
    for (int i = 0; i < 16; ++i) {
        labels[i] = new QLabel(frame);
        labels[i]->setObjectName(QStringLiteral("lblDepartment_%1").arg(i));
        labels[i]->setFont(font);
        // With perColumn 4, label 5 lands in row 1, column 1: the remainder gives the row, the
        // quotient the column.
        grid->addWidget(labels[i], i % perColumn, i / perColumn);
    }
}

QStringList departmentCaptions(QLabel* const (&labels)[16])
{
    QStringList captions;
    for (QLabel* l : labels)
        captions << l->text();
    return captions;
}

void fillChargingCodes(QLabel* const (&labels)[16])
{
    // Sixteen at most: the windows have sixteen department labels, and a
    // seventeenth code would be written past the last one.
    db::Recordset codes = core::db().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
    for (int i = 0; !codes.eof() && i < 16; ++i, codes.moveNext())
        labels[i]->setText(codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                           + codes.text(QStringLiteral("ItemName")).trimmed());
}

bool offerListedLine(BillingControls& controls, bool readSettings)
{
    QPushButton* reprint = controls.cmdOption[0];
    QPushButton* cancel = controls.cmdOption[1];
    if (controls.mshflexList->chosenRow() < 0) {
        reprint->setEnabled(false);
        cancel->setEnabled(false);
        return false;
    }
    // With readSettings false the read is skipped, and the slip setting tested below is the one
    // last loaded.
    if (readSettings
        && !msg::readShown(QStringLiteral("Error While Loading the Hospital Settings  "), [] { core::Load_HospitalInfo(); })) {
        // Nothing is offered on settings that could not be read.
        reprint->setEnabled(false);
        cancel->setEnabled(false);
        return false;
    }
    reprint->setEnabled(core::HospitalSettings.IsPrintChargeSlip);
    cancel->setEnabled(true);
    cancel->setVisible(true);
    return true;
}

void listReadAgain(BillingControls& controls)
{
    controls.mshflexList->forgetChosenRow();
    controls.cmdOption[0]->setEnabled(false);
    controls.cmdOption[1]->setEnabled(false);
}

void forgetListedLines(BillingControls& controls, void (*emptyList)(ui::FlexGrid&))
{
    // Both buttons go off before the callback runs, so they are already disabled if it throws.
    controls.cmdOption[0]->setEnabled(false);
    controls.cmdOption[1]->setEnabled(false);
    emptyList(*controls.mshflexList);
    controls.txtMessage->setVisible(false);
}

void entryBegunAgain(const BillingControls& controls)
{
    // Laid out for the rows left now: its scroll range is theirs when the
    // editor is placed.
    controls.mshflexEntry->doItemsLayout();
    controls.txtEntry->setFocus();
}

void closeWindow(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        sub->close();
    else
        window.close();
}

void ListReadOnActivation::activated()
{
    if (m_saving)
        m_missed = true;
    else
        m_read();
}

void ListReadOnActivation::save(const std::function<bool()>& save)
{
    m_saving = true;
    m_missed = false;
    // Also covers a save that throws: both flags are cleared, the missed activation is dropped and
    // the exception passes on to the caller.
    const auto ended = qScopeGuard([this] {
        m_saving = false;
        m_missed = false;
    });
    const bool wrote = save();
    // Cleared before the read below, so that an activation arriving during that read is served at
    // once instead of being noted and then lost when the guard resets m_missed.
    m_saving = false;
    if (m_missed && !wrote)
        m_read();
}

QSize leastSize(const QWidget& window, QSize design)
{
    QLayout* layout = window.layout();
    QSize least = design.expandedTo(layout->totalMinimumSize());
    // Wrapped text needs less height in a wider window, so the height is asked for at the current
    // width, but never at one below the least width.
    if (layout->hasHeightForWidth())
        least.setHeight(std::max(least.height(), layout->totalMinimumHeightForWidth(std::max(window.width(), least.width()))));
    return least;
}

} // namespace charges
