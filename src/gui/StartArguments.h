#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace verilune {

// The desktop program's command line: --help, --version and, optionally, one table file to open.
class StartArguments {
public:
    StartArguments();

    // As QCommandLineParser::process: --help and --version print and end the program, and so
    // does a wrong command line, with its error on standard error and exit status 1.
    void process(const QCoreApplication& application);
    // Without ending anything: false, with errorText(), for a wrong command line.
    bool parse(const QStringList& arguments);
    QString errorText() const { return error_; }

    // The file named, or an empty text when there is none.
    QString file() const;

private:
    bool checkFileCount();

    QCommandLineParser parser_;
    QString error_;
};

} // namespace verilune
