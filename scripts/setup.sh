#!/usr/bin/env bash
# Prepares a Debian 12 machine (as root) and the build folder. Steps already done are skipped.
set -euo pipefail
source "$(dirname "$0")/env.sh"

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -q -o Acquire::Retries=3 -o DPkg::Lock::Timeout=600 "$@"
}

install_packages() {
    local package missing=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) == *"ok installed"* ]] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    dpkg --add-architecture i386
    # An unreachable third-party repository must not stop us; the install fails if it matters.
    apt_get update || true
    apt_get install -y --no-install-recommends "${missing[@]}"
}

# Runs apt-get on another side of the machine's Debian repository, with lists of our own so that the machine's
# apt configuration stays as it is: apt_get_from deb|deb-src SUITE ARGUMENT...
apt_get_from() {
    local type=$1 suite=$2 apt=$BUILD/deps/apt-$1-$2
    shift 2
    if [ ! -f "$apt/sources.list" ]; then
        mkdir -p "$apt/lists/partial" "$apt/parts"
        # shellcheck disable=SC2016
        apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
            sed -n "s/\(.*\) bookworm$/$type \1 $suite main/p" | sort -u >"$apt/sources.list"
    fi
    apt_get -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt" -o APT::Sandbox::User=root "$@"
}

# Under Debian 12's own QEMU 7.2, a Wine process with a second thread crashes at its first Windows exception,
# and so does the service that knows the drives' types.
install_recent_qemu() {
    local version
    version=$(dpkg-query -W -f '${Version}' qemu-user 2>/dev/null || true)
    ! dpkg --compare-versions "$version" ge 1:10 || return 0
    apt_get_from deb bookworm-backports update
    apt_get_from deb bookworm-backports install -y --no-install-recommends qemu-user/bookworm-backports
}

# Some virtual machines run 64-bit programs only. There the kernel is told, until the next reboot, to start
# i386 programs through QEMU's user-mode emulator.
enable_i386_programs() {
    local binfmt=/proc/sys/fs/binfmt_misc
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    if [ ! -e $binfmt/qemu-i386 ]; then
        ! /lib/ld-linux.so.2 --version >/dev/null 2>&1 || return 0
        echo "This machine cannot run i386 programs; Wine will run under qemu-i386."
    fi
    # Without its preloader, Wine spends a minute reserving address space at every start under QEMU.
    install_packages wine32-preloader:i386
    install_recent_qemu
    [ -e $binfmt/register ] || mount -t binfmt_misc binfmt_misc $binfmt
    [ -e $binfmt/qemu-i386 ] || printf '%s' ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:P" >$binfmt/register
}

# Unpacks a Debian source package into build/deps/NAME.
fetch_source() {
    local name=$1 download=$BUILD/deps/download
    [ ! -d "$BUILD/deps/$name" ] || return 0
    rm -rf "$download"
    mkdir -p "$download"
    apt_get_from deb-src bookworm update
    (cd "$download" && apt_get_from deb-src bookworm source "$name")
    mv "$download/$name"-*/ "$BUILD/deps/$name"
    rm -rf "$download"
}

# For the tests that run under code page 932.
make_japanese_locale() {
    [ ! -d "$BUILD/locale/ja_JP.UTF-8" ] || return 0
    mkdir -p "$BUILD/locale"
    localedef -i ja_JP -f UTF-8 "$BUILD/locale/ja_JP.UTF-8"
}

make_wine_prefix() {
    [ ! -f "$WINEPREFIX/.ready" ] || return 0
    rm -rf "$WINEPREFIX"
    DISPLAY='' wine wineboot --init >/dev/null 2>&1
    # Drive A: is a removable drive, for the tests of spanned archives.
    mkdir -p "$WINEPREFIX/floppy"
    ln -sfn ../floppy "$WINEPREFIX/dosdevices/a:"
    DISPLAY='' wine reg add 'HKLM\Software\Wine\Drives' /v a: /d floppy /f >/dev/null
    # A crash must end the program, not wait in a dialog.
    DISPLAY='' wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    wineserver -w
    touch "$WINEPREFIX/.ready"
}

# The tests' display runs no window manager. For a window that one would manage, Wine's X11 driver waits up to
# two seconds for it to acknowledge every hide, so there Wine places and frames all windows itself.
unmanage_wine_windows() {
    [ ! -f "$WINEPREFIX/.unmanaged" ] || return 0
    DISPLAY='' wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    wineserver -w
    touch "$WINEPREFIX/.unmanaged"
}

mkdir -p "$BUILD"
# shellcheck disable=SC2046
install_packages $(sed 's/#.*//' "$ROOT/scripts/packages.txt")
enable_i386_programs
fetch_source bzip2
# Its test archives are the RAR samples
fetch_source libarchive
fetch_source libdeflate
# Its test archives were made by LHarc, LArc and LHA on DOS, the Amiga, OS/2, OS-9 and Unix
fetch_source lhasa
# Its Macintosh project files are StuffIt archives whose forks use the LZSC method
fetch_source sdl-mixer1.2
make_japanese_locale
make_wine_prefix
unmanage_wine_windows
