#!/bin/bash -eu
# Builds every fuzz target as ClusterFuzzLite and OSS-Fuzz build a project: with the compiler and
# flags they hand over ($CXX, $CXXFLAGS, $LIB_FUZZING_ENGINE), in $WORK, and puts into $OUT each
# target with its seed corpus (<target>_seed_corpus.zip), token dictionary (<target>.dict) and
# options (<target>.options). Only the headless layers are built: no Qt is needed.
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$WORK/langswitch-build
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS="$CXXFLAGS" \
  -DLANGSWITCH_QT=OFF -DLANGSWITCH_FUZZ=ON -DLANGSWITCH_FUZZ_ENGINE="$LIB_FUZZING_ENGINE"
cmake --build "$build" --target fuzz_targets
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  cp "$target" "$build/fuzz/$name.options" "$OUT/"
  [ ! -f "$build/fuzz/$name.dict" ] || cp "$build/fuzz/$name.dict" "$OUT/"
  rm -f "$OUT/${name}_seed_corpus.zip"
  (cd "$src/fuzz/corpus/${name%_fuzz}" && zip -q -r "$OUT/${name}_seed_corpus.zip" .)
done
