#pragma once
// What the fuzz targets share: the input as bytes, an input cut into several
// files, a scratch folder for the readers that open real files, and the way a
// target reports a broken rule (an abort, which libFuzzer keeps as a crash).
//
// Each target is a program of its own, so the scratch folder and the machine
// over it live for the whole run of the target (function-local statics).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"

namespace bvfuzz {

using bv::Bytes;

inline Bytes input_bytes(const std::uint8_t* data, std::size_t size) {
  return Bytes(reinterpret_cast<const char*>(data), size);
}

// A rule the reader must keep was broken: the input is kept as a finding.
[[noreturn]] inline void finding(const char* rule) {
  std::fprintf(stderr, "fuzz finding: %s\n", rule);
  std::abort();
}
inline void require(bool rule_kept, const char* rule) {
  if (!rule_kept) finding(rule);
}

// A target that reads several files takes them from one input, cut at this
// line; missing parts are empty, the last part keeps any further separators.
inline constexpr std::string_view kFileSeparator = "\n~~bvfuzz~~\n";

inline std::vector<Bytes> split_files(const Bytes& input, std::size_t count) {
  std::vector<Bytes> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < count) {
    const std::size_t cut = input.find(kFileSeparator, start);
    if (cut == Bytes::npos) break;
    parts.push_back(input.substr(start, cut - start));
    start = cut + kFileSeparator.size();
  }
  parts.push_back(input.substr(std::min(start, input.size())));
  parts.resize(count);
  return parts;
}

// A fresh folder in memory (/dev/shm, where a file is saved without waiting
// for a disk) or else under the system's temporary folder, removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    std::error_code ignored;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::filesystem::temp_directory_path();
    path_ = base / ("bvfuzz-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) finding("the scratch folder cannot be written");
  }
  // Everything in the folder removed, the folder itself kept.
  void empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace bvfuzz
