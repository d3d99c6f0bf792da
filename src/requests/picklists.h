#pragma once
// The department pick lists: small modal windows of one design, one per
// ancillary department (audiometry, CT scan, heart station, nuclear
// medicine, physical therapy, pulmonary), each a sorted check list of the
// department's exams.  The chart fills their lists from the catalogues and
// opens them from its list of other departments.
//
// Ticking an exam runs the exam-status checks, asks the request details
// (frmRemarks), prices the exam (all but audiometry) and writes one line into
// the chart's order list; unticking takes that line off again.  Exit hides
// the window and puts the department's line of the chart back unticked.  The
// windows keep nothing of their own beyond the line being picked: the order
// lines live in the chart's order list, tied to their list line by its text.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;

namespace ui {
class CheckList;
class CheckLines;
}
namespace chart {
class frmFinal;
}

namespace requests {

class DepartmentPickList : public QDialog {
    Q_OBJECT
public:
    struct Design {
        const char* objectName; // "frmAudio"
        const char* caption;    // "Audiometry Examinations"
        const char* list;       // "lstListAudio"
        const char* department; // "AU": given to the status checks
        const char* deptBox;    // "txtAUDept"
        const char* exit;       // "cmdAUexit"
        bool priced;            // the amount look-up (all but audiometry)
        // A close box beside the title, acting as Exit (the neurology window).
        bool closeBox = false;
    };

    // The window's list, Exit button and hidden department box.
    ui::CheckList* list() const { return m_list; }
    QPushButton* exitButton() const { return m_exit; }
    QLineEdit* departmentBox() const { return m_deptBox; }
    const Design& design() const { return m_design; }

    // The line last clicked, and whether it already stands on the order list.
    QString PickedLine;
    bool AlreadyPicked = false;

    // Shown modally for the chart, the other-departments line in the
    // department box; returns when the window hides.
    void showFor(chart::frmFinal& chart, const QString& othersLine);

    // A click on the list (also when the current line merely moves).
    void List_Click();
    // The Exit button.
    void Exit_Click();

protected:
    explicit DepartmentPickList(const Design& design);
    // Esc leaves the window as Exit does.
    void reject() override;

private:
    void Check_PickedExam();
    void Remove_PickedExam();
    void pickExam();
    Design m_design;
    ui::CheckList* m_list = nullptr;
    QPushButton* m_exit = nullptr;
    QLineEdit* m_deptBox = nullptr;
    QPointer<chart::frmFinal> m_chart;
};

class frmAudio : public DepartmentPickList {
    Q_OBJECT
public:
    frmAudio();
    ui::CheckList* lstListAudio = nullptr;
    QLineEdit* txtAUDept = nullptr;
    QPushButton* cmdAUexit = nullptr;
};

class frmCTfile : public DepartmentPickList {
    Q_OBJECT
public:
    frmCTfile();
    ui::CheckList* lstListCT = nullptr;
    QLineEdit* txtCtdept = nullptr;
    QPushButton* cmdCTExit = nullptr;
};

class frmHeart : public DepartmentPickList {
    Q_OBJECT
public:
    frmHeart();
    ui::CheckList* lstListHS = nullptr;
    QLineEdit* txtHSDept = nullptr;
    QPushButton* cmdHSexit = nullptr;
};

class frmNuclear : public DepartmentPickList {
    Q_OBJECT
public:
    frmNuclear();
    ui::CheckList* lstListNuclear = nullptr;
    QLineEdit* txtNUDept = nullptr;
    QPushButton* cmdNUexit = nullptr;
};

class frmPTFile : public DepartmentPickList {
    Q_OBJECT
public:
    frmPTFile();
    ui::CheckList* lstListPT = nullptr;
    QLineEdit* txtPtDept = nullptr;
    QPushButton* cmdPTExit = nullptr;
};

class frmRTfile : public DepartmentPickList {
    Q_OBJECT
public:
    frmRTfile();
    ui::CheckList* lstListRTS = nullptr;
    QLineEdit* txtRTdept = nullptr;
    QPushButton* cmdRTExit = nullptr;
};

// The neurology examinations (department "NE"): the same design, with a
// close box that leaves the window as Exit does.
class frmNeuRoExams : public DepartmentPickList {
    Q_OBJECT
public:
    frmNeuRoExams();
    ui::CheckList* lstListNeuro = nullptr;
    QLineEdit* txtNEDept = nullptr;
    QPushButton* cmdNEexit = nullptr;
};

// ---- The windows of the run ---------------------------------------------------
// Each window is made, hidden, the first time its list is asked for, and
// kept (with its ticks) until the chart unloads it.

// Puts a catalogue's lines, as `read` gives them, in the list of the pick
// window that holds `listName`, in place of what it holds; a window not made
// yet takes them when it is made (the chart fills the lists at every opening,
// while the windows are only seen when a department is asked for).
void fillPickList(const QString& listName, std::function<ui::CheckLines()> read);
// The pick window of a department code (AU, CT, HS, NU, PT, PA, NE), made when
// missing; nullptr for another code.
DepartmentPickList* pickWindow(const QString& department);
// The check list named `listName` ("lstListAudio" ...), its window made when
// missing; nullptr for another name.
ui::CheckList* pickList(const QString& listName);
// Shows the pick window of a department for the chart (the dispatcher's
// call); nothing for a code without one.
void showPickList(chart::frmFinal& chart, const QString& department, const QString& othersLine);
// Unloads the pick windows; the neurology window only `withNeurology`.
void unloadPickLists(bool withNeurology);
// Unloads the pick windows of the departments named by their codes.
void unloadDepartmentPickLists(const QStringList& departments);

} // namespace requests
