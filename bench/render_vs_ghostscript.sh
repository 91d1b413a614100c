#!/usr/bin/env bash
# bvrender against Ghostscript on the same 100 pages of text: bvrender draws
# the text as a character printer's stream and as a PCL job, Ghostscript
# draws enscript's PostScript of it; both to 300 dpi grey PNG and to PDF.
# Usage: bench/render_vs_ghostscript.sh BIN-FOLDER   (./run bench calls it)
set -euo pipefail
bvrender="$(cd "$1" && pwd)/bvrender"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 100 pages of 60 lines of up to 78 characters, the same words every run.
awk 'BEGIN {
  split("invoice total amount customer harbour lane quantity item brass bell polished payable within days thank order goods remain property until paid full date number supplies", w, " ")
  seed = 7
  for (p = 1; p <= 100; p++) {
    for (l = 1; l <= 60; l++) {
      line = ""
      while (1) {
        seed = (seed * 1103515245 + 12345) % 2147483648
        word = w[int(seed / 65536) % 25 + 1]
        if (length(line) + length(word) + 1 > 78) break
        line = line (line == "" ? "" : " ") word
      }
      printf "%s\n", line
    }
    if (p < 100) printf "\f"
  }
}' > job.txt
sed 's/$/\r/' job.txt > job.prn
{ printf '\033E\033(10U\033&l0E'; cat job.prn; } > job.pcl
enscript -B -q -f Courier12 -L 66 --margins=18:18:0:0 -o job.ps job.txt

seconds() {  # seconds COMMAND...: wall time of one run
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}
ratio() { awk -v gs="$1" -v bv="$2" 'BEGIN { printf "%.1f", gs / bv }'; }

mkdir -p png
gs_png=$(seconds gs -q -dNOPAUSE -dBATCH -sDEVICE=pnggray -r300 -sOutputFile=png/gs-%03d.png job.ps)
bv_png=$(seconds "$bvrender" --printer text --dpi 300 --png png/bv-%03d.png job.prn)
pcl_png=$(seconds "$bvrender" --printer pcl --dpi 300 --png png/pcl-%03d.png job.pcl)
gs_pdf=$(seconds gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile=gs.pdf job.ps)
bv_pdf=$(seconds "$bvrender" --printer text --pdf bv.pdf job.prn)
pcl_pdf=$(seconds "$bvrender" --printer pcl --pdf pcl.pdf job.pcl)

echo "100 pages of text (nproc $(nproc)), wall seconds:"
printf '  %-34s %8s s\n' "Ghostscript, PNG 300 dpi" "$gs_png" "bvrender text, PNG 300 dpi" "$bv_png" \
  "bvrender PCL, PNG 300 dpi" "$pcl_png" "Ghostscript, PDF" "$gs_pdf" "bvrender text, PDF" "$bv_pdf" \
  "bvrender PCL, PDF" "$pcl_pdf"
echo "  Ghostscript / bvrender: PNG $(ratio "$gs_png" "$bv_png") (PCL $(ratio "$gs_png" "$pcl_png")), PDF $(ratio "$gs_pdf" "$bv_pdf") (PCL $(ratio "$gs_pdf" "$pcl_pdf"))"
