#!/usr/bin/env bash
# Fails, naming them, when a path or a name that docs/how-it-works.md writes in backticks no longer
# exists in the project: every `folder/file` must exist, and every identifier (`name`, `name()`,
# `scope::name`, the function of a call written with its arguments) must still be a word of the
# project's sources. Other spans (options, texts) are not looked up.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
page=docs/how-it-works.md
missing=()
mapfile -t sources < <(git ls-files -- app bench cmake desktop resources scheduler services tests tools ui CMakeLists.txt \
  2>/dev/null || find app bench cmake desktop resources scheduler services tests tools ui -type f)
while IFS= read -r token; do
  if [[ $token == *NAME* ]]; then
    continue  # a placeholder of a recipe
  elif [[ $token == */* ]]; then
    [ -e "$token" ] || missing+=("$token")
  elif [[ $token =~ ^([^[:space:]\(\),|=.-]+)(\(.*\))?$ ]]; then
    name=${BASH_REMATCH[1]}
    name=${name##*::}
    grep -qwF -- "$name" "${sources[@]}" || missing+=("$token")
  fi
done < <(tr '\n' ' ' <"$page" | grep -o '`[^`]*`' | tr -d '`' | sort -u)

# A name that the page puts beside a file ("`name()` (`folder/file.cpp`", "`name()` in `file`",
# "(`name`, `file`") must be defined there or in the file's header or source partner: a function
# or variable, a type, a scope's member, or a shell function.
defined_in() {
  local name=$1 file=$2 last partners=()
  last=${name%%(*}
  last=${last##*::}
  for partner in "$file" "${file%.*}.h" "${file%.*}.cpp"; do
    [ -f "$partner" ] && partners+=("$partner")
  done
  [ ${#partners[@]} -ne 0 ] || return 1
  LC_ALL=C.UTF-8 grep -qP -- "^\\s*(?!return\\b|else\\b|case\\b|delete\\b|throw\\b)[\\w:<>*&,\\s]*[\\w>*&]\\s+[*&]*(?:\\w+::)*\\Q$last\\E\\s*(?:\\(|\\[|=|\\{)|^\\s*(?:struct|class|enum(?:\\s+class)?|using)\\s+\\Q$last\\E\\b|^\\s*\\Q$last\\E\\(\\)\\s*\\{" \
    "${partners[@]}"
}
misplaced=()
while IFS= read -r pairing; do
  file=${pairing%\`}
  file=${file##*\`}
  names=${pairing%\`*\`}
  while IFS= read -r name; do
    [[ -z $name || $name == */* ]] && continue
    defined_in "$name" "$file" || misplaced+=("$name in $file")
  done < <(grep -o '`[^`]*`' <<<"$names" | tr -d '`')
done < <(tr '\n' ' ' <"$page" | tr -s ' ' |
  grep -oP '(?:`[^`/ ]+`(?:, | and | or ))*`[^`/ ]+`(?: in | \(|, )`[^` ]+/[^` ]+`')

status=0
if [ ${#missing[@]} -ne 0 ]; then
  echo "$page names what the project no longer has: ${missing[*]}" >&2
  status=1
fi
if [ ${#misplaced[@]} -ne 0 ]; then
  printf '%s puts a name beside a file that does not define it: %s\n' "$page" "$(printf '[%s] ' "${misplaced[@]}")" >&2
  status=1
fi
[ $status -eq 0 ] && echo "$page: every path and name it gives exists, and each name beside a file is defined there"
exit $status
