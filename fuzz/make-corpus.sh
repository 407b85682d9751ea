#!/usr/bin/env bash
# Makes the seed files of the fuzz targets in fuzz/corpus/: the program's own
# writers through fuzz_corpus, the compiled help file with chmcmd.
#   fuzz/make-corpus.sh <fuzz build folder>
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?fuzz build folder}"
corpus="$top/fuzz/corpus"
cmake --build "$build" --target fuzz_corpus
"$build/bin/fuzz_corpus" "$corpus"

project="$(mktemp -d)"
trap 'rm -rf "$project"' EXIT
printf '<html><head><title>Start</title></head><body><h1>Hilfe</h1></body></html>' >"$project/start.htm"
printf '<html><head><title>Zweites</title></head><body><p>2</p></body></html>' >"$project/zweites.htm"
printf '[OPTIONS]\r\nCompiled file=hilfe.chm\r\nDefault topic=start.htm\r\nTitle=Hilfe\r\n\r\n[FILES]\r\nstart.htm\r\nzweites.htm\r\n' \
  >"$project/hilfe.hhp"
(cd "$project" && chmcmd hilfe.hhp >/dev/null)
mkdir -p "$corpus/chm"
cp "$project/hilfe.chm" "$corpus/chm/hilfe.chm"
