#!/usr/bin/env bash
# Checks C++ sources against .clang-format and prints the changes clang-format would make.
#
#   bash scripts/check-format.sh            the lines changed since the branch left main
#                                           (committed, staged and in the working tree;
#                                           a new file once it is added)
#   bash scripts/check-format.sh REV        the lines changed since REV
#   bash scripts/check-format.sh --all      every tracked source file
#   bash scripts/check-format.sh --fix ...  rewrite instead of printing (the same choices)
#
# Prints nothing and exits 0 when everything is formatted; exits 1 after printing the changes.
# Not part of CI: a way to check a change before committing it.
set -euo pipefail
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"

fix=0
if [[ ${1:-} == --fix ]]; then
    fix=1
    shift
fi

if ! command -v clang-format >/dev/null || ! command -v git-clang-format >/dev/null; then
    echo "clang-format is missing: apt-get install clang-format" >&2
    exit 2
fi

sources() { git ls-files -- '*.cpp' '*.h'; }

if [[ ${1:-} == --all ]]; then
    if ((fix)); then
        sources | xargs -r -n 50 clang-format -i --style=file
        exit 0
    fi
    # Format a copy, in batches (clang-format is slow to start), and compare it with the tree.
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    sources | xargs -r cp --parents -t "$copy"
    sources | (cd "$copy" && xargs -r -n 50 -P "$(nproc)" clang-format -i --style=file:"$OLDPWD/.clang-format")
    out=$(sources | while IFS= read -r file; do
        cmp -s "$file" "$copy/$file" || diff -u --label "a/$file" --label "b/$file" "$file" "$copy/$file" || true
    done)
    [[ -z $out ]] && exit 0
    printf '%s\n' "$out"
    exit 1
fi

base=${1:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)}
if ((fix)); then
    git clang-format --force --quiet --extensions cpp,h "$base" -- || true
    exit 0
fi
out=$(git clang-format --diff --extensions cpp,h "$base" -- || true)
case "$out" in
"" | "no modified files to format" | "clang-format did not modify any files") exit 0 ;;
*)
    printf '%s\n' "$out"
    exit 1
    ;;
esac
