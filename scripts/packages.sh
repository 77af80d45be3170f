# Installs the Debian packages the build, the programs and the tests need,
# only those that are missing. Sourced by run.sh and test.sh.
KX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6sql6-sqlite      # widgets, network, SQL (the navigation and exchange databases)
  libsdl2-dev libsdl2-mixer-dev       # the server's sound effects (and joysticks)
  libgtest-dev libgmock-dev libbenchmark-dev
  libqt6opengl6-dev libgl1-mesa-dri   # the 3D gauges on OpenGL (software rendering without a GPU)
  fonts-dejavu-core                   # the gauge fonts (data/fonts/kx-fonts.conf sees only these)
  xvfb xauth                          # windows without a display
  clang libclang-rt-14-dev            # the fuzz targets (libFuzzer, AddressSanitizer)
  clang-format                        # the test command checks every C++ file against .clang-format
  qt6-serialport-dev                  # the MCP unit's serial line (driver Pelorin)
  zlib1g-dev                          # fgnav reads FlightGear's gzip-compressed navigation data
  locales                             # a decimal-comma locale for the system tests (below)
  dpkg-dev fakeroot                   # the Debian package (cpack -G DEB: dpkg-shlibdeps finds its dependencies)
  lintian                             # the install test checks the package against Debian's policy
  mmdebstrap                          # ... and installs it into a clean Debian 12 root made from Debian's packages
  desktop-file-utils libxml2-utils    # the install test checks the desktop entries and the icons
  iproute2 nftables util-linux        # the network system test: PCs in network namespaces (ip netns, unshare), faults by nftables
  vde2                                # ... and a slow link for it (vde_switch, wirefilter: the kernel here has no netem)
  openssh-server sshfs                # ... and the master PC's share over its network (sshd on the master, sshfs on the others)
  strace                              # bench_server_link_calls counts the simulator link's system calls per exchange
  valgrind                            # bench/common/airac_import_instructions.sh counts the AIRAC import's instructions (callgrind)
)

# The locales the system tests run the programs under besides C.UTF-8: the
# link must read right when either end uses a decimal comma.
KX_LOCALES=(de_DE.UTF-8)

kx_install_packages() {
  local missing=()
  for p in "${KX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  kx_generate_locales
}

kx_generate_locales() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for l in "${KX_LOCALES[@]}"; do
    # locale -a names them in lower case without the dash: de_DE.utf8
    local listed
    listed=$(echo "$l" | sed -e 's/UTF-8$/utf8/')
    if ! locale -a 2>/dev/null | grep -qx "$listed"; then
      echo "Generating locale $l"
      $sudo localedef -i "${l%%.*}" -f UTF-8 "$l"
    fi
  done
}

# FlightGear, the real simulator behind the adapter fglink: the test command
# (its system test) and `run.sh --flightgear` install it.
KX_FG_PACKAGES=(flightgear dbus)

kx_install_flightgear() {
  local saved=("${KX_PACKAGES[@]}")
  KX_PACKAGES=("${KX_FG_PACKAGES[@]}")
  kx_install_packages
  KX_PACKAGES=("${saved[@]}")
}
