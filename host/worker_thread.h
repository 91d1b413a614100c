#pragma once
// A thread beside the program's own, for work that runs while the program
// goes on (bvprint drawing its printer stream into a PDF as it prints). The
// signals that end a program never reach it: they go to the program's own
// thread, whose handlers restore the terminal and say what was lost.
#include <functional>
#include <thread>

namespace host {

std::thread start_worker_thread(std::function<void()> work);

}  // namespace host
