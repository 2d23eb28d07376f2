/*
 * Gives Qt the program's name and version, and for a graphical start also the desktop entry's name
 * and the icon that windows use unless they set their own.
 */
#include "ProgramIdentity.h"

#include <QApplication>

#include "ProgramIcon.h"
#include "QtPlatform.h"
#include "app/FormAbout.h"
#include "app/VersionInfo.h"

namespace verilune {

void NameProgram() {
    QCoreApplication::setApplicationName(QString::fromLatin1(QtPlatform::ApplicationTitle));
    QCoreApplication::setApplicationVersion(
        QString::fromStdString(TAboutBox::GetFileVersionText(ProgramVersionInfo())));
}

void IdentifyProgram() {
    NameProgram();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryId));
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace verilune
