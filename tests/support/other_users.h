// Acting as another user of a shared machine, for the tests that only root can run.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

constexpr uid_t kNobody = 65534;
constexpr const char* kNeedsRoot = "needs root to act as another user";

// Runs `work` in a child process that has taken the given user, group and
// supplementary groups; its result, or -1 when the child could not take them or
// did not end by itself. Only root may take another user's ids; the child leaves by
// _exit, so nothing of the test (its temporary folders) is torn down twice.
inline int RunAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 2) return -1;
  return WEXITSTATUS(status) == 0;
}
