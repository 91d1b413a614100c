#pragma once
// The keyboard: a wait that blocks until a key comes and a poll that only
// looks whether one is there. Without a terminal the keys are the bytes of
// standard input; once that is exhausted every wait is answered with Esc and
// every poll finds nothing, so no run hangs for want of a keyboard.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "host/key.h"

namespace host {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual Key wait() = 0;
  // As wait, but gives up after limit, or earlier when a signal (a terminal
  // resize) interrupts the wait: nullopt then.
  virtual std::optional<Key> wait_for(std::chrono::milliseconds limit) {
    (void)limit;
    return wait();
  }
  // Must be cheap: the print program polls once per byte string it sends.
  virtual std::optional<Key> poll() = 0;
  // True once the input has ended and every wait is answered with Esc.
  virtual bool input_ended() const { return false; }
  // How many polls from now find no key for certain and do nothing but count
  // towards the next look at the input: a caller that polls very often may
  // pass over them (pass_over) instead of making them.
  virtual int quiet_polls() const { return 0; }
  // Counts polls that were passed over as made.
  virtual void pass_over(int polls) { (void)polls; }
};

// Test double: a script of keys. An entry can be held back until a number of
// polls has passed, which lets a test press Esc in the middle of a print job.
class ScriptedKeyboard : public Keyboard {
 public:
  struct Entry {
    Key key;
    long after_polls = 0;  // the key is not seen by polls before this many polls
  };
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::deque<Entry> script) : script_(std::move(script)) {}
  void push(Key key, long after_polls = 0) { script_.push_back({key, after_polls}); }

  Key wait() override;
  std::optional<Key> poll() override;
  long polls() const { return polls_; }
  long waits() const { return waits_; }
  bool exhausted() const { return script_.empty(); }
  bool input_ended() const override { return script_.empty(); }

 private:
  std::deque<Entry> script_;
  long polls_ = 0;
  long waits_ = 0;
};

}  // namespace host
