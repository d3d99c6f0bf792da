/*
 * Runs the two ward request windows from one class, which picks its measures and captions by the
 * kind of request. The constructor loads the hospital settings, makes the entry with the
 * admission's header, builds the widgets and loads the entry before joining its grid to them.
 * Button clicks arrive in one handler, and saving goes through user validation, the doctor prompt
 * for pharmacy requests, and then the write. The requesting doctor is kept in shared globals,
 * which the handler clears for central supply.
 */
#include "medicines/frmWardRequest.h"

#include "chart/frmFinal.h"
#include "core/patienttype.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "core/validation.h"
#include "medicines/layout.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "requests/frmRequestingDoctor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace medicines {

namespace {

// The design of each window, in twips.
struct WardDesign {
    const char* name;
    const char* caption;
    int width, height;
    int gridWidth;
    int messageLeft, messageWidth;
    int buttonWidth;
    // Indexed like cmdMedOption, though Delete stands leftmost on screen. For the pharmacy it
    // covers 7980 to 9075, Save starts at 9240 and Cancel at 10440.
    int left[3]; // Save, Cancel, Delete
};

const WardDesign kCentralSupply{"frmCSREntry", "Central Supply Request Entry", 11520, 5280, 11475, 120, 8115, 975, {9420, 10500, 8280}};
const WardDesign kPharmacy{"frmPHEntry", "Pharmacy Request Entry", 11550, 5280, 11535, 60, 7875, 1095, {9240, 10440, 7980}};

} // namespace

frmWardRequest::frmWardRequest(WardKind kind, chart::frmFinal& chart, QWidget* parent)
    // No control box: the window is left through its buttons only.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    ui::escapeDoesNothing(this);
    const WardDesign& d = kind == WardKind::Pharmacy ? kPharmacy : kCentralSupply;
    setObjectName(QLatin1String(d.name));
    setWindowTitle(QLatin1String(d.caption));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(ui::px(d.width), ui::px(d.height));

    // Comes before the entry and the widgets are made, so a failed read leaves the constructor at
    // once.
    core::Load_HospitalInfo();
    m_entry = std::make_unique<WardRequest>(kind, this, this);
    // The patient type is derived from the admission number, not read from a box of its own.
    m_entry->header = {chart.txtId->text(), chart.txtPno->text(), core::patientTypeOf(chart.txtId->text())};

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    place(mshflexEntry, 0, 0, d.gridWidth, 4560);
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    lblMessage->setWordWrap(true);
    place(lblMessage, d.messageLeft, 4680, d.messageWidth, 495);

    const char* captions[] = {"&Save", "&Cancel", "&Delete"};
    for (int i = 0; i < 3; ++i) {
        cmdMedOption[i] = new QPushButton(QLatin1String(captions[i]), this);
        cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption_%1").arg(i));
        cmdMedOption[i]->setAutoDefault(false);
        place(cmdMedOption[i], d.left[i], 4740, d.buttonWidth, 435);
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    // Connected before load(), so a refusal signalled while loading is caught too. Nothing in this
    // class enables Save again, so it stays off until the window is closed.
    connect(m_entry.get(), &WardRequest::saveRefused, this, [this] { cmdMedOption[0]->setEnabled(false); });

    m_entry->load();
    m_view = new ui::EntryGridView(m_entry->grid(), mshflexEntry, txtEntry, lblMessage, this);
}

frmWardRequest::~frmWardRequest() = default;

void frmWardRequest::cmdMedOption_Click(int index)
{
    // These globals outlive the window, so a doctor chosen for an earlier pharmacy request could
    // still be in them. They are cleared on each click, before Save can run.
    if (!m_entry->pharmacy()) {
        // Central-supply requests record no requesting doctor.
        core::RequestingDoctorCode.clear();
        core::RequestingDoctorName.clear();
    }
    switch (index) {
    case 0:
        Save();
        break;
    case 1:
        reject();
        break;
    case 2:
        grid().DeleteButton();
        break;
    default:
        break;
    }
}

// A failed validation and a failed write end differently: the first closes the window and drops
// the rows, the second keeps both for another try.
void frmWardRequest::Save()
{
    if (!core::ValidateUserFor(QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?"))) {
        reject();
        return;
    }
    // The doctor is asked before the transaction begins: a prompt inside it
    // would hold every workstation's writes.
    if (m_entry->pharmacy())
        requests::askRequestingDoctor(this);
    try {
        m_entry->save();
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        // Rolled back: nothing of this save remains, the rows stay for another try.
        msg::box(QStringLiteral("Error While Saving Pharmacy Requests  ") + e.description());
        return;
    }
    accept();
}

// The two subclasses add only the kind, which selects the design and the entry's behaviour.
frmCSREntry::frmCSREntry(chart::frmFinal& chart, QWidget* parent) : frmWardRequest(WardKind::CentralSupply, chart, parent) {}

frmPHEntry::frmPHEntry(chart::frmFinal& chart, QWidget* parent) : frmWardRequest(WardKind::Pharmacy, chart, parent) {}

// The window reads the hospital settings as it is made: when they cannot be
// read it is not shown.
void showCentralSupplyEntry(chart::frmFinal& chart)
{
    // The window is made inside the callback, so an error thrown by its constructor reaches
    // readShown and exec() is not run.
    msg::readShown(QStringLiteral("Error While Loading Central Supply Requests  "), [&chart] {
        frmCSREntry w(chart, &chart);
        w.exec();
    });
}

void showPharmacyEntry(chart::frmFinal& chart)
{
    msg::readShown(QStringLiteral("Error While Loading Pharmacy Requests  "), [&chart] {
        frmPHEntry w(chart, &chart);
        w.exec();
    });
}

} // namespace medicines
