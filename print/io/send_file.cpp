/*
 * Opens the file and takes its length in one guarded step, then reads and sends it in blocks
 * numbered from 1.
 */
#include "print/io/send_file.h"

#include "host/record_file.h"

namespace bv::print {

namespace {

constexpr std::size_t kBlockSize = 512;

}  // namespace

void send_file(FileAccess& files, Reading& reading, const Bytes& name, OutputChannel& out) {
  std::optional<host::RecordFile> file;
  std::uintmax_t length = 0;
  reading.guarded([&] {
    file.emplace(host::RecordFile::open(files.path(name), kBlockSize, host::RecordFile::Mode::Read));
    length = file->length();
  });
  if (!file) return;
  const std::uintmax_t full = length / kBlockSize;
  const std::uintmax_t rest = length - full * kBlockSize;
  // A file of 1300 bytes gives full = 2 and rest = 276: blocks 1 to 3 are read and the third is
  // cut to 276 bytes. An empty file sends nothing.
  for (std::uintmax_t block = 1; block <= full + (rest > 0 ? 1 : 0); ++block) {
    Bytes bytes;
    if (reading.guarded([&] { bytes = file->read(block); }) != Outcome::Done) break;
    if (block > full) bytes.resize(static_cast<std::size_t>(rest));
    out.send(bytes);
  }
  reading.guarded([&] { file->close(); });
}

}  // namespace bv::print
