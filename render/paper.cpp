/*
 * Translates between paper names, PCL page size codes and sheet dimensions in page units. Both
 * lookups give a Paper, which sheet_size then turns into a portrait width and height.
 */
#include "render/paper.h"

#include "render/page.h"

namespace bv::render {

namespace {

// About 283.46 units, which makes the 210 mm of A4 some 59528 units wide.
constexpr double kMillimetre = kUnitsPerInch / 25.4;

}  // namespace

SheetSize sheet_size(Paper paper) {
  switch (paper) {
    case Paper::Letter: return {8.5 * kUnitsPerInch, 11 * kUnitsPerInch, false};
    case Paper::Legal: return {8.5 * kUnitsPerInch, 14 * kUnitsPerInch, false};
    case Paper::Executive: return {7.25 * kUnitsPerInch, 10.5 * kUnitsPerInch, false};
    case Paper::Ledger: return {11 * kUnitsPerInch, 17 * kUnitsPerInch, false};
    case Paper::A4: return {210 * kMillimetre, 297 * kMillimetre, true};
    case Paper::A3: return {297 * kMillimetre, 420 * kMillimetre, true};
    case Paper::A5: return {148 * kMillimetre, 210 * kMillimetre, true};
  }
  // Reached only by a value outside the enumeration; the sheet then has no size.
  return {};
}

std::optional<Paper> paper_from_name(const std::string& name) {
  // Names must match exactly, in lower case; the other sizes can be had only by PCL code.
  if (name == "letter") return Paper::Letter;
  if (name == "a4") return Paper::A4;
  if (name == "legal") return Paper::Legal;
  return std::nullopt;
}

std::optional<Paper> paper_from_pcl_code(int code) {
  switch (code) {
    case 1: return Paper::Executive;
    case 2: return Paper::Letter;
    case 3: return Paper::Legal;
    case 6: return Paper::Ledger;
    case 25: return Paper::A5;
    case 26: return Paper::A4;
    case 27: return Paper::A3;
    default: return std::nullopt;
  }
}

}  // namespace bv::render
