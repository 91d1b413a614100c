#include "form/table_runs.h"

namespace bv::form {

int entry_count(const Statement& s, int next, const std::string& one, const std::string& many) {
  const std::string single = one + " " + std::to_string(next);
  if (s.key == single) return 0;
  const std::string run = many + " " + std::to_string(next) + " to ";
  if (s.key.rfind(run, 0) == 0) {
    if (s.values.size() != 1 || s.values[0].text != "empty") s.fail("expected \"" + run + "N = empty\"");
    Token last{Token::Kind::Word, s.key.substr(run.size()), {}};
    return static_cast<int>(number(s, last, next, 100000, "the last empty entry")) - next + 1;
  }
  s.fail("expected \"" + single + " = ...\" or \"" + run + "N = empty\" here, found \"" + s.key + "\"");
}

}  // namespace bv::form
