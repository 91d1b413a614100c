/*
 * Builds a job's settings in layers: built-in defaults, then the defaults named in the PPD text,
 * then the job's own options. job_settings drives it: ppd_default picks single values out of the
 * PPD, parse_cups_options splits the option text into pairs, and local lambdas turn a value into a
 * setting plus a note of where it came from. A value that cannot be read leaves the earlier
 * setting standing and adds a warning, so the order in which the layers are applied decides which
 * one wins.
 */
#include "render/cups_options.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace bv::render {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Changes A to Z alone and ignores the locale, so the bytes of UTF-8 text pass through as they
// are.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

bool same_name(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

// The paper of a PageSize choice (Letter, A4, Legal) or of a media name, also
// IPP's own (na_letter_8.5x11in, iso_a4_210x297mm, na_legal_8.5x14in).
std::optional<Paper> paper_of(std::string_view name) {
  // The keys must be in lower case, since they are compared with the lowered name; a name not
  // listed goes on to paper_from_name, also lowered.
  static const std::pair<const char*, Paper> kMediaNames[] = {
      {"na_letter_8.5x11in", Paper::Letter}, {"iso_a4_210x297mm", Paper::A4}, {"na_legal_8.5x14in", Paper::Legal}};
  const std::string word = lower(name);
  for (const auto& [media, paper] : kMediaNames)
    if (word == media) return paper;
  return paper_from_name(word);
}

}  // namespace

const char* language_choice_name(PrinterChoice printer) {
  switch (printer) {
    case PrinterChoice::Pcl: return "PCL";
    case PrinterChoice::Escp: return "ESCP";
    case PrinterChoice::Escp24: return "ESCP24";
    case PrinterChoice::Ibm: return "IBM";
    case PrinterChoice::Text: return "Text";
    case PrinterChoice::Automatic: break;
  }
  return "Auto";
}

const char* paper_choice_name(Paper paper) {
  switch (paper) {
    case Paper::A4: return "A4";
    case Paper::Legal: return "Legal";
    default: return "Letter";
  }
}

std::string inches_text(double inches) {
  char text[32];
  // to_chars gives the shortest text that reads back as the same number, with a point in any
  // locale.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, inches);
  return ec == std::errc{} ? std::string(text, end) : std::string("?");
}

// One turn of the outer loop reads one option: a=1 b='x y' c gives a with 1, b with x y and c with
// true. A value with no name before its = is read to its end and dropped.
std::vector<std::pair<std::string, std::string>> parse_cups_options(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> options;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at >= text.size()) break;
    std::string name;
    while (at < text.size() && !is_blank(text[at]) && text[at] != '=') name += text[at++];
    if (at >= text.size() || text[at] != '=') {
      if (!name.empty()) options.emplace_back(name, "true");
      continue;
    }
    ++at;  // '='
    std::string value;
    char quote = 0;
    int braces = 0;
    for (; at < text.size(); ++at) {
      const char c = text[at];
      // Tested before the quotes, so a backslash also works inside them and can keep a quote or a
      // blank in the value. A backslash at the very end has nothing to escape and is kept.
      if (c == '\\' && at + 1 < text.size()) {
        value += text[++at];
      } else if (quote != 0) {
        if (c == quote)
          quote = 0;
        else
          value += c;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (is_blank(c) && braces == 0) {
        break;
      } else {
        if (c == '{') ++braces;
        // The count must not fall below 0: after a stray closing brace, a blank would no longer
        // end the value.
        if (c == '}' && braces > 0) --braces;
        value += c;
      }
    }
    if (!name.empty()) options.emplace_back(name, value);
  }
  return options;
}

std::string ppd_default(std::string_view ppd, std::string_view keyword) {
  // The colon is part of the key, so a longer keyword that begins with this one does not match.
  // The match is case-sensitive and the first such line wins.
  const std::string key = "*Default" + std::string(keyword) + ":";
  std::size_t line = 0;
  while (line < ppd.size()) {
    std::size_t end = ppd.find_first_of("\r\n", line);
    if (end == std::string_view::npos) end = ppd.size();
    const std::string_view text = ppd.substr(line, end - line);
    if (text.starts_with(key)) {
      std::size_t first = key.size();
      while (first < text.size() && is_blank(text[first])) ++first;
      std::size_t last = text.size();
      while (last > first && is_blank(text[last - 1])) --last;
      return std::string(text.substr(first, last - first));
    }
    line = end + 1;
  }
  return {};
}

