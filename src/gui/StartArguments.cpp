/*
 * Reads the command line with QCommandLineParser and adds one rule, at most one file. The
 * constructor declares what is accepted; process() or parse() must run before file() has an
 * answer. Both end in checkFileCount(), but process() exits on an error where parse() returns
 * false and keeps the text.
 */
#include "StartArguments.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

namespace verilune {

StartArguments::StartArguments() {
    parser_.setApplicationDescription(QStringLiteral("Verilune, the decision table editor."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addPositionalArgument(QStringLiteral("file"),
                                  QStringLiteral("The table file to open, as File, Open does."),
                                  QStringLiteral("[file]"));
}

void StartArguments::process(const QCoreApplication& application) {
    parser_.process(application);
    if (!checkFileCount()) {
        // As the parser reports its own errors.
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(error_));
        std::exit(EXIT_FAILURE);
    }
}

bool StartArguments::parse(const QStringList& arguments) {
    // error_ is written only on failure, so errorText() has a meaning only after a false result.
    if (!parser_.parse(arguments)) {
        error_ = parser_.errorText();
        return false;
    }
    return checkFileCount();
}

bool StartArguments::checkFileCount() {
    // The desktop hands over one file at a time (Exec=verilune %f).
    if (parser_.positionalArguments().size() > 1) {
        error_ = QStringLiteral("Open one file at a time.");
        return false;
    }
    return true;
}

QString StartArguments::file() const {
    // process() and parse() have refused a second file, so the first is the only one.
    const QStringList files = parser_.positionalArguments();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace verilune
