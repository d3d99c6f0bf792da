#pragma once
// The check lists of the patient profile: allergies, past history, family
// history and personal-and-social history.  Each list has its boxes (one code
// each), a number of slots in the database row, and the codes on record that
// no box shows: those written by another program.  They are kept at every
// save and take a slot, so they count toward the list's limit: a nurse's save
// never erases an allergy or a history another program has recorded.

#include <QString>
#include <QStringList>
#include <vector>

namespace chart::records {

// An admission number of an out-patient visit: its last character, once
// the blanks around it are removed, is "B".
bool isOutPatientNumber(const QString& idNum);

class CodeList {
public:
    struct Box {
        const char* caption;
        const char* code;
    };
    // `limitMessage`: what a click past the slots shows.
    CodeList(std::vector<Box> boxes, int places, QString limitMessage);

    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    QString caption(int box) const { return QString::fromUtf8(m_boxes[box].caption); }
    QString code(int box) const { return QString::fromLatin1(m_boxes[box].code); }
    int places() const { return m_slots; }
    const QString& limitMessage() const { return m_limitMessage; }

    bool ticked(int box) const { return m_ticked[box]; }
    // Codes on record that no box shows, in their slot order.
    const QStringList& kept() const { return m_kept; }
    // Ticked boxes and kept codes together.
    int count() const;

    // Nothing ticked, nothing kept.
    void clear();
    // The stored slots: each box ticked by its own code, letter case
    // included ("f1" ticks no box), the other non-empty codes kept as they
    // are stored (a code twice is taken once).
    void load(const QStringList& storedSlots);
    // A click on a box that has just turned to `nowTicked`.  False when the
    // list would hold more codes than its slots: the box is unticked again
    // and limitMessage() is for the nurse.
    bool click(int box, bool nowTicked);
    // The slots to store: ticked boxes in box order, then the kept codes,
    // then empty texts up to the number of slots.
    QStringList slotValues() const;

private:
    std::vector<Box> m_boxes;
    std::vector<bool> m_ticked;
    QStringList m_kept;
    int m_slots;
    QString m_limitMessage;
};

// The four lists of the profile, with their captions and codes.
CodeList allergyList();       // 12 boxes, 5 slots, "Choose only Five"
CodeList pastHistoryList();   // 18 boxes, 4 slots, "Choose only Four"
CodeList familyHistoryList(); // 8 boxes, 4 slots, "Choose only Four"
CodeList personalSocialList(); // 3 boxes, 3 slots

} // namespace chart::records
