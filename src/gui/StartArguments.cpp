/*
 * Settles the command line before a display is needed. processBeforeDisplay parses it and either
 * returns, after which file() names the table to open, or prints help, the version or an error and
 * ends the program. The parser sees the arguments only after WithoutDisplayOptions has taken out
 * what Qt handles for its windows, since it knows none of those options and would report them as
 * unknown.
 */
#include "StartArguments.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

namespace verilune {

namespace {

// The options QApplication takes out of the command line for itself, by their names after the
// dash (Qt accepts one or two); those of the first list take the next argument as their value.
constexpr const char* DisplayOptionsWithValue[] = {"platform",
                                                   "platformpluginpath",
                                                   "platformtheme",
                                                   "plugin",
                                                   "display",
                                                   "geometry",
                                                   "qwindowgeometry",
                                                   "qwindowicon",
                                                   "qwindowtitle",
                                                   "title",
                                                   "icon",
                                                   "name",
                                                   "session",
                                                   "style",
                                                   "stylesheet",
                                                   "visual",
                                                   "qmljsdebugger"};
constexpr const char* DisplayFlags[] = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "testability"};

// A template so that both lists, arrays of different lengths, come in with their size and can be
// walked directly.
template <typename Names> bool IsOneOf(const QString& name, const Names& names) {
    for (const char* known : names) {
        if (name == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

// Drops the listed options and, where one takes a value, the argument after it: "-style fusion
// a.dtf" and "-style=fusion a.dtf" both leave a.dtf. Argument 0 is kept whatever it looks like,
// because the parser takes the first entry as the program's name.
QStringList WithoutDisplayOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // What follows "--" is a file name even with a dash in front, so the rest is kept as it
        // stands, with the "--" itself for the parser to see.
        if (argument == QLatin1String("--")) {
            kept.append(arguments.mid(i));
            break;
        }
        // A plain argument gets an empty name, which is in neither list, so a file called "style"
        // is kept.
        QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                       : argument.startsWith(u'-')              ? argument.mid(1)
                                                                : QString();
        name = name.section(u'=', 0, 0);
        if (i > 0 && IsOneOf(name, DisplayOptionsWithValue)) {
            // With an equals sign the value is part of this argument, and skipping one more would
            // lose a file name.
            if (!argument.contains(u'=')) {
                ++i;
            }
        } else if (i == 0 || !IsOneOf(name, DisplayFlags)) {
            kept.append(argument);
        }
    }
    return kept;
}

} // namespace

StartArguments::StartArguments() {
    parser_.setApplicationDescription(QStringLiteral("Verilune, the decision table editor."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addPositionalArgument(QStringLiteral("file"),
                                  QStringLiteral("The table file to open, as File, Open does."),
                                  QStringLiteral("[file]"));
}

void StartArguments::processBeforeDisplay(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const bool valid = parse(arguments);
    // A request for help or the version wins over a wrong file count: "a.dtf b.dtf --help" prints
    // the help.
    const bool answered =
        parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("version"));
    if (valid && !answered) {
        return;
    }
    if (parser_.errorText().isEmpty() && !answered) {
        // The file count, reported as the parser reports its own errors.
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(error_));
        std::exit(EXIT_FAILURE);
    }
    // The parser prints its help, version and errors through an application object; one
    // without a display does.
    int count = argc;
    const QCoreApplication console(count, argv);
    // process parses once more and ends the program itself after an error, the help or the
    // version.
    parser_.process(WithoutDisplayOptions(arguments));
    std::exit(EXIT_SUCCESS);
}

// error_ is written only on failure, so errorText() counts only after a false result.
bool StartArguments::parse(const QStringList& arguments) {
    if (!parser_.parse(WithoutDisplayOptions(arguments))) {
        error_ = parser_.errorText();
        return false;
    }
    return checkFileCount();
}

// The parser accepts any number of positional arguments, and the "[file]" declared for it only
// shapes the help text, so the limit is kept here.
bool StartArguments::checkFileCount() {
    // The desktop hands over one file at a time (Exec=verilune %f).
    if (parser_.positionalArguments().size() > 1) {
        error_ = QStringLiteral("Open one file at a time.");
        return false;
    }
    return true;
}

QString StartArguments::file() const {
    const QStringList files = parser_.positionalArguments();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace verilune
