#pragma once
// The two report viewer windows.  Each holds the viewer control CRViewer1 and
// shows the current report when it loads; closing either releases the
// current report.

#include "platform/report/viewer.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWidget>

namespace core {

namespace detail {
// What both viewer windows share: the control filling the window, the
// properties set before it loads, loading and unloading.
report::Viewer* makeViewerControl(QWidget* window);
void loadViewer(report::Viewer* v, bool showGroupTree, bool directPrint, bool printEnabled);
void releaseCurrentReport();

template <class Window>
class ReportViewerWindow : public Window {
public:
    // Set before the window loads.
    void setShowGroupTree(bool on) { m_showGroupTree = on; }
    void setDirectPrint(bool on) { m_directPrint = on; }

    // Shows (or, with DirectPrint, prints) the current report.  Throws
    // report::Error.
    void Form_Load()
    {
        loadViewer(CRViewer1, m_showGroupTree, m_directPrint, printEnabled());
        m_loaded = true;
    }
    void Form_Unload()
    {
        if (!m_loaded)
            return;
        m_loaded = false;
        releaseCurrentReport();
    }

    report::Viewer* CRViewer1;

protected:
    explicit ReportViewerWindow(QWidget* parent, Qt::WindowFlags flags = {})
        : Window(parent, flags), CRViewer1(makeViewerControl(this))
    {
    }
    ~ReportViewerWindow() override { Form_Unload(); }

    // Whether the control offers printing.
    virtual bool printEnabled() const = 0;

    void resizeEvent(QResizeEvent* e) override
    {
        Window::resizeEvent(e);
        CRViewer1->setGeometry(0, 0, this->width(), this->height());
    }
    void closeEvent(QCloseEvent* e) override
    {
        Form_Unload();
        Window::closeEvent(e);
    }

private:
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
};
} // namespace detail

// Modeless viewer, a child window of the main window, opened maximised.  Its
// print button follows EnablePrintButton as it was when the window loaded.
class frmReportViewer : public detail::ReportViewerWindow<QWidget> {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

protected:
    bool printEnabled() const override;
    // Esc closes the viewer (with its frame in the work area), as it closes
    // the modal viewer.
    void keyPressEvent(QKeyEvent* e) override;
};

// Modal viewer of the medication sheet and the other slips that are always
// printable: a top-level window with a fixed border and no minimise or
// maximise buttons, opened maximised.
class frmReportMedicationsheet : public detail::ReportViewerWindow<QDialog> {
    Q_OBJECT
public:
    explicit frmReportMedicationsheet(QWidget* parent = nullptr);

protected:
    bool printEnabled() const override { return true; }
};

} // namespace core
