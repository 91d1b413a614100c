#pragma once
// Paper sizes, as the printers and the command line name them.
#include <optional>
#include <string>

namespace bv::render {

enum class Paper { Letter, Legal, A4, Executive, Ledger, A3, A5 };

struct SheetSize {
  double width = 0;  // page units, portrait
  double height = 0;
  bool metric = false;
};

SheetSize sheet_size(Paper paper);
std::optional<Paper> paper_from_name(const std::string& name);  // letter, a4, legal
// PCL's page size codes (ESC &l#A); an unknown code is no paper.
std::optional<Paper> paper_from_pcl_code(int code);

}  // namespace bv::render
