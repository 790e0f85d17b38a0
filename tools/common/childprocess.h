// SPDX-License-Identifier: MIT
// For the programs that start others to watch them (the benchmarks and the
// end-to-end tests): what a child does right after fork().
#pragma once

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

// Ends the child with its parent, whatever happens to the parent (even if it
// is already gone), and gives it no terminal input or output of its own.
inline void becomeQuietChildOf(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
}
