#pragma once
// The patient chart's frame as far as the patient list needs it: the two
// header boxes the list writes and the main tab control.  The chart itself
// (header load, tabs, keys, action buttons) replaces this frame.

#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace patients {

class frmFinal : public QWidget {
    Q_OBJECT
public:
    explicit frmFinal(QWidget* parent = nullptr);
    ~frmFinal() override;

    QLineEdit* txtPno = nullptr; // hospital number
    QLineEdit* txtId = nullptr;  // admission number
    QTabWidget* tabSSTab1 = nullptr;
};

} // namespace patients
