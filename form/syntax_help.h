#pragma once
// The lines at the head of every source bvform shows, saying how to read it.
namespace bv::form {

inline constexpr const char* kSyntaxHelp =
    "# Strings stand in double quotes (\"\" is a double quote inside one). A byte\n"
    "# that does not show as itself stands in braces, by its number or name:\n"
    "# {27} or {ESC}, {NUL*9} for nine 00h bytes; \"{{\" is a \"{\". Text in\n"
    "# parentheses is a note for the reader, and \"#\" starts a comment.\n";

}  // namespace bv::form
