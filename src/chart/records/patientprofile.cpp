/*
 * Reads a patient's nursing profile from the database, lets the nurse edit it on a tab of two
 * pages, and writes it back in one transaction. readProfile gathers three tables into a
 * StoredProfile, which Load_PatientProfile spreads over four code lists and the text boxes;
 * cmdSaveprofile_Click collects them again into a ProfileSave for writeProfile. The code lists
 * hold which codes are ticked and the check boxes mirror them: boxClicked carries a click into a
 * list, showTicks carries a list back to its boxes. The patient and admission numbers are
 * remembered at load and used at save, so a save without a loaded admission does nothing. Edit
 * turns Save on; a successful save or a change of admission turns it off.
 */
#include "chart/records/patientprofile.h"
#include "chart/frmFinal.h"
#include "chart/records/clinicalsummary.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/messages.h"
#include "platform/linebreaks.h"
#include "platform/textlines.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace chart::records {

namespace {

// The region columns of tbNurseProfile, in the order of PatientProfilePage::regions(). Region i is
// column i here and box i there, so an entry moved in one place must move in the other, or a
// finding would show under the wrong part of the body.
const char* const kRegionColumns[kRegions] = {"PEskin",     "PEheadneck",  "PEthorax",  "PEabdomen",     "PEextremeties",
                                              "PElympnodes", "PEgenitalia", "PErectal", "PEneurological"};

using ui::boxText;
using ui::setBoxText;

// Reads numbered columns into a list: prefix "PH" with count 4 gives PH1 to PH4. Without a row the
// list still has `count` entries, all empty, so callers need not treat a patient with no record
// apart.
QStringList slotsOf(const db::Recordset& r, const char* prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << (r.eof() ? QString() : r.text(QLatin1String(prefix) + QString::number(i)));
    return out;
}

} // namespace

// ---- The profile in the database ---------------------------------------------------

StoredProfile readProfile(db::Connection& c, const QString& hospNumber, const QString& idNumber)
{
    // Both numbers are trimmed once here, so that the three queries and the visit test below work
    // on the same values.
    const QString hospNum = core::fmt::trimBlanks(hospNumber);
    const QString idNum = core::fmt::trimBlanks(idNumber);
    StoredProfile p;
    // Allergies are kept per patient, by hospital number alone, so they are the same for each
    // admission; the nurse's profile below is looked up by admission as well.
    db::Recordset a = c.query(QStringLiteral("Select * from PATIENT_DATA..tbMasterAllergies Where Hospnum = ?"), {hospNum});
    p.allergies = slotsOf(a, "AllergyID", 5);
    if (!a.eof())
        p.allergyOthers = a.text(QStringLiteral("Others"));

    db::Recordset n = c.query(QStringLiteral("Select * from STATION..tbNurseProfile where Hospnum = ? and IDNum = ?"),
                              {hospNum, idNum});
    p.pastHistory = slotsOf(n, "PH", 4);
    p.familyHistory = slotsOf(n, "FH", 4);
    p.personalSocial = slotsOf(n, "PSH", 3);
    if (!n.eof()) {
        p.briefHistory = n.text(QStringLiteral("BriefHistory"));
        for (int i = 0; i < kRegions; ++i)
            p.regions[i] = n.text(QLatin1String(kRegionColumns[i]));
        p.otherExamination = n.text(QStringLiteral("PEOthers"));
        // This table's "Others" is the free text of the family history; the allergy table has a
        // column of the same name for its own free text.
        p.familyOthers = n.text(QStringLiteral("Others"));
    }

    // For an admission, the patient history has the last word on the brief history and the other
    // examination data. A visit keeps what the nurse's profile gave.
    if (!isOutPatientNumber(idNum)) {
        db::Recordset h = c.query(QStringLiteral(" Select Isnull(BriefHistory,'') As BriefHistory, "
                                                 " Isnull(PhysicalExamination,'') As PhysicalExamination "
                                                 " From PATIENT_DATA..tbPatientHistory Where IDNum = ?;"),
                                  {idNum});
        // A history row replaces both texts even where it is blank, since the query turns null
        // into an empty text. Without a row the profile's texts stand.
        if (!h.eof()) {
            p.briefHistory = h.text(QStringLiteral("BriefHistory"));
            p.otherExamination = h.text(QStringLiteral("PhysicalExamination"));
        }
    }
    return p;
}

