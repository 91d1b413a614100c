#!/usr/bin/env bash
# bvrender on the streams other programs make: a 51-page job (the four pages
# of tests/e2e/render_world_test.cpp over and over) made into a 9-pin stream
# by Ghostscript's epson device and a LaserJet 4 stream by its ljet4 device,
# each drawn by bvrender to 300 dpi PNG pages and to one PDF: wall time,
# peak memory, PDF size; and Ghostscript drawing the job itself to compare.
# Usage: bench/render_world.sh BIN-FOLDER [OLD-BVRENDER]   (./run bench calls it)
set -euo pipefail
bvrender="$(cd "$1" && pwd)/bvrender"
old=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > job.ps <<'PS'
%!PS-Adobe-3.0
<< /PageSize [612 792] >> setpagedevice
/text-page { /Times-Roman findfont 11 scalefont setfont
  0 1 35 { /i exch def 80 680 i 16 mul sub moveto (Quantity ) show i 3 string cvs show
    (  The quick brown fox jumps over the lazy dog, 0123456789.) show } for
  2 setlinewidth 72 700 moveto 540 700 lineto stroke } def
/grey-page { 0 1 3 { /i exch def 1 i 0.2 mul sub 0.2 sub setgray 72 i 120 mul add 420 100 100 rectfill } for
  0.5 setgray 72 120 468 250 rectfill 0 setgray } def
/img 4096 string def
0 1 4095 { /k exch def img k k 64 mod k 64 idiv add 2 mul 255 and put } for
/image-page { gsave 100 250 translate 400 400 scale 64 64 8 [64 0 0 -64 0 64] { img } image grestore } def
0 1 50 { /n exch def
  /Helvetica findfont 14 scalefont setfont 72 730 moveto (Page ) show n 1 add 3 string cvs show
  n 3 mod dup 0 eq { pop text-page } { 1 eq { grey-page } { image-page } ifelse } ifelse
  showpage } for
PS
gs -q -dSAFER -dNOPAUSE -dBATCH -sPAPERSIZE=letter -sDEVICE=epson -sOutputFile=nine.prn job.ps
gs -q -dSAFER -dNOPAUSE -dBATCH -sPAPERSIZE=letter -sDEVICE=ljet4 -sOutputFile=laser.prn job.ps

measure() {  # measure LABEL COMMAND...: wall seconds and peak memory
  /usr/bin/time -f "%e %M" -o t.txt "${@:2}" >/dev/null 2>&1 || true
  read -r seconds kb < t.txt
  printf '  %-40s %7s s %8s MB' "$1" "$seconds" "$((kb / 1024))"
}

for stream in nine laser; do
  echo "$stream.prn ($(($(stat -c %s $stream.prn) / 1024)) KB, 51 pages):"
  mkdir -p png-$stream
  measure "bvrender, PNG 300 dpi" "$bvrender" --png png-$stream/p-%02d.png $stream.prn; echo
  measure "bvrender, PDF" "$bvrender" --pdf $stream.pdf $stream.prn; echo "  $(($(stat -c %s $stream.pdf) / 1024)) KB"
  if [ -n "$old" ]; then
    measure "earlier bvrender (OLD-BVRENDER), PDF" "$old" --pdf old-$stream.pdf $stream.prn
    echo "  $(($(stat -c %s old-$stream.pdf) / 1024)) KB"
  fi
done
measure "Ghostscript, the job to PNG 300 dpi" gs -q -dSAFER -dNOPAUSE -dBATCH -sPAPERSIZE=letter -sDEVICE=pnggray \
  -r300 -sOutputFile=gs-%02d.png job.ps; echo
