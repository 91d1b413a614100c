#pragma once
// The three boxes of the configuration program: a frame with a framed title
// at its top and one line per choice.
#include <vector>

#include "common/bytes.h"

namespace bv::config {

struct Box {
  int row = 1;  // of the first line
  int column = 1;
  std::vector<Bytes> lines;
};

const Box& menu_box();
const Box& screen_type_box();
const Box& carriage_width_box();

}  // namespace bv::config
