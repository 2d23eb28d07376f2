#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace verilune::testing_support {

// What a run of a program left: its exit status and everything it wrote.
struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// How a run is started: where its standard output goes (the scratch folder's file "stdout" when
// empty, else the path named, opened for writing), and a folder for its temporary files (TMPDIR)
// when one is given.
struct RunSetup {
    std::string standardOutput;
    std::string temporaryFolder;
};

// Starts the program in the folder with the arguments, its standard error caught in the scratch
// folder's file "stderr"; the process id, or -1.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder, const TempFolder& scratch,
                          const RunSetup& setup = {}) {
    const std::string outFile =
        setup.standardOutput.empty() ? scratch.File("stdout") : setup.standardOutput;
    const std::string errFile = scratch.File("stderr");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(folder.c_str()) != 0 ||
            (!setup.temporaryFolder.empty() &&
             setenv("TMPDIR", setup.temporaryFolder.c_str(), 1) != 0)) {
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// The exit status of a started program, -1 when it did not end normally (a crash, a signal).
inline int WaitForProgram(pid_t child) {
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return -1;
}

// Runs the program in the folder with the arguments, its output caught in files of the scratch
// folder. An exit status of -1 means the program did not end normally (a crash).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder, const TempFolder& scratch,
                             const RunSetup& setup = {}) {
    ProgramRun run;
    run.exitStatus = WaitForProgram(StartProgram(program, arguments, folder, scratch, setup));
    if (setup.standardOutput.empty()) {
        run.out = ReadBytes(scratch.File("stdout"));
    }
    run.err = ReadBytes(scratch.File("stderr"));
    return run;
}

} // namespace verilune::testing_support
