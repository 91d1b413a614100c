/*
 * Joins the files of a form set into one text with a headed section for each, and splits such a
 * text into the files again. The table kSections drives both directions: a row ties a section's
 * name to its file, its file name and its show and build functions. show_form_set first reads the
 * grid and fields into a model that some sections need, then walks the table; build_form_set cuts
 * the lines at the section headings and hands each body to the row with that name.
 */
#include "form/form_set_text.h"

#include "common/form_files.h"
#include "common/form_model.h"
#include "form/field_text.h"
#include "form/file_text.h"
#include "form/grid_text.h"
#include "form/list_text.h"
#include "form/syntax_help.h"
#include "form/window_text.h"

namespace bv::form {

namespace {

// The model gives the show functions the grid (for the window anchors) and
// the fields (for the notes beside the default values).
struct Section {
  const char* name;
  // Pointers to members let one loop reach a different file, and its name, in whichever set it is
  // given.
  std::optional<Bytes> FormSetFiles::*file;
  Bytes FormSetNames::*file_name;
  // May be empty, and the heading then shows the file name alone.
  const char* about;
  std::string (*show)(const Bytes& file, const FormModel& model);
  Bytes (*build)(const std::vector<SourceLine>& lines);
};
// The order here is that of the sections in the text and of named_files, but build_form_set
// accepts them in any order. Functions that need no model are wrapped in lambdas to fit the common
// signature. The error for an unknown section lists the names separately and has to follow changes
// here.
const Section kSections[] = {
    {"grid", &FormSetFiles::form, &FormSetNames::form, "one line per grid row",
     [](const Bytes& file, const FormModel&) { return show_grid(file); }, build_grid},
    {"windows", &FormSetFiles::windows, &FormSetNames::windows, "the text windows, from entry 0", show_windows,
     build_windows},
    {"fields", &FormSetFiles::fields, &FormSetNames::fields, "the data fields, from field 1",
     [](const Bytes& file, const FormModel&) { return show_fields(file); }, build_fields},
    {"default values", &FormSetFiles::values, &FormSetNames::values, "one value per field, in field order", show_values,
     build_values},
    {"form settings", &FormSetFiles::settings, &FormSetNames::settings, "",
     [](const Bytes& file, const FormModel&) { return show_form_settings(file); }, build_form_settings},
    {"data", &FormSetFiles::data, &FormSetNames::data, "one record per line, one text per field",
     [](const Bytes& file, const FormModel&) { return show_data(file); }, build_data},
};

}  // namespace

FormSetNames form_set_names(const Bytes& name) {
  FormSetNames n;
  // The other names are derived from this one, so it must be set first.
  n.form = form_file_name(name);
  n.windows = companion_name(n.form, 'X');
  n.fields = companion_name(n.form, 'F');
  n.values = companion_name(n.form, 'D');
  n.settings = companion_name(n.form, 'C');
  n.data = data_file_name(n.form);
  return n;
}

std::vector<std::pair<Bytes, Bytes>> FormSetFiles::named_files() const {
  const FormSetNames names = form_set_names(name);
  std::vector<std::pair<Bytes, Bytes>> files;
  // A file of no bytes is still listed; only an absent one is skipped.
  for (const Section& s : kSections)
    if (const std::optional<Bytes>& bytes = this->*s.file) files.emplace_back(names.*s.file_name, *bytes);
  return files;
}

std::string show_form_set(const FormSetFiles& files) {
  const FormSetNames names = form_set_names(files.name);
  // Filled before the first section is written, because the windows and default values are shown
  // with its help. Without a grid or fields file, that part of the model keeps its initial state.
  FormModel model;
  if (files.form) {
    const FormGeometry g = form_geometry(files.form->size());
    read_grid(model, *files.form, g.record_width, g.rows);
  }
  if (files.fields) read_fields(model, *files.fields);

  std::string t =
      "# A form set: `bvform build` makes its files from this text, one section\n"
      "# per file. In grid rows, markers stand in braces ({1} to {6}, {15}, {240}),\n"
      "# and so do window anchors ({W}; {S} before shading, which it prints as).\n";
  t += kSyntaxHelp;
  t += "form set " + files.name + "\n";
  for (const Section& s : kSections) {
    const std::optional<Bytes>& bytes = files.*s.file;
    // A file that is there but empty still gets its heading, so the difference from an absent one
    // is not lost.
    if (!bytes) continue;
    const std::string about = *s.about ? std::string(": ") + s.about : "";
    t += "\n[" + std::string(s.name) + "]  (" + names.*s.file_name + about + ")\n";
    t += s.show(*bytes, model);
  }
  return t;
}

FormSetFiles build_form_set(const Bytes& name, const std::vector<SourceLine>& lines) {
  FormSetFiles files;
  files.name = name;
  std::size_t i = 0;
  // Empty lines are skipped only before the first section; later ones belong to the body of the
  // section they follow.
  for (; i < lines.size() && is_empty_line(lines[i].text); ++i) {
  }
  while (i < lines.size()) {
    const std::optional<std::string> section = section_name(lines[i]);
    if (!section) throw SourceError{lines[i].number, "expected a section such as [grid] or [fields]"};
    const Section* found = nullptr;
    for (const Section& s : kSections)
      if (*section == s.name) found = &s;
    if (!found)
      throw SourceError{lines[i].number, "unknown section [" + *section +
                                             "]: a form set has [grid], [windows], [fields], [default values], "
                                             "[form settings] and [data]"};
    // A second section of the same name would otherwise replace the first without notice.
    if (files.*found->file) throw SourceError{lines[i].number, "section [" + *section + "] comes twice"};
    // The body runs to the next heading or the end of the lines. Content lines are ruled out
    // first, so "| [grid]" inside a file kept as written does not start a section.
    std::size_t end = i + 1;
    while (end < lines.size() && !(content_line(lines[end]) == std::nullopt && section_name(lines[end]))) ++end;
    const std::vector<SourceLine> body(lines.begin() + static_cast<long>(i) + 1,
                                       lines.begin() + static_cast<long>(end));
    try {
      // The file counts as present from here on, even when its body had no lines.
      files.*found->file = found->build(body);
    } catch (SourceError& e) {
      // An error the section could not place is on its own line.
      if (e.line == 0) e.line = lines[i].number;
      throw;
    }
    // This is the next heading or the end; since it is at least one past the old position, the
    // loop always moves on.
    i = end;
  }
  return files;
}

}  // namespace bv::form