// Writes the allergies, the profile and, for an admission, the patient history under one
// transaction that is committed at the very end. An error on the way leaves by exception before
// the commit, and the caller reports it.
void writeProfile(db::Connection& c, const ProfileSave& s)
{
    db::Transaction t(c);
    // The procedure takes its values by position: the hospital number, the allergy codes in slot
    // order, then the free text. A list that was short by a slot would push the free text into a
    // code's place.
    QVariantList allergy{s.hospNum};
    for (const QString& code : s.allergies)
        allergy << code;
    allergy << s.allergyOthers;
    c.call(QStringLiteral("STATION..Nurse_Save_Allergy"), allergy);

    QVariantList profile{s.hospNum, s.idNum, s.briefHistory};
    for (const QString& region : s.regions)
        profile << region;
    // The order is past, personal and social, then family history, unlike the order in which they
    // are read. Three leading values and nine regions fill places 1 to 12; with the 4, 3 and 4
    // codes that the load reads, past history takes 13 to 16, personal and social 17 to 19, and
    // family 20 to 23.
    for (const QStringList* codes : {&s.pastHistory, &s.personalSocial, &s.familyHistory})
        for (const QString& code : *codes)
            profile << code;
    // The last four values, also by position: with the counts above, the date is 24, the nurse 25,
    // the family free text 26 and the other examination data 27.
    profile << core::fmt::date12(s.serverDate) << s.savedBy << s.familyOthers << s.otherExamination;
    c.call(QStringLiteral("STATION..Nurse_Save_Profile"), profile);

    // A visit (its number trimmed, as Edit reads it) has no admission history
    // to write.
    if (!isOutPatientNumber(s.idNum))
        c.execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory  Set ADMDiagnosis = ? , ChiefComplaint= ? ,"
                                 " BriefHistory= ? , PhysicalExamination= ? Where IDNum = ?;"),
                  {core::fmt::trimBlanks(s.admittingDiagnosis), core::fmt::trimBlanks(s.chiefComplaints),
                   core::fmt::trimBlanks(s.briefHistory), core::fmt::trimBlanks(s.otherExamination),
                   core::fmt::trimBlanks(s.idNum)});
    // Committed before the caller tells "Patient Profile Successfully
    // Updated!": a failed history update must never follow a success told.
    t.commit();
}

// ---- The tab -------------------------------------------------------------------------

