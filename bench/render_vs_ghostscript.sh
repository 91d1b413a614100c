#!/usr/bin/env bash
# bvrender against Ghostscript on the same 100 pages of text: bvrender draws
# the text as a character printer's stream and as a PCL job, Ghostscript
# draws enscript's PostScript of it; both to 300 dpi grey PNG and to PDF.
# Each command runs RUNS times (default 5), the six of them in turn, so that
# a change in the machine's load falls on all of them alike; the medians of
# wall time and peak resident memory are printed, and the ratios of the
# medians.
# With OLD-BVRENDER (an earlier build) its runs are timed beside them.
# Usage: bench/render_vs_ghostscript.sh BIN-FOLDER [RUNS [OLD-BVRENDER]]   (./run bench calls it)
set -euo pipefail
bvrender="$(cd "$1" && pwd)/bvrender"
runs=${2:-5}
old=${3:+$(realpath "$3")}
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

labels=("Ghostscript, PNG 300 dpi" "bvrender text, PNG 300 dpi" "bvrender PCL, PNG 300 dpi"
  "Ghostscript, PDF" "bvrender text, PDF" "bvrender PCL, PDF")
commands=("gs -q -dNOPAUSE -dBATCH -sDEVICE=pnggray -r300 -sOutputFile=png/gs-%03d.png job.ps"
  "$bvrender --printer text --dpi 300 --png png/bv-%03d.png job.prn"
  "$bvrender --printer pcl --dpi 300 --png png/pcl-%03d.png job.pcl"
  "gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile=gs.pdf job.ps"
  "$bvrender --printer text --pdf bv.pdf job.prn"
  "$bvrender --printer pcl --pdf pcl.pdf job.pcl")
if [ -n "$old" ]; then
  labels+=("earlier bvrender text, PNG" "earlier bvrender PCL, PNG" "earlier bvrender text, PDF"
    "earlier bvrender PCL, PDF")
  commands+=("$old --printer text --dpi 300 --png png/old-%03d.png job.prn"
    "$old --printer pcl --dpi 300 --png png/old-pcl-%03d.png job.pcl"
    "$old --printer text --pdf old.pdf job.prn" "$old --printer pcl --pdf old-pcl.pdf job.pcl")
fi

mkdir -p png
for ((run = 0; run < runs; run++)); do
  for i in "${!commands[@]}"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # each command is its words
    /usr/bin/time -f "%M" -o memory.txt ${commands[$i]} >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(cat memory.txt)" >>"times-$i.txt"  # microseconds, KiB
  done
done
median() {  # median FILE COLUMN
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v gs="$1" -v bv="$2" 'BEGIN { printf "%.1f", gs / bv }'; }

echo "100 pages of text (nproc $(nproc), load $(cut -d' ' -f1 /proc/loadavg)), medians of $runs runs:"
declare -a wall
for i in "${!commands[@]}"; do
  wall[$i]=$(awk -v us="$(median "times-$i.txt" 1)" 'BEGIN { print us / 1e6 }')
  printf '  %-28s %7.3f s %6.1f MiB\n' "${labels[$i]}" "${wall[$i]}" \
    "$(awk -v kb="$(median "times-$i.txt" 2)" 'BEGIN { print kb / 1024 }')"
done
echo "  Ghostscript / bvrender: PNG $(ratio "${wall[0]}" "${wall[1]}") (PCL $(ratio "${wall[0]}" "${wall[2]}")), PDF $(ratio "${wall[3]}" "${wall[4]}") (PCL $(ratio "${wall[3]}" "${wall[5]}"))"
if [ -n "$old" ]; then
  echo "  Ghostscript / earlier bvrender: PNG $(ratio "${wall[0]}" "${wall[6]}") (PCL $(ratio "${wall[0]}" "${wall[7]}")), PDF $(ratio "${wall[3]}" "${wall[8]}") (PCL $(ratio "${wall[3]}" "${wall[9]}"))"
fi
echo "  page sizes: bvrender PNG $(du -k png/bv-001.png | cut -f1) KB, Ghostscript PNG $(du -k png/gs-001.png | cut -f1) KB; PDF bvrender $(($(stat -c %s bv.pdf) / 1024)) KB, Ghostscript $(($(stat -c %s gs.pdf) / 1024)) KB"
