#include "core/reports.h"
#include "core/programsettings.h"

#include <QDir>

namespace core {
QString reportPath(const QString& fileName) { return QDir(programFolder()).filePath(QStringLiteral("Reports/") + fileName); }
void OpenReport(const QString&, const QVariantList&) {}
void OpenSubReport(const QString&, const QVariantList&) {}
void ShowReport(bool, const QString&, bool, bool) {}
}