PatientProfilePage::PatientProfilePage(frmFinal& chart) : ChartPage(chart)
{
    // The page makes its own boxes but borrows four from the chart for the admitting information,
    // so the chart must have set those pointers before it makes this page.
    setObjectName(QStringLiteral("PatientProfilePage"));
    auto* outer = new QVBoxLayout(this);

    tabPatientProfile = new QTabWidget(this);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    outer->addWidget(tabPatientProfile, 1);

    auto multiLine = [this](const char* name, bool locked) {
        auto* t = new QPlainTextEdit(this);
        t->setObjectName(QLatin1String(name));
        t->setReadOnly(locked);
        // Tab leaves the box and does not type a tab character. The lymph-node box relies on this
        // too: its Enter key is turned into a Tab in eventFilter.
        t->setTabChangesFocus(true);
        return t;
    };
    auto onRecordLabel = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
        l->setWordWrap(true);
        // Hidden until showTicks finds codes that have no check box of their own.
        l->hide();
        return l;
    };
    // A check list's boxes stand one under another with no gap, as a list
    // reads, so that the page's frames fit the chart without scrolling.
    auto checkList = [this](QGroupBox* frame, QGridLayout* grid, CodeList& list, QCheckBox** boxes, const char* name,
                            int columns) {
        grid->setVerticalSpacing(0);
        // Boxes run across and then down: with two columns, box 5 goes to row 2, column 1.
        for (int i = 0; i < list.boxCount(); ++i) {
            boxes[i] = new QCheckBox(list.caption(i), frame);
            boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            grid->addWidget(boxes[i], i / columns, i % columns);
            // The signal is clicked, which Qt sends for the user's clicks but not for setChecked,
            // so showTicks and boxClicked can set a box without entering the list again. The list
            // and the box array are members of the page and outlive the connection; the index is
            // copied.
            connect(boxes[i], &QCheckBox::clicked, this, [this, &list, boxes, i] { boxClicked(list, boxes, i); });
        }
    };

    // The page's many-line boxes show two whole lines at the least, and ask
    // no more, so that the page fits the chart.
    auto twoLines = [](QPlainTextEdit* t) { ui::showAtLeastLines(t, 2); };

    // Page 0: the admitting information over the brief history, beside the
    // check lists.
    auto* admitting = new QWidget(tabPatientProfile);
    tabPatientProfile->addTab(admitting, QStringLiteral("Admitting Information"));
    auto* page0 = new QGridLayout(admitting);

    auto* info = new QGroupBox(admitting);
    auto* infoGrid = new QGridLayout(info);
    // Laying these boxes out here moves them under this frame, but the chart keeps its pointers;
    // Edit and Save go on reaching them through chart().
    const std::pair<const char*, QWidget*> infoBoxes[] = {
        {"Admitting Diagnosis:", chart.txtADMDiagnosis},
        {"Chief Complaints:", chart.txtChiefComplaints},
        {"Impression:", chart.txtImpression},
        {"Manner of Admission:", chart.txtMannerOfAdmission},
    };
    int row = 0;
    for (const auto& [label, box] : infoBoxes) {
        infoGrid->addWidget(new QLabel(QLatin1String(label), info), row, 0, Qt::AlignTop);
        // A box the chart has not made leaves its caption alone on the row. The row is counted all
        // the same, so the others keep their places.
        if (box)
            infoGrid->addWidget(box, row, 1);
        // Gives null for a null pointer and for a box of another kind, so only the many-line boxes
        // get the two-line height.
        if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            twoLines(text);
        ++row;
    }
    page0->addWidget(info, 0, 0);

    auto* allergyFrame = new QGroupBox(QStringLiteral("Allergies:"), admitting);
    auto* allergyGrid = new QGridLayout(allergyFrame);
    checkList(allergyFrame, allergyGrid, m_allergies, chkAllergy.data(), "chkAllergy", 2);
    lblAllergyOnRecord = onRecordLabel("lblAllergyOnRecord");
    // The row is fixed, so the check boxes must fit above it: rows 0 to 5 at two a row hold
    // twelve. The other frames follow the same rule, with room for eight boxes in the family
    // history, three in the personal and social history, and eighteen in the past history. A
    // longer list would run into its label.
    allergyGrid->addWidget(lblAllergyOnRecord, 6, 0, 1, 2);
    txtAllergyOthers = multiLine("txtAllergyOthers", false);
    allergyGrid->addWidget(txtAllergyOthers, 7, 0, 1, 2);
    twoLines(txtAllergyOthers);
    page0->addWidget(allergyFrame, 0, 1);

    auto* familyFrame = new QGroupBox(QStringLiteral("Family History:"), admitting);
    auto* familyGrid = new QGridLayout(familyFrame);
    checkList(familyFrame, familyGrid, m_familyHistory, chkFH.data(), "chkFH", 2);
    lblFHOnRecord = onRecordLabel("lblFHOnRecord");
    familyGrid->addWidget(lblFHOnRecord, 4, 0, 1, 2);
    txtFMOthers = multiLine("txtFMOthers", false);
    familyGrid->addWidget(txtFMOthers, 5, 0, 1, 2);
    twoLines(txtFMOthers);
    page0->addWidget(familyFrame, 0, 2);

    // The doubled ampersand shows as a single one; on its own it would be taken as the mark of a
    // shortcut key.
    auto* socialFrame = new QGroupBox(QStringLiteral("Personal && Social History"), admitting);
    auto* socialGrid = new QGridLayout(socialFrame);
    checkList(socialFrame, socialGrid, m_personalSocial, chkPSH.data(), "chkPSH", 1);
    lblPSHOnRecord = onRecordLabel("lblPSHOnRecord");
    socialGrid->addWidget(lblPSHOnRecord, 3, 0);
    page0->addWidget(socialFrame, 1, 2);

    auto* pastFrame = new QGroupBox(QStringLiteral("Past History:"), admitting);
    auto* pastGrid = new QGridLayout(pastFrame);
    checkList(pastFrame, pastGrid, m_pastHistory, chkPH.data(), "chkPH", 3);
    lblPHOnRecord = onRecordLabel("lblPHOnRecord");
    pastGrid->addWidget(lblPHOnRecord, 6, 0, 1, 3);
    page0->addWidget(pastFrame, 1, 1);

    auto* briefFrame = new QGroupBox(admitting);
    auto* briefLayout = new QVBoxLayout(briefFrame);
    briefLayout->addWidget(new QLabel(QStringLiteral("Brief History:"), briefFrame));
    // The only box made here that starts read-only; Edit opens it. admissionChanged returns to
    // this same state.
    txtBriefHistory = multiLine("txtBriefHistory", true);
    twoLines(txtBriefHistory);
    briefLayout->addWidget(txtBriefHistory);
    page0->addWidget(briefFrame, 1, 0);

    // Page 1: the physical examination by region.
    auto* examination = new QWidget(tabPatientProfile);
    tabPatientProfile->addTab(examination, QStringLiteral("Physical Examination"));
    auto* page1 = new QGridLayout(examination);
    // Holds the addresses of the member pointers, so that the loop below can both create each box
    // and store it in its member. The captions, the object names and the members are paired by
    // position.
    const std::pair<const char*, QPlainTextEdit**> regionBoxes[kRegions] = {
        {"Skin", &txtSkin},           {"Head/ Neck", &txtHeadNeck},   {"Thorax", &txtThorax},
        {"Abdo- men", &txtAbdomen},   {"Extre- meties", &txtExtremeties}, {"Lymp Nodes", &txtLympNodes},
        {"Genitalia", &txtGenitalia}, {"Rectal", &txtRectal},         {"Neuro Exam", &txtNeurological},
    };
    static const char* const names[kRegions] = {"txtSkin",       "txtHeadNeck",  "txtThorax",  "txtAbdomen",     "txtExtremeties",
                                                 "txtLympNodes", "txtGenitalia", "txtRectal", "txtNeurological"};
    // Five regions to a column pair, the caption in the even column and its box to the right.
    // Region 7, Rectal, lands on row 2, columns 2 and 3. Nine regions leave row 4 of the
    // right-hand pair free, and the other examination data goes there.
    for (int i = 0; i < kRegions; ++i) {
        *regionBoxes[i].second = multiLine(names[i], false);
        twoLines(*regionBoxes[i].second);
        page1->addWidget(new QLabel(QLatin1String(regionBoxes[i].first), examination), i % 5, (i / 5) * 2, Qt::AlignTop);
        page1->addWidget(*regionBoxes[i].second, i % 5, (i / 5) * 2 + 1);
    }
    page1->addWidget(new QLabel(QStringLiteral("Other Physical Examination Data"), examination), 4, 2, Qt::AlignTop);
    txtOtherPE = multiLine("txtOtherPE", false);
    twoLines(txtOtherPE);
    page1->addWidget(txtOtherPE, 4, 3);
    // Without this, eventFilter would not see the key presses of the box.
    txtLympNodes->installEventFilter(this);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch();
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdViewSummary = button("cmdViewSummary", "View Clinical Summary");
    cmdProfileRefresh = button("cmdProfileRefresh", "Refresh");
    cmdUpdate = button("cmdUpdate", "&Edit");
    cmdSaveprofile = button("cmdSaveprofile", "&Save");
    cmdEXitProfile = button("cmdEXitProfile", "Exit");
    // Save waits for Edit, which unlocks the boxes first.
    cmdSaveprofile->setEnabled(false);
    connect(cmdViewSummary, &QPushButton::clicked, this, [this] { cmdViewSummary_Click(); });
    connect(cmdProfileRefresh, &QPushButton::clicked, this, [this] { Load_PatientProfile(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdSaveprofile, &QPushButton::clicked, this, [this] { cmdSaveprofile_Click(); });
    connect(cmdEXitProfile, &QPushButton::clicked, this, [this] { cmdEXitProfile_Click(); });
}

// The boxes in the order of kRegionColumns; load and save both pair box i with region i of the
// stored profile.
std::array<QPlainTextEdit*, kRegions> PatientProfilePage::regions() const
{
    return {txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties, txtLympNodes, txtGenitalia, txtRectal, txtNeurological};
}

bool PatientProfilePage::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the lymph-node box moves on, as Tab does.
    if (watched == txtLympNodes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The event may live on the stack because sendEvent handles it before returning and
            // does not take ownership. The Tab passes through this same filter, matches neither
            // Enter key and goes on to the box, which hands the focus on.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(txtLympNodes, &tab);
            // Stops the Enter key here, so that no line break is typed into the box.
            return true;
        }
    }
    return ChartPage::eventFilter(watched, event);
}

