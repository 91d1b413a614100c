// The CUPS filter's settings: the input is a queue's PPD and a job's option
// text, cut at the first 00h byte. Whatever they hold, the settings are one
// of the model's choices, each warning is said once, and an option text read
// back from its own pairs gives the same pairs.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "render/cups_options.h"

namespace {

// The pairs written as CUPS writes options, every byte of a value escaped.
std::string written(const std::vector<std::pair<std::string, std::string>>& options) {
  std::string text;
  for (const auto& [name, value] : options) {
    text += name + "=";
    for (char c : value) text += std::string("\\") + c;
    text += " ";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = bvfuzz::input_bytes(data, size);
  const std::size_t cut = input.find('\0');
  const std::string ppd = input.substr(0, cut);
  const std::string options = cut == std::string::npos ? std::string() : input.substr(cut + 1);

  const bv::render::JobSettings settings = bv::render::job_settings(ppd, options);
  using bv::render::Paper;
  bvfuzz::require(settings.paper == Paper::Letter || settings.paper == Paper::A4 || settings.paper == Paper::Legal,
                  "the paper is one of the model's");
  for (std::size_t i = 0; i < settings.warnings.size(); ++i)
    bvfuzz::require(std::count(settings.warnings.begin(), settings.warnings.end(), settings.warnings[i]) == 1,
                    "each warning is said once");

  const auto pairs = bv::render::parse_cups_options(options);
  for (const auto& [name, value] : pairs) {
    bvfuzz::require(!name.empty(), "an option has a name");
    bvfuzz::require(name.find_first_of(" \t\n\r\f\v=") == std::string::npos, "a name holds no blank and no '='");
  }
  bvfuzz::require(bv::render::parse_cups_options(written(pairs)) == pairs, "the pairs read back as they were written");
  return 0;
}
