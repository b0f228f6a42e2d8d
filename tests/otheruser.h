// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

/**
 * Runs @p body in a child process as a user without privileges and returns its result (0–255),
 * or -1 when the child could not run. Root writes into any folder, so a test of what a read-only
 * folder does drops to "nobody" when the tests run as root; otherwise the child is the same user.
 */
inline int runUnprivileged(const std::function<int()> &body)
{
    constexpr uid_t kNobody = 65534;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(255);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
