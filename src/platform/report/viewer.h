#pragma once
// The report viewer control: a page preview of a report, an optional group
// tree (the report's headings) to jump through it, a print button and a zoom
// box.  It keeps its own reference to the report it shows.

#include "platform/report/report.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class Viewer : public QWidget {
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }

    // The group tree: shown or not, usable or not.
    void setDisplayGroupTree(bool on);
    bool displayGroupTree() const;
    void setEnableGroupTree(bool on);
    bool enableGroupTree() const;

    void setEnablePrintButton(bool on);
    bool enablePrintButton() const;

    // Renders the report and shows its pages.  Throws Error.
    void viewReport();
    // Zoom in percent of the real size.
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    int pageCount() const;
    int currentPage() const;

    // Prints the report (what the print button does).  Throws Error.
    void printReport();

    QToolButton* printButton() const { return m_print; }
    QTreeWidget* groupTree() const { return m_tree; }
    QPrintPreviewWidget* preview() const { return m_preview; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void scrollHome();
    void printClicked();
    void buildGroupTree();
    void groupClicked(QTreeWidgetItem* item);

    std::shared_ptr<Report> m_report;
    std::unique_ptr<QPrinter> m_printer; // the page setup the preview draws on
    QPrintPreviewWidget* m_preview = nullptr;
    QTreeWidget* m_tree = nullptr;
    QToolButton* m_print = nullptr;
    QComboBox* m_zoomBox = nullptr;
    int m_zoom = 100;
    bool m_viewing = false;
    bool m_scrollHome = false;
};

} // namespace report
