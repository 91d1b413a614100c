#include "config/data_path_dialog.h"

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/config_texts.h"
#include "config/dos_routines.h"
#include "config/field_editor.h"
#include "config/reported_save.h"
#include "config/screen_parts.h"

namespace bv::config {

void data_path_dialog(ConfigState& c) {
  prompt_line(c, texts::kEnterDataPath);
  Bytes& path = c.settings.data_path;
  const Bytes old_path = path;
  bool escape = false;
  field_editor(c.m, path, escape);
  if (path == " ") path = ".";
  if (!path.empty() && path.back() == ':') path += '\\';
  if (!escape) {
    if (!is_directory(c.m, path)) {
      prompt_line(c, texts::kInvalidDataPath);
      beep_pattern(c.m.speaker());
      read_key(c.m, "");
      path = old_path;
    } else {
      prompt_line(c, texts::kSavingDataPath);
      save_settings_reported(c);
    }
  }
  prompt_line(c, "");
}

}  // namespace bv::config
