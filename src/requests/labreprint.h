#pragma once
// Printing the laboratory request form again for the open chart's
// admission: frmReprintLabForm lists the station's posted laboratory exams
// and re-prints the form of the charge slip picked; frmPrintRequestForm
// tells the nurse the form is being printed and offers to print the form of
// the last save again.  Both print straight to the printer.

#include <QDialog>
#include <QString>
#include <array>

class QPushButton;

namespace chart {
class frmFinal;
}
namespace ui {
class FlexGrid;
}

namespace requests {

class frmReprintLabForm : public QDialog {
    Q_OBJECT
public:
    explicit frmReprintLabForm(chart::frmFinal& chart, QWidget* parent = nullptr);

    ui::FlexGrid* mshflexLabList = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // "Re-print Request Form", "Exit"

    void Form_Load();
    void mshflexLabList_Click();
    void cmdOption_Click(int index);
    void Reprint_LabRequestForm();

private:
    chart::frmFinal& m_chart;
};

class frmPrintRequestForm : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintRequestForm(chart::frmFinal& chart, QWidget* parent = nullptr);

    std::array<QPushButton*, 2> cmdOption{}; // "OK", "REPRINT"

    void cmdOption_Click(int index);
    void Reprint_LabRequestForm();

private:
    chart::frmFinal& m_chart;
};

// The re-print both windows run: the posted exams of the selector staged
// again for the signed-in user and the form printed.  `reprintList`:
// frmReprintLabForm's way (the first row's type staged as it is, the
// re-print template) or frmPrintRequestForm's ("STAT"/"ROUTINE" staged, the
// form's own template).  Nothing happens, silently, when the selector has
// no posted exams.
void reprintLabRequestForm(chart::frmFinal& chart, const QString& selector, bool reprintList);

} // namespace requests
