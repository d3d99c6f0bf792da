#include "assessments/frmClinicalAssessmentRemarks.h"
#include "assessments/assessmentcolumns.h"
#include "assessments/assessmententry.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/boxrule.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/linebreaks.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"
#include "requests/requestlookups.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

namespace assessments {

using ui::px;

namespace {
const int kWidth = 5640;
const int kHeight = 3255;

void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(px(left), px(top), px(width), px(height)); }
} // namespace

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Entry for Clinical Assessment Remarks and Lab Specimen"));
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    setFont(arial);
    setFixedSize(px(kWidth), px(kHeight));

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    place(fraSpecimen, 60, 60, kWidth - 120, 420);
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    place(lblSpecimen[0], 60, 60, 1000, 300);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080;"));
    place(lblSpecimen[1], 1080, 40, kWidth - 1800, 320);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    cmdSpecimen->setStyleSheet(QStringLiteral("font-weight: bold;"));
    place(cmdSpecimen, kWidth - 660, 40, 420, 320);
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::listSpecimens);
    for (int i = 0; i < 2; ++i)
        lblSpecimen[i]->setObjectName(QStringLiteral("lblSpecimen_%1").arg(i));

    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    lblSpecimen[2]->setObjectName(QStringLiteral("lblSpecimen_2"));
    place(lblSpecimen[2], 120, 560, 1200, 300);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setStyleSheet(QStringLiteral("background: rgb(192, 255, 255);"));
    txtRemarks->setFont(QFont(QStringLiteral("Arial"), 9));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtRemarks, 120, 880, kWidth - 240, 1620);
    // The box takes at most 100 characters, typed or pasted.
    ui::keepRule(txtRemarks, {.maxLength = 100});
    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    place(cmdOption, kWidth - 1500, 2600, 1380, 480);
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: rgb(0, 0, 128); }"));
    place(Picture1, 2160, 60, kWidth - 2220, kHeight - 120);
    lblHeading = new QLabel(QStringLiteral("Click on the list to Select a Specimen"), Picture1);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAlignment(Qt::AlignCenter);
    lblHeading->setStyleSheet(QStringLiteral("color: yellow; font-weight: bold;"));
    place(lblHeading, 60, 60, kWidth - 2340, 300);
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    place(mshflexSpecimen, 60, 420, kWidth - 2340, kHeight - 600);
    connect(mshflexSpecimen, &ui::FlexGrid::clicked_, this, [this] { mshflexSpecimen_Click(mshflexSpecimen->Row()); });
    Picture1->hide();
}

void frmClinicalAssessmentRemarks::reset()
{
    ExamID.clear();
    DeptID.clear();
    m_accepted = false;
    mvarSpecimentID.clear();
    // No focus kept from the last line: shown, the dialog puts it where a
    // new one would.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    // The remarks box empty, without the last line's undo steps (one left
    // as new is not cleared again: clearing lays the box out afresh).
    const QTextDocument* remarks = txtRemarks->document();
    if (!remarks->isEmpty() || remarks->isModified() || remarks->isUndoAvailable() || remarks->isRedoAvailable())
        txtRemarks->clear();
    lblSpecimen[1]->clear();
    // The specimen part is shown or hidden by the load.
    Picture1->hide();
    // The list with no current row, scrolled to its start.
    mshflexSpecimen->selectionModel()->clear();
    mshflexSpecimen->scrollToTop();
    mshflexSpecimen->horizontalScrollBar()->setValue(0);
    // Placed over its window when shown, as a new one is.
    setAttribute(Qt::WA_Moved, false);
}

void frmClinicalAssessmentRemarks::prepareFor(const QString& examId, const QString& deptId)
{
    reset();
    ExamID = examId;
    DeptID = deptId;
    Form_Load();
    Form_Activate();
}

void frmClinicalAssessmentRemarks::showFor(const QString& examId, const QString& deptId)
{
    prepareFor(examId, deptId);
    exec();
}

