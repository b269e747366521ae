// Work run in a forked child under a time limit, so that a call that waits for ever
// fails its test instead of hanging the whole run. The child leaves by _exit, so
// nothing of the test (its temporary folders) is torn down twice.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

// "done" when the work returned true in time, "false" when it returned false,
// "still waiting" when the limit passed first (the child is then killed).
inline std::string RunWithin(std::chrono::milliseconds limit, const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  if (child < 0) return "no child";
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "done" : "false";
    if (ended < 0) return "lost the child";
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return "still waiting";
    }
    usleep(2000);
  }
}
