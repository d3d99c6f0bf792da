#pragma once
// The two report viewer windows.  Each holds the viewer control CRViewer1 and
// shows the current report when it loads; closing either releases the
// current report.

#include "platform/report/viewer.h"

#include <QDialog>
#include <QWidget>

namespace core {

// Modeless viewer, a child window of the main window, opened maximised.  Its
// print button follows EnablePrintButton as it was when the window loaded.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

    // Set before the window loads.
    void setShowGroupTree(bool on) { m_showGroupTree = on; }
    void setDirectPrint(bool on) { m_directPrint = on; }

    // Shows (or, with DirectPrint, prints) the current report.  Throws
    // report::Error.
    void Form_Load();
    void Form_Unload();

    report::Viewer* CRViewer1;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
};

// Modal viewer of the medication sheet and the other slips that are always
// printable: a top-level window with a fixed border and no minimise or
// maximise buttons, opened maximised.
class frmReportMedicationsheet : public QDialog {
    Q_OBJECT
public:
    explicit frmReportMedicationsheet(QWidget* parent = nullptr);
    ~frmReportMedicationsheet() override;

    void setShowGroupTree(bool on) { m_showGroupTree = on; }
    void setDirectPrint(bool on) { m_directPrint = on; }

    void Form_Load();
    void Form_Unload();

    report::Viewer* CRViewer1;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
};

} // namespace core
