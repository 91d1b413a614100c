#include "config/data_path_dialog.h"

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/config_texts.h"
#include "config/dos_routines.h"
#include "config/field_editor.h"
#include "config/screen_parts.h"

namespace bv::config {

void data_path_dialog(Settings& settings, const ScreenColours& colours, const SaveSettings& save,
                      const DialogParts& parts, host::Drives& drives) {
  host::TextScreen& screen = parts.screen.text;
  prompt_line(screen, colours, texts::kEnterDataPath);
  Bytes& path = settings.data_path;
  const Bytes old_path = path;
  const EditedText edited = field_editor(screen, parts.console, path);
  // After Esc too: the old path, given back by the editor, is completed the
  // same way in memory (and so saved by the next dialog that saves).
  path = edited.text;
  if (path == " ") path = ".";
  if (!path.empty() && path.back() == ':') path += '\\';
  if (!edited.escaped()) {
    if (!is_directory(drives, path)) {
      prompt_line(screen, colours, texts::kInvalidDataPath);
      beep_pattern(parts.speaker);
      read_key(parts.console);
      path = old_path;
    } else {
      prompt_line(screen, colours, texts::kSavingDataPath);
      save(settings);
    }
  }
  prompt_line(screen, colours, "");
}

}  // namespace bv::config
