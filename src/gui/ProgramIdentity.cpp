/*
 * Sets four application-wide Qt properties through static setters; it has to run before
 * StartArguments::process, because --version prints the name and version set here and ends the
 * program.
 */
#include "ProgramIdentity.h"

#include <QApplication>

#include "ProgramIcon.h"
#include "QtPlatform.h"
#include "app/FormAbout.h"
#include "app/VersionInfo.h"

namespace verilune {

void IdentifyProgram() {
    QApplication::setApplicationName(QString::fromLatin1(QtPlatform::ApplicationTitle));
    QApplication::setApplicationVersion(
        QString::fromStdString(TAboutBox::GetFileVersionText(ProgramVersionInfo())));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryId));
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace verilune
