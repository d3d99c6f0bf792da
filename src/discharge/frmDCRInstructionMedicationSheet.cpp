/*
 * Builds a modal, frameless dialog for one admission's discharge papers and runs their loading,
 * saving and printing. The constructor lays out the banner and the tabs, then the load takes the
 * admission number from the open chart, fills the home-care plan if the admission is accepted, and
 * last fills the instruction sheet. Loading also sets two flags, m_accepted and m_readFailed,
 * which mayWrite checks before either save. The sheet's save goes on to print and then reloads the
 * window; the plan's save can print but does not reload. What the sheet held when it was read is
 * kept in members, so its save can tell the procedure whether something changed.
 */
#include "discharge/frmDCRInstructionMedicationSheet.h"
#include "platform/boxrule.h"
#include "platform/clicklabel.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/reports.h"
#include "core/shared.h"
#include "core/validation.h"
#include "discharge/frmSearchHCP.h"
#include "platform/db/dialect.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/forms.h"
#include "platform/linebreaks.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/readroads.h"
#include "platform/tabs.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace discharge {

namespace {

// Window size in twips, the unit of the positions handed to ui::px below. The banner's exit
// picture is placed from kWidth (10155 - 420 = 9735), so a new width moves it along, while the
// tabs have their own fixed sizes.
const int kWidth = 10155;
const int kHeight = 8940;
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kDarkRed(0xC0, 0x00, 0x00);

// The colour of a picture behind the label buttons.
QColor pictureColour(OptionPicture p)
{
    // There is no default label on purpose of the fall-out: Designed leaves the switch and takes
    // the grey below, as would a value that is not listed.
    switch (p) {
    case OptionPicture::Blue: return QColor(0xA8, 0xC8, 0xF0);
    case OptionPicture::Yellow: return QColor(0xFF, 0xFF, 0x80);
    case OptionPicture::Designed: break;
    }
    return QColor(0xD4, 0xD0, 0xC8);
}

// Colours by palette (a style sheet would restyle every control below).
void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}
// autoFillBackground is what makes the colour visible: a child widget such as a QLabel does not
// paint its Window colour by itself.
void setBackColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The size goes in as a real number of points, so that 9.75 is not rounded to a whole size.
QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Callers that want a coloured caption, such as the legend or "Final Diagnosis", call
// setTextColour on the returned label afterwards, since black is set here first.
QLabel* caption(QWidget* parent, const QString& text, int left, int top)
{
    QLabel* l = core::caption(parent, text, left, top);
    // A frame's colour is its caption's only.
    QPalette p = l->palette();
    // Child widgets inherit palette colours from their parent. A colour set on the label itself
    // wins over the frame's, even when the frame is coloured later than the label is made.
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

// A locked box is read-only but not disabled: the nurse can still select and copy its text, and
// the loading can still fill it with setText.
QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, bool locked)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(315));
    t->setReadOnly(locked);
    return t;
}

// With the horizontal bar off, long lines are reached by the wrapping that QPlainTextEdit does by
// default. The caller must still set the geometry.
QPlainTextEdit* textBox(QWidget* parent, const char* name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

// A framed many-line box that fills its frame.
QPlainTextEdit* framedText(QWidget* parent, const char* frameName, const QString& title, const char* name, QRect twips)
{
    // The caller gets the text box, not the frame; the frame is its parentWidget(), which
    // buildSheetTab uses to colour the title. The rectangle is in twips and is converted here.
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QLatin1String(frameName));
    frame->setGeometry(ui::px(twips.x()), ui::px(twips.y()), ui::px(twips.width()), ui::px(twips.height()));
    QPlainTextEdit* t = textBox(frame, name);
    // Margins are 100 at the left, right and bottom and 260 at the top, where the title stands. A
    // frame of 4815 by 4830 therefore holds a box of 4615 by 4470.
    t->setGeometry(ui::px(100), ui::px(260), ui::px(twips.width() - 200), ui::px(twips.height() - 360));
    return t;
}

// The many-line boxes hold their lines as the hospital stores them, with
// CR LF between them.
QString boxText(const QPlainTextEdit* box) { return ui::boxText(box); }
void setBoxText(QPlainTextEdit* box, const QString& text)
{
    // toPlainText gives its lines with a bare LF, so the stored text is brought to that form
    // before it is compared; with CR LF kept, a text of several lines would never count as equal.
    // Leaving an equal text alone also keeps the cursor and the undo history, which setPlainText
    // resets.
    const QString lines = ui::lfText(text);
    // A reload mostly finds the texts the boxes hold already.
    if (box->toPlainText() != lines)
        box->setPlainText(lines);
}

QString trimmed(const QString& s) { return core::fmt::trimBlanks(s); }

// A date-time of the chart's header box (empty: invalid).
QDateTime headerDate(const QLineEdit* box) { return box ? db::parseDateText(box->text()) : QDateTime(); }

// Both saves, the sheet's and the plan's, hand this question to core::ValidateUserFor, so a change
// of its wording shows in both.
const QString kQuestion = QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                         "Are you sure you want to save this Discharge Instructions and Medications?");

} // namespace

