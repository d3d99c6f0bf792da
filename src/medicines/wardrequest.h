#pragma once
// The rows a nurse types into the central-supply and pharmacy request
// windows, and their save: the entry grid's columns and rules for each of
// the two, what Enter does in each column (the item or generic look-up with
// its refusals, the dosage, the quantity, the STAT flag), and the request
// lines written in one transaction.  No widgets: frmCSREntry and frmPHEntry
// show it through ui::EntryGridView, and tests drive it by keys.
//
// Central supply, columns (all text): 1 code, 2 description, 3 dosage
// (always empty), 4 quantity, 5 amount, 6 remarks, 7 unit price, 8 STAT.
// Pharmacy: 1 code (an item or a generic), 2 description, 3 dosage,
// 4 quantity, 5 amount, 6 remarks, 7 generic flag, 8 listed price, 9 STAT.
//
// A window opened under the STAT by-pass of a cash-basis hold (StatRequest
// set when it opens) fixes every row's STAT to "Y", and its save writes a
// bill-adjustment note for each line, under the supervisor who allowed it;
// a window opened otherwise writes none, whatever SupervisorID holds.

#include "chart/orders/gates.h"
#include "platform/entrygrid.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace medicines {

enum class WardKind { CentralSupply, Pharmacy };

// The chart's values a request is made with.
struct WardRequestHeader {
    QString IDNum;   // txtId as shown
    QString HospNum; // txtPno as shown
    // The admission's own patient type ("I", "O"), sent with each line:
    // the shared PatientTypeCode is whoever wrote it last's.
    QString PatientType = QStringLiteral("I");
};

// The modal lists the entry opens; each defaults to the program's own, and a
// test may put its own in place.
struct WardRequestDialogs {
    // The drug list from `text` (central supply: its location "21"); the
    // code chosen, empty when the nurse closes it.
    std::function<QString(const QString& text)> pickDrug;
};

class WardRequest : public QObject {
    Q_OBJECT
public:
    // The by-pass state is taken from StatRequest, SupervisorID and
    // ValidationRemarks as they stand now (the window is being opened).
    explicit WardRequest(WardKind kind, QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~WardRequest() override;

    WardKind kind() const { return m_kind; }
    bool pharmacy() const { return m_kind == WardKind::Pharmacy; }
    ui::EntryGrid& grid() { return *m_grid; }
    const ui::EntryGrid& grid() const { return *m_grid; }

    WardRequestHeader header;
    WardRequestDialogs dialogs;

    // Opened under the STAT by-pass.
    bool statRequest() const { return m_stat; }
    // False once an item without stock was refused; it stays so.
    bool saveAllowed() const { return m_saveAllowed; }

    // The window's load: the grid laid out afresh (the amount column shown
    // by IsShowAmount as it is read now).
    void load();

    // The column numbers of the kind.
    int statColumn() const { return pharmacy() ? 9 : 8; }
    int priceColumn() const { return pharmacy() ? 8 : 7; }

    // The save: every complete row as one request line, its note when the
    // window is under the by-pass, all in one transaction that this call
    // begins and commits (a db::Error leaves nothing written; the caller
    // says so).  The server date is read inside it.  Returns the lines written.
    int save();

signals:
    // An item without stock was refused: Save stays disabled.
    void saveRefused();

public:
    // The texts the save sends, in order, for the row (for the benchmark's
    // engine-alone run and the tests).
    QVariantList logBookValues(int row, const QString& stamp) const;

private:
    ui::EntryGridDescription description();
    ui::EnterResult enterCode(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterPharmacyCode(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterStat(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterDosage(ui::EntryGrid& g, const QString& text);
    bool requestChecksRefuse(ui::EntryGrid& g, const QString& code);
    bool stockRefused(const QString& name, double onHand);
    // For the one client hospital that tags items, and while its setting
    // is on: the high-alert and refrigerated warning for `code`.
    void warnIfTagged(const QString& code);
    void ShowHighAlertWarning(const QString& code);
    QString statDefault() const { return m_stat ? QStringLiteral("Y") : QStringLiteral("N"); }

    WardKind m_kind;
    QWidget* m_dialogParent;
    std::unique_ptr<ui::EntryGrid> m_grid;
    bool m_stat = false;
    chart::ByPassConsent m_byPass;
    bool m_saveAllowed = true;
};

} // namespace medicines