// The check box has already changed when this runs, so isChecked gives the new state. If the list
// refuses the click, the nurse is told its limit and the box is unticked again, which keeps the
// screen and the list in step.
void PatientProfilePage::boxClicked(CodeList& list, QCheckBox* const* boxes, int box)
{
    if (list.click(box, boxes[box]->isChecked()))
        return;
    msg::plain(list.limitMessage());
    boxes[box]->setChecked(false);
}

// Sets every check box from its list, never the other way round. It has to follow any load or
// clear of the lists, which do not touch the boxes themselves.
void PatientProfilePage::showTicks()
{
    // Ties a list to its boxes and its label for the loop below; it refers to the page's own
    // members and copies nothing.
    struct View {
        const CodeList& list;
        QCheckBox* const* boxes;
        QLabel* onRecord;
    };
    const View views[] = {{m_allergies, chkAllergy.data(), lblAllergyOnRecord},
                          {m_pastHistory, chkPH.data(), lblPHOnRecord},
                          {m_familyHistory, chkFH.data(), lblFHOnRecord},
                          {m_personalSocial, chkPSH.data(), lblPSHOnRecord}};
    for (const View& v : views) {
        for (int i = 0; i < v.list.boxCount(); ++i)
            v.boxes[i]->setChecked(v.list.ticked(i));
        // A code another program wrote stays on record and takes a place.
        v.onRecord->setText(QStringLiteral("Also on record: ") + v.list.kept().join(QStringLiteral(", ")));
        // Judged by the codes and not by the label's text, which is never empty because of its
        // fixed opening words.
        v.onRecord->setVisible(!v.list.kept().isEmpty());
    }
}