frmDCRInstructionMedicationSheet::frmDCRInstructionMedicationSheet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmDCRInstructionMedicationSheet"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    setBackColour(this, palette().color(QPalette::Base));
    // A frameless window has no edge of its own, so this frame draws one. It covers the whole
    // window and is made first, so the widgets made after it are stacked above it and still
    // receive the mouse.
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    border->setGeometry(rect());

    buildBanner();
    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    tabDcr->setGeometry(ui::px(60), ui::px(660), ui::px(10020), ui::px(8235));
    // The pages are made without a parent; addTab hands them to the tab control, which then owns
    // and deletes them.
    auto* list = new QWidget;
    auto* sheet = new QWidget;
    auto* plan = new QWidget;
    // The order of these calls fixes the tab numbers used elsewhere: 0 is hidden by setUp, 1 is
    // the sheet that Load_DischargeSheet selects and eventFilter watches, 2 is the plan. A tab
    // inserted between them would shift those numbers.
    tabDcr->addTab(list, QStringLiteral("List of Patients for Discharge or Discharge Today"));
    tabDcr->addTab(sheet, QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
    tabDcr->addTab(plan, QStringLiteral("Home Care Plan"));
    buildListTab(list);
    buildSheetTab(sheet);
    buildPlanTab(plan);

    // Over the tab control itself (not a control on it) both pictures turn blue.
    for (QWidget* w : {static_cast<QWidget*>(tabDcr), sheet}) {
        // Without mouse tracking Qt sends MouseMove only while a button is held, and the pictures
        // would not turn blue as the pointer merely passes.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    core::installKeyPreview(this);
    // Loading writes into the banner and into the boxes of the sheet and the plan, so it has to
    // come after all the build methods.
    Form_Load();
    ui::centreOnScreen(this);
}

// The band is made first so that the title, the patient's name and the pictures made after it lie
// above it.
void frmDCRInstructionMedicationSheet::buildBanner()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ui::px(10110), ui::px(495));
    // The gradient runs in the label's own pixels from its left edge to its full width, so its end
    // must follow the width given in setGeometry above.
    QLinearGradient band(0, 0, ui::px(10110), 0);
    band.setColorAt(0, QColor(0xC8, 0xD8, 0xF8));
    band.setColorAt(1, Qt::white);
    QPalette bandPalette = Image1->palette();
    bandPalette.setBrush(QPalette::Window, band);
    Image1->setPalette(bandPalette);
    Image1->setAutoFillBackground(true);
    lblInfo = new QLabel(QStringLiteral("Discharge Instructions / Home Care Plan"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(ui::px(120), ui::px(105), ui::px(4500), ui::px(300));
    lblInfo->setFont(arial(9.75, true));
    setTextColour(lblInfo, kDarkBlue);
    imgPatient = new QLabel(this);
    imgPatient->setObjectName(QStringLiteral("imgPatient"));
    imgPatient->setGeometry(ui::px(4920), ui::px(105), ui::px(300), ui::px(300));
    imgPatient->setPixmap(ui::standardPixmap(QStyle::SP_FileDialogInfoView, ui::px(270)));
    // The picture and the name beside it stay hidden until Load_DischargeSheet has taken a name
    // from the chart and shows them together.
    imgPatient->hide();
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setGeometry(ui::px(5280), ui::px(105), ui::px(4455), ui::px(315));
    lblPatient->setFont(arial(9.75));
    setTextColour(lblPatient, kDarkRed);
    lblPatient->hide();
    imgLegend_1 = core::exitPicture(this, QStringLiteral("imgLegend_1"), kWidth - 420, 105, 300);
    imgLegend_1->setToolTip(QStringLiteral("Exit"));
    // Leaves through reject, as do the sheet's Exit label and the plan's Close button; none of the
    // three saves anything.
    connect(imgLegend_1, &QToolButton::clicked, this, &QDialog::reject);
}

void frmDCRInstructionMedicationSheet::buildListTab(QWidget* page)
{
    // Nothing shows this tab or fills its list.
    mshFlexDcrList = new ui::FlexGrid(page);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->setGeometry(ui::px(120), ui::px(120), ui::px(9735), ui::px(6555));
    caption(page, QStringLiteral("LEGEND:"), 120, 6780);
    auto* forDischarge = caption(page, QStringLiteral("\u25CF For Discharge"), 1080, 6780);
    setTextColour(forDischarge, QColor(0x00, 0x80, 0x00));
    auto* discharged = caption(page, QStringLiteral("\u25CF Discharged Patient(s)"), 3000, 6780);
    setTextColour(discharged, QColor(0xC0, 0x40, 0x00));
    for (QLabel* l : {forDischarge, discharged}) {
        // A point size of -1 leaves the size at the default. The label is measured again
        // afterwards because bold text is wider than the text it was first sized for.
        l->setFont(QFont(l->font().family(), -1, QFont::Bold));
        l->adjustSize();
    }
    cmdRefreshList = new QToolButton(page);
    cmdRefreshList->setObjectName(QStringLiteral("cmdRefreshList"));
    cmdRefreshList->setToolTip(QStringLiteral("Refresh List"));
    cmdRefreshList->setIcon(ui::standardIcon(QStyle::SP_BrowserReload));
    cmdRefreshList->setGeometry(ui::px(8100), ui::px(6720), ui::px(420), ui::px(420));
    connect(cmdRefreshList, &QToolButton::clicked, this, &frmDCRInstructionMedicationSheet::Form_Load);
    caption(page, QStringLiteral("Refresh List"), 8580, 6780);
}

// Lays out the sheet: patient data at the top, the two large texts in the middle, the follow-up
// line and the two label buttons below. The patient boxes are read-only and are filled by
// Load_DischargeSheet; the final diagnosis, the two texts and the follow-up boxes can be typed
// into.
void frmDCRInstructionMedicationSheet::buildSheetTab(QWidget* page)
{
    auto* frame = new QGroupBox(QStringLiteral("Patient Information"), page);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setGeometry(ui::px(120), ui::px(60), ui::px(9735), ui::px(1935));
    setTextColour(frame, kDarkBlue);
    // Tops of the four rows, 360 twips apart. A box is 315 high, which leaves 45 between rows: the
    // second ends at 975 and the third starts at 1020. Captions start 15 lower than their boxes to
    // line up with the text in them.
    const int row[4] = {300, 660, 1020, 1380};
    // Captions 120-1800, boxes from 1800: "Attending Physician(s)" fits.
    caption(frame, QStringLiteral("Admission No."), 120, row[0] + 15);
    txtIDnum = box(frame, "txtIDnum", 1800, row[0], 1300, true);
    caption(frame, QStringLiteral("Sex"), 3180, row[0] + 15);
    txtSex = box(frame, "txtSex", 3630, row[0], 800, true);
    caption(frame, QStringLiteral("Admission Date"), 4520, row[0] + 15);
    txtADMDate = box(frame, "txtADMDate", 5820, row[0], 1200, true);
    caption(frame, QStringLiteral("Admission Time"), 7100, row[0] + 15);
    txtADMTime = box(frame, "txtADMTime", 8520, row[0], 1110, true);
    caption(frame, QStringLiteral("Civil Status"), 120, row[1] + 15);
    txtCS = box(frame, "txtCS", 1800, row[1], 1300, true);
    caption(frame, QStringLiteral("Age"), 3180, row[1] + 15);
    txtAge = box(frame, "txtAge", 3630, row[1], 800, true);
    caption(frame, QStringLiteral("Discharge Date"), 4520, row[1] + 15);
    txtDcrDate = box(frame, "txtDcrDate", 5820, row[1], 1200, true);
    caption(frame, QStringLiteral("Discharge Time"), 7100, row[1] + 15);
    txtDcrTime = box(frame, "txtDcrTime", 8520, row[1], 1110, true);
    caption(frame, QStringLiteral("Attending Physician(s)"), 120, row[2] + 15);
    txtDoctors = box(frame, "txtDoctors", 1800, row[2], 7830, true);
    QLabel* diagnosis = caption(frame, QStringLiteral("Final Diagnosis"), 120, row[3] + 15);
    setTextColour(diagnosis, QColor(0xFF, 0x00, 0x00));
    txtFinalDiagnosis = textBox(frame, "txtFinalDiagnosis");
    txtFinalDiagnosis->setGeometry(ui::px(1800), ui::px(row[3]), ui::px(7830), ui::px(480));
    // The chart's diagnosis: the nurse may edit it, but the sheet's save does
    // not carry it.

    txtDCRInstructions = framedText(page, "fraDCRInstructions", QStringLiteral("Discharge Instructions"), "txtDCRInstructions",
                                    QRect(120, 2040, 4815, 4830));
    txtDCRMedications = framedText(page, "fraDCRMedications", QStringLiteral("Discharge Medications"), "txtDCRMedications",
                                   QRect(4980, 2040, 4875, 4830));
    for (QPlainTextEdit* t : {txtDCRInstructions, txtDCRMedications}) {
        t->setFont(arial(9));
        // The colour goes to the frame around each text and so to its title. The typed text stays
        // as it was, because a text edit draws with the palette's Text colour, not with
        // WindowText.
        setTextColour(t->parentWidget(), kDarkRed);
    }

    caption(page, QStringLiteral("Follow-up/Check-up With"), 60, 6975);
    txtCheckUp = box(page, "txtCheckUp", 2100, 6945, 4455, false);
    caption(page, QStringLiteral("On/In"), 6615, 6975);
    txtCheckInOn = box(page, "txtCheckInOn", 7095, 6945, 2835, false);
    for (QLineEdit* t : {txtCheckUp, txtCheckInOn})
        t->setFont(arial(9.75));

    // The three arrays run in parallel, and the index is also what lblExit_Click receives: 0
    // leaves, 1 saves and prints. Changing the order here would swap the two actions. Exit ends at
    // 8895 + 960 = 9855, the right edge of the patient frame, and the save button ends at 8775,
    // 120 before Exit.
    const char* captions[2] = {"Exit", "Save && Print"};
    const int left[2] = {8895, 7215};
    const int width[2] = {960, 1560};
    for (int i = 0; i < 2; ++i) {
        imgOption[i] = new QLabel(page);
        imgOption[i]->setObjectName(QStringLiteral("imgOption_%1").arg(i));
        imgOption[i]->setGeometry(ui::px(left[i]), ui::px(7350), ui::px(width[i]), ui::px(465));
        // The label takes the place of its picture exactly and is made after it, so it lies on top
        // and gets the pointer and the clicks. The doubled ampersand of the literal is reduced to
        // one, which gives "Save & Print".
        lblExit[i] = new ui::ClickLabel(QString::fromLatin1(captions[i]).replace(QStringLiteral("&&"), QStringLiteral("&")), page);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setGeometry(imgOption[i]->geometry());
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->setFont(arial(9.75));
        imgOption[i]->setFrameShape(QFrame::Box);
        // Only the pointer's arrival is handled here. The way back to blue comes from eventFilter,
        // when the pointer moves over the page or the tab control. The index is captured by value
        // because the loop variable is gone by the time the signal comes.
        connect(lblExit[i], &ui::ClickLabel::hovered, this, [this, i](bool over) {
            if (over)
                showPictures(i);
        });
        connect(lblExit[i], &ui::ClickLabel::clicked, this, [this, i] { lblExit_Click(i); });
    }
    // Both pictures begin in their designed colour and keep it until the pointer first moves over
    // the tab or a button.
    showPictures(-2);
}

// Lays out the plan: patient data, the template search, and an inner tab control with the plan's
// texts and the follow-up details. The boxes are filled by setUp, Load_HomeCarePlan and
// searchTemplates, and Save_HomeCarePlan reads them back, so the widgets themselves hold the
// plan's state between load and save.
void frmDCRInstructionMedicationSheet::buildPlanTab(QWidget* page)
{
    auto* info = new QGroupBox(QStringLiteral("Patient Information"), page);
    info->setObjectName(QStringLiteral("Frame1"));
    info->setGeometry(ui::px(120), ui::px(60), ui::px(9735), ui::px(1400));
    caption(info, QStringLiteral("Patient Name"), 120, 315);
    txtName = box(info, "txtName", 1920, 300, 7680, true);
    caption(info, QStringLiteral("Admission No."), 120, 675);
    txtAdmNum = box(info, "txtAdmNum", 1920, 660, 1500, true);
    caption(info, QStringLiteral("Age"), 3480, 675);
    txtAge2 = box(info, "txtAge2", 3960, 660, 1500, true);
    caption(info, QStringLiteral("Date"), 5640, 675);
    dtpOrder = new QDateEdit(info);
    dtpOrder->setObjectName(QStringLiteral("dtpOrder"));
    dtpOrder->setGeometry(ui::px(6120), ui::px(660), ui::px(1700), ui::px(315));
    caption(info, QStringLiteral("Attending Physician(s)"), 120, 1035);
    txtPhysician = box(info, "txtPhysician", 1920, 1020, 7680, true);

    auto* search = new QGroupBox(QStringLiteral("Home Care Plan"), page);
    search->setObjectName(QStringLiteral("Frame8"));
    search->setGeometry(ui::px(120), ui::px(1500), ui::px(9735), ui::px(720));
    caption(search, QStringLiteral("Search Home Care Plan"), 120, 315);
    txtSearch = box(search, "txtSearch", 2040, 300, 7560, false);
    // Typed or pasted, the search text is in capitals.
    ui::keepRule(txtSearch, {.key = &ui::upperKey});
    // Never shown: it carries the code of the chosen template from Load_HomeCarePlan or
    // searchTemplates to the save, while txtSearch above shows the matching description.
    txtDescID = box(search, "txtDescID", 2040, 300, 1000, true);
    txtDescID->hide();

    SSTab1 = new QTabWidget(page);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(ui::px(120), ui::px(2280), ui::px(9735), ui::px(4920));
    auto* instructions = new QWidget;
    auto* others = new QWidget;
    SSTab1->addTab(instructions, QStringLiteral("Instructions"));
    SSTab1->addTab(others, QStringLiteral("Others"));
    txtActivityLevel = framedText(instructions, "fraActivityLevel", QStringLiteral("Activity Level"), "txtActivityLevel",
                                  QRect(60, 60, 4740, 2040));
    txtDietInstructions = framedText(instructions, "fraDietInstructions", QStringLiteral("Diet Instructions"),
                                     "txtDietInstructions", QRect(4860, 60, 4740, 2040));
    txtConsideration = framedText(instructions, "Frame5", QStringLiteral("Other Considerations"), "txtConsideration",
                                  QRect(60, 2130, 9540, 1170));
    txtObserve = framedText(instructions, "Frame4", QStringLiteral("What To Observe"), "txtObserve", QRect(60, 3330, 9540, 1170));

    txtTreatments = framedText(others, "Frame7", QStringLiteral("Treatments"), "txtTreatments", QRect(60, 60, 9540, 1860));
    auto* follow = new QGroupBox(QStringLiteral("Follow-Up Information"), others);
    follow->setObjectName(QStringLiteral("Frame3"));
    follow->setGeometry(ui::px(60), ui::px(1980), ui::px(9540), ui::px(2520));
    caption(follow, QStringLiteral("Follow-up/Check-up With"), 120, 375);
    txtDoc = box(follow, "txtDoc", 2040, 360, 5400, true);
    // The doctor's name is not typed: it comes from the stored plan or from cmdShowdoctor_Click. A
    // disabled box still accepts setText.
    txtDoc->setEnabled(false);
    cmdShowdoctor = new QToolButton(follow);
    cmdShowdoctor->setObjectName(QStringLiteral("cmdShowdoctor"));
    cmdShowdoctor->setToolTip(QStringLiteral("Show All Doctors"));
    cmdShowdoctor->setIcon(ui::standardIcon(QStyle::SP_FileDialogListView));
    cmdShowdoctor->setGeometry(ui::px(7500), ui::px(345), ui::px(420), ui::px(345));
    connect(cmdShowdoctor, &QToolButton::clicked, this, &frmDCRInstructionMedicationSheet::cmdShowdoctor_Click);
    caption(follow, QStringLiteral("On/In"), 120, 795);
    dtDocDate = new QDateTimeEdit(follow);
    dtDocDate->setObjectName(QStringLiteral("dtDocDate"));
    dtDocDate->setGeometry(ui::px(2040), ui::px(780), ui::px(1700), ui::px(315));
    caption(follow, QStringLiteral("Received By:"), 120, 1215);
    txtReceivedBy = box(follow, "txtReceivedBy", 2040, 1200, 4200, false);
    caption(follow, QStringLiteral("Date"), 6420, 1215);
    dtReceivedDate = new QDateTimeEdit(follow);
    dtReceivedDate->setObjectName(QStringLiteral("dtReceivedDate"));
    dtReceivedDate->setGeometry(ui::px(6960), ui::px(1200), ui::px(1700), ui::px(315));
    caption(follow, QStringLiteral("Parent/Guardian:"), 120, 1635);
    txtGuardian = box(follow, "txtGuardian", 2040, 1620, 4200, false);
    caption(follow, QStringLiteral("Discharge Nurse"), 120, 2055);
    txtDiscNurse = box(follow, "txtDiscNurse", 2040, 2040, 4200, false);

    // A date picked by the nurse carries no time of day.
    dtpOrder->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    for (QDateTimeEdit* picker : {dtDocDate, dtReceivedDate}) {
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        // m_settingDates tells a date set by the loading from one picked by the nurse. Set-up at
        // 14:30 leaves 14:30 in the picker; a day picked afterwards becomes 00:00 of that day.
        // Setting the time here does not change the date, so the signal does not come round again.
        connect(picker, &QDateTimeEdit::dateChanged, this, [this, picker] {
            if (!m_settingDates)
                picker->setTime(QTime(0, 0));
        });
    }
    // The cast gives the list one element type; a QDateEdit pointer beside QDateTimeEdit pointers
    // would not let the compiler deduce it.
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(dtpOrder), dtDocDate, dtReceivedDate})
        picker->setCalendarPopup(true);

    cmdSave = new QPushButton(QStringLiteral("&Save"), page);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSavePrint = new QPushButton(QStringLiteral("Save/&Print"), page);
    cmdSavePrint->setObjectName(QStringLiteral("cmdSavePrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), page);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Three steps of 1215 counted back from the frame's right edge at 9855 put the buttons at
    // 6210, 7425 and 8640. Each is 1140 wide, leaving 75 between them.
    int left = 9855 - 3 * 1215;
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdClose}) {
        b->setGeometry(ui::px(left), ui::px(7290), ui::px(1140), ui::px(450));
        left += 1215;
    }
    connect(cmdSave, &QPushButton::clicked, this, &frmDCRInstructionMedicationSheet::cmdSave_Click);
    connect(cmdSavePrint, &QPushButton::clicked, this, &frmDCRInstructionMedicationSheet::cmdSavePrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- Setting up and loading ----------------------------------------------------

void frmDCRInstructionMedicationSheet::Form_Load()
{
    // The loading passes through the plan's tab and always ends on the
    // sheet's; selecting a tab does nothing else, so the window turns only
    // to the sheet's.
    setUp();
}

// Loads everything for the admission now in the chart. Both flags are reset first, so an earlier
// load has no say in whether mayWrite allows a save. If there is no number, or the admission is
// not accepted, m_accepted stays false and the plan is not read, but the sheet's part below still
// runs.
void frmDCRInstructionMedicationSheet::setUp()
{
    ui::hideTab(tabDcr, 0);
    m_accepted = false;
    m_readFailed = false;
    chart::frmFinal* chart = chart::frmFinal::openChartWindow();
    const QString idNum = chart ? chart->txtId->text() : QString();
    // With no admission in the chart there is nothing to look up.
    if (!trimmed(idNum).isEmpty()) {
        try {
            components::PatientSearch->Admission.Refresh();
            // The plan's boxes are filled from the shared Admission object only once this has
            // accepted the number.
            m_accepted = components::PatientSearch->ValidateAdmission(idNum);
            if (m_accepted) {
                const components::clsAdmission& a = components::PatientSearch->Admission;
                // The parts of the name are stripped of trailing blanks before they are joined, so
                // that padding does not end up before the comma or between the names.
                ui::showFromStart(txtName, core::fmt::rtrimBlanks(a.Patient.Lastname) + QStringLiteral(", ") +
                                 core::fmt::rtrimBlanks(a.Patient.FirstName) + QLatin1Char(' ') +
                                 core::fmt::rtrimBlanks(a.Patient.MiddleName));
                ui::showFromStart(txtAdmNum, a.IDNumber);
                ui::showFromStart(txtPhysician, a.AttendingDoctor1.Code.isEmpty() ? QString() : a.AttendingDoctor1.CompleteName);
                // The pickers start from the server's clock rather than the workstation's. This
                // must come before Load_HomeCarePlan, which replaces only the dates that are
                // stored and leaves these standing for the others.
                core::Get_ServerDate();
                m_settingDates = true;
                dtpOrder->setDate(core::ServerDate.date());
                dtDocDate->setDateTime(core::ServerDate);
                dtReceivedDate->setDateTime(core::ServerDate);
                m_settingDates = false;
                ui::showFromStart(txtAge2, a.Age);
                Load_HomeCarePlan();
            }
        } catch (const err::Error& e) {
            // The error may have come while the flag was set. Left on, it would stop later picks
            // from being put to midnight.
            m_settingDates = false;
            m_readFailed = true;
            readFailed(e);
        }
    }
    // Runs after a refused or failed look-up as well, so the sheet's remembered values are always
    // cleared and the chart's header always shown, and the window ends on the sheet's tab.
    Load_DischargeSheet();
}

// m_saved picks the message: it is empty on an ordinary load and holds text only while
// reloadAfterSave is loading. One load can come here twice, since the plan and the sheet are read
// under separate handlers.
void frmDCRInstructionMedicationSheet::readFailed(const err::Error& e)
{
    // Read again after a save, the papers are saved whatever the read.
    if (m_saved.isEmpty())
        msg::showError(QStringLiteral("Error While Loading the Discharge Papers  "), e);
    else
        msg::showSavedButNotRefreshed(m_saved, e);
}

// The saved text is set only for the length of this load and cleared after it, so a later load
// that fails is reported as a plain loading error again.
void frmDCRInstructionMedicationSheet::reloadAfterSave(const QString& saved)
{
    m_saved = saved;
    Form_Load();
    m_saved.clear();
}

// Fills the sheet in two steps: the dates, number and name from the chart's header, then the
// stored sheet from the database. The remembered values are emptied first, so that after a failed
// or empty read nothing of the former sheet is left for the save to compare with or send.
void frmDCRInstructionMedicationSheet::Load_DischargeSheet()
{
    m_instructions.clear();
    m_medications.clear();
    m_checkUpTo.clear();
    m_checkUpInOn.clear();
    // Stays 0 when no stored sheet is read, and lblExit_Click sends it so.
    m_transNum = 0;
    m_printName.clear();
    for (QLineEdit* t : {txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtAge, txtSex, txtCS, txtDoctors})
        t->clear();
    // The instructions and medications are emptied below unless a sheet is read.
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();

    chart::frmFinal* chart = chart::frmFinal::openChartWindow();
    const QString admitted = core::fmt::date12(headerDate(chart ? chart->txtDateAdmitted : nullptr));
    const QString discharged = core::fmt::date12(headerDate(chart ? chart->txtDateDischarged : nullptr));
    // The text is cut by position: in "mm/dd/yyyy hh:mm:ss AM" the first 10 characters are the
    // date, the blank at index 10 is dropped, and the time starts at 11. An empty text gives two
    // empty boxes.
    ui::showFromStart(txtADMDate, admitted.left(10));
    ui::showFromStart(txtADMTime, admitted.mid(11));
    txtDcrDate->setText(discharged.left(10));
    txtDcrTime->setText(discharged.mid(11));
    ui::showFromStart(txtIDnum, chart ? chart->txtId->text() : QString());
    // Kept apart from the label because the sheet's report takes the patient's name from here.
    m_printName = chart ? chart->txtPatient->text() : QString();
    lblPatient->setText(m_printName);
    imgPatient->show();
    lblPatient->show();

    const QString idNum = trimmed(txtIDnum->text());
    // Becomes true only after the last column has been taken. No number, no stored row and an
    // error part-way through all leave it false, and the two large texts are then emptied below.
    bool read = false;
    // No number, no sheet: one stored under the empty number belongs to no
    // baby and is never shown as this one's.
    if (!idNum.isEmpty()) {
        try {
            const db::Recordset rs =
                core::db().call(QStringLiteral("Station..sp_Nurse_Get_DischargeInstructions_MedicationsSheet"), {idNum});
            if (!rs.eof()) {
                // A column stored NULL shows as an empty box, never as a failure
                // that keeps the window from opening.
                ui::showFromStart(txtCS, rs.text(QStringLiteral("CivilStatus")));
                ui::showFromStart(txtSex, rs.text(QStringLiteral("Sex")));
                ui::showFromStart(txtAge, rs.text(QStringLiteral("Age")));
                ui::showFromStart(txtDoctors, rs.text(QStringLiteral("physician")));
                setBoxText(txtFinalDiagnosis, rs.text(QStringLiteral("FinalDiagnosis")));
                setBoxText(txtDCRInstructions, rs.text(QStringLiteral("Instructions")));
                setBoxText(txtDCRMedications, rs.text(QStringLiteral("Medications")));
                txtCheckUp->setText(rs.text(QStringLiteral("CheckUpTo")));
                txtCheckInOn->setText(rs.text(QStringLiteral("CheckUpInOn")));
                // The remembered texts are taken back from the boxes, not from the record. Both
                // sides of the later comparison have then been through the same line-end
                // conversion, and a sheet nobody touched does not look changed.
                m_instructions = boxText(txtDCRInstructions);
                m_medications = boxText(txtDCRMedications);
                m_checkUpTo = txtCheckUp->text();
                m_checkUpInOn = txtCheckInOn->text();
                // Held whole at any size: cut to 16 bits, the save would update
                // another admission's sheet.
                m_transNum = rs.field(QStringLiteral("TransNum")).toLongLong();
                read = true;
            }
        } catch (const err::Error& e) {
            // The window still opens after a failed read, but mayWrite refuses both the sheet's
            // save and the plan's until a load succeeds.
            m_readFailed = true;
            readFailed(e);
        }
    }
    if (!read) {
        setBoxText(txtDCRInstructions, QString());
        setBoxText(txtDCRMedications, QString());
    }
    tabDcr->setTabEnabled(1, true);
    tabDcr->setCurrentIndex(1);
}

void frmDCRInstructionMedicationSheet::Load_DischargeList()
{
    ui::FlexGrid& g = *mshFlexDcrList;
    g.clearContents();
    g.setRows(2);
    g.setCols(9);
    const int widths[9] = {0, 1000, 1000, 3000, 2150, 2150, 0, 0, 0};
    for (int c = 0; c < 9; ++c)
        g.setColWidth(c, widths[c]);
    const db::Recordset rs =
        core::db().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"), {QStringLiteral("ICU")});
    // Bound: the grid's column c shows the result's column c.
    for (int c = 0; c < rs.columnCount() && c < 9; ++c)
        g.setTextMatrix(0, c, rs.columns()[c]);
    std::vector<ui::FlexGrid::DataRow> rows;
    int n = 0;
    for (const QVariantList& r : rs.rows()) {
        ui::FlexGrid::DataRow d;
        for (int c = 0; c < r.size(); ++c) {
            const QDateTime when = r[c].toDateTime();
            d.texts << (c >= 4 && c <= 6 && when.isValid() ? core::fmt::date12(when) : core::fmt::valueText(r[c]));
        }
        d.back = ++n % 2 ? QColor(Qt::white) : QColor(0xC5, 0xE2, 0xFE);
        d.fore = d.texts.value(4).isEmpty() ? QColor(0x00, 0x80, 0x00) : QColor(0xC0, 0x40, 0x00);
        rows.push_back(d);
    }
    if (!rows.empty())
        g.setDataRows(0, rows);
    g.setEnabled(!rows.empty());
}

// Accepts a stored date either as a date-time value or as text, which is parsed. The time of day
// is dropped: a value stored with 09:15 is shown, and later saved, as 00:00 of the same day.
void frmDCRInstructionMedicationSheet::setPlanDate(QDateTimeEdit* picker, const QVariant& value)
{
    // A date not stored leaves the picker's date as the set-up put it,
    // never a date of no meaning that the plan's save would write back.
    const QDateTime d = value.typeId() == QMetaType::QDateTime ? value.toDateTime() : db::parseDateText(value.toString());
    if (!d.isValid())
        return;
    // Changing the date fires the picker's dateChanged handler; the flag keeps it from treating
    // this as a pick by the nurse.
    m_settingDates = true;
    picker->setDateTime(QDateTime(d.date(), QTime(0, 0)));
    m_settingDates = false;
}

// Needs txtAdmNum filled and the pickers set beforehand, as setUp does. An admission without a
// stored plan leaves the boxes and dates as they are. Errors are not caught here but go to setUp's
// handler.
void frmDCRInstructionMedicationSheet::Load_HomeCarePlan()
{
    const db::Recordset rs = core::db().call(QStringLiteral("Station..NurseHomeCarePlan_Retrieve"), {trimmed(txtAdmNum->text())});
    if (rs.eof())
        return;
    setBoxText(txtActivityLevel, rs.text(QStringLiteral("Activitylevel")));
    setBoxText(txtDietInstructions, rs.text(QStringLiteral("dietinstruction")));
    setBoxText(txtConsideration, rs.text(QStringLiteral("consideration")));
    setBoxText(txtObserve, rs.text(QStringLiteral("whattoobserve")));
    setBoxText(txtTreatments, rs.text(QStringLiteral("treatment")));
    txtDoc->setText(rs.text(QStringLiteral("docname")));
    txtReceivedBy->setText(rs.text(QStringLiteral("receivedby")));
    txtGuardian->setText(rs.text(QStringLiteral("guardianname")));
    txtDiscNurse->setText(rs.text(QStringLiteral("DischargeNurse")));
    setPlanDate(dtDocDate, rs.field(QStringLiteral("docdate")));
    setPlanDate(dtReceivedDate, rs.field(QStringLiteral("receiveddate")));
    txtDescID->setText(rs.text(QStringLiteral("descriptionid")));
    txtSearch->setText(rs.text(QStringLiteral("Description")));
}

// ---- Saving --------------------------------------------------------------------

bool frmDCRInstructionMedicationSheet::mayWrite()
{
    // With no admission loaded nothing is saved: the papers would be stored
    // under an empty admission number, or one the hospital does not know,
    // and belong to no baby.
    if (!m_accepted) {
        msg::info(QStringLiteral("No admission is loaded, so nothing can be saved.\r\n"
                                 "Please open the patient's chart first."));
        return false;
    }
    // Papers that could not be read are not saved over: a save sends every
    // box, so what is stored but not shown would be lost.
    if (m_readFailed) {
        msg::info(QStringLiteral("The papers of this admission could not be read, so nothing was saved.\r\n"
                                 "Please close this window and open it again."));
        return false;
    }
    return true;
}

// Index 0 leaves; the other label saves, prints and reloads. The checks that can refuse the save
// come before the user is asked to confirm, so nobody is asked about a save that cannot go
// through.
void frmDCRInstructionMedicationSheet::lblExit_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    if (!mayWrite())
        return;
    const QString instructions = boxText(txtDCRInstructions);
    const QString medications = boxText(txtDCRMedications);
    // Blanks at either end do not count as a change: "Rest" against "Rest  " gives False, while a
    // new follow-up date gives True. Without a stored sheet the remembered texts are empty, so the
    // required texts alone make it True. The result does not stop the save; it is only passed on
    // to the procedure.
    const bool changed = trimmed(instructions) != trimmed(m_instructions) || trimmed(medications) != trimmed(m_medications) ||
                         trimmed(txtCheckUp->text()) != trimmed(m_checkUpTo) ||
                         trimmed(txtCheckInOn->text()) != trimmed(m_checkUpInOn);
    // Both texts are required, and one made of blanks counts as empty. The two follow-up boxes may
    // stay empty.
    if (trimmed(medications).isEmpty() || trimmed(instructions).isEmpty()) {
        msg::info(QStringLiteral("Please Enter discharge instructions and discharge medications!"));
        return;
    }
    if (!core::ValidateUserFor(kQuestion))
        return;
    try {
        // The values are passed without names, so their order is the agreement with the procedure.
        // ValidatedUserID is read only after ValidateUserFor has succeeded, and the last value is
        // the number of the sheet that was read, or 0.
        core::db().call(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
                        {trimmed(txtIDnum->text()), trimmed(instructions), trimmed(medications), trimmed(core::ValidatedUserID),
                         trimmed(core::ValidatedUserID), trimmed(txtCheckUp->text()), trimmed(txtCheckInOn->text()),
                         changed ? QStringLiteral("True") : QStringLiteral("False"), m_transNum});
    } catch (const db::Busy&) {
        // Busy is itself a database error, so its handler has to stand before the general one, or
        // its own wording would never be shown.
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        // Told; the typed text stays, and neither "Data successfully saved!"
        // nor the print follows a save that did not go through.
        msg::showError(QStringLiteral("Error While Saving Discharge Instructions  "), e);
        return;
    }
    msg::info(QStringLiteral("Data successfully saved!"));
    // Printing comes before the reload because the report takes its values from txtIDnum and
    // m_printName, which the reload sets again.
    msg::printAfterSave(QStringLiteral("The discharge instructions and medications were saved"),
                        QStringLiteral("the discharge instructions and medications sheet"), [this] {
        try {
            core::OpenReport(core::reportPath(QStringLiteral("DischargeInstructions_MedicationSheet.rpt")),
                             {trimmed(txtIDnum->text()), core::HospitalSettings.Company, core::HospitalSettings.Address1, m_printName});
            core::ShowReport(false, QString(), false, true);
        } catch (...) {
            // A report that failed while opening or showing must not stay behind as the current
            // one. The error is then thrown on to printAfterSave, which ran this step.
            core::CurrentReport.reset();
            throw;
        }
    });
    // The sheet as stored, and the plan read afresh.
    reloadAfterSave(QStringLiteral("The discharge instructions and medications were saved."));
}

