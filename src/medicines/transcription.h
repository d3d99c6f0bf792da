#pragma once
// The rows of a pharmacy transcription and their save: the entry grid's
// columns and rules for frmTranscription, what Enter does in each column,
// and the save that draws one transcription number ("AS" and the billing
// counter) for all its rows and writes each row as a transcription note, in
// one transaction.  No widgets: frmTranscription shows it, tests drive it.
//
// Columns (all text): 1 code (an item or a generic), 2 description,
// 3 dosage, 4 quantity, 5 amount (hidden), 6 remarks, 7 generic flag,
// 8 unit price.

#include "platform/entrygrid.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace medicines {

// What a transcription note is written with besides its row.
struct TranscriptionHeader {
    QString HospNum;  // the chart's txtPno
    QString IDNum;    // the chart's txtId
    QString Doctor;   // the admission's first attending doctor
    QString Room;     // the window's txtRoom
};

class Transcription : public QObject {
    Q_OBJECT
public:
    explicit Transcription(QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~Transcription() override;

    ui::EntryGrid& grid() { return *m_grid; }
    const ui::EntryGrid& grid() const { return *m_grid; }

    TranscriptionHeader header;
    // The drug list (by generic name when the hospital looks medicines up
    // so); the code chosen, empty when the nurse closes it.
    std::function<QString(const QString& text)> pickDrug;

    // Sets the widths the window's grid gives the columns (W: the grid's
    // width; w3: the width the header gives column 3), in twips.
    void setWidths(int gridWidth, int dosageHeadingWidth);

    // Whether any row is complete (code, dosage, quantity and amount).
    bool hasCompleteRow() const;
    // Draws the number and writes every complete row, in one transaction
    // begun and committed here; returns the number.  A db::Error leaves
    // nothing written (the counter included); a missing counter row is one.
    QString save();

private:
    ui::EntryGridDescription description();
    ui::EnterResult enterCode(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterDosage(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text);

    QWidget* m_dialogParent;
    std::unique_ptr<ui::EntryGrid> m_grid;
};

// The transcription counter's draw, in the caller's transaction: the number
// ("AS41") and the counter moved on by one, in one step.
QString drawTranscriptionNumber();

} // namespace medicines
