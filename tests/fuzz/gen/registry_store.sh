#!/usr/bin/env bash
# Makes the seed inputs of the registry store fuzzer with orvan-reg: small
# valid stores, and torn copies of them named after their fault. The other
# files of the corpus are the fuzzer's own, kept by -merge=1.
# usage: tests/fuzz/gen/registry_store.sh [BUILD_DIR]   (default build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
reg="$top/${1:-build}/orvan-reg"
out="$top/tests/fuzz/corpus/registry_store"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

store() { echo "$work/$1/Windows/registry.dat"; }

"$reg" --device "$work/empty" set 'HKCU\Software' V dword:0
"$reg" --device "$work/empty" delete 'HKCU\Software'
cp "$(store empty)" "$out/seed_empty"

key='HKCU\Software\Halvex\Orvan'
"$reg" --device "$work/settings" set "$key" MusicVolume dword:80
"$reg" --device "$work/settings" set "$key" OffLCD hex:19
"$reg" --device "$work/settings" set "$key" LastFolder 'sz:\Storage Card'
"$reg" --device "$work/settings" set 'HKCR\WMPlayer.OCX\CLSID' @ 'sz:{6BF52A52-394A-11d3-B153-00C04F79FAA6}'
"$reg" --device "$work/settings" set 'HKLM\System\StorageManager\Profiles\SDMemory' Folder 'sz:Storage Card'
"$reg" --device "$work/settings" set 'HKLM\Software\Empty' @ hex:
cp "$(store settings)" "$out/seed_settings"

size=$(stat -c %s "$out/seed_settings")
head -c $((size / 2)) "$out/seed_settings" >"$out/crash_torn_half"
head -c $((size - 1)) "$out/seed_settings" >"$out/crash_torn_last_byte"
# A key count of 0xFFFFFFFF behind a good header.
{ head -c 12 "$out/seed_settings"; printf '\377\377\377\377'; tail -c +17 "$out/seed_settings"; } >"$out/crash_huge_key_count"
echo "wrote $(ls "$out" | wc -l) files to $out"
