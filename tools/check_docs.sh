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
if [ ${#missing[@]} -ne 0 ]; then
  echo "$page names what the project no longer has: ${missing[*]}" >&2
  exit 1
fi
echo "$page: every path and name it gives exists"
