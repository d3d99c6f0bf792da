#pragma once
// frmTranscription, "PHARMACY TRANSCRIPTION NOTES": a doctor's medicine
// orders transcribed for the chart's admission, one row per medicine, saved
// under one transcription number; and frmTranscriptionStatus, "Transcription
// Status", the admission's notes with their status, where a note the
// pharmacy has not processed is revoked.  Only the pharmacy menu's hidden
// button opens the first, and only its list button the second.

#include "medicines/transcription.h"
#include "platform/entrygridview.h"
#include "platform/flexgrid.h"

#include <QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {
class frmFinal;
}

namespace medicines {

class frmTranscription : public QDialog {
    Q_OBJECT
public:
    explicit frmTranscription(chart::frmFinal& chart, QWidget* parent = nullptr);
    ~frmTranscription() override;

    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtId = nullptr, *txtPno = nullptr,
              *txtDateAdmitted = nullptr, *txtAccount = nullptr, *txtAssessment = nullptr, *txtDiagnosis = nullptr,
              *txtRoom = nullptr, *txtStatus = nullptr, *txtSex = nullptr, *txtAge = nullptr;
    ui::FlexGrid* mshflexEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPlainTextEdit* txtOrders = nullptr;
    QLabel* lblMessage = nullptr;
    std::array<QPushButton*, 3> cmdMedOption{}; // Save, Exit, Delete
    QPushButton* cmdListTranscription = nullptr;

    Transcription& entry() { return *m_entry; }
    ui::EntryGrid& grid() { return m_entry->grid(); }

    void cmdMedOption_Click(int index);
    void cmdListTranscription_Click();

private:
    void Save();
    chart::frmFinal& m_chart;
    std::unique_ptr<Transcription> m_entry;
    ui::EntryGridView* m_view = nullptr;
};

class frmTranscriptionStatus : public QDialog {
    Q_OBJECT
public:
    explicit frmTranscriptionStatus(chart::frmFinal& chart, QWidget* parent = nullptr);

    ui::FlexGrid* MSHFlexAssess = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // Revoke, Exit
    QLabel* lblMessage = nullptr;

    // The list laid out and filled afresh.
    void Form_Load();
    // Revokes the note of the list's current row.
    void Revoke();

private:
    chart::frmFinal& m_chart;
};

// Shows the transcription window modally over the chart.
void showTranscription(chart::frmFinal& chart);

} // namespace medicines
