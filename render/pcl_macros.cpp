/*
 * Keeps recorded macros by ID and decides which may be played. Bytes gather in a pending buffer
 * between start and stop, and reach the map only at stop. The running total of stored bytes has to
 * match the bodies in the map, so removals adjust it.
 */
#include "render/pcl_macros.h"

namespace bv::render {

namespace {

constexpr std::size_t kLargestStore = 16u << 20;
constexpr std::size_t kLargestPlayback = 256u << 20;
constexpr int kDeepest = 2;

}  // namespace

bool PclMacros::start() {
  if (recording_) return false;
  recording_ = true;
  overflowed_ = false;
  pending_.clear();
  return true;
}

void PclMacros::record(std::string_view raw) {
  // One item over the limit condemns the whole recording, as a macro with a gap would play
  // wrongly.
  if (stored_ + pending_.size() + raw.size() > kLargestStore) {
    overflowed_ = true;
    return;
  }
  pending_.append(raw);
}

void PclMacros::stop() {
  if (!recording_) return;
  recording_ = false;
  // An overflowed recording is dropped, and an older macro under this ID survives.
  if (overflowed_) return;
  auto old = macros_.find(id_);
  if (old != macros_.end()) erase(old);
  // The size is added before the move empties the buffer.
  stored_ += pending_.size();
  macros_[id_] = Macro{std::move(pending_), false};
  pending_.clear();
}

const std::string* PclMacros::body() const {
  if (depth >= kDeepest) return nullptr;
  auto found = macros_.find(id_);
  return found == macros_.end() ? nullptr : &found->second.body;
}

bool PclMacros::charge(std::size_t bytes) {
  if (played_ + bytes > kLargestPlayback) return false;
  played_ += bytes;
  return true;
}

const std::string* PclMacros::overlay() const {
  // The overlay is not offered while a macro is playing.
  if (overlay_ < 0 || depth > 0) return nullptr;
  auto found = macros_.find(overlay_);
  return found == macros_.end() ? nullptr : &found->second.body;
}

void PclMacros::erase(std::map<int, Macro>::iterator at) {
  stored_ -= at->second.body.size();
  macros_.erase(at);
}

void PclMacros::delete_all() {
  macros_.clear();
  stored_ = 0;
  overlay_ = -1;
}

void PclMacros::delete_temporary() {
  for (auto it = macros_.begin(); it != macros_.end();) {
    // Erasing invalidates the iterator, so the next one is taken first.
    auto next = std::next(it);
    if (!it->second.permanent) erase(it);
    it = next;
  }
  overlay_ = -1;
}

void PclMacros::delete_current() {
  auto found = macros_.find(id_);
  if (found != macros_.end()) erase(found);
}

void PclMacros::make_permanent(bool permanent) {
  auto found = macros_.find(id_);
  if (found != macros_.end()) found->second.permanent = permanent;
}

}  // namespace bv::render
