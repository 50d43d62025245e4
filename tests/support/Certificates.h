#pragma once

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// Runs a program with its arguments, straight (no shell); true when it exits with 0.
inline bool RunProgram(std::vector<std::string> arguments) {
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// A self-signed certificate and its key for the given subject names, as NAME.pem and NAME.key in the folder.
inline bool MakeCertificate(const TempFolder& folder, const std::string& name, const std::string& altNames) {
    return RunProgram({Testing::OpensslProgram(), "req", "-x509", "-newkey", "ec", "-pkeyopt",
                       "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=" + name, "-addext",
                       "subjectAltName=" + altNames, "-keyout", (folder / (name + ".key")).string(), "-out",
                       (folder / (name + ".pem")).string()});
}

}  // namespace Velmora::Testing