// Covers the page's own text boxes. The chart's admitting diagnosis and chief complaints are left
// to the callers, because whether they open depends on the kind of number.
void PatientProfilePage::lockEditing(bool locked)
{
    txtBriefHistory->setReadOnly(locked);
    for (QPlainTextEdit* r : regions())
        r->setReadOnly(locked);
    txtAllergyOthers->setReadOnly(locked);
    txtOtherPE->setReadOnly(locked);
    txtFMOthers->setReadOnly(locked);
}

// Empties the page first and fills it only if the chart has an admission. Without one, the lists
// and boxes stay blank.
void PatientProfilePage::Load_PatientProfile()
{
    tabPatientProfile->setCurrentIndex(0);
    m_allergies.clear();
    m_pastHistory.clear();
    m_familyHistory.clear();
    m_personalSocial.clear();
    txtBriefHistory->clear();
    for (QPlainTextEdit* r : regions())
        r->clear();
    txtAllergyOthers->clear();
    txtFMOthers->clear();
    txtOtherPE->clear();
    // Save writes under these two numbers and not under whatever the chart's boxes hold by then,
    // so a profile goes back to the record it was loaded for. An empty m_idNum means that nothing
    // is loaded.
    m_hospNum = core::fmt::trimBlanks(chart().txtPno->text());
    m_idNum = chart().hasAdmission() ? core::fmt::trimBlanks(chart().txtId->text()) : QString();

    if (!m_idNum.isEmpty()) {
        try {
            // The whole profile is read before the first box is filled, so a query that fails
            // midway does not leave half of it on screen.
            const StoredProfile p = readProfile(core::db(), m_hospNum, m_idNum);
            m_allergies.load(p.allergies);
            m_pastHistory.load(p.pastHistory);
            m_familyHistory.load(p.familyHistory);
            m_personalSocial.load(p.personalSocial);
            setBoxText(txtAllergyOthers, p.allergyOthers);
            setBoxText(txtBriefHistory, p.briefHistory);
            const auto boxes = regions();
            for (int i = 0; i < kRegions; ++i)
                setBoxText(boxes[i], p.regions[i]);
            setBoxText(txtOtherPE, p.otherExamination);
            setBoxText(txtFMOthers, p.familyOthers);
        } catch (const db::Error& e) {
            msg::showError(QStringLiteral("Error While Loading Patient Profile  "), e);
        }
    }
    // Runs with or without an admission and after a failed read too, so that the check boxes lose
    // the previous ticks.
    showTicks();
}

void PatientProfilePage::cmdUpdate_Click()
{
    lockEditing(false);
    // The number is trimmed before its last character is read, as the load
    // reads it: a visit's number with a blank after it would otherwise count
    // as an admission, and Save would write the visit's boxes over the
    // admission history of that number.
    const bool visit = isOutPatientNumber(chart().txtId->text());
    // For a visit these two stay locked, since writeProfile stores them only in the patient
    // history of an admission and the typing would be lost.
    chart().txtADMDiagnosis->setReadOnly(visit);
    chart().txtChiefComplaints->setReadOnly(visit);
    cmdSaveprofile->setEnabled(true);
}

