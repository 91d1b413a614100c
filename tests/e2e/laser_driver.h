#pragma once
// A LaserJet driver for the end-to-end tests of bvrender.
#include <string>

#include "tests/support/fixtures.h"

namespace bvtest {

// A LaserJet driver as a driver author would write it: rows by ESC &a#R,
// columns by ESC *p#X in dots (kind 12) or ESC &a#H in decipoints (kind
// 13), the PC-8 symbol set for the box characters, bold data fields.
inline DriverBuilder laserjet(int kind, int box_type) {
  const std::string e = "\x1B";
  DriverBuilder d;
  d.description("LaserJet").kind(kind).box_type(box_type).widths(1, 30).line_height(1, 50);
  d.pair(0, e + "E" + e + "(10U" + e + "&l0L", e + "E").pair(1, e + "(s3B", e + "(s0B");
  d.pair(2, e + "&d0D", e + "&d@").pair(3, e + "(s1S", e + "(s0S").pair(4, e + "(10U", "");
  // Pair 8 opens every graphics line: the PC-8 Courier again after a run
  // in the soft font.
  d.pair(7, e + "(s3B", e + "(s0B").pair(8, e + "(10U", "").pair(9, e + "&l1O", e + "&l0O");
  d.pair(10, "\f", e + "&p1X");
  d.pair(11, e + "&d0D", e + "&d@").pair(12, e + "&a", "R").pair(14, e + "&l", "X");
  if (kind == 13)
    d.pair(13, e + "&a", "H").pair(15, e + "&a+", "V");
  else
    d.pair(13, e + "*p", "X").pair(15, e + "*p+", "Y");
  return d;
}

}  // namespace bvtest
