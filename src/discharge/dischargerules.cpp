#include "discharge/dischargerules.h"

#include <QGroupBox>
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
    for (size_t i = 0; i < N; ++i)
        if (group[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}
} // namespace

OutcomeOptions::OutcomeOptions(QGroupBox* resultFrame, QGroupBox* dispositionFrame) : QObject(resultFrame)
{
    auto build = [](QGroupBox* frame, auto& group, const char* const* captions, const char* name) {
        auto* layout = new QVBoxLayout(frame);
        layout->setSpacing(2);
        for (size_t i = 0; i < group.size(); ++i) {
            auto* option = new QRadioButton(QString::fromLatin1(captions[i]), frame);
            option->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            // The window decides which options stand chosen (the coupling).
            option->setAutoExclusive(false);
            layout->addWidget(option);
            group[i] = option;
        }
    };
    build(resultFrame, optResults, kResults, "optResults");
    build(dispositionFrame, optDisposition, kDispositions, "optDisposition");
    for (size_t i = 0; i < optResults.size(); ++i)
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { clickResult(static_cast<int>(i)); });
    for (size_t i = 0; i < optDisposition.size(); ++i)
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { clickDisposition(static_cast<int>(i)); });
}

template <size_t N>
void OutcomeOptions::choose(std::array<QRadioButton*, N>& group, int index)
{
    for (size_t i = 0; i < N; ++i)
        group[i]->setChecked(static_cast<int>(i) == index);
}

void OutcomeOptions::clickDisposition(int index)
{
    choose(optDisposition, index);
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

void OutcomeOptions::clear()
{
    choose(optResults, -1);
    choose(optDisposition, -1);
}

int OutcomeOptions::result() const { return chosen(optResults); }
int OutcomeOptions::disposition() const { return chosen(optDisposition); }
QString OutcomeOptions::resultCode() const { return result() < 0 ? QString() : QString::number(result() + 1); }
QString OutcomeOptions::dispositionCode() const { return disposition() < 0 ? QString() : QString::number(disposition() + 1); }

QString chooseOutcomeText() { return QStringLiteral("Please choose the Result and the Disposition of the patient!"); }

QString boxText(const QPlainTextEdit* box)
{
    QString t = box->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void setBoxText(QPlainTextEdit* box, const QString& stored)
{
    QString t = stored;
    box->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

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
    return a <= v && v <= s;
}

} // namespace discharge
