/*
 * Turns the code slots of a stored row into ticked boxes and back. load() sorts each code into the
 * ticks or the kept list, click() changes one tick within the limit, and slotValues() flattens
 * both into a list of fixed length. count() adds the two together, so kept codes use up room for
 * ticks. The functions at the end supply each list's boxes, slot number and limit message.
 */
#include "chart/records/profilecodes.h"
#include "core/format.h"

namespace chart::records {

bool isOutPatientNumber(const QString& idNum) { return core::fmt::trimBlanks(idNum).endsWith(QLatin1Char('B')); }

// m_ticked takes its size from the member m_boxes, already filled because it is declared first;
// keep that order in the class.
CodeList::CodeList(std::vector<Box> boxes, int places, QString limitMessage)
    : m_boxes(std::move(boxes)), m_ticked(m_boxes.size(), false), m_slots(places), m_limitMessage(std::move(limitMessage))
{
}

int CodeList::count() const
{
    int n = static_cast<int>(m_kept.size());
    for (bool t : m_ticked)
        n += t ? 1 : 0;
    return n;
}

void CodeList::clear()
{
    std::fill(m_ticked.begin(), m_ticked.end(), false);
    m_kept.clear();
}

void CodeList::load(const QStringList& storedSlots)
{
    clear();
    for (const QString& stored : storedSlots) {
        const QString code = core::fmt::trimBlanks(stored);
        if (code.isEmpty())
            continue;
        bool shown = false;
        for (size_t b = 0; b < m_boxes.size(); ++b) {
            if (code == QLatin1String(m_boxes[b].code)) {
                m_ticked[b] = true;
                shown = true;
            }
        }
        // Allergy slots "F2", "X9", "X9" tick Eggs and keep one "X9", so count() is 2.
        if (!shown && !m_kept.contains(code))
            m_kept << code;
    }
}

bool CodeList::click(int box, bool nowTicked)
{
    // The tick is set before counting so that count() includes it: with two kept codes and two
    // ticks in four slots, a third tick makes 5 and is taken back.
    m_ticked[box] = nowTicked;
    if (count() > m_slots) {
        m_ticked[box] = false;
        return false;
    }
    return true;
}

QStringList CodeList::slotValues() const
{
    QStringList out;
    for (size_t b = 0; b < m_boxes.size(); ++b)
        if (m_ticked[b])
            out << QString::fromLatin1(m_boxes[b].code);
    out << m_kept;
    // Padding gives every slot a value: family history with "3" ticked and "99" kept yields "3",
    // "99" and two empty texts.
    while (out.size() < m_slots)
        out << QString();
    return out.mid(0, m_slots);
}

CodeList allergyList()
{
    return CodeList({{"Fish (tuna)", "F1"}, {"Eggs", "F2"}, {"Shrimps", "F3"}, {"Crabs", "F4"}, {"Chicken", "F5"},
                     {"Salted Fish", "F6"}, {"Anchovy Sauce", "F7"}, {"Penicillin", "M1"}, {"Aspirin", "M2"},
                     {"Urobison (IVP)", "M3"}, {"Pollens", "O1"}, {"House Dust", "O2"}},
                    5, QStringLiteral("Choose only Five"));
}

CodeList pastHistoryList()
{
    return CodeList({{"Measles", "1"}, {"Whooping Cough", "2"}, {"Mumps", "3"}, {"Chicken Pox", "4"}, {"Tonsilitis", "5"},
                     {"Scarlet Fever", "6"}, {"Diptheria", "7"}, {"Rheumatic Fever", "8"}, {"Typhoid Fever", "9"},
                     {"Malaria", "10"}, {"Pleurisy", "11"}, {"Asthma", "12"}, {"Influenza", "13"}, {"Arthritis", "14"},
                     {"Amoebiasis", "15"}, {"HIV", "16"}, {"Gonorrhea", "17"}, {"Syphilis", "18"}},
                    4, QStringLiteral("Choose only Four"));
}

CodeList familyHistoryList()
{
    // Codes have meaning only within their own list: Arthritis is "7" here but "14" in the past
    // history.
    return CodeList({{"Cancer", "1"}, {"Tuberculosis", "2"}, {"Kidney Disease", "3"}, {"Heart Disease", "4"},
                     {"Diabetes", "5"}, {"Henophilia", "6"}, {"Arthritis", "7"}, {"Nervous", "8"}},
                    4, QStringLiteral("Choose only Four"));
}

CodeList personalSocialList()
{
    // Three boxes in three slots: only a code on record without a box can
    // make the list full.
    return CodeList({{"Smoking", "1"}, {"Alcohol Intake", "2"}, {"Use/Abuse of Prohibited Drugs", "3"}}, 3,
                    QStringLiteral("Choose only Three"));
}

} // namespace chart::records
