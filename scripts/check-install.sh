#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the installed tree works as a user
# gets it: the layout, the menu entry and AppStream metadata (validated), the icon sizes, and the
# installed programs run from there (velora-cli on a sample tree in the user's data folder).
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
app=net.velora.Velora
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; exit 1; }

for f in bin/Velora bin/velora-cli bin/velora-sample-data libexec/velora/Guncelleme libexec/velora/velora-cli-full \
         share/velora/net.html \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app.svg; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ "$(readlink "$prefix/bin/velora")" = Velora ] || fail "bin/velora does not lead to Velora"
[ ! -e "$prefix/bin/Guncelleme" ] || fail "the updater is on PATH"
[ ! -e "$prefix/bin/velora-cli-full" ] || fail "the full command line is on PATH"

# Menu entry and metadata pass the validators the desktop uses.
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/as.log" ||
  { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app.desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
grep -q "^Icon=$app\$" "$prefix/share/applications/$app.desktop" || fail "Icon is not $app"

# Every PNG size is a PNG of that size (width and height from its IHDR chunk).
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  if [ ! -f "$png" ]; then fail "no ${size}x${size} icon"; continue; fi
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "${size}x${size} icon is $dims"
done

# The installed programs run from the prefix, with a home of their own.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset VELORA_DATA_ROOT
version=$(grep -o '^project(Velora VERSION [0-9.]*' "$(dirname "$0")/../CMakeLists.txt" | awk '{print $3}')
[ "$("$prefix/bin/velora-cli" --version)" = "velora-cli $version" ] || fail "velora-cli --version"
[ "$("$prefix/bin/Velora" --version)" = "Velora $version" ] || fail "Velora --version"
"$prefix/bin/Velora" --help | grep -q -- '/mevz' || fail "Velora --help does not list the switches"
"$prefix/libexec/velora/Guncelleme" --help | grep -q -- '/auto' || fail "Guncelleme --help does not list /auto"
# velora-cli hands what it does not run itself (help, page drawing, workbooks) to the installed
# full program.
"$prefix/bin/velora-cli" --help | grep -q '^  fulltext ' || fail "velora-cli --help does not list fulltext"
if "$prefix/bin/Velora" --no-such-option 2>/dev/null; then fail "Velora accepted an unknown option"; fi

# An installed copy keeps its data in the user's data folder: write the sample tree there and read
# a record file by its stored path, which velora-cli resolves against that default data root.
tree="$XDG_DATA_HOME/Velora/Gümrük Mevzuatı"
"$prefix/bin/velora-sample-data" "$tree" >/dev/null || fail "velora-sample-data"
by_root=$("$prefix/bin/velora-cli" dump --fields 2 'Guncelleme\Guncel.dll') || fail "velora-cli dump by stored path"
by_file=$("$prefix/bin/velora-cli" dump --fields 2 "$tree/Guncelleme/Guncel.dll") || fail "velora-cli dump by file"
[ -n "$by_file" ] && [ "$by_root" = "$by_file" ] || fail "dump by stored path gave '$by_root', by file '$by_file'"
ref=$("$prefix/bin/velora-cli" btb --all | awk -F'\t' 'NR == 1 { print $1 }')
"$prefix/bin/velora-cli" btb --ref-exact "$ref" --pdf "$work/btb.pdf" >/dev/null 2>&1 &&
  [ "$(head -c 5 "$work/btb.pdf")" = "%PDF-" ] || fail "velora-cli btb --pdf from the installed prefix"
# The generator writes inside the folder it is given, nothing beside it.
[ "$(ls -A "$XDG_DATA_HOME/Velora")" = "Gümrük Mevzuatı" ] || fail "velora-sample-data wrote beside the tree"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree in a temporary prefix: all checks passed"
