/*
 * Shows the chosen patient's name, numbers, admission date and room in a modal panel. The
 * constructor paints the background tile, builds the labels and finally calls Form_Load(), which
 * copies the row core::PatientListRow points at out of the list. The room is not taken from that
 * row: it comes from the patient-search component, or from a second one made for a single read.
 * paintEvent() lays the tile behind the labels.
 */
#include "patients/frmInfo.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "patients/mainwindow.h"
#include "patients/patients.h"
#include "platform/escapekey.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace patients {

void showPersonalInfo(QWidget* parent)
{
    frmInfo w(parent ? parent : mainwin::window());
    w.exec();
}

frmInfo::frmInfo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient's Inquiry"));
    setModal(true);
    ui::registerForm(this);
    setFixedSize(ui::px(5325), ui::px(2580));

    // The background picture: a soft band, tiled.
    Image1 = QPixmap(ui::px(12000), ui::px(1080));
    {
        // The inner scope ends this painter, so the pixmap is finished before paintEvent() draws
        // from it.
        QPainter p(&Image1);
        QLinearGradient g(0, 0, 0, Image1.height());
        g.setColorAt(0, QColor(236, 242, 250));
        g.setColorAt(1, QColor(214, 226, 242));
        p.fillRect(Image1.rect(), g);
    }

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedHeight(ui::px(555));
    // Without this the band would keep the window's background: the palette colour set below is
    // painted only when the widget fills itself.
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, QColor(0, 0, 128));
    Shape1->setPalette(band);
    auto* bandLayout = new QVBoxLayout(Shape1);
    lblPatient = new QLabel(Shape1);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setAlignment(Qt::AlignCenter);
    QFont courier(QStringLiteral("Courier New"), 12);
    courier.setBold(true);
    lblPatient->setFont(courier);
    QPalette cyan = lblPatient->palette();
    cyan.setColor(QPalette::WindowText, QColor(128, 255, 255));
    lblPatient->setPalette(cyan);
    bandLayout->addWidget(lblPatient);

    auto* grid = new QGridLayout;
    const char* captions[4] = {"Hospital Number", "Admission Number", "Admission Date ", "Room Number"};
    QFont arial12(QStringLiteral("Arial"), 12);
    QFont arialBold(QStringLiteral("Arial"));
    arialBold.setPointSizeF(9.75);
    arialBold.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setFont(arial12);
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblInfo[i]->setFont(arialBold);
        lblInfo[i]->setFrameShape(QFrame::Box);
        lblInfo[i]->setAutoFillBackground(true);
        grid->addWidget(caption, i, 0);
        grid->addWidget(lblInfo[i], i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Shape1);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(12, 4, 12, 0);
    inner->addLayout(grid);
    layout->addLayout(inner);
    layout->addStretch();

    // Last, because it writes into lblPatient and the four lblInfo labels, which must exist by
    // now.
    Form_Load();
}

frmInfo::~frmInfo() = default;

void frmInfo::Form_Load()
{
    // The list's row as it stands; a row the list no longer has shows nothing.
    const ListedPatient row = listedPatients().row(core::PatientListRow).value_or(ListedPatient());
    const QString adm = row.idNum;
    lblInfo[0]->setText(row.hospNum);
    lblInfo[1]->setText(adm);
    lblPatient->setText(row.name);
    // When the row has no valid admission day, its own text is shown as it stands rather than
    // formatting an invalid date.
    lblInfo[2]->setText(row.admittedDay.isValid() ? core::fmt::date12(row.admitted()) : row.admittedText);
    if (!InPatientMode()) {
        lblInfo[3]->setText(QStringLiteral("ER/OPD"));
        return;
    }
    // The room of the admission shown: the component's current admission when
    // it is that one, else read for that admission without moving the
    // component off its patient.  After a new search the list's row is 1
    // while the component still holds the baby last clicked: his room beside
    // another baby's name and number would send the nurse to the wrong bed.
    const components::clsPatientSearch* search = components::PatientSearch.get();
    if (search && search->Admission.IDNumber.compare(adm.trimmed(), Qt::CaseInsensitive) == 0) {
        lblInfo[3]->setText(search->Admission.Room.text());
    } else if (!adm.trimmed().isEmpty() && search && search->connection()) {
        // A throwaway component, gone after this read; it borrows the open connection instead of
        // making one. An admission that does not validate shows an empty room.
        components::clsPatientSearch probe;
        probe.shareConnectionOf(*search);
        lblInfo[3]->setText(probe.ValidateAdmission(adm) ? probe.Admission.Room.text() : QString());
    } else {
        // Reached with a blank admission number, no component or no connection: there is nothing
        // to ask, so the box is left empty.
        lblInfo[3]->clear();
    }
}

void frmInfo::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // The tile's width and height are the loop steps, so neither may be zero or the loops would
    // not end. In twips the tile is 12000 by 1080 and the window 5325 by 2580: one column, with
    // rows at 0, 1080 and 2160.
    for (int x = 0; x <= width(); x += Image1.width())
        for (int y = 0; y <= height(); y += Image1.height())
            p.drawPixmap(x, y, Image1);
    QDialog::paintEvent(e);
}

} // namespace patients
