/*
 * Runs the renderer on a worker thread and passes it the run's bytes through one string that both
 * threads share. write() appends and read(), which the renderer calls back, removes; both wait on
 * the same condition variable, so a change on either side wakes the other. The drawing leaves its
 * status and report under the mutex, and the next write() or close() turns a failure into an error
 * thrown on the caller's thread.
 */
#include "print/io/drawn_output.h"

#include <algorithm>
#include <cstring>

#include "host/runtime_error.h"
#include "host/worker_thread.h"
#include "render/byte_source.h"
#include "render/render_run.h"

namespace bv::print {

namespace {

// The most the run sends ahead of the drawing before it waits for it.
constexpr std::size_t kMostHeld = 1 << 20;
const std::string kRendererPrefix = "bvrender: ";

// The report's lines without the renderer's name.
std::vector<std::string> lines_of(const std::string& report) {
  // Only text ended by a newline counts as a line: a report "bvrender: a\n\nb" gives just "a".
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = report.substr(start, end - start);
    if (line.starts_with(kRendererPrefix)) line.erase(0, kRendererPrefix.size());
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

DrawnOutput::DrawnOutput(render::RenderOptions options, std::function<void(const std::string&)> say)
    : options_(std::move(options)), say_(std::move(say)) {
  drawing_ = host::start_worker_thread([this] { draw(); });
}

DrawnOutput::~DrawnOutput() {
  // Without the end of input, read() could wait forever and the join with it. After close() the
  // thread is no longer joinable.
  finish_input();
  if (drawing_.joinable()) drawing_.join();
}

void DrawnOutput::draw() {
  render::ByteSource stream([this](char* buffer, std::size_t room) { return read(buffer, room); });
  std::string report;
  const int status = render::render_stream(options_, stream, "the printer stream", "", report);
  const std::lock_guard lock(mutex_);
  status_ = status;
  report_ = std::move(report);
  drawing_ended_ = true;
  // Bytes the renderer left unread are dropped; a write() waiting for space wakes because
  // drawing_ended_ is set.
  held_.clear();
  changed_.notify_all();
}

std::size_t DrawnOutput::read(char* buffer, std::size_t room) {
  std::unique_lock lock(mutex_);
  // Bytes still held go out before the end counts, so for a room above 0 a count of 0 means the
  // stream is over.
  changed_.wait(lock, [this] { return !held_.empty() || input_ended_; });
  const std::size_t count = std::min(room, held_.size());
  std::memcpy(buffer, held_.data(), count);
  held_.erase(0, count);
  changed_.notify_all();
  return count;
}

void DrawnOutput::fail() const {
  const std::vector<std::string> lines = lines_of(report_);
  const std::string reason = lines.empty() ? "the pages could not be drawn" : lines.front();
  const std::string subject = !options_.pdf_path.empty() ? options_.pdf_path : options_.png_pattern;
  throw host::RuntimeError(host::rt::kDeviceFault, subject + ": " + reason,
                           {host::FailureCause::Kind::System, 0, subject, reason});
}

std::size_t DrawnOutput::write(const char* data, std::size_t size) {
  std::unique_lock lock(mutex_);
  // Checked before the append, so one write may pass the limit: with 1,048,575 bytes held, 8192
  // more still go in.
  changed_.wait(lock, [this] { return held_.size() < kMostHeld || drawing_ended_; });
  if (drawing_ended_) {
    // A drawing that stopped at its page bound takes the rest without
    // drawing it; one that failed says why.
    if (status_ == 1) fail();
    return size;
  }
  held_.append(data, size);
  changed_.notify_all();
  return size;
}

void DrawnOutput::finish_input() {
  const std::lock_guard lock(mutex_);
  input_ended_ = true;
  changed_.notify_all();
}

void DrawnOutput::close() {
  finish_input();
  if (drawing_.joinable()) drawing_.join();
  // After the join no other thread touches status_ and report_, so they are read without the lock.
  if (status_ == 1) fail();
  for (const std::string& line : lines_of(report_)) say_("bvprint: " + line);
}

}  // namespace bv::print
