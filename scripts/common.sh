# Sourced by the other scripts: moves to the top of the checkout and offers `need_packages` and `build`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD_PACKAGES=(
    g++ cmake ninja-build ccache mold pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libxcb1-dev fonts-dejavu-core fonts-wqy-microhei
    libfmt-dev libjsoncpp-dev libtinyxml-dev libsimpleini-dev libsodium-dev libsqlite3-dev libcanberra-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)
TEST_PACKAGES=(gpsbabel libxml2-utils locales xvfb xauth xdotool wmctrl openbox sqlite3)

# Installs those of the named Debian packages that are missing, through sudo when not root.
need_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    need_packages "${BUILD_PACKAGES[@]}"
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >&2
    cmake --build "build/$preset" ${1:+--target "$@"} >&2
}