// Returns false when the user is not validated, with nothing written. Database errors pass through
// to savePlan, which reports them.
bool frmDCRInstructionMedicationSheet::Save_HomeCarePlan()
{
    if (!core::ValidateUserFor(kQuestion))
        return false;
    // Dates are sent as text with whatever time the picker holds: midnight after a pick or a
    // stored date, the server's time if the set-up value was never replaced.
    const auto dateText = [](const QDateTimeEdit* picker) { return core::fmt::generalDate(picker->dateTime()); };
    // Seventeen values in the procedure's order, not the screen's: treatments and what to observe
    // come before the other considerations. A box added to the tab needs its place in this list as
    // well as in Load_HomeCarePlan.
    core::db().call(QStringLiteral("Station..Save_Nurse_HomeCarePlan"),
                    {txtAdmNum->text(), txtName->text(), txtAge2->text(), dateText(dtpOrder), boxText(txtActivityLevel),
                     boxText(txtDietInstructions), boxText(txtTreatments), trimmed(boxText(txtObserve)), boxText(txtConsideration),
                     txtDescID->text(), txtDoc->text(), dateText(dtDocDate), txtReceivedBy->text(), dateText(dtReceivedDate),
                     txtGuardian->text(), txtDiscNurse->text(), trimmed(core::ValidatedUserID)});
    return true;
}

