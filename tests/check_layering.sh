#!/usr/bin/env bash
# The layering check: every #include of our sources against the floors (the
# README's Layout). Fails naming the file, the line and the include of each
# step a folder may not take:
#   host/     nothing of ours outside host/
#   common/   host/
#   render/   host/
#   print/, preview/, config/, form/
#             common/, host/, render/ and itself, never another program
#   tests/, fuzz/, bench/  anything
# A private/ folder (host/private, render/private, common/private) is included
# only from the folder it belongs to (tests, fuzz targets and benchmarks may
# reach it), and only host/ and render/private/ include the system's own
# headers (a <...> name with ".h" or a folder in it: unistd.h, png.h, cairo.h);
# the C++ library headers are anyone's.
#
# usage: tests/check_layering.sh [SOURCE-DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files and new ones not yet added (but not what .gitignore hides).
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find host common render print preview config form tests fuzz bench \
    \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
[ ${#existing[@]} -gt 0 ] || { echo "layering: no sources found in $(pwd)" >&2; exit 2; }

# grep prints FILE:LINE:TEXT for every include line; awk judges each.
grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${existing[@]}" | awk '
BEGIN {
  may["host"] = " host "
  may["common"] = " common host "
  may["render"] = " render host "
  rule["host"] = "host/ includes nothing of ours outside host/"
  rule["common"] = "common/ includes only host/ and common/"
  rule["render"] = "render/ includes only host/ and render/"
  split("print preview config form", programs, " ")
  for (i in programs) {
    p = programs[i]
    program[p] = 1
    may[p] = " " p " common host render "
    rule[p] = p "/ includes only common/, host/, render/ and " p "/"
  }
  anything["tests"] = anything["fuzz"] = anything["bench"] = 1
  split("host common render print preview config form tests fuzz bench", ours, " ")
  for (i in ours) ours_set[ours[i]] = 1
  failures = 0
}
function fail(why) {
  printf "%s:%s: #include %s: %s\n", file, line, name, why
  failures++
}
{
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2)
  match(text, /[<"][^>"]*[>"]/)
  name = substr(text, RSTART, RLENGTH)
  target = substr(name, 2, length(name) - 2)
  folder = file; sub(/\/.*/, "", folder)
  if (folder == file || !(folder in ours_set)) {
    fail("no layering rule for the folder of " file " (add one to tests/check_layering.sh)")
    next
  }
  if (substr(name, 1, 1) == "<") {
    if ((target ~ /\.h$/ || target ~ /\//) && !(folder in anything) && folder != "host" &&
        file !~ /^render\/private\//)
      fail("a system header: only host/ (and render/private/) include those")
    next
  }
  to = target; sub(/\/.*/, "", to)
  if (to == target || target ~ /(^|\/)\.\.?\// || !(to in ours_set)) {
    fail("not one of our headers as \"folder/file.h\"")
    next
  }
  if (target ~ /\/private\//) {
    owner = target; sub(/\/private\/.*/, "", owner)
    if (!(folder in anything) && index(file, owner "/") != 1)
      fail(owner "/private/ is included only from " owner "/")
  }
  if (folder in anything) next
  if (index(may[folder], " " to " ") == 0) {
    if (folder in program && to in program)
      fail(folder "/ never includes another program (" to "/): what two programs share moves down to common/")
    else
      fail(rule[folder])
  }
}
END {
  if (failures > 0) { printf "layering: %d include(s) that break the layers\n", failures; exit 1 }
}'
