#pragma once
// bvrender as a CUPS filter. CUPS starts it with five or six arguments,
//   job-id user title copies options [file]
// and the job's printer stream in FILE (or on standard input). The pages go
// to standard output as one PDF; the messages go to standard error with the
// prefixes CUPS reads (ERROR:, WARNING:, INFO:, DEBUG:, and "PAGE: n copies"
// for every sheet); the exit status is 0 when the pages were made, 1 when
// they were not.
#include <string>
#include <vector>

namespace bv::render {

struct FilterEnvironment {
  std::string ppd_path;            // $PPD: the queue's PPD; empty when it has none
  std::string final_content_type;  // $FINAL_CONTENT_TYPE: what the queue's device takes
};

// Five or six arguments, the first a job number: CUPS's way of starting a
// filter, which bvrender's own command line (one INPUT) never is.
bool is_filter_call(const std::vector<std::string>& words);

int run_filter(const std::vector<std::string>& words, const FilterEnvironment& environment);

// A run's report as CUPS messages: every line an ERROR: when the run failed
// (status 1), else the choice of printer an INFO: and the rest WARNING:
// lines when the job was not drawn whole (status 2), INFO: lines when it was.
std::string filter_messages(const std::string& report, int status);

}  // namespace bv::render
