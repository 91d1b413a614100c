// Writes the benchmark's form set into a folder: an invoice of realistic
// density (60 rows with boxes and shading, 20 data fields, 2 text windows),
// its data file of N records, a character, a dot-matrix and a laser driver,
// FORM.VID, and the same pages as plain text for the reference formatter.
//
//   make_bench_forms FOLDER RECORDS
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 60;
constexpr int kColumns = 79;
constexpr int kFields = 20;

std::string line(char left, char fill, char right) {
  return std::string(1, left) + std::string(kColumns - 2, fill) + std::string(1, right);
}

// Boxes of single lines with a shaded total box, labels beside the fields.
std::vector<std::string> grid() {
  std::vector<std::string> rows;
  rows.push_back(line('\xDA', '\xC4', '\xBF'));
  for (int r = 2; r < kRows; ++r) {
    std::string row = line('\xB3', ' ', '\xB3');
    if (r % 10 == 0) row = line('\xC3', '\xC4', '\xB4');
    if (r >= 3 && r <= 22 && r % 10 != 0)
      row.replace(3, 12, "Item " + std::to_string(r) + ":" + std::string(12, ' '), 0, 12);
    if (r >= 50 && r <= 54) row.replace(45, 30, std::string(30, '\xB1'));
    rows.push_back(row);
  }
  rows.push_back(line('\xC0', '\xC4', '\xD9'));
  rows[1].replace(3, 30, "BENCH SUPPLIES  INVOICE       ");
  rows[41][3] = '\x7F';  // the anchors of the two text windows
  rows[45][3] = '\x7F';
  return rows;
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

std::string value(long record, int field) {
  return "Value " + std::to_string(field) + " of record " + std::to_string(record);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_bench_forms FOLDER RECORDS\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const long records = std::atol(argv[2]);
  fs::create_directories(dir);
  const std::vector<std::string> rows = grid();
  write_file(dir / "BENCH.FRM", bvtest::form_file(rows));
  write_file(dir / "BENCH.FRX",
             bvtest::window_record(42, 4, 1, "Terms: payment within thirty days of the invoice date.") +
                 bvtest::window_record(46, 4, 2, "Thank you for your order; goods remain ours until paid."));
  std::string fields;
  for (int j = 1; j <= kFields; ++j) {
    bvtest::FieldDef f;
    f.row = 2 + j, f.column = 17, f.width = 40, f.flags = j % 4 == 0 ? 5 : 1;
    if (j == 1) f.kind = 3, f.sub_kind = 3;  // today's date
    fields += bvtest::field_record(f);
  }
  write_file(dir / "BENCH.FRF", fields);

  std::string data;
  std::string pages;
  for (long r = 1; r <= records; ++r) {
    std::vector<std::string> page = rows;
    for (int j = 1; j <= kFields; ++j) {
      data += "\"" + value(r, j) + "\"" + (j == kFields ? "\r\n" : ",");
      page[static_cast<std::size_t>(1 + j)].replace(16, 40, bvtest::form_file({value(r, j)}, 40));
    }
    for (const std::string& row : page) pages += row + "\n";
    pages += "\f";
  }
  write_file(dir / "BENCH.DAT", data);
  write_file(dir / "PAGES.TXT", pages);

  write_file(dir / "FORM.VID", bvtest::colour_vid());
  bvtest::DriverBuilder character;
  character.description("Bench character printer").kind(3).box_type(3).pair(10, "\f", "");
  write_file(dir / "CHAR.DRV", character.bytes());
  bvtest::DriverBuilder dot;
  dot.description("Bench dot matrix").kind(4).box_type(1).pair(0, "\x1b@", "").pair(10, "\f", "");
  write_file(dir / "DOT.DRV", dot.bytes());
  bvtest::DriverBuilder laser;
  laser.description("Bench laser").kind(12).box_type(5).pair(0, "\033E", "\033E").pair(10, "\f", "");
  laser.pair(12, "\x1b&a", "R").pair(13, "\x1b&a", "H").pair(14, "\x1b&l", "X").pair(15, "\x1b&a+", "V");
  for (int font = 1; font <= 6; ++font) laser.widths(font, 30).line_height(font, 50);
  write_file(dir / "LASER.DRV", laser.bytes());
  return 0;
}
