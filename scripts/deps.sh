#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when missing.
# Usage: scripts/deps.sh [build|run|packaging|test|web|report|fuzz]...   (default: all but fuzz)
#   build      the compiler and the libraries of a game-only build (-DSLAPDUEL_TESTS=OFF)
#   run        and what the window needs (scripts/play.sh)
#   packaging  and what the .deb needs: dpkg-shlibdeps, file, help2man (scripts/package.sh)
#   test       and GoogleTest, Google Benchmark, a virtual display, the checkers (scripts/test.sh)
set -euo pipefail

# The language packs are built with HarfBuzz from Debian's fonts (cmake/Languages.cmake).
language_pkgs=(libharfbuzz-dev fonts-dejavu-core fonts-noto-cjk fonts-noto-ui-core)
build_pkgs=(g++ cmake make pkg-config nlohmann-json3-dev libcli11-dev libstb-dev "${language_pkgs[@]}")
desktop_pkgs=(libglfw3-dev libgles-dev libegl-dev libopenal-dev libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core)
packaging_pkgs=(dpkg-dev file help2man)
# The package's own tests: lintian on the .deb, a fresh root to install it in (mmdebstrap);
# the balance lab's Slurm test: slurm-wlm and munge.
test_pkgs=(libgtest-dev libbenchmark-dev libx11-dev xvfb xauth python3-matplotlib desktop-file-utils appstream
           lintian mmdebstrap slurm-wlm munge)
# The balance tool's report (slapduel-balance --report) draws its plots with Debian's own.
report_pkgs=(python3-matplotlib)
# The browser build stages the headers of the JSON library and the font baker from these;
# the browser suite runs Chromium headless, and Firefox ESR and WebKitGTK (its WebDriver
# brings the MiniBrowser) in windows on Xvfb.
web_pkgs=(emscripten chromium nodejs npm nlohmann-json3-dev libstb-dev firefox-esr webkit2gtk-driver xvfb xauth "${language_pkgs[@]}")
fuzz_pkgs=(clang libclang-rt-14-dev)

want=()
[ $# -eq 0 ] && set -- build run packaging test web report
for what in "$@"; do
  case "$what" in
    build) want+=("${build_pkgs[@]}") ;;
    run) want+=("${build_pkgs[@]}" "${desktop_pkgs[@]}") ;;
    packaging) want+=("${build_pkgs[@]}" "${desktop_pkgs[@]}" "${packaging_pkgs[@]}") ;;
    test) want+=("${build_pkgs[@]}" "${desktop_pkgs[@]}" "${packaging_pkgs[@]}" "${test_pkgs[@]}") ;;
    web) want+=("${web_pkgs[@]}") ;;
    report) want+=("${report_pkgs[@]}") ;;
    fuzz) want+=("${fuzz_pkgs[@]}") ;;
    *) echo "deps.sh: unknown group '$what'" >&2; exit 2 ;;
  esac
done

# Node and npm may come from elsewhere than Debian's archive: a working command will do.
have_command_for() {
  case "$1" in
    nodejs) command -v node >/dev/null 2>&1 ;;
    npm) command -v npm >/dev/null 2>&1 ;;
    *) return 1 ;;
  esac
}

missing=()
for p in "${want[@]}"; do
  have_command_for "$p" && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    case " ${missing[*]-} " in *" $p "*) ;; *) missing+=("$p") ;; esac
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Slap Duel needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet; update only when an install is needed.
if ! apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
