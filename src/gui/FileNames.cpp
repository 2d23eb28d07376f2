/*
 * Both directions use QFile's own name encoding, so one undoes the other for names it can
 * represent.
 */
#include "FileNames.h"

#include <QFile>

namespace verilune {

QString FromFileName(const std::string& fileName) {
    return QFile::decodeName(fileName.c_str());
}

std::string ToFileName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace verilune
