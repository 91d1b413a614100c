#include "render/paper.h"

#include "render/page.h"

namespace bv::render {

namespace {

constexpr double kMillimetre = kUnitsPerInch / 25.4;

}  // namespace

SheetSize sheet_size(Paper paper) {
  switch (paper) {
    case Paper::letter: return {8.5 * kUnitsPerInch, 11 * kUnitsPerInch, false};
    case Paper::legal: return {8.5 * kUnitsPerInch, 14 * kUnitsPerInch, false};
    case Paper::executive: return {7.25 * kUnitsPerInch, 10.5 * kUnitsPerInch, false};
    case Paper::ledger: return {11 * kUnitsPerInch, 17 * kUnitsPerInch, false};
    case Paper::a4: return {210 * kMillimetre, 297 * kMillimetre, true};
    case Paper::a3: return {297 * kMillimetre, 420 * kMillimetre, true};
    case Paper::a5: return {148 * kMillimetre, 210 * kMillimetre, true};
  }
  return {};
}

std::optional<Paper> paper_from_name(const std::string& name) {
  if (name == "letter") return Paper::letter;
  if (name == "a4") return Paper::a4;
  if (name == "legal") return Paper::legal;
  return std::nullopt;
}

std::optional<Paper> paper_from_pcl_code(int code) {
  switch (code) {
    case 1: return Paper::executive;
    case 2: return Paper::letter;
    case 3: return Paper::legal;
    case 6: return Paper::ledger;
    case 25: return Paper::a5;
    case 26: return Paper::a4;
    case 27: return Paper::a3;
    default: return std::nullopt;
  }
}

}  // namespace bv::render
