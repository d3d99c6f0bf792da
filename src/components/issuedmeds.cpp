// The patient information, issued-medicine and charge-slip components that
// the returns of medicines use, with their one modal pick list.

#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "core/keypreview.h"
#include "platform/db/dialect.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace components {

namespace {

// A modal list of rows; Enter or a double-click chooses the current row, Esc
// closes it without a choice.
class frmPickList : public QDialog {
public:
    // The grid shows rs in its own order, so chosen() is a row of rs and the caller reads the
    // chosen values from the result it passed in. An empty rs still opens the window, with the
    // grid disabled and nothing to choose.
    frmPickList(const QString& name, const QString& caption, const QString& heading, const db::Recordset& rs,
                const std::vector<int>& widths, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setObjectName(name);
        setWindowTitle(caption);
        setModal(true);
        // The issued medicines' columns add up to 9400, which makes that window 9800 twips wide.
        int width = 400;
        for (int w : widths)
            width += w;
        resize(ui::px(width), ui::px(4200));
        auto* layout = new QVBoxLayout(this);
        auto* lblHeading = new QLabel(heading, this);
        lblHeading->setObjectName(QStringLiteral("lblHeading"));
        mshflexList = new ui::FlexGrid(this);
        mshflexList->setObjectName(QStringLiteral("mshflexList"));
        layout->addWidget(lblHeading);
        layout->addWidget(mshflexList, 1);
        layout->addWidget(new QLabel(QStringLiteral("Double click the list or press the Enter Key to choose."), this));
        mshflexList->setFixedCols(0);
        // Keeps one column even for a result that has none.
        mshflexList->setCols(std::max(1, rs.columnCount()));
        mshflexList->setRecordRows(0, rs);
        QString format;
        // The headings are the query's column names, so an alias such as [Charge Slip] in the SQL
        // is what the user reads.
        for (int c = 0; c < rs.columnCount(); ++c)
            format += (c ? QStringLiteral("|<") : QStringLiteral("<")) + rs.columns()[c];
        mshflexList->setFormatString(format);
        // Stops at the shorter of the two: a width without a column is ignored, and a column
        // without a width keeps the one the grid gave it.
        for (int c = 0; c < static_cast<int>(widths.size()) && c < mshflexList->Cols(); ++c)
            mshflexList->setColWidth(c, widths[static_cast<size_t>(c)]);
        m_rows = rs.recordCount();
        mshflexList->setEnabled(m_rows > 0);
        if (m_rows > 0)
            mshflexList->setCurrentCell(1, 0);
        connect(mshflexList, &ui::FlexGrid::dblClicked, this, &frmPickList::choose);
        connect(mshflexList, &ui::FlexGrid::enterPressed, this, &frmPickList::choose);
    }
    // The record chosen (0 the first), -1 for none.
    int chosen() const { return m_chosen; }
    void choose()
    {
        // Row 0 is the header, so grid row 3 is record 2. The check against m_rows, which counts
        // records and not grid rows, turns away a row that holds no record.
        const int row = mshflexList->Row();
        if (m_rows <= 0 || row < 1 || row > m_rows)
            return;
        m_chosen = row - 1;
        accept();
    }
    ui::FlexGrid* mshflexList = nullptr;

private:
    int m_rows = 0;
    int m_chosen = -1;
};

} // namespace

// The admission must have its master record to be found. A missing station, room or doctor record
// keeps the row and gives empty texts for what it would supply; the doctor's name becomes empty
// because a null Lastname makes the whole concatenation null, which the outer IsNull replaces.
bool Patient::LoadInfo(const QString& admission)
{
    const db::Recordset rs = core::db().query(
        QStringLiteral("Select p.IDNum, p.HospNum, IsNull(p.StationID,'') As StationID, IsNull(s.Description,'') As Station,"
                       " RTrim(IsNull(m.LastName,'')) + ', ' + RTrim(IsNull(m.FirstName,'')) + ' ' + RTrim(IsNull(m.MiddleName,''))"
                       " As Patientname,"
                       " IsNull(RTrim(d.Lastname) + ', ' + RTrim(IsNull(d.Firstname,'')), '') As Doctor,"
                       " IsNull(p.RoomID,'') As RoomNumber, IsNull(r.Accomodation,'') As Room, m.BirthDate, IsNull(m.Sex,'') As Sex"
                       " From PATIENT_DATA..tbPatient p Inner Join PATIENT_DATA..tbMaster m On m.HospNum = p.HospNum"
                       " Left Outer Join BUILD_FILE..tbCoStation s On s.StationID = p.StationID"
                       " Left Outer Join BUILD_FILE..tbCoRoom r On r.RoomID = p.RoomID"
                       " Left Outer Join BUILD_FILE..tbCoDoctor d On d.DoctorID = p.AttendingDr1"
                       " Where p.IDNum = ?"),
        {admission.trimmed()});
    // The texts are cleared so that nothing of the admission loaded before is taken for this one.
    if (rs.isEmpty()) {
        AdmissionNumber = HospitalNumber = StationID = Station = Patientname = Doctor = RoomNumber = Room = Age = Sex = QString();
        return false;
    }
    AdmissionNumber = rs.text(QStringLiteral("IDNum"));
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    StationID = rs.text(QStringLiteral("StationID"));
    Station = rs.text(QStringLiteral("Station"));
    Patientname = rs.text(QStringLiteral("Patientname"));
    Doctor = rs.text(QStringLiteral("Doctor"));
    RoomNumber = rs.text(QStringLiteral("RoomNumber"));
    Room = rs.text(QStringLiteral("Room"));
    // BirthDate is read by position: it is the ninth column, index 8, so a column added before it
    // in the query moves this number.
    Age = ageText(rs.value(0, 8).toDateTime(), core::serverDate());
    Sex = rs.text(QStringLiteral("Sex"));
    return true;
}

