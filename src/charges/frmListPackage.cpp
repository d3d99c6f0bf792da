/*
 * Offers a list of packages on the left and the items of the clicked one on the right, where a
 * click flips an item between status "1" and "2". The constructor builds the widgets and then
 * reads the package list, so loaded() has to be asked before the window is shown. From then on the
 * item grid itself holds the state: its status column is the truth, the mark pictures are drawn
 * from it, and items() reads it back when Accept is pressed. The two functions at the end run the
 * window, one with the caller's grids to fill, the other for looking only.
 */
#include "charges/frmListPackage.h"
#include "charges/chargecolumns.h"
#include "charges/listgrid.h"
#include "core/dialogparts.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/entrygrid.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace charges {

namespace {
// Positions and sizes in this window are twips and go through ui::px wherever a widget is placed.
const int kWidth = 10740;
const int kHeight = 6675;
const QColor kRed(0xFF, 0, 0);

// Draws the mark in code, so no image file is needed: a green box with a tick when checked, a red
// box with a cross otherwise. The fill comes first because a new QPixmap has undefined content.
QPixmap picture(bool checked)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(checked ? QColor(0, 128, 0) : kRed, 2));
    g.drawRect(1, 1, 12, 12);
    if (checked) {
        g.drawLine(3, 7, 6, 10);
        g.drawLine(6, 10, 11, 3);
    } else {
        g.drawLine(4, 4, 10, 10);
        g.drawLine(10, 4, 4, 10);
    }
    return p;
}

// The parent owns the label, so callers need not delete it. A null style leaves the inherited
// look.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h, const char* style = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::px(x), ui::px(y), ui::px(w), ui::px(h));
    if (style)
        l->setStyleSheet(QString::fromLatin1(style));
    return l;
}
} // namespace

QPixmap checkedPicture() { return picture(true); }
QPixmap crossedPicture() { return picture(false); }

// Form_Load comes last because it writes into lblInfo and mshflexPackage, which have to exist by
// then.
frmListPackage::frmListPackage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmListPackage"));
    setWindowTitle(QStringLiteral("NURSERY/NICU PACKAGE"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* title = label(this, QStringLiteral("NURSERY/NICU PACKAGE"), 0, 0, kWidth, 520,
                        "background-color: #000080; color: white; font-weight: bold; padding-left: 8px;");
    title->setObjectName(QStringLiteral("Image1"));
    // The exit picture at the band's right end, on the band.
    imgLegend[0] = core::exitPicture(title, QStringLiteral("imgLegend_0"), kWidth - 450, 65, 390);
    // Pins the picture to the size it was made with; the layout below would otherwise resize it to
    // its own size hint.
    imgLegend[0]->setFixedSize(imgLegend[0]->size());
    auto* band = new QHBoxLayout(title);
    band->setContentsMargins(0, 0, ui::px(60), 0);
    // The stretch takes all the free width and so pushes the picture against the right margin; the
    // layout, not the position given at creation, decides where it ends up.
    band->addStretch();
    band->addWidget(imgLegend[0]);

    label(this, QStringLiteral("LIST OF PACKAGES"), 120, 640, 3600, 280, "color: blue; font-weight: bold;");
    mshflexPackage = new ui::FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setGeometry(ui::px(120), ui::px(940), ui::px(3600), ui::px(3900));
    label(this, QStringLiteral("Guideline:"), 120, 4950, 1200, 260, "color: red; font-weight: bold;");
    label(this, QStringLiteral("Click on the List of Packages to view the details."), 120, 5220, 3600, 260);
    // The legend in a row under the list of packages, as wide as that list.
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("legend"));
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->setSpacing(ui::px(60));
    auto* legendCaption = new QLabel(QStringLiteral("LEGEND:"), legend);
    legendCaption->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    legendRow->addWidget(legendCaption);
    const char* legends[2] = {"Selected Item", "Un-used Item"};
    for (int i = 1; i <= 2; ++i) {
        imgLegend[i] = new QToolButton(legend);
        imgLegend[i]->setAutoRaise(true);
        imgLegend[i]->setIcon(QIcon(i == 1 ? checkedPicture() : crossedPicture()));
        imgLegend[i]->setFixedSize(ui::px(300), ui::px(300));
        legendRow->addWidget(imgLegend[i]);
        legendRow->addWidget(new QLabel(QString::fromLatin1(legends[i - 1]), legend));
    }
    legendRow->addStretch();
    // Placed only after the row is filled, since the height comes from the size hint of everything
    // in it.
    legend->setGeometry(ui::px(120), ui::px(5600), ui::px(3600), legend->sizeHint().height());
    // All three pictures, the two of the legend included, act as Exit: option 0 rejects the
    // window.
    for (int i = 0; i < 3; ++i) {
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend_%1").arg(i));
        connect(imgLegend[i], &QToolButton::clicked, this, [this] { cmdOption_Click(0); });
    }

    // Slot 0 stays null, so loops over lblInfo have to start at 1.
    lblInfo[0] = nullptr;
    lblInfo[1] = label(this, QString(), 3900, 640, 4800, 280, "font-weight: bold;");
    lblInfo[2] = label(this, QString(), 8700, 640, 1900, 280, "font-weight: bold;");
    lblInfo[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 1; i <= 2; ++i)
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->setGeometry(ui::px(3900), ui::px(940), ui::px(6720), ui::px(4800));

    const char* captions[2] = {"Exit", "Accept "};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Accept (1) stands left of Exit (0): 10740 - 2900 = 7840 against 10740 - 1500 = 9240.
        cmdOption[i]->setGeometry(ui::px(i == 1 ? kWidth - 2900 : kWidth - 1500), ui::px(5900), ui::px(1300), ui::px(480));
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    // Stays off until LoadPackageItems finds at least one item.
    cmdOption[1]->setEnabled(false);

    connect(mshflexPackage, &ui::FlexGrid::clicked_, this, &frmListPackage::mshflexPackage_Click);
    connect(mshflexPackageItems, &ui::FlexGrid::clicked_, this, &frmListPackage::mshflexPackageItems_Click);
    // The result is kept rather than acted on, as a constructor cannot refuse to show the window;
    // showPackagePicker and showPackages look at it before exec.
    m_loaded = msg::readShown([this] { Form_Load(); });
}

