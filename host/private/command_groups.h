#pragma once
// The process groups of the printer commands that are running. A command runs
// in a group of its own, so that a command that never ends can be ended with
// all it started, and so that Ctrl+C on the terminal does not reach it; a
// signal that ends the program must then end it in its place, or a spooler
// would print half a job. Signal handlers can only reach the record as a
// global, beside the terminal record of terminal_restore.h.
#include <sys/types.h>

namespace host::command_groups {

void remember(pid_t group);
void forget(pid_t group);

// Sends SIGTERM to every remembered group. Async-signal-safe.
void end_all_now();

}  // namespace host::command_groups
