#pragma once
// The printer stream drawn as the printer would print it (bvprint --pdf,
// --png): the renderer of bvrender, linked in, reads the stream as the run
// sends it and writes one document for the whole run, complete or not at
// all. It draws on a thread of its own, fed through a buffer in memory that
// holds at most a megabyte ahead of it, so that a run of any length is drawn
// in bounded memory and its first pages while the last forms are composed.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "host/devices.h"
#include "render/command_line.h"

namespace bv::print {

class DrawnOutput : public host::OutputTarget {
 public:
  // `say` takes the renderer's report lines of a drawing that succeeded
  // (what it passed over); a failure is the close's.
  DrawnOutput(render::RenderOptions options, std::function<void(const std::string& line)> say);
  ~DrawnOutput() override;
  DrawnOutput(const DrawnOutput&) = delete;
  DrawnOutput& operator=(const DrawnOutput&) = delete;

  // Takes the bytes for the drawing; after a drawing that failed (the PDF
  // cannot be written), a device fault that says why.
  std::size_t write(const char* data, std::size_t size) override;
  // The stream ends: waits until the document is drawn and in place.
  void close() override;

 private:
  std::size_t read(char* buffer, std::size_t room);
  void draw();
  [[noreturn]] void fail() const;
  void finish_input();

  const render::RenderOptions options_;
  const std::function<void(const std::string&)> say_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string held_;            // sent and not yet read by the drawing
  bool input_ended_ = false;    // no more bytes come
  bool drawing_ended_ = false;  // the renderer stopped reading
  int status_ = 0;              // the renderer's: 0 drawn, 1 failed, 2 drawn but not whole
  std::string report_;
  std::thread drawing_;
};

}  // namespace bv::print
