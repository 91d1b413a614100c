/*
 * Finds the files a command-line name stands for and passes their bytes to the matching text
 * writer. The name's ending picks the kind first: a form set gathers up to six companion files, of
 * which some may be missing but not all, while the other kinds are one file that must be there.
 * Reading goes through Folder, which returns nothing for an absent file and throws for one that is
 * too long. The source head gets the upper-cased last part of the name, without folders.
 */
#include "form/show.h"

#include <filesystem>
#include <optional>

#include "common/form_files.h"
#include "common/machine_routines.h"
#include "form/data_csv.h"
#include "form/driver_text.h"
#include "form/form_set_text.h"
#include "form/settings_text.h"
#include "form/source.h"
#include "form/source_kind.h"
#include "host/drives.h"
#include "host/files.h"

namespace bv::form {

namespace {

namespace fs = std::filesystem;

// A colon counts as a separator too, so "C:DEMO.FRM" gives "DEMO.FRM"; a name without a separator
// comes back whole.
std::string last_component(const std::string& name) {
  const std::size_t sep = name.find_last_of("/\\:");
  return sep == std::string::npos ? name : name.substr(sep + 1);
}

class Folder {
 public:
  Folder() : drives_({{'C', "/"}}, fs::current_path()) {}
  std::optional<Bytes> read(const std::string& name) const {
    if (!drives_.file_exists(name)) return std::nullopt;
    const std::optional<fs::path> path = drives_.host_path(name);
    // A directory counts as absent, as does a name with no host path.
    if (!path || fs::is_directory(*path)) return std::nullopt;
    // Its length must be a number a source can hold, or build could not make it again.
    if (host::file_length(*path) > static_cast<std::uintmax_t>(kLargestNumber))
      throw ShowError(name + " is " + std::to_string(host::file_length(*path)) +
                      " bytes long; bvform shows files of up to " + std::to_string(kLargestNumber) + " bytes");
    return host::read_whole_file(*path);
  }

 private:
  host::Drives drives_;
};

std::string show_form_set_named(const Folder& folder, const std::string& name) {
  const Bytes form_file = form_file_name(name);
  // DOS names are upper case, a copy on Linux is often lower case: demo.frm is a form too.
  if (!is_record_form(upper_cased(form_file)))
    throw ShowError(name + " is a plain-text form: bvprint prints the file as it stands");
  // The set's own name, from which build derives the same file names.
  std::string base = upper_cased(last_component(form_file));
  // "DEMO.FRM" becomes "DEMO"; the size test keeps a name that is nothing but ".FRM" from becoming
  // empty.
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".FRM") == 0) base.resize(base.size() - 4);

  const FormSetNames names = form_set_names(form_file);
  FormSetFiles files;
  files.name = base;
  files.form = folder.read(names.form);
  files.windows = folder.read(names.windows);
  files.fields = folder.read(names.fields);
  files.values = folder.read(names.values);
  files.settings = folder.read(names.settings);
  files.data = folder.read(names.data);
  if (files.empty())
    throw ShowError("no form set " + name + ": none of " + names.form + ", " + names.windows + ", " + names.fields +
                    ", " + names.values + ", " + names.settings + " and " + names.data + " is there");
  return show_form_set(files);
}

}  // namespace

std::string show_name(const std::string& name) {
  const Folder folder;
  const SourceKind kind = kind_of_file(name);
  if (kind == SourceKind::FormSet) return show_form_set_named(folder, name);
  const std::optional<Bytes> file = folder.read(name);
  if (!file) throw ShowError(name + ": no such file");
  const std::string head_name = upper_cased(last_component(name));
  if (kind == SourceKind::Driver) return show_driver(head_name, *file);
  if (kind == SourceKind::Settings) return show_settings(head_name, *file);
  if (kind == SourceKind::Data) return show_data_file(head_name, *file);
  // Colours is the one kind left here; a new SourceKind needs its own branch above, or it would be
  // shown as colours.
  return show_colours(head_name, *file);
}

}  // namespace bv::form
