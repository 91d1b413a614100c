#pragma once
// Ends the program from anywhere below main: main catches it, finishes the
// machine and returns the status.

namespace host {

struct ProgramEnd {
  int status = 0;
};

}  // namespace host
