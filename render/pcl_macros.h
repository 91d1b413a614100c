#pragma once
// PCL macros: a stretch of the stream kept under an ID (ESC &f#Y, then
// ESC &f0X ... ESC &f1X) and played again where it is executed or called
// (ESC &f2X, ESC &f3X), or at every page eject while it is the overlay
// (ESC &f4X; ESC &f5X ends that). Macros may run macros two deep. All
// macros together hold at most 16 MB and a job plays at most 256 MB of them
// (so that a stream cannot make the printer run on for ever); a reset
// deletes the temporary ones.
#include <map>
#include <string>
#include <string_view>

namespace bv::render {

enum class MacroControl {
  Start = 0,
  Stop = 1,
  Execute = 2,
  Call = 3,
  OverlayOn = 4,
  OverlayOff = 5,
  DeleteAll = 6,
  DeleteTemporary = 7,
  DeleteCurrent = 8,
  MakeTemporary = 9,
  MakePermanent = 10,
};

class PclMacros {
 public:
  void select(int id) { id_ = id; }
  // Starts recording; false while one is recorded already.
  bool start();
  bool recording() const { return recording_; }
  // Bytes of the macro being defined (the items that came after the start).
  void record(std::string_view raw);
  void stop();
  // The macro to play for ESC &f2X / 3X, or null (unknown ID, or too deep).
  const std::string* body() const;
  // Counts bytes about to be played; false once the job has played its
  // share.
  bool charge(std::size_t bytes);
  void set_overlay(bool on) { overlay_ = on ? id_ : -1; }
  const std::string* overlay() const;
  void delete_all();
  void delete_temporary();
  void delete_current();
  void make_permanent(bool permanent);

  // The depth of macros running inside each other.
  int depth = 0;

 private:
  struct Macro {
    std::string body;
    bool permanent = false;
  };
  void erase(std::map<int, Macro>::iterator at);

  std::map<int, Macro> macros_;
  int id_ = 0;
  int overlay_ = -1;
  bool recording_ = false;
  bool overflowed_ = false;
  std::string pending_;
  std::size_t stored_ = 0;
  std::size_t played_ = 0;
};

}  // namespace bv::render