// The inner query adds up the lines of one slip and item that are not of kind C, and the
// correlated sums take off the C lines of the same admission, slip and item. With 10 issued and 4
// returned the line shows 6; with 10 returned it comes to 0 and the outer Where drops it. The
// difference is written twice because Where cannot use a Select alias. The slip is bound twice,
// for the empty test and for the match.
db::Recordset clsIssuedMedicines::Lines(const QString& admission, const QString& chargeSlip) const
{
    // Issues (cancellations deducted) by slip and item, less what came back
    // from that slip: a medicine once returned is not offered again, so no
    // return credits the bill twice for one issue.  A drug's description
    // follows its name unless it only repeats it.
    return core::db().query(
        QStringLiteral("Select i.RefNum As [Charge Slip], i.ItemId As Code,"
                       " IsNull(d.DrugName,'') + Case When IsNull(d.Description,'') In ('', IsNull(d.DrugName,'')) Then ''"
                       "  Else ' ' + d.Description End As Description,"
                       " i.Issued - IsNull((Select Sum(r.Quantity) From INVENTORY..tbInvStockcard r Where r.IDNum = i.IDNum"
                       "   And r.ItemId = i.ItemId And r.RefNum = i.RefNum And r.LineKind = 'C'),0) As Issued,"
                       " i.TransDate As [Trans. Date]"
                       " From (Select IDNum, RefNum, ItemId, Sum(Quantity) As Issued, Min(TransDate) As TransDate"
                       "   From INVENTORY..tbInvStockcard Where IDNum = ? And StockType = 'PH' And IsNull(LineKind,'') <> 'C'"
                       "   And (? = '' Or RefNum = ?) Group By IDNum, RefNum, ItemId) i"
                       " Left Outer Join INVENTORY..tbInvDrug d On d.DrugCode = i.ItemId"
                       " Where i.Issued - IsNull((Select Sum(r.Quantity) From INVENTORY..tbInvStockcard r Where r.IDNum = i.IDNum"
                       "   And r.ItemId = i.ItemId And r.RefNum = i.RefNum And r.LineKind = 'C'),0) > 0"
                       " Order By i.TransDate, i.RefNum, d.DrugName"),
        {admission.trimmed(), chargeSlip.trimmed(), chargeSlip.trimmed()});
}

// Both public lists come here. The result fields are emptied first, so a list closed without a
// choice, or a query that throws, leaves nothing of an earlier choice.
QString clsIssuedMedicines::choose(const QString& admission, const QString& chargeSlip, QWidget* parent)
{
    ChargeSlip.clear();
    IssuedQuantity = 0;
    const db::Recordset rs = Lines(admission, chargeSlip);
    const QString heading = chargeSlip.trimmed().isEmpty()
                                ? QStringLiteral("Medicines issued to admission %1").arg(admission.trimmed())
                                : QStringLiteral("Medicines issued on charge slip %1").arg(chargeSlip.trimmed());
    frmPickList list(QStringLiteral("frmIssuedMeds"), QStringLiteral("List of Issued Medicines"), heading, rs,
                     {1200, 1100, 4200, 900, 2000}, parent);
    list.exec();
    // The -1 covers a closed list and an empty one alike, so the result of exec is not needed.
    if (list.chosen() < 0)
        return QString();
    // The values are read by position from the result the list was built on: column 0 is the slip,
    // 3 the returnable quantity and 1 the code. A change to the column order in Lines must be
    // followed here.
    ChargeSlip = ui::valueText(rs, list.chosen(), 0);
    IssuedQuantity = rs.value(list.chosen(), 3).toDouble();
    return ui::valueText(rs, list.chosen(), 1);
}

// The empty slip switches off the slip condition in Lines, and the list opens without a parent.
QString clsIssuedMedicines::ListIssuedbyDrugs(const QString& admission) { return choose(admission, QString(), nullptr); }

QString clsIssuedMedicines::ShowList(const QString& admission, const QString& chargeSlip, QWidget* nameBox)
{
    // The parent is the top-level window around the box, so the modal list belongs to that window;
    // a null box means no parent.
    return choose(admission, chargeSlip, nameBox ? nameBox->window() : nullptr);
}

// Gives one row a slip, dated by its earliest line. Lines with a null or empty LineKind are the
// ones counted, so returns of kind C add nothing to Items, and a slip whose medicines have all
// come back is still listed. Items counts lines: the same medicine on two lines counts 2.
QString clsChargeSlip::ShowList(const QString& admission, const QString& patientName, QWidget* parent)
{
    const db::Recordset rs = core::db().query(
        QStringLiteral("Select RefNum As [Charge Slip], Min(TransDate) As [Trans. Date], Count(*) As Items"
                       " From INVENTORY..tbInvStockcard Where IDNum = ? And StockType = 'PH' And IsNull(LineKind,'') = ''"
                       " Group By RefNum Order By Min(TransDate)"),
        {admission.trimmed()});
    frmPickList list(QStringLiteral("frmChargeSlipList"), QStringLiteral("List of Charge Slips"), patientName.trimmed(), rs,
                     {1500, 2200, 800}, parent);
    list.exec();
    return list.chosen() < 0 ? QString() : ui::valueText(rs, list.chosen(), 0);
}

} // namespace components