// The common path of both plan buttons. It returns true only once the plan is stored and the nurse
// has been told, so a caller may print on true and has nothing left to report on false.
bool frmDCRInstructionMedicationSheet::savePlan()
{
    if (!mayWrite())
        return false;
    try {
        if (!Save_HomeCarePlan())
            return false;
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return false;
    } catch (const db::Error& e) {
        // The plan's own failure: its description alone, OK only.
        msg::plain(e.description());
        return false;
    }
    msg::info(QStringLiteral("Data successfully saved!"));
    return true;
}

// The result matters only to the printing button, so it is dropped here.
void frmDCRInstructionMedicationSheet::cmdSave_Click() { savePlan(); }

void frmDCRInstructionMedicationSheet::cmdSavePrint_Click()
{
    // The report is given the admission number and not the texts of the boxes, so the plan has to
    // be stored before it is opened.
    if (!savePlan())
        return;
    // Saved: a plan that cannot be printed now is never to be saved again.
    msg::printAfterSave(QStringLiteral("The home-care plan was saved"), QStringLiteral("the home-care plan"), [this] {
        try {
            core::OpenReport(core::reportPath(QStringLiteral("NurseHomeCarePlan.RPT")),
                             {trimmed(core::HospitalSettings.Company), trimmed(core::HospitalSettings.Address1), txtAdmNum->text()});
            core::ShowReport(false, QStringLiteral("Home Care Plan"), false, true);
        } catch (...) {
            core::CurrentReport.reset();
            throw;
        }
    });
}

