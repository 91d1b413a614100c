/*
 * Breaks source text into numbered lines, lines into tokens and tokens into a key with its values,
 * then gives builders checked ways to read those values. tokenize drops blanks, notes and
 * comments, so the later steps see only words, strings, commas and equals signs. statement gathers
 * the leading words as the key; number, byte_list, single_string and KeyedItems interpret the
 * rest. Errors are thrown as SourceError with the line number carried from source_lines through
 * Statement. byte_list_lines goes the other way, writing bytes in the form byte_list reads.
 */
#include "form/source.h"

#include <algorithm>

namespace bv::form {

namespace {

// These characters end a word even without a blank before them, so tokenize splits "copies=2" into
// three tokens. A ")" or "[" is an ordinary word character here.
bool is_word_char(char character) {
  return character != ' ' && character != '\t' && character != ',' && character != '=' && character != '"' &&
         character != '(' && character != '#';
}

// At most nine digits after an optional minus, so std::stol in number() cannot overflow even a
// 32-bit long. A lone "-" is no number.
bool is_number(const std::string& word) {
  const std::size_t start = !word.empty() && word[0] == '-' ? 1 : 0;
  return word.size() > start && word.size() <= start + 9 &&
         word.find_first_not_of("0123456789", start) == std::string::npos;
}

}  // namespace

// A line end closes a line and does not open a new one, so a text that ends in LF gives no extra
// empty line, and an empty text gives no lines. Empty lines in between are kept so that the
// numbers match the text.
std::vector<SourceLine> source_lines(const std::string& text) {
  std::vector<SourceLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back({number++, line});
    start = end + 1;
  }
  return lines;
}

bool is_empty_line(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos || text[first] == '#';
}

std::optional<std::string> section_name(const SourceLine& line) {
  const std::size_t first = line.text.find_first_not_of(' ');
  if (first == std::string::npos || line.text[first] != '[') return std::nullopt;
  const std::size_t close = line.text.find(']', first);
  if (close == std::string::npos) throw SourceError{line.number, "a section name needs its \"]\""};
  return line.text.substr(first + 1, close - first - 1);
}

std::vector<Token> tokenize(const SourceLine& line) {
  const std::string& t = line.text;
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '(') {
      // The note ends at the first ")", so notes do not nest.
      const std::size_t close = t.find(')', i);
      if (close == std::string::npos) throw SourceError{line.number, "a note in \"(\" needs its \")\""};
      i = close + 1;
    } else if (c == ',' || c == '=') {
      tokens.push_back({c == ',' ? Token::Kind::Comma : Token::Kind::Equals, std::string(1, c), {}});
      ++i;
    } else if (c == '"') {
      std::string inside;
      std::size_t j = i + 1;
      for (;; ++j) {
        if (j >= t.size()) throw SourceError{line.number, "a string needs its closing double quote"};
        if (t[j] == '"') {
          // Two quotes together stand for one and the string goes on: "a""b" holds a"b. The bounds
          // test lets a quote at the very end of the line close the string.
          if (j + 1 < t.size() && t[j + 1] == '"') {
            inside += '"';
            ++j;
            continue;
          }
          break;
        }
        inside += t[j];
      }
      Token tok{Token::Kind::String, {}, {}};
      // Braces are decoded only after the quotes are undoubled. bytes_of knows no line, so the
      // handler fills it in and rethrows the same error.
      try {
        tok.bytes = bytes_of(inside);
      } catch (SourceError& e) {
        e.line = line.number;
        throw;
      }
      tokens.push_back(std::move(tok));
      i = j + 1;
    } else {
      std::size_t j = i;
      while (j < t.size() && is_word_char(t[j])) ++j;
      tokens.push_back({Token::Kind::Word, t.substr(i, j - i), {}});
      i = j;
    }
  }
  return tokens;
}

Statement statement(const SourceLine& line) {
  Statement s;
  s.line = line.number;
  std::vector<Token> tokens = tokenize(line);
  std::size_t i = 0;
  for (; i < tokens.size() && tokens[i].kind == Token::Kind::Word; ++i)
    s.key += (s.key.empty() ? "" : " ") + tokens[i].text;
  if (i < tokens.size()) {
    if (tokens[i].kind != Token::Kind::Equals || s.key.empty()) s.fail("expected \"NAME = VALUE\"");
    s.values.assign(tokens.begin() + static_cast<long>(i) + 1, tokens.end());
  }
  return s;
}

long number(const Statement& statement, const Token& token, long lowest, long highest, const std::string& what) {
  if (token.kind != Token::Kind::Word || !is_number(token.text))
    statement.fail(what + ": expected a number, found " +
                   (token.kind == Token::Kind::String ? "a string" : "\"" + token.text + "\""));
  const long v = std::stol(token.text);
  if (v < lowest || v > highest)
    statement.fail(what + " " + token.text + " is out of range (" + std::to_string(lowest) + " to " +
                   std::to_string(highest) + ")");
  return v;
}

