#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace verilune {

// The desktop program's command line: --help, --version and, optionally, one table file to open.
class StartArguments {
public:
    StartArguments();

    // Before any application object or display exists: --help and --version print and end the
    // program, and so does a wrong command line, with its error on standard error and exit status
    // 1, so that they work over ssh and in scripts. The options Qt takes for its windows
    // (-platform, -display, -style, ...) are left to the application object.
    void processBeforeDisplay(int argc, char* argv[]);
    // Without ending anything: false, with errorText(), for a wrong command line. Qt's options
    // for its windows are no part of it.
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
