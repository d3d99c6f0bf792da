#pragma once
// "Discharge Notice": the station's discharge notices with whether each is
// cleared, and "Clear Patient": one notice, cleared for discharge under the
// signed-in nurse with remarks.

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

namespace discharge {

class frmDischargeNotice : public QDialog {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget* parent = nullptr);

    QTreeView* lvwRequest = nullptr;
    QLabel* imgClear = nullptr;
    QLabel* imgOpen = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // A notice was chosen with Select; its admission number.
    bool Valid = false;
    QString IDNum;

    void cmdSelect_Click();
    void cmdClose_Click();

    // The image list's two pictures.
    static QPixmap statusPicture(bool cleared);

private:
    void Form_Load();
    class NoticeList* m_list = nullptr;
};

class frmClearPatient : public QDialog {
    Q_OBJECT
public:
    // `idNum`: the admission of the notice to show.
    explicit frmClearPatient(const QString& idNum, QWidget* parent = nullptr);

    QString IDNum;
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtRoomNo = nullptr, *txtAdmDate = nullptr, *txtDoctor = nullptr;
    QLineEdit *txtNoticeDate = nullptr, *txtOrderDate = nullptr, *txtDischargeNurse = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLineEdit *txtClearedBy = nullptr, *txtClearDate = nullptr;
    QPlainTextEdit* txtClearRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;

    void cmdSave_Click();

private:
    void Form_Load();
};

// The list, modally; what the nurse chose.
struct NoticeChoice {
    bool Valid = false;
    QString IDNum;
};
NoticeChoice showDischargeNotices(QWidget* parent = nullptr);
void showClearPatient(const QString& idNum, QWidget* parent = nullptr);

} // namespace discharge