JobSettings job_settings(std::string_view ppd, std::string_view options) {
  JobSettings settings;
  settings.printer_from = "the default";
  settings.paper_from = "the default";
  settings.top_margin_from = "the default";
  const auto warn = [&settings](const std::string& warning) {
    if (std::find(settings.warnings.begin(), settings.warnings.end(), warning) == settings.warnings.end())
      settings.warnings.push_back(warning);
  };
  const auto take_printer = [&](const std::string& value, const std::string& from) {
    // On failure the printer and its origin stay as the earlier layer left them; the paper and
    // margin lambdas below work the same way.
    if (auto printer = printer_from_name(lower(value))) {
      settings.printer = *printer;
      settings.printer_from = from;
    } else {
      warn("the printer language " + value + " (" + from + ") is none of Auto, PCL, ESCP, ESCP24, IBM and Text: " +
           "printing with " + language_choice_name(settings.printer));
    }
  };
  const auto take_paper = [&](const std::string& value, const std::string& from) {
    if (auto paper = paper_of(value)) {
      settings.paper = *paper;
      settings.paper_from = from;
    } else {
      warn("the paper " + value + " (" + from + ") is none of Letter, A4 and Legal: printing on " +
           paper_choice_name(settings.paper));
    }
  };

  const auto take_top_margin = [&](const std::string& value, const std::string& from) {
    double inches = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), inches);
    // from_chars stops at the first character that is no part of the number, so the end test turns
    // away 0.5in. The range test also turns away inf and nan, which from_chars accepts.
    if (ec == std::errc{} && end == value.data() + value.size() && inches >= 0 && inches <= 10) {
      settings.top_margin = inches;
      settings.top_margin_from = from;
    } else {
      warn("the top margin " + value + " (" + from + ") is no number of inches from 0 to 10: printing " +
           inches_text(settings.top_margin) + " inch down");
    }
  };

  if (const std::string value = ppd_default(ppd, kLanguageOption); !value.empty())
    take_printer(value, "the queue's " + std::string(kLanguageOption));
  if (const std::string value = ppd_default(ppd, kTopMarginOption); !value.empty())
    take_top_margin(value, "the queue's " + std::string(kTopMarginOption));
  if (const std::string value = ppd_default(ppd, "PageSize"); !value.empty()) take_paper(value, "the queue's PageSize");

  // media names a list (a size, a source, a type): its first paper counts;
  // PageSize, the queue model's own option, counts over it.
  std::string media, page_size;
  // Language and margin are applied as they come, so the last duplicate wins. Papers are held back
  // until the loop ends, because PageSize must beat media whichever is written first.
  for (const auto& [name, value] : parse_cups_options(options)) {
    if (same_name(name, kLanguageOption))
      take_printer(value, std::string(kLanguageOption) + "=" + value);
    else if (same_name(name, kTopMarginOption))
      take_top_margin(value, std::string(kTopMarginOption) + "=" + value);
    else if (same_name(name, "PageSize") || same_name(name, "PageRegion"))
      page_size = value;
    else if (same_name(name, "media") || same_name(name, "page-size"))
      media = value;
  }
  if (!media.empty()) {
    std::optional<Paper> paper;
    // Walks the comma-separated items until one is a paper. In Tray1,A4 the first item ends at 5,
    // the next starts at 6 and ends at 8, the size; at then becomes 9 and the loop ends.
    for (std::size_t at = 0; !paper && at <= media.size();) {
      std::size_t comma = media.find(',', at);
      if (comma == std::string::npos) comma = media.size();
      paper = paper_of(media.substr(at, comma - at));
      at = comma + 1;
    }
    if (paper) {
      settings.paper = *paper;
      settings.paper_from = "media=" + media;
    } else {
      take_paper(media, "media=" + media);
    }
  }
  if (!page_size.empty()) take_paper(page_size, "PageSize=" + page_size);
  return settings;
}

}  // namespace bv::render