// Each comma closes an item: "sub-kind 3, width 10" stores 3 under "sub-kind" and 10 under
// "width". The statement must outlive this object, which keeps a reference to it for its errors.
KeyedItems::KeyedItems(const Statement& statement) : statement_(statement) {
  std::vector<Token> item;
  auto close_item = [&] {
    if (item.empty()) statement.fail("an empty item between commas");
    if (item.size() < 2 || item.front().kind != Token::Kind::Word)
      statement.fail("expected \"NAME VALUE\" items separated by commas");
    std::string name;
    for (std::size_t k = 0; k + 1 < item.size(); ++k) {
      if (item[k].kind != Token::Kind::Word) statement.fail("expected \"NAME VALUE\" items separated by commas");
      name += (name.empty() ? "" : " ") + item[k].text;
    }
    if (!items_.emplace(name, item.back()).second) statement.fail("\"" + name + "\" is given twice");
    item.clear();
  };
  for (const Token& t : statement.values) {
    if (t.kind == Token::Kind::Comma)
      close_item();
    else
      item.push_back(t);
  }
  // Closes the last item, which has no comma after it. After a trailing comma the item is empty
  // and this fails; a statement with no values at all gives no items.
  if (!item.empty() || !statement.values.empty()) close_item();
}

long KeyedItems::number(const std::string& name, long lowest, long highest) {
  std::optional<long> v = optional_number(name, lowest, highest);
  if (!v) statement_.fail("\"" + name + "\" is missing");
  return *v;
}

std::optional<long> KeyedItems::optional_number(const std::string& name, long lowest, long highest) {
  auto it = items_.find(name);
  if (it == items_.end()) return std::nullopt;
  // Read before the erase, since the token lives in the map. Erasing is what marks the item as
  // taken, so a second request finds nothing.
  const long v = bv::form::number(statement_, it->second, lowest, highest, name);
  items_.erase(it);
  return v;
}

Bytes KeyedItems::string(const std::string& name, std::size_t longest) {
  auto it = items_.find(name);
  if (it == items_.end()) return {};
  if (it->second.kind != Token::Kind::String) statement_.fail(name + ": expected a string in double quotes");
  Bytes b = it->second.bytes;
  items_.erase(it);
  if (b.size() > longest)
    statement_.fail(name + " is " + std::to_string(b.size()) + " bytes long; it holds at most " +
                    std::to_string(longest));
  return b;
}

void KeyedItems::finish() const {
  if (!items_.empty()) statement_.fail("unknown item \"" + items_.begin()->first + "\"");
}

Bytes byte_list(const Statement& statement) {
  Bytes out;
  const std::vector<Token>& v = statement.values;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].kind == Token::Kind::Comma) continue;
    const auto value = static_cast<char>(number(statement, v[i], 0, 255, "a byte value"));
    std::size_t count = 1;
    // "30 x 175" takes three tokens, and i skips the two extra ones. Without a token after it, "x"
    // falls to the next pass and fails as a number.
    if (i + 2 < v.size() && v[i + 1].kind == Token::Kind::Word && v[i + 1].text == "x") {
      count = static_cast<std::size_t>(number(statement, v[i + 2], 1, static_cast<long>(kLongestListRun), "a count"));
      i += 2;
    }
    out.append(count, value);
  }
  return out;
}

std::vector<std::string> byte_list_lines(const Bytes& bytes, std::size_t per_line) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t on_line = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
    const std::string value = std::to_string(static_cast<unsigned char>(bytes[i]));
    // Tested before a value is added, and a run counts as three, so a line may pass the limit: 15
    // values and then a run make 18.
    if (on_line >= per_line) {
      lines.push_back(line);
      line.clear();
      on_line = 0;
    }
    if (!line.empty()) line += ' ';
    if (run >= 3) {
      // A run of 65538 is written as "x 65536", and the two bytes left then follow as single
      // values.
      run = std::min(run, kLongestListRun);
      line += value + " x " + std::to_string(run);
      i += run;
      on_line += 3;
    } else {
      line += value;
      ++i;
      ++on_line;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

Bytes single_string(const Statement& statement, std::size_t longest) {
  if (statement.values.size() != 1 || statement.values[0].kind != Token::Kind::String)
    statement.fail(statement.key + ": expected one string in double quotes");
  const Bytes& b = statement.values[0].bytes;
  if (b.size() > longest)
    statement.fail(statement.key + " is " + std::to_string(b.size()) + " bytes long; it holds at most " +
                   std::to_string(longest));
  return b;
}

}  // namespace bv::form