// ---- The plan's look-ups ----------------------------------------------------------

void frmDCRInstructionMedicationSheet::cmdShowdoctor_Click()
{
    // A look-up that ends without a choice leaves the doctor already shown in place. A choice is
    // not returned but left in the shared CodeSearch object, so it is read straight afterwards.
    if (!msg::pickShown([] { return components::CodeSearch->SearchListing(QString(), 1); }))
        return;
    const components::clsDoctorRecord& d = components::CodeSearch->DoctorRecord;
    txtDoc->setText(trimmed(d.Lastname) + QStringLiteral(", ") + trimmed(d.FirstName));
    // Moves the focus on from the look-up button, so that the nurse can continue with the next
    // field.
    focusNextChild();
}

// Opens the template search with the text typed so far and copies the chosen template into the
// plan. Its five texts replace whatever the boxes held; the doctor, the dates and the names of the
// receiver, guardian and nurse are not touched. Nothing is stored until the plan is saved.
void frmDCRInstructionMedicationSheet::searchTemplates()
{
    frmSearchHCP search(this);
    search.txtSearchStr->setText(txtSearch->text());
    if (search.exec() != QDialog::Accepted || !search.Picked)
        return;
    // Refers into the search window, which lives until the end of this method, so the template
    // must be copied into the boxes before returning.
    const HomeCareTemplate& t = search.Template;
    txtDescID->setText(t.Code);
    txtSearch->setText(t.Description);
    setBoxText(txtActivityLevel, t.ActivityLevel);
    setBoxText(txtDietInstructions, t.DietInstruction);
    setBoxText(txtTreatments, t.Treatment);
    setBoxText(txtObserve, t.WhatToObserve);
    setBoxText(txtConsideration, t.Consideration);
}

