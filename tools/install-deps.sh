#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need.
# Runs apt-get update only when something is missing; does nothing when all are present.
# Usage (as root, or with sudo available): tools/install-deps.sh
set -euo pipefail

packages=(
  # toolchain; lld links the programs (cmake/Linker.cmake); llvm's llvm-symbolizer gives the
  # sanitizers' reports their files and lines
  g++ cmake ninja-build ccache pkg-config lld llvm
  # tests and benchmarks; the benchmarks' peers ogr2ogr and map2img (gpsdecode is below)
  libgtest-dev libgmock-dev libbenchmark-dev gdal-bin mapserver-bin
  # the object catalogue's benchmark peer (tidy -q -e)
  tidy
  # the live multicast test sets up its own network namespace
  iproute2
  # Qt and fonts
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-svg-dev qt6-qpa-plugins
  # the chart engine's picture view reads TIFF pictures through Qt's image format plugins
  qt6-image-formats-plugins
  # the frame an X11 window manager puts round a window, asked before the window shows; a window
  # manager for the test of windows placed by their frame
  libxcb1-dev openbox
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  # platform layers
  zlib1g-dev libminizip-dev libsqlite3-dev libgeographiclib-dev
  # alarm and warning sounds
  libasound2-dev
  # chart store and import: GDAL's S-57 tables and driver
  gdal-data libgdal-dev
  # chart media analysis: S-63 keys, certificates and signatures (libcrypto); the tests compare
  # with the openssl command
  libssl-dev openssl
  # danger checks of the chart engine
  libgeos-dev
  # SENC databases: the validation benchmark's peer checks the store with the sqlite3 command
  sqlite3
  # the weather component: forecast files (GRIB); grib_get_data checks its values and is the
  # peer of its benchmark
  libeccodes-dev libeccodes-tools
  # the tide prediction server: harmonic constants (TCD files) through libtcd, Debian's file;
  # libnova checks the sun's rise, set and twilight in the tests and the benchmark
  libtcd-dev xtide-data libnova-dev
  # route files: pretty printing of written RTZ; xmllint checks written files against the schema
  libtidy-dev libxml2-utils
  # weather downloads: the stand-in data centre writes GRIB2 with ecCodes, the tests read it with grib_ls
  libeccodes-dev libeccodes-tools
  # IEC 61162-450 input: packet capture
  libpcap-dev
  # video window: its rolling log
  libspdlog-dev
  # keypad relay: keys seen through XInput2, the active window, key grabs; XTest and Xvfb for its test
  libx11-dev libxi-dev libxtst-dev xvfb
  # the sentence translators' self-test scripts
  libjsoncpp-dev
  # report pages and PDF: the tests read written PDFs with pdfinfo and pdftotext
  poppler-utils
  # the demo: its screenshot runs the program under Xvfb (xvfb-run needs xauth); gpsd's AIS
  # decoder checks the sensor simulator's messages
  xauth gpsd-clients
  # the Setup program's test reader benchmark measures socat copying the same serial lines
  socat
  # the Setup program's settings backup benchmark measures zip -q of the same files
  zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
