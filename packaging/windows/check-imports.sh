#!/usr/bin/env bash
# Checks that the folder given holds every DLL its programs and plugins load: walks the
# imports (objdump -p) from each .exe and .dll in it; an imported DLL must be in the folder
# or be part of Windows (MinGW-w64 has an import library, lib<name>.a, for each of those).
#   check-imports.sh build/windows/Quorvel   -> "12 files, 9 DLLs shipped, 21 of Windows"
set -euo pipefail
folder=$1
windows_libs=/usr/x86_64-w64-mingw32/lib

declare -A shipped=() system=()
while IFS= read -r -d '' file; do
    shipped[$(basename "${file,,}")]=1
done < <(find "$folder" -maxdepth 1 -iname '*.dll' -print0)

missing=0 files=0
while IFS= read -r -d '' file; do
    files=$((files + 1))
    while read -r dll; do
        name=${dll,,}
        [ -n "${shipped[$name]:-}" ] && continue
        if [ -f "$windows_libs/lib${name%.dll}.a" ] || [[ $name == api-ms-win-* ]]; then
            system[$name]=1
            continue
        fi
        echo "check-imports: ${file#"$folder"/} needs $dll, which is not shipped" >&2
        missing=1
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)

((missing == 0)) || exit 1
echo "check-imports: $files files, ${#shipped[@]} DLLs shipped, ${#system[@]} of Windows"
