/*
 * Builds the result and disposition options and the discharge information frame, and checks
 * discharge times. A click on an option goes through clickResult or clickDisposition, which keep
 * "Died" and "Autopsied" in step by setting whole groups through choose. The codes are worked out
 * from the buttons' checked state when asked for, so no separate copy of the choice has to be kept
 * in line.
 */
#include "discharge/dischargerules.h"

#include "platform/twips.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace discharge {

namespace {
const char* kResults[] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
const char* kDispositions[] = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};

template <size_t N>
int chosen(const std::array<QRadioButton*, N>& group)
{
    // The first checked button wins; choose leaves at most one checked in a group.
    for (size_t i = 0; i < N; ++i)
        if (group[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}
} // namespace

// The object is a child of the result frame and goes with it, while each button belongs to its own
// frame.
OutcomeOptions::OutcomeOptions(QGroupBox* resultFrame, QGroupBox* dispositionFrame) : QObject(resultFrame)
{
    auto build = [](QGroupBox* frame, auto& group, const char* const* captions, const char* name) {
        auto* layout = new QVBoxLayout(frame);
        layout->setSpacing(2);
        for (size_t i = 0; i < group.size(); ++i) {
            auto* option = new QRadioButton(QString::fromLatin1(captions[i]), frame);
            // The names carry the index, such as "optResults_0" for "Recovered".
            option->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            // The window decides which options stand chosen (the coupling).
            option->setAutoExclusive(false);
            layout->addWidget(option);
            group[i] = option;
        }
    };
    build(resultFrame, optResults, kResults, "optResults");
    build(dispositionFrame, optDisposition, kDispositions, "optDisposition");
    // The signal is clicked, not toggled: setChecked does not emit clicked, so the changes choose
    // makes never call these handlers again.
    for (size_t i = 0; i < optResults.size(); ++i)
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { clickResult(static_cast<int>(i)); });
    for (size_t i = 0; i < optDisposition.size(); ++i)
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { clickDisposition(static_cast<int>(i)); });
}

// An index of -1 matches no button and so clears the group, which works because the buttons are
// not auto-exclusive. Setting the clicked button again also keeps it chosen when a second click
// has just switched it off.
template <size_t N>
void OutcomeOptions::choose(std::array<QRadioButton*, N>& group, int index)
{
    for (size_t i = 0; i < N; ++i)
        group[i]->setChecked(static_cast<int>(i) == index);
}

void OutcomeOptions::clickDisposition(int index)
{
    choose(optDisposition, index);
    // "Autopsied" forces the result to "Died". Going on to "Transferred" then clears the result,
    // so the nurse must choose one anew, whereas a result such as "Improved" survives a change
    // between other dispositions.
    if (index == kAutopsied)
        choose(optResults, kDied);
    else if (optResults[kDied]->isChecked())
        choose(optResults, -1);
}

void OutcomeOptions::clickResult(int index)
{
    // "Died" follows "Autopsied": chosen with it, never without it.
    if (optDisposition[kAutopsied]->isChecked())
        choose(optResults, kDied);
    else
        choose(optResults, index == kDied ? -1 : index);
}

// Both groups are set directly, past the coupling, so neither clearing can bring back a choice in
// the other.
void OutcomeOptions::clear()
{
    choose(optResults, -1);
    choose(optDisposition, -1);
}

int OutcomeOptions::result() const { return chosen(optResults); }
int OutcomeOptions::disposition() const { return chosen(optDisposition); }
// Codes count from 1: "Died" at index 3 gives "4".
QString OutcomeOptions::resultCode() const { return result() < 0 ? QString() : QString::number(result() + 1); }
QString OutcomeOptions::dispositionCode() const { return disposition() < 0 ? QString() : QString::number(disposition() + 1); }

QGroupBox* captionFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height,
                        const char* colour)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    f->setStyleSheet(QStringLiteral("QGroupBox { color: %1; font-family: Arial; font-weight: bold; }").arg(QLatin1String(colour)));
    return f;
}

DischargeInformation dischargeInformation(QWidget* page, int left, int top, int width)
{
    DischargeInformation d;
    QGroupBox* info = captionFrame(page, "fraDischargeInformation", QStringLiteral("Discharge Information"), left, top, width, 1500);
    const int boxWidth = width - 1500;
    const char* captions[3] = {"Admission Date", "Admission Time", "Discharge Date"};
    // Rows stand 390 twips apart, with labels at 300, 690 and 1080. The boxes start 30 higher, at
    // 270 and 660, and the pickers at 1050 take the third row.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromLatin1(captions[i]), info);
        l->setGeometry(ui::px(120), ui::px(300 + 390 * i), ui::px(1250), ui::px(300));
    }
    // Pointers to the fields of d let one loop create both boxes and store each in its place.
    QLineEdit** boxes[2] = {&d.txtADMDate, &d.txtADMTime};
    const char* names[2] = {"txtADMDate", "txtADMTime"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QLineEdit(info);
        b->setObjectName(QLatin1String(names[i]));
        b->setReadOnly(true);
        b->setGeometry(ui::px(1380), ui::px(270 + 390 * i), ui::px(boxWidth), ui::px(315));
        *boxes[i] = b;
    }
    // Both pickers get the same place; the second is hidden below, so only the first shows.
    for (int i = 0; i < 2; ++i) {
        d.dtpDCR[i] = new QDateTimeEdit(info);
        d.dtpDCR[i]->setObjectName(QStringLiteral("dtpDCR_%1").arg(i));
        d.dtpDCR[i]->setGeometry(ui::px(1380), ui::px(1050), ui::px(boxWidth), ui::px(315));
    }
    d.dtpDCR[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    d.dtpDCR[0]->setCalendarPopup(true);
    d.dtpDCR[1]->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    d.dtpDCR[1]->hide();
    return d;
}

// Both windows refuse a discharge until a result and a disposition are
// chosen: without them, the discharge would record an outcome no nurse gave.
QString chooseOutcomeText() { return QStringLiteral("Please choose the Result and the Disposition of the patient!"); }

// An invalid value comes back unchanged, which lets Check_Dcr recognise and refuse it.
QDateTime toSecond(const QDateTime& d)
{
    if (!d.isValid())
        return d;
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

bool Check_Dcr(const QDateTime& admission, const QDateTime& value, const QDateTime& server)
{
    const QDateTime a = toSecond(admission), v = toSecond(value), s = toSecond(server);
    if (!a.isValid() || !v.isValid() || !s.isValid())
        return false;
    // Whole seconds matter at the ends: an admission at 10:15:30.800 and a discharge entered as
    // 10:15:30 compare as equal and pass, though the raw values would not.
    return a <= v && v <= s;
}

} // namespace discharge
