#pragma once
// The display adapter as the BIOS video services describe it. On the host it
// is chosen by BV_ADAPTER (VGA, EGA, CGA or MONO, any case; VGA when unset or
// unknown), so every graphics mode, and the ending for a machine without a
// colour adapter, can be had on any machine.
namespace host {

enum class VideoAdapter { Vga, Ega, Cga, Mono };

VideoAdapter video_adapter_from_environment();

// INT 10h function 0Fh: the current video mode, 7 on a monochrome adapter and
// 3 (80-column colour text) on the others.
int bios_video_mode(VideoAdapter adapter);
// INT 10h function 12h, BL = 10h: BH + 1 when an EGA (or VGA) answers, 1 for
// a colour one; 0 when nothing answers.
int ega_information(VideoAdapter adapter);
// INT 10h AX = 1A00h: AL comes back as 1Ah only on a VGA.
int vga_display_code_answer(VideoAdapter adapter);

}  // namespace host