// ---- Keys and the pointer ----------------------------------------------------------

void frmDCRInstructionMedicationSheet::showPictures(int yellow)
{
    // The argument is the index of the button under the pointer, or one of two special values.
    // With 1, the second turns yellow and the first blue; -1 matches no index and turns both blue;
    // -2 gives both their designed colour. The state is kept in m_pictures and the colour is
    // derived from it.
    for (int i = 0; i < 2; ++i) {
        m_pictures[static_cast<size_t>(i)] = yellow == -2 ? OptionPicture::Designed : (i == yellow ? OptionPicture::Yellow : OptionPicture::Blue);
        setBackColour(imgOption[i], pictureColour(m_pictures[static_cast<size_t>(i)]));
    }
}

// Handles two unrelated things: pointer moves that reset the button colours, and key presses that
// are blocked or redirected. Returning true swallows an event; anything not handled goes on to
// QDialog.
bool frmDCRInstructionMedicationSheet::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseMove && (watched == tabDcr || watched == tabDcr->widget(1))) {
        // Returning false lets the move go on to the widget, since the colours are only a side
        // effect of it.
        showPictures(-1);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // No apostrophe is ever typed into the window.
    if (core::isApostrophe(k))
        return true;
    if (watched == txtSearch) {
        if (core::isEnter(k)) {
            // Enter is swallowed after the search. Passed on, it could reach the dialog, where Qt
            // lets Enter press a default button, and the plan has push buttons that save.
            searchTemplates();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// The constructor has already loaded the papers, so a read error is told before the window
// appears. exec then blocks until it is closed. The window is made anew for each call, so nothing
// typed and left unsaved carries over to the next opening.
void showDischargeInstructions(QWidget* parent)
{
    frmDCRInstructionMedicationSheet w(parent);
    w.exec();
}

} // namespace discharge