// Empties the grid before the read, unlike LoadPackageItems. A failed read loses nothing here,
// because the window is then never shown.
void frmListPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    m_package.clear();

    ui::FlexGrid& g = *mshflexPackage;
    g.clearContents();
    g.setCols(PackageListCol::Count);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // One width for each PackageListCol, in that order. A width of 0 keeps a column out of sight
    // while its text can still be read.
    const int widths[PackageListCol::Count] = {0, 500, 2500, 0};
    for (int c = 0; c < PackageListCol::Count; ++c)
        g.setColWidth(c, widths[c]);
    g.setTextMatrix(0, PackageListCol::Code, QStringLiteral("Code"));
    g.setTextMatrix(0, PackageListCol::Description, QStringLiteral("Description"));

    const db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Get_AdmPackages"), {5});
    fillList(g, rs);
    g.widenToTexts();
}

// Loads the items first and changes the choice only when that worked, so that m_package, the
// heading labels and the items shown belong to the same package.
void frmListPackage::mshflexPackage_Click()
{
    ui::FlexGrid& g = *mshflexPackage;
    const int row = g.Row();
    // Row 0 holds the headings.
    if (row < 1)
        return;
    const QString package = g.TextMatrix(row, PackageListCol::Code).trimmed();
    // Items that cannot be read leave the package chosen before as it was,
    // its items as the nurse marked them.
    if (!msg::readShown([&] { LoadPackageItems(package); })) {
        // Puts the cursor back on the package whose items are still shown. m_packageRow is 0 until
        // a first package has loaded, and then there is no row to go back to.
        if (m_packageRow > 0 && m_packageRow < g.Rows())
            g.setCurrentCell(m_packageRow, g.Col());
        return;
    }
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // Accept hands on m_package together with items(), so it must not change before the new items
    // are in the grid.
    m_package = package;
    m_packageRow = row;
    lblInfo[1]->setText(g.TextMatrix(row, PackageListCol::Description));
    lblInfo[2]->setText(QStringLiteral("Gross: ") + g.TextMatrix(row, PackageListCol::Gross).trimmed());
    // Every row is painted, not just the clicked one, because the row chosen before has to lose
    // its red and its underline.
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRowForeColor(r, r == row ? kRed : palette().color(QPalette::WindowText));
        g.setRowFontUnderline(r, r == row);
    }
    // Keeps the cursor out of the columns before Code, the fixed column 0 among them.
    g.setCurrentCell(row, g.Col() < PackageListCol::Code ? int(PackageListCol::Code) : g.Col());
}

