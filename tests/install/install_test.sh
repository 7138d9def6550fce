#!/usr/bin/env bash
# The game as `cmake --install` lays it out under a prefix of its own (in a temporary DESTDIR)
# and as its Debian package carries it:
#   install_test.sh BUILD_DIR VERSION APP_ID ICON_SIZE...
# The installed executable finds its content from the prefix and races, the desktop entry and
# the AppStream file pass their validators, the icons have their sizes, the manual page is
# there, and the .deb's control fields and file list hold all of it.
set -euo pipefail
build=$1 version=$2 app_id=$3
shift 3
icon_sizes=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game must find everything by itself, as it does for a player.
unset SPLASHDOWN_CONTENT_DIR SPLASHDOWN_DATA_DIR

failures=0
check() {  # check DESCRIPTION COMMAND...: runs the command, reports it when it fails
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}

has_lines() {  # has_lines FILE LINE...: every line is in the file, whole
  local file=$1 line
  shift
  for line in "$@"; do grep -qxF -- "$line" "$file" || { echo "no line \"$line\" in $file"; return 1; }; done
}

# Width and height of a PNG from its header, and whether it has an alpha channel (colour type 6).
png_shape() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N10 "$1" | tr -s ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 _ colour <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) colour $colour"
}

races_once() {  # races_once EXECUTABLE DATA_DIR: one bot race from a folder of no importance
  (cd "$work" && "$1" --headless --races 1 --seed 3 --data-dir "$2") | grep -q '^race 1: track 1 '
}

# --- cmake --install into a prefix nobody else uses
root=$work/root
prefix=/opt/splashdown-test
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log"
installed=$root$prefix
game=$installed/bin/splashdown

check "the installed game races with its content found from the prefix" races_once "$game" "$work/data"
check "the installed game keeps progress in its data folder" test -f "$work/data/prefs.sqlite3"
check "--version prints the project's version" test "$("$game" --version)" = "splashdown $version"
check "the content of the build tree is still found beside its executable" \
  bash -c "cd '$work' && '$build/bin/splashdown' --headless --frames 1 --data-dir '$work/build-data'"
check "SPLASHDOWN_CONTENT_DIR still wins over the installed content" \
  bash -c "mkdir -p '$work/empty' && ! SPLASHDOWN_CONTENT_DIR='$work/empty' '$game' --headless --frames 1 --data-dir '$work/data' 2>'$work/err' && grep -q '$work/empty' '$work/err'"

desktop=$installed/share/applications/$app_id.desktop
metainfo=$installed/share/metainfo/$app_id.metainfo.xml
check "desktop-file-validate passes" desktop-file-validate "$desktop"
check "the desktop entry names the game, its icon and its categories" \
  has_lines "$desktop" "Name=Splashdown" "Icon=$app_id" "Categories=Game;ArcadeGame;" "Exec=splashdown"
check "appstreamcli validate passes" appstreamcli validate --no-net "$metainfo"
check "the newest release in the AppStream file is this version" \
  bash -c "grep -o '<release version=\"[^\"]*\"' '$metainfo' | head -1 | grep -qF '\"$version\"'"
for size in "${icon_sizes[@]}"; do
  icon=$installed/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  check "the ${size} px icon is ${size}x${size} with transparency" test "$(png_shape "$icon")" = "${size}x${size} colour 6"
done
check "the manual page is made from --help" bash -c "zcat '$installed/share/man/man6/splashdown.6.gz' | grep -q -- 'races'"

# --- the Debian package
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1
deb=$work/deb/splashdown_${version}_$(dpkg --print-architecture).deb
check "CPack writes splashdown_${version}_<architecture>.deb" test -f "$deb"
if [[ -f $deb ]]; then
  dpkg-deb --info "$deb" >"$work/info"
  dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
  check "the package is splashdown $version" has_lines "$work/info" " Package: splashdown" " Version: $version"
  check "its dependencies come from the executable's libraries" grep -q "^ Depends: .*libsdl2-2.0-0.*libsqlite3-0" "$work/info"
  check "it installs everything under /usr" bash -c "! grep -v '^\./usr/' '$work/contents'"
  for file in usr/bin/splashdown usr/share/splashdown/skins.json usr/share/splashdown/tracks/01.track.json \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/man/man6/splashdown.6.gz; do
    check "it carries /$file" grep -qxF "./$file" "$work/contents"
  done
  for size in "${icon_sizes[@]}"; do
    check "it carries the ${size} px icon" grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" "$work/contents"
  done
fi

if ((failures > 0)); then
  echo "$failures install checks failed"
  exit 1
fi
echo "every install check passed"
