/*
 * Shows five read-only CDF amounts in a small modal dialog. The amounts come from the shared
 * CdfViewing, which the constructor reads once, so a later change to it does not reach an open
 * dialog. A caller with its own amounts uses the second showCdfDetails, which stores them there
 * before the dialog is built.
 */
#include "charges/frmCdfViewing.h"
#include "charges/cdf.h"
#include "core/dialogparts.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {
// Design units, turned into pixels by ui::px where they are used.
const int kWidth = 4890;
const int kHeight = 3480;
} // namespace

frmCdfViewing::frmCdfViewing(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    core::headingBand(this, QStringLiteral("CDF Details"), kWidth, 450);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::px(90), ui::px(540), ui::px(kWidth - 180), ui::px(2160));
    // box points at the dialog's own member pointer, so the loop below can create each edit and
    // store it in that member.
    struct Row { const char* caption; QLineEdit** box; const char* name; };
    const Row rows[] = {{"Hospital Bill :", &txtHospBill, "txtHospBill"},
                        {"Total CDF :", &txtTotalCDF, "txtTotalCDF"},
                        {"Utilized CDF :", &txtPaidCDF, "txtPaidCDF"},
                        {"CDF Balance :", &txtCDFBalance, "txtCDFBalance"},
                        {"Net Hosp. Bill After CDF :", &txtNetHospBill, "txtNetHospBill"}};
    // Tops run 120, 520, 920, 1320, 1720; the last box ends at 2050, inside the frame's 2160. A
    // sixth row would need a taller frame.
    int top = 120;
    for (const Row& r : rows) {
        auto* l = new QLabel(QString::fromLatin1(r.caption), frame);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(ui::px(60), ui::px(top), ui::px(2300), ui::px(330));
        *r.box = new QLineEdit(frame);
        (*r.box)->setObjectName(QString::fromLatin1(r.name));
        (*r.box)->setReadOnly(true);
        (*r.box)->setAlignment(Qt::AlignRight);
        (*r.box)->setGeometry(ui::px(2450), ui::px(top), ui::px(2100), ui::px(330));
        top += 400;
    }
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(ui::px(kWidth - 1400), ui::px(2800), ui::px(1200), ui::px(420));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Must come last: it writes through the box pointers, which are null until the loop has run.
    Form_Load();
}

void frmCdfViewing::Form_Load()
{
    txtHospBill->setText(cdfAmountText(CdfViewing.HospBill));
    txtTotalCDF->setText(cdfAmountText(CdfViewing.TotalCDF));
    txtPaidCDF->setText(cdfAmountText(CdfViewing.PaidCDF));
    txtCDFBalance->setText(cdfAmountText(CdfViewing.CDFBalance));
    txtNetHospBill->setText(cdfAmountText(CdfViewing.NetHospBill));
}

void showCdfDetails(QWidget* parent)
{
    // exec() returns only when the dialog is closed, so the local object outlives its use.
    frmCdfViewing w(parent);
    w.exec();
}

void showCdfDetails(QWidget* parent, const CdfAmounts& amounts)
{
    // Set before the dialog exists, and kept after it closes.
    CdfViewing = amounts;
    showCdfDetails(parent);
}

} // namespace charges
