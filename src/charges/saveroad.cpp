#include "charges/saveroad.h"
#include "charges/chargestate.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/entrygrid.h"
#include "platform/messages.h"
#include "platform/readroads.h"

#include <QAbstractButton>
#include <QPointer>

#include <algorithm>

namespace charges {

EntryRows entryRows(const ui::EntryGrid& grid)
{
    EntryRows rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows.entry.push_back(cells);
        rows.complete.push_back(grid.CompleteRow(r));
    }
    return rows;
}

std::vector<int> writeCompleteRows(const std::vector<QStringList>& entry, const std::vector<bool>& complete, QString& number,
                                   const std::function<QString()>& draw, const std::function<void(const QStringList& row)>& write,
                                   const std::function<void()>& after, const std::function<void()>& rowBegins)
{
    std::vector<int> written;
    try {
        // All or nothing, the number drawn included: a failure part-way
        // must not leave a slip half posted or its number spent.
        db::Transaction t(core::db());
        for (size_t i = 0; i < entry.size(); ++i) {
            if (i >= complete.size() || !complete[i])
                continue;
            if (rowBegins)
                rowBegins();
            if (number.isEmpty()) {
                number = draw();
                SlipNumberTaken = true;
            }
            write(entry[i]);
            written.push_back(static_cast<int>(i));
        }
        if (after)
            after();
        t.commit();
    } catch (...) {
        SlipNumberTaken = false;
        throw;
    }
    return written;
}

bool anyComplete(const std::vector<bool>& complete) { return std::find(complete.begin(), complete.end(), true) != complete.end(); }

void showFailure(const QString& what, const db::Error& e)
{
    msg::box(what + QLatin1Char('\n') + e.description(), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
}

namespace {
// The road's button, disabled while the save holds it, so that a second
// click cannot post the rows twice; given back on whatever road the save
// leaves by, so that a failed save never leaves the window without it.
class ButtonHeld {
public:
    explicit ButtonHeld(QAbstractButton* button) : m_button(button)
    {
        if (m_button)
            m_button->setEnabled(false);
    }
    ~ButtonHeld() { release(); }
    ButtonHeld(const ButtonHeld&) = delete;
    ButtonHeld& operator=(const ButtonHeld&) = delete;
    void release()
    {
        if (m_button)
            m_button->setEnabled(true);
        m_button = nullptr;
    }

private:
    QPointer<QAbstractButton> m_button;
};

// A save that stopped before anything was written, told in plain words (a
// busy database as such); the nurse's rows stay.
SaveResult notSaved(const SaveRoad& road, const db::Error& e)
{
    if (dynamic_cast<const db::Busy*>(&e))
        msg::info(db::Busy::saveText());
    else
        showFailure(road.notSaved, e);
    return SaveResult::Failed;
}
} // namespace

SaveResult runSave(const SaveRoad& road)
{
    if (road.blank) {
        msg::box(QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."), msg::Buttons::OK,
                 msg::Icon::Exclamation);
        return SaveResult::Blank;
    }
    if (road.confirm
        && msg::box(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department Code"
                                   " and the Item Code of the Procedure/Item.\n\rDo you want to proceed in saving this charge(s)?"),
                    msg::Buttons::YesNo, msg::Icon::Information, QStringLiteral("Important Message"))
               != msg::Answer::Yes)
        return SaveResult::NotConfirmed;
    if (!core::ValidateUserFor(QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?")))
        return SaveResult::NotValidated;
    ButtonHeld held(road.button);
    try {
        // The right of the nurse who validated, not only the signed-in one's
        // tested at the opening: otherwise a nurse without it could post.
        if (!road.right.isEmpty() && !core::Check_UserRight(road.right, core::ValidatedUserID)) {
            msg::info(road.noRight);
            return SaveResult::NoRight;
        }
    } catch (const db::Error& e) {
        // A busy lock at the rights check is told, never the program's end
        // with the nurse's rows.
        return notSaved(road, e);
    }
    // Incomplete rows are skipped without a word.  With none complete there
    // is nothing to post, no number is drawn and no slip is printed: a slip
    // printed then would show an empty number over whatever the shared print
    // staging table holds, which can be another save's lines (another
    // workstation's, another baby's).  The rows stay in the grid for the
    // nurse to finish, where the window's load would drop them unseen.
    if (!road.anyComplete)
        return SaveResult::NothingComplete;
    QString number;
    try {
        // The hospital settings were read as the validation accepted the user.
        if (!road.datePerRow)
            core::Get_ServerDate();
        number = road.post();
    } catch (const db::Error& e) {
        return notSaved(road, e);
    }
    const QString saved = road.savedUnder + number + QLatin1Char('.');
    bool restarted = true;
    if (road.restart)
        restarted = msg::afterSave(saved, [&] {
            // The rows not written go back into the grid even when the load
            // fails part-way: they are the nurse's unfinished work, and the
            // emptied grid would lose them.
            try {
                road.restart();
            } catch (...) {
                if (road.keep)
                    road.keep();
                throw;
            }
            if (road.keep)
                road.keep();
        });
    held.release();
    msg::printAfterSave(road.savedUnder + number, road.slip, [&road] {
        // The settings as they stand after the save, not as the validation read them.
        core::Load_HospitalInfo();
        if (road.print)
            road.print();
    });
    // A window whose load failed has told it once: its list waits for Refresh.
    if (restarted && road.refresh)
        msg::afterSave(saved, road.refresh);
    return SaveResult::Saved;
}

} // namespace charges
