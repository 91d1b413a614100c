#pragma once
// The units the system measures a page in. Printer dots are 1/300 inch: the
// width tables and line heights of a driver count in them. A grid column is
// 10 to the inch, a grid row 6. Printer kind 13 counts horizontal positions
// in decipoints instead of dots.
namespace bv {

inline constexpr int kDotsPerInch = 300;
inline constexpr int kColumnsPerInch = 10;
inline constexpr int kRowsPerInch = 6;
inline constexpr int kDotsPerColumn = kDotsPerInch / kColumnsPerInch;  // 30
inline constexpr int kDotsPerRow = kDotsPerInch / kRowsPerInch;        // 50
inline constexpr int kDecipointsPerColumn = 72;

}  // namespace bv
