#pragma once
// Pages drawn by bvrender compared with reference PNGs checked in under
// tests/e2e/reference: graphics and positions must match exactly, grey
// levels may differ a little where text is anti-aliased. On a mismatch the
// actual page is written beside its reference (NAME.actual.png) to be
// looked at, and kept as the new reference once it is right.
#include <filesystem>
#include <string>

namespace bvtest {

// Empty when the page matches; otherwise what differs.
std::string compare_with_reference(const std::filesystem::path& actual_png, const std::string& reference_name);

// Two pictures of a page by the same rule: empty when they match, otherwise
// what differs (the size, or how many pixels and where the first is).
std::string compare_pages(const std::filesystem::path& expected_png, const std::filesystem::path& actual_png);

}  // namespace bvtest
