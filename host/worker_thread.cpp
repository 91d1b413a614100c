#include "host/worker_thread.h"

#include <signal.h>

namespace host {

std::thread start_worker_thread(std::function<void()> work) {
  // A new thread starts with the mask of the thread that made it.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  std::thread worker(std::move(work));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return worker;
}

}  // namespace host
