#pragma once
// The discharge rules both discharging windows follow (the list of patients
// ready for discharge and the chart's discharge tab): the result and
// disposition options with their coupling, the codes sent for them, and the
// rule a discharge date-time must pass.

#include "platform/linebreaks.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>

class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace discharge {

// The two option groups on their frames ("Result", "Disposition").  The
// options start with none chosen; choosing "Autopsied" chooses "Died", any
// other disposition takes "Died" away, and "Died" can only be chosen while
// the disposition is "Autopsied".
class OutcomeOptions : public QObject {
    Q_OBJECT
public:
    static constexpr int kDied = 3;
    static constexpr int kAutopsied = 3;

    OutcomeOptions(QGroupBox* resultFrame, QGroupBox* dispositionFrame);

    std::array<QRadioButton*, 5> optResults{};     // Recovered ... Diagnosis Only
    std::array<QRadioButton*, 6> optDisposition{}; // Discharged ... HPR

    // A click on an option, as the nurse makes it.
    void clickResult(int index);
    void clickDisposition(int index);
    // No option of either group chosen.
    void clear();

    // The chosen option's index, or -1.
    int result() const;
    int disposition() const;
    // The code sent for the chosen option ("1" ...), empty when none is.
    QString resultCode() const;
    QString dispositionCode() const;

private:
    template <size_t N>
    static void choose(std::array<QRadioButton*, N>& group, int index);
};

// A frame whose caption is bold Arial in `colour` ("#RRGGBB"), placed in twips.
QGroupBox* captionFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height,
                        const char* colour = "#0000FF");

// The "Discharge Information" frame of both discharging windows: the locked
// "Admission Date" and "Admission Time" boxes and the "Discharge Date"
// picker dtpDCR(0) (dtpDCR(1), a time picker, is hidden and unused).
struct DischargeInformation {
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    std::array<QDateTimeEdit*, 2> dtpDCR{};
};
DischargeInformation dischargeInformation(QWidget* page, int left, int top, int width);

// The refusal of a save while a result or a disposition is not chosen.
QString chooseOutcomeText();

// The discharge date-time rule: the admission is not later than `value` and
// `value` not later than the server's time, each to the whole second (both
// ends allowed).
bool Check_Dcr(const QDateTime& admission, const QDateTime& value, const QDateTime& server);

// A several-line box's text as the hospital stores it, its line breaks as
// carriage return and line feed; and a stored text put into such a box.
using ui::boxText;
using ui::setBoxText;

// A date-time to the whole second.
QDateTime toSecond(const QDateTime& d);

} // namespace discharge
