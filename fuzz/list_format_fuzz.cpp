// The list text format: the items of any bytes, read from memory and from a
// real file (both must give the same items), every item also as a number,
// and texts written by the writer read back as the same texts.
#include "common/list_format.h"
#include "fuzz/fuzz_support.h"
#include "host/text_input.h"

namespace {

using bv::Bytes;

std::vector<Bytes> items_from_file(const std::filesystem::path& path) {
  host::TextInput input = host::TextInput::open(path);
  bv::ListReader reader(input);
  std::vector<Bytes> items;
  while (!reader.at_end()) items.push_back(reader.read_text());
  return items;
}

// The writer puts every text in double quotes, so any text without a double
// quote or the end-of-file byte 1Ah reads back whole.
void check_written_texts_read_back(const std::vector<Bytes>& items) {
  std::vector<bv::ListItem> texts;
  for (const Bytes& item : items)
    if (item.find_first_of("\"\x1a") == Bytes::npos) texts.push_back(bv::ListItem::of_text(item));
  if (texts.empty()) return;
  const std::vector<Bytes> back = bv::parse_list_items(bv::format_list_line(texts));
  bvfuzz::require(back.size() == texts.size(), "a written line reads back as as many items");
  for (std::size_t i = 0; i < back.size(); ++i)
    bvfuzz::require(back[i] == texts[i].text, "a written text reads back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bvfuzz::ScratchFolder folder;
  const Bytes bytes = bvfuzz::input_bytes(data, size);
  const std::vector<Bytes> items = bv::parse_list_items(bytes);

  folder.write("LIST.TXT", bytes);
  bvfuzz::require(items_from_file(folder.path() / "LIST.TXT") == items,
                  "a file and the same bytes in memory give the same items");

  for (const Bytes& item : items) {
    (void)bv::number_from_item(item);
    bvfuzz::require(item.find('\x1a') == Bytes::npos, "no item holds the end-of-file byte");
  }
  check_written_texts_read_back(items);

  // A reader that runs out of items reports input past the end of the file.
  bv::MemorySource source(bytes);
  bv::BasicListReader<bv::MemorySource> reader(source);
  try {
    for (std::size_t i = 0; i <= items.size(); ++i) (void)reader.read_number();
    bvfuzz::finding("reading past the last item does not fail");
  } catch (const host::RuntimeError& e) {
    bvfuzz::require(e.code() == host::rt::kInputPastEnd, "reading past the last item fails with code 62");
  }
  return 0;
}
