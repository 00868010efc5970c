#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the project differs from what .clang-format makes
# of it. Fix with: clang-format -i FILE...
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t sources < <(find app bench desktop resources scheduler services tests ui -name '*.cpp' -o -name '*.h' | sort)
unformatted=()
for f in "${sources[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "not formatted as .clang-format says: ${unformatted[*]}" >&2
  exit 1
fi
echo "${#sources[@]} sources formatted as .clang-format says"