// The order matters: the nurse is validated before anything is collected, the write comes next,
// and the page is locked only once that has succeeded. With no admission loaded, or when the nurse
// is not validated, nothing is changed.
void PatientProfilePage::cmdSaveprofile_Click()
{
    if (m_idNum.isEmpty())
        return;
    if (!core::ValidateUserFor(QStringLiteral("Unable to continue this transaction! \r\n"
                                              "Are you sure you want to update the Patient Profile?")))
        return;
    ProfileSave s;
    // The profile records the nurse who validated this save, as the notes
    // do: under the signed-in nurse, a profile another nurse validated at
    // this workstation would be signed by someone who never made it.
    s.savedBy = core::ValidatedUserID;
    s.hospNum = m_hospNum;
    s.idNum = m_idNum;
    // The slot values go to the procedures as they come, so each list must give its codes in the
    // order and number that writeProfile lays out.
    s.allergies = m_allergies.slotValues();
    s.pastHistory = m_pastHistory.slotValues();
    s.personalSocial = m_personalSocial.slotValues();
    s.familyHistory = m_familyHistory.slotValues();
    s.allergyOthers = boxText(txtAllergyOthers);
    s.briefHistory = boxText(txtBriefHistory);
    const auto boxes = regions();
    for (int i = 0; i < kRegions; ++i)
        s.regions[i] = boxText(boxes[i]);
    s.otherExamination = boxText(txtOtherPE);
    s.familyOthers = boxText(txtFMOthers);
    // Collected for a visit as well, though writeProfile then leaves them out.
    s.admittingDiagnosis = boxText(chart().txtADMDiagnosis);
    s.chiefComplaints = boxText(chart().txtChiefComplaints);
    try {
        // Refreshes core::ServerDate, which is read on the next line. It stands inside the try so
        // that a failure here is reported as a failed save, before anything has been written.
        core::Get_ServerDate();
        s.serverDate = core::ServerDate;
        writeProfile(core::db(), s);
    } catch (const db::Error& e) {
        // Nothing was written; what the nurse typed stays, and so does Save:
        // turned off before a failed history update or commit, it would
        // leave the nurse no way to save what is still on screen.
        msg::showError(QStringLiteral("Error While Saving Patient Profile  "), e);
        return;
    }
    // Reached only after the commit. From here the page is back to viewing, and another save needs
    // Edit again.
    cmdSaveprofile->setEnabled(false);
    lockEditing(true);
    chart().txtADMDiagnosis->setReadOnly(true);
    chart().txtChiefComplaints->setReadOnly(true);
    msg::info(QStringLiteral("Patient Profile Successfully Updated!"));
    try {
        chart().Load_PatientHeader();
    } catch (const db::Error& e) {
        // The profile is committed: a header that cannot be read again must
        // neither end the program nor read as a failed save.
        msg::showSavedButNotRefreshed(QStringLiteral("The patient profile was saved."), e);
    }
}

// A patient name that starts with a space keeps the chart open. An empty name does not start with
// one, so Exit works then.
void PatientProfilePage::cmdEXitProfile_Click()
{
    if (chart().txtPatient->text().startsWith(QLatin1Char(' ')))
        return;
    chart().cmdExit_Click();
}

// Uses the number in the chart's box at the moment of the click, not the one remembered at load,
// so the report does not depend on a profile having been loaded.
void PatientProfilePage::cmdViewSummary_Click() { printClinicalSummary(chart().txtId->text()); }

void PatientProfilePage::admissionChanged()
{
    // Back to viewing, with nothing of the previous baby on the tab.
    m_hospNum.clear();
    // With the number gone, Save returns at once until a new admission is loaded.
    m_idNum.clear();
    m_allergies.clear();
    m_pastHistory.clear();
    m_familyHistory.clear();
    m_personalSocial.clear();
    txtBriefHistory->clear();
    for (QPlainTextEdit* r : regions())
        r->clear();
    txtAllergyOthers->clear();
    txtFMOthers->clear();
    txtOtherPE->clear();
    // The lists are empty by now, so this unticks the boxes and hides the "Also on record" labels.
    showTicks();
    // Opens all the page's text boxes, after which the brief history is locked again on its own:
    // the same state as when the page is first made. The order of the two lines matters, since the
    // first would undo the second.
    lockEditing(false);
    txtBriefHistory->setReadOnly(true);
    chart().txtADMDiagnosis->setReadOnly(true);
    chart().txtChiefComplaints->setReadOnly(true);
    cmdSaveprofile->setEnabled(false);
}

} // namespace chart::records