// Throws when the read fails, which mshflexPackage_Click catches through msg::readShown. Clicking
// the package already shown reads it again, and marks made since are replaced by the statuses
// read.
void frmListPackage::LoadPackageItems(const QString& packageCode)
{
    // Read first: a read that fails leaves the items shown as they were.
    const db::Recordset rs =
        core::db().call(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {packageCode.trimmed(), 5});
    ui::FlexGrid& g = *mshflexPackageItems;
    g.clearContents();
    g.setCols(PackageChoiceCol::Count);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Widths and headings go by PackageChoiceCol, so a new column there needs an entry at the same
    // place in both arrays.
    const int widths[PackageChoiceCol::Count] = {0, 350, 600, 800, 3500, 400, 800, 0, 0};
    const char* headings[PackageChoiceCol::Count] = {"", "", "Code", "Revenue", "Description", "Qty", "Amt", "Location", ""};
    for (int c = 0; c < PackageChoiceCol::Count; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    const bool any = fillList(g, rs);
    // Set on each load, so going from a package with items to an empty one turns Accept off again.
    cmdOption[1]->setEnabled(any);
    if (!any)
        return;
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRowHeightTwips(r, 280);
        drawStatus(r);
    }
    g.widenToTexts();
}

void frmListPackage::drawStatus(int row)
{
    ui::FlexGrid& g = *mshflexPackageItems;
    // The status is taken from the last column, whatever its number; a column added behind it
    // would break both the marks and the toggle.
    const QString status = g.TextMatrix(row, g.Cols() - 1).trimmed();
    if (status == QLatin1String("1"))
        g.setCellPicture(row, PackageChoiceCol::Mark, checkedPicture());
    else if (status == QLatin1String("2"))
        g.setCellPicture(row, PackageChoiceCol::Mark, crossedPicture());
    else
        g.setCellPicture(row, PackageChoiceCol::Mark, QPixmap());
}

// Flips the status: "1" becomes "2", and anything else, a blank included, becomes "1". The text is
// written before drawStatus, which reads it back to choose the picture.
void frmListPackage::mshflexPackageItems_Click()
{
    ui::FlexGrid& g = *mshflexPackageItems;
    const int row = g.Row();
    if (row < 1)
        return;
    const int last = g.Cols() - 1;
    const bool selected = g.TextMatrix(row, last).trimmed() == QLatin1String("1");
    g.setTextMatrix(row, last, selected ? QStringLiteral("2") : QStringLiteral("1"));
    drawStatus(row);
    // "selected" is the state before the click, so red goes to the item that has just become
    // un-used.
    g.setRowForeColor(row, selected ? kRed : palette().color(QPalette::WindowText));
    g.setCurrentCell(row, PackageChoiceCol::Mark);
}

// Takes every row below the headings in grid order. The values are placed by position, so their
// order here has to match the fields of PackageItem.
std::vector<PackageItem> frmListPackage::items() const
{
    std::vector<PackageItem> out;
    const ui::FlexGrid& g = *mshflexPackageItems;
    for (int r = 1; r < g.Rows(); ++r) {
        out.push_back({g.TextMatrix(r, PackageChoiceCol::Item), g.TextMatrix(r, PackageChoiceCol::Department),
                       g.TextMatrix(r, PackageChoiceCol::Description), g.TextMatrix(r, PackageChoiceCol::Quantity),
                       g.TextMatrix(r, PackageChoiceCol::Amount), g.TextMatrix(r, PackageChoiceCol::Location),
                       g.TextMatrix(r, PackageChoiceCol::Status)});
    }
    return out;
}

bool frmListPackage::AllItemsUnused() const { return allItemsUnused(items()); }

// Any index but 1 closes without a result. Accept refuses while all items are un-used and keeps
// the window open for another try.
void frmListPackage::cmdOption_Click(int index)
{
    if (index != 1) {
        reject();
        return;
    }
    if (AllItemsUnused()) {
        msg::box(QStringLiteral("Please select Package Items!"), msg::Buttons::OK, msg::Icon::Critical,
                 QStringLiteral("Message"));
        return;
    }
    // The rows are handed over before the window closes. Without a SourceGrid nothing is written.
    if (SourceGrid)
        acceptPackageItems(*SourceGrid, PackageGrid, m_package, items());
    accept();
}

// Works on the caller's grids through plain pointers; exec returns only when the window is closed,
// so they are used only during this call.
void showPackagePicker(ui::EntryGrid& source, ui::FlexGrid& packageItems, QWidget* parent)
{
    frmListPackage w(parent);
    // A list that could not be read is not shown, and the entry stays
    // where it was.
    if (!w.loaded())
        return;
    w.SourceGrid = &source;
    w.PackageGrid = &packageItems;
    w.exec();
    // Accepted or not, the entry goes on at column 1 of the last row, the
    // editor holding that cell's text.
    source.setCurrentCell(source.Rows() - 1, ChargeCol::Department);
    source.EnterCell();
}

void showPackages(QWidget* parent)
{
    frmListPackage w(parent);
    if (!w.loaded())
        return;
    // Items can still be flipped here, but with Accept hidden and no SourceGrid the marks go
    // nowhere.
    w.cmdOption[1]->hide();
    w.exec();
}

} // namespace charges
