#pragma once
// Builders for the files a test writes: printer drivers and form file sets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bvtest {

// A 2048-byte printer driver record, blank sequences by default.
class DriverBuilder {
 public:
  DriverBuilder();
  DriverBuilder& description(const std::string& text);  // blank-padded to 50
  DriverBuilder& kind(int kind);
  // Pair k (0..15): start and end sequences, blank-padded to their field width.
  DriverBuilder& pair(int k, const std::string& start, const std::string& end);
  DriverBuilder& width(int font, int code, int units);        // one code of table 1..6
  DriverBuilder& widths(int font, int units);                 // every code 1..175
  DriverBuilder& line_height(int font, int dots);
  DriverBuilder& national_type(int type);
  DriverBuilder& custom_national(const std::string& bytes48);
  DriverBuilder& box_type(int type);
  DriverBuilder& mark(int pair, const std::string& string9);
  const std::string& bytes() const { return rec_; }

 private:
  void put(std::size_t offset, std::size_t width, const std::string& text, char pad = ' ');
  std::string rec_;
};

// Form grid rows as a .FRM file of 170-byte records (blank-padded).
std::string form_file(const std::vector<std::string>& rows, std::size_t record_width = 170);
// One 186-byte text-window record.
std::string window_record(int row, int column, int type, const std::string& text);
// One 127-byte field-definition record.
struct FieldDef {
  int row = 0, column = 0, flags = 1, kind = 1, sub_kind = 0, lines = 1, width = 10;
  std::string text1, text2, text3;
};
std::string field_record(const FieldDef& f);

// Settings files: FORM.VID with the colour-monitor preset, FORM.CFG lines.
std::string colour_vid();
std::string cfg_line(const std::string& data_path, const std::string& driver, const std::string& device,
                     int width = 79, int copies = 1, int option = 1);

}  // namespace bvtest