void frmClinicalAssessmentRemarks::resetList()
{
    // The load and the activation each reset the list: a list nothing was
    // written to since its last reset already stands so.
    if (m_listReset)
        return;
    mshflexSpecimen->clearContents();
    mshflexSpecimen->setRows(2);
    mshflexSpecimen->setCols(SpecimenCol::Count);
    mshflexSpecimen->setFixedRows(1);
    mshflexSpecimen->setColWidth(SpecimenCol::Fixed, 0);
    mshflexSpecimen->setColWidth(SpecimenCol::Code, 0);
    mshflexSpecimen->setColWidth(SpecimenCol::Description, 3000);
    mshflexSpecimen->setTextMatrix(0, SpecimenCol::Description, QStringLiteral("List of Specimens"));
    m_listReset = true;
}

void frmClinicalAssessmentRemarks::Form_Load()
{
    m_accepted = false;
    mvarSpecimentID.clear();
    AssessmentRemarks.clear();
    AssessmentSpecimen.clear();
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    resetList();
    if (!laboratory()) {
        fraSpecimen->setEnabled(false);
        fraSpecimen->hide();
        return;
    }
    fraSpecimen->setEnabled(true);
    fraSpecimen->show();
    lblSpecimen[1]->setText(requests::Get_LabSpecimen(ExamID.trimmed(), mvarSpecimentID));
    AssessmentSpecimen = mvarSpecimentID;
    cmdSpecimen_Click();
}

void frmClinicalAssessmentRemarks::Form_Activate()
{
    if (laboratory())
        cmdSpecimen_Click();
}

void frmClinicalAssessmentRemarks::cmdSpecimen_Click()
{
    resetList();
    if (!core::RequestDetails.HasManySpecimens) {
        Picture1->hide();
        return;
    }
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {ExamID.trimmed()});
    m_listReset = false;
    for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
        if (row >= mshflexSpecimen->Rows())
            mshflexSpecimen->setRows(row + 1);
        mshflexSpecimen->setTextMatrix(row, SpecimenCol::Code, rs.text(QStringLiteral("Code")));
        mshflexSpecimen->setTextMatrix(row, SpecimenCol::Description, rs.text(QStringLiteral("Description")));
    }
    Picture1->show();
}

void frmClinicalAssessmentRemarks::listSpecimens()
{
    // Asked from the dialog itself, a list that cannot be read is told and
    // left empty and out of sight; the dialog stays open and still asks
    // for a specimen.
    if (!msg::readShown(QString(), [this] { cmdSpecimen_Click(); }))
        Picture1->hide();
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click(int row)
{
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    AssessmentSpecimen = mshflexSpecimen->TextMatrix(row, SpecimenCol::Code);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, SpecimenCol::Description));
    Picture1->hide();
}

bool frmClinicalAssessmentRemarks::refuseWithoutSpecimen()
{
    if (!laboratory() || (!AssessmentSpecimen.isEmpty() && !lblSpecimen[1]->text().isEmpty()))
        return false;
    msg::warn(QStringLiteral("Please Select Specimen!"));
    listSpecimens();
    return true;
}

bool frmClinicalAssessmentRemarks::cmdOption_Click()
{
    if (refuseWithoutSpecimen())
        return false;
    // Blanks are trimmed, nothing else: a line break at either end stays
    // and, as every CR and LF, becomes one blank (a line break, CR LF, two).
    const QString typed = core::fmt::trimBlanks(ui::boxText(txtRemarks));
    if (!typed.isEmpty()) {
        QString r = typed;
        r.replace(QLatin1Char('\''), QLatin1Char('`'));
        r.replace(QLatin1Char('\r'), QLatin1Char(' '));
        r.replace(QLatin1Char('\n'), QLatin1Char(' '));
        AssessmentRemarks = r;
    }
    ExamID.clear();
    DeptID.clear();
    m_accepted = true;
    accept();
    return true;
}

void frmClinicalAssessmentRemarks::reject()
{
    // The close box refuses a laboratory line without a specimen as OK
    // does: let go, the line would be saved and sent to the laboratory with
    // no specimen to collect.  Otherwise it leaves without the remarks.
    if (!m_accepted && refuseWithoutSpecimen())
        return;
    QDialog::reject();
}

void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent* e)
{
    // Only a click on the dialog itself hides the list: a click on the
    // panel, its heading or another control comes here only because that
    // control let it pass.
    if (!childAt(e->position().toPoint()))
        Picture1->hide();
    QDialog::mousePressEvent(e);
}

} // namespace assessments
