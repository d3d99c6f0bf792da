#pragma once
// The request windows that the "Send Requests" tab opens: one row each,
// connected by the program at start-up with one line (src/app/windows.cpp).
// A row still empty opens nothing (a tick then goes on with the request
// details as they stand).

#include <QString>
#include <functional>

namespace ui {
class CheckList;
class CheckLines;
}

namespace chart {

class frmFinal;

// How the request-details dialog frmRemarks is set up before it is shown.
struct RemarksOpening {
    // Given before the dialog loads (a laboratory exam: its specimen and
    // STAT option are looked up at load).
    bool setExamID = false;
    QString ExamID;
    bool setDeptID = false;
    QString DeptID;
    // DeptID is given after the dialog's load-time set-up, not before.
    bool deptIDAfterLoad = false;
    // lblSpecimen(1) and cmdSpecimen disabled after the load-time set-up.
    bool disableSpecimen = false;
};

struct OrderWindows {
    // frmRemarks, modal; true when the nurse gave the details with Enter:
    // the request-detail values (core/globals.h) then hold her answers.
    // False when she left it after its write failed: nothing is ordered.
    std::function<bool(const RemarksOpening&)> requestDetails;
    // frmRequest for one department, modal: its caption, and the
    // department code for its txtDept box and Department property.  It
    // writes its accepted lines into the chart's order list itself.
    std::function<void(frmFinal&, const QString& caption, const QString& department)> requestEntry;
    // The check list of a department pick window by its name
    // ("lstListAudio", "lstListCT", "lstListHS", "lstListNuclear",
    // "lstListPT", "lstListRTS", "lstListNeuro"), the window made, hidden,
    // when it does not exist yet; nullptr for another name.
    std::function<ui::CheckList*(const QString& listName)> pickList;
    // Puts a catalogue's lines, as `read` gives them, in a pick window's
    // list in place of what it holds; a window not made yet has them read
    // when it is made.
    std::function<void(const QString& listName, std::function<ui::CheckLines()> read)> fillPickList;
    // Shows the pick window of a department (PT, CT, NU, HS, AU, PA, NE)
    // modally, the other-departments line in its department box.
    std::function<void(frmFinal&, const QString& department, const QString& othersLine)> showPickList;
    // frmRequestingDoctor, modal, shown by the save of the orders once the
    // nurse is validated: it closes only through OK, with
    // RequestingDoctorCode and RequestingDoctorName (core/globals.h) set.
    std::function<void(frmFinal&)> requestingDoctor;
};

OrderWindows& orderWindows();

} // namespace chart
