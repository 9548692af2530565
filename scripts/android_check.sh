#!/usr/bin/env bash
# Compiles the game's Android code path on a machine without the Android SDK and NDK, and
# packs an APK of it. What it does:
#   1. installs the Debian packages it needs (clang, lld, libc++, qemu-user, aapt,
#      zipalign, apksigner, Android's jni.h);
#   2. makes a stand-in sysroot per ABI from Debian's arm64 and armhf packages (fetched
#      with a private apt configuration and unpacked, never installed), kept in the build
#      folder so that a second run is quick;
#   3. cross-builds libmain.so for each ABI through android/app/src/main/cpp with clang's
#      Android triples (API 21), Android's jni.h and libc++ (no debug information, -Os,
#      Ninja, sources compiled in batches, only the library);
#   4. checks that every symbol libmain.so leaves undefined is one that the platform or
#      the packed libraries provide (the lists below), that it exports only SDL_main and
#      the JNI entry points, and that its segments are aligned for 16 KB pages;
#   5. unless --no-qemu: builds the whole project with libc++ for 32-bit ARM and runs its
#      suite under qemu-user (the end-to-end tests, which start the game as a child
#      process, are left out: qemu-user cannot run a child of another architecture);
#   6. compiles the app's Java sources against stand-ins of the Android classes and runs the
#      test of the asset sync (android/check_java.sh);
#   7. packs an APK (manifest, resources, assets, build settings, fonts, both libraries),
#      zip-aligned, signed with a debug key and verified, and prints its path as the last
#      line.
# What it cannot do here, and says so: compile the Java classes to dex (no dex compiler in
# Debian), run Gradle with the Android plugin, build against bionic (the stand-in sysroot
# is Debian's glibc with the Android triple; the symbol check stands in for bionic's
# headers) or start the APK on a device. The APK is a packaging check, not an installable
# game: see the README for the Gradle build on a machine with the SDK and NDK.
#
#   scripts/android_check.sh [--no-qemu] [--abi arm64-v8a|armeabi-v7a]... [--build-dir DIR] [-j N]
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/build-android"
abis=()
qemu=1
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --no-qemu) qemu=0 ;;
    --abi) abis+=("$2"); shift ;;
    --build-dir) out="$(mkdir -p "$2" && cd "$2" && pwd)"; shift ;;
    -j) jobs="$2"; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "android_check: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[ ${#abis[@]} -gt 0 ] || abis=(arm64-v8a armeabi-v7a)

api=21
llvm=16
host_packages=(clang-$llvm lld-$llvm llvm-$llvm cmake ninja-build pkg-config
               android-libnativehelper-dev aapt zipalign apksigner android-framework-res
               default-jdk-headless unzip fonts-dejavu-core fonts-noto-color-emoji)
[ $qemu -eq 1 ] && host_packages+=(qemu-user-static googletest xvfb xauth)

# Per ABI: Debian's architecture, its multiarch folder, clang's Android triple.
abi_info() {
  case "$1" in
    arm64-v8a) echo "arm64 aarch64-linux-gnu aarch64-linux-android$api" ;;
    armeabi-v7a) echo "armhf arm-linux-gnueabihf armv7a-linux-androideabi$api" ;;
    *) echo "android_check: unknown ABI $1" >&2; return 1 ;;
  esac
}

for abi in "${abis[@]}"; do abi_info "$abi" >/dev/null || exit 2; done

step_started=0
step() {  # prints the time the last step took, then the next step's name
  local now
  now=$(date +%s)
  [ $step_started -gt 0 ] && echo "    took $((now - step_started)) s"
  step_started=$now
  [ $# -gt 0 ] && echo "== $*"
  return 0
}

install_host_packages() {
  local missing=() p
  for p in "${host_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# --- Stand-in sysroots -------------------------------------------------------------------

# Headers and link-time files, fetched without their dependencies.
dev_packages=(libc6-dev linux-libc-dev libgcc-12-dev libc++-$llvm-dev libc++abi-$llvm-dev
              libunwind-$llvm-dev
              libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libcurl4-openssl-dev libssl-dev
              libsqlite3-dev libzip-dev zlib1g-dev nlohmann-json3-dev)
# Libraries, with everything they need at run time (the suite under qemu runs them).
runtime_packages=(libc6 libgcc-s1 libc++1-$llvm libc++abi1-$llvm libsdl2-2.0-0
                  libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libcurl4 libssl3 libsqlite3-0 libzip4
                  zlib1g)

# Unpacks Debian's packages of one architecture into $out/sysroot/<arch>, once.
make_sysroot() {
  local arch=$1
  local root="$out/sysroot/$arch" apt="$out/apt/$arch"
  [ -f "$root/.complete" ] && return
  rm -rf "$root" "$apt"
  mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial" "$root"
  : >"$apt/state/status"  # nothing installed: the resolver lists every dependency
  cat >"$apt/apt.conf" <<CONF
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
APT::Install-Recommends "false";
Dir::State "$apt/state";
Dir::State::status "$apt/state/status";
Dir::Cache "$apt/cache";
Debug::NoLocking "true";
APT::Sandbox::User "root";
CONF
  export APT_CONFIG="$apt/apt.conf"
  apt-get update -qq
  apt-get install -qq -y --download-only "${runtime_packages[@]}" >/dev/null
  (cd "$apt/cache/archives" && apt-get download -qq "${dev_packages[@]}")
  unset APT_CONFIG
  local deb
  for deb in "$apt/cache/archives"/*.deb; do dpkg-deb -x "$deb" "$root"; done
  # Symbolic links that point at absolute paths (/lib/...) would leave the sysroot.
  find "$root" -type l -lname '/*' | while read -r link; do
    ln -sfn "$root$(readlink "$link")" "$link"
  done
  # pkg-config files pointing into the sysroot, without the private requirements of Debian's
  # shared libraries (whose -dev packages are not here).
  local multiarch pc
  case "$arch" in
    arm64) multiarch=aarch64-linux-gnu ;;
    armhf) multiarch=arm-linux-gnueabihf ;;
  esac
  mkdir -p "$root/pkgconfig"
  for pc in "$root/usr/lib/$multiarch/pkgconfig"/*.pc "$root/usr/share/pkgconfig"/*.pc; do
    [ -f "$pc" ] && sed "s|^prefix=/usr|prefix=$root/usr|; /^Requires.private:/d" "$pc" \
      >"$root/pkgconfig/$(basename "$pc")"
  done
  # Android's jni.h, which differs from the JDK's.
  mkdir -p "$root/usr/local/include"
  cp /usr/include/android/nativehelper/jni.h "$root/usr/local/include/"
  # armeabi-v7a passes floats in integer registers (softfp), which Debian's armhf does not;
  # glibc's list of the functions it lacks is the same for both.
  local stubs="$root/usr/include/arm-linux-gnueabihf/gnu"
  [ -f "$stubs/stubs-hard.h" ] && cp "$stubs/stubs-hard.h" "$stubs/stubs-soft.h"
  rm -rf "$apt/cache/archives"
  touch "$root/.complete"
}

# --- Cross-builds --------------------------------------------------------------------------

# A CMake toolchain file of clang with the Android triple over a stand-in sysroot.
write_toolchain() {  # abi, file
  local abi=$1 file=$2 arch multiarch triple
  read -r arch multiarch triple < <(abi_info "$abi")
  local root="$out/sysroot/$arch"
  cat >"$file" <<CMAKE
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${multiarch%%-*})
set(ANDROID TRUE)
set(ANDROID_ABI $abi)
set(ANDROID_PLATFORM android-$api)
set(CMAKE_C_COMPILER clang-$llvm)
set(CMAKE_CXX_COMPILER clang++-$llvm)
set(CMAKE_C_COMPILER_TARGET $triple)
set(CMAKE_CXX_COMPILER_TARGET $triple)
set(CMAKE_SYSROOT $root)
set(CMAKE_LIBRARY_ARCHITECTURE $multiarch)
# The Android triple's start files and compiler runtime are the NDK's, not in the sysroot:
# a check links libraries only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# glibc's architecture headers, after libc++'s (which include the C headers next).
set(includes "-nostdinc++ -isystem $root/usr/lib/llvm-$llvm/include/c++/v1 -isystem $root/usr/local/include -idirafter $root/usr/include/$multiarch")
set(CMAKE_C_FLAGS_INIT "-fPIC -isystem $root/usr/local/include -idirafter $root/usr/include/$multiarch")
set(CMAKE_CXX_FLAGS_INIT "-fPIC \${includes}")
# Undefined symbols are left to the dynamic linker (and checked by the script): no start
# files, no C library, no compiler runtime; libc++ from the sysroot.
set(CMAKE_SKIP_RPATH ON)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wno-unused-command-line-argument -fuse-ld=lld -nostdlib -L$root/usr/lib/llvm-$llvm/lib -lc++")
set(CMAKE_FIND_ROOT_PATH $root)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
CMAKE
}

# libmain.so of one ABI through the app's CMake project, as Gradle builds it.
cross_build() {
  local abi=$1 arch
  read -r arch _ < <(abi_info "$abi")
  local build="$out/$abi" root="$out/sysroot/$arch"
  write_toolchain "$abi" "$out/toolchain-$abi.cmake"
  # The prefix the app's CMake looks in: the sysroot's libraries and pkg-config files.
  local deps="$out/deps" prefix="$out/deps/prefix/$abi"
  mkdir -p "$prefix/lib"
  ln -sfn "$root/pkgconfig" "$prefix/lib/pkgconfig"
  cmake -S "$repo/android/app/src/main/cpp" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$out/toolchain-$abi.cmake" -DTAVORO_DEPS_DIR="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_UNITY_BUILD=ON >/dev/null
  cmake --build "$build" -j "$jobs" --target main
}

# --- The suite under qemu-user ------------------------------------------------------------

# The whole project for 32-bit ARM Linux with libc++ (GoogleTest built from its sources), its
# tests run through qemu-user.
qemu_suite() {
  local root="$out/sysroot/armhf" build="$out/qemu-armhf" toolchain="$out/toolchain-qemu-armhf.cmake"
  cat >"$toolchain" <<CMAKE
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER clang-$llvm)
set(CMAKE_CXX_COMPILER clang++-$llvm)
set(CMAKE_C_COMPILER_TARGET arm-linux-gnueabihf)
set(CMAKE_CXX_COMPILER_TARGET arm-linux-gnueabihf)
set(CMAKE_SYSROOT $root)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(ENV{PKG_CONFIG_LIBDIR} $root/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(CMAKE_CXX_FLAGS_INIT "-Wno-unused-command-line-argument -nostdinc++ -isystem $root/usr/lib/llvm-$llvm/include/c++/v1")
set(link "-Wno-unused-command-line-argument -stdlib=libc++ -fuse-ld=lld -L$root/usr/lib/llvm-$llvm/lib")
set(CMAKE_EXE_LINKER_FLAGS_INIT "\${link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "\${link}")
set(CMAKE_FIND_ROOT_PATH $root)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The guest's loader does not find the sysroot's libraries through qemu's prefix alone.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -L $root
    -E LD_LIBRARY_PATH=$root/lib/arm-linux-gnueabihf:$root/usr/lib/arm-linux-gnueabihf)
CMAKE
  # The suite of the desktop builds (RelWithDebInfo: the debug panel and its tests) without
  # debug information.
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DTAVORO_LIBCXX=ON -DTAVORO_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON >/dev/null
  cmake --build "$build" -j "$jobs"
  # The end-to-end tests start the game as a child process, which qemu-user cannot run.
  (cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest -LE e2e -j "$jobs" --timeout 600 --output-on-failure)
}

# --- Symbol check --------------------------------------------------------------------------

# Functions and objects of bionic (libc, libm) at API 21 that the game uses; a new one is
# added here once it is known to be there at that API level.
bionic_api21=(
  abort access atan2f ceilf close cosf exp2f fclose fflush flock floor floorf fmod fmodf fopen
  fprintf fputs fread free fseek fseeko ftello fwrite getenv hypotf isspace ldexpf llround
  localeconv localtime_r log2f lround lroundf memchr memcmp memcpy memmove memset mkdtemp mktime
  open powf pthread_create pthread_setspecific roundf sincosf sinf snprintf strerror strlen strtod
  strtoll strtoull tanhf tolower trunc truncf
  __cxa_atexit __cxa_finalize __stack_chk_fail __stack_chk_guard
)
# What glibc's headers make of code for which bionic's headers give another name.
glibc_names=(
  __errno_location                    # errno is __errno() in bionic
  stdin stdout stderr                 # __sF in bionic before API 23
  __ctype_b_loc __ctype_tolower_loc   # ctype.h's functions in bionic
)
# Provided by libraries packed in the APK or linked statically into libmain.so by the NDK
# build, by name: SDL and its libraries; libc++ (std::__1), libc++abi and the unwinder; the
# compiler runtime (ARM's helper functions, emulated thread-locals); the static curl,
# OpenSSL, SQLite and libzip.
provided='^(SDL_|IMG_|TTF_|.*St3__1|_ZN?K?St[0-9]|_ZSt|_ZT[VIS]St|_ZT[VIS]N10__cxxabiv1|_Zn[wa]|_Zd[la]|__cxa_|__dynamic_cast$|__gxx_personality|_Unwind_|__aeabi_|__emutls_get_address$|curl_|sqlite3_|zip_|EVP_|ERR_|PKCS5_)'

check_symbols() {
  local abi=$1 lib="$out/$abi/tavoro/app/libmain.so" nm="llvm-nm-$llvm"
  local allowed
  allowed=$(printf '%s\n' "${bionic_api21[@]}" "${glibc_names[@]}")
  local unknown
  unknown=$("$nm" -D --undefined-only --format=just-symbols "$lib" | sed 's/@.*//' | sort -u |
    grep -Ev "$provided" | grep -vxF -f <(echo "$allowed") || true)
  if [ -n "$unknown" ]; then
    echo "libmain.so ($abi) needs symbols that neither Android's libraries at API $api nor the" >&2
    echo "packed ones provide (or that the lists in $0 do not know yet):" >&2
    echo "$unknown" | sed 's/^/  /' >&2
    return 1
  fi
  local exported
  exported=$("$nm" -D --defined-only --format=just-symbols "$lib" | sort -u |
    grep -Ev '^(SDL_main|JNI_OnLoad|Java_.*)$' || true)
  if [ -n "$exported" ]; then
    echo "libmain.so ($abi) exports more than SDL_main and the JNI entry points:" >&2
    echo "$exported" | head -20 | sed 's/^/  /' >&2
    return 1
  fi
  # Devices with 16 KB pages load only libraries whose segments are aligned for them.
  local align
  for align in $("llvm-readelf-$llvm" -lW "$lib" | awk '$1 == "LOAD" { print $NF }'); do
    if [ $((align)) -lt 16384 ]; then
      echo "libmain.so ($abi) has a segment aligned for $((align))-byte pages, not 16 KB" >&2
      return 1
    fi
  done
  local undefined
  undefined=$("$nm" -D --undefined-only "$lib" | wc -l)
  echo "libmain.so ($abi): $(stat -c %s "$lib") bytes, exports SDL_main, $undefined undefined symbols, all provided, 16 KB pages"
}

# --- The APK --------------------------------------------------------------------------------

# What Gradle adds to the manifest from build.gradle, read from there.
gradle_setting() {  # name
  sed -n "s/^ *$1 *\"\{0,1\}\([^\" ]*\)\"\{0,1\} *$/\1/p" "$repo/android/app/build.gradle" | head -1
}

pack_apk() {
  local stage="$out/apk" apk="$out/tavoro-check.apk" abi
  rm -rf "$stage" && mkdir -p "$stage/root" "$stage/assets/fonts"
  for abi in "${abis[@]}"; do
    mkdir -p "$stage/root/lib/$abi"
    cp "$out/$abi/tavoro/app/libmain.so" "$stage/root/lib/$abi/"
  done
  # The assets, the build settings and the fonts the desktop takes from the system, as the
  # Gradle build packs them.
  cp -r "$repo/assets/." "$stage/assets/"
  cp -r "$repo/config" "$stage/assets/config"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf \
    "$stage/assets/fonts/"
  # Gradle's manifest merger writes the package from the namespace.
  sed "s|<manifest |<manifest package=\"$(gradle_setting applicationId)\" |" \
    "$repo/android/app/src/main/AndroidManifest.xml" >"$stage/AndroidManifest.xml"
  aapt package -f -M "$stage/AndroidManifest.xml" -S "$repo/android/app/src/main/res" \
    -A "$stage/assets" -I /usr/share/android-framework-res/framework-res.apk \
    --min-sdk-version "$(gradle_setting minSdk)" --target-sdk-version "$(gradle_setting targetSdk)" \
    --version-code "$(gradle_setting versionCode)" --version-name "$(gradle_setting versionName)" \
    -0 so -F "$stage/unaligned.apk" "$stage/root"
  zipalign -f -p 4 "$stage/unaligned.apk" "$stage/aligned.apk"
  local keystore="$out/debug.keystore"
  [ -f "$keystore" ] || keytool -genkeypair -keystore "$keystore" -storepass android \
    -alias androiddebugkey -keypass android -keyalg RSA -keysize 2048 -validity 10000 \
    -dname "CN=Android Debug,O=Android,C=US" >/dev/null 2>&1
  apksigner sign --ks "$keystore" --ks-pass pass:android --key-pass pass:android \
    --out "$apk" "$stage/aligned.apk"
  local verified
  verified=$(apksigner verify --verbose "$apk")
  echo "$verified" | grep -E '^Verified using v[123] scheme' | sed 's/^/  /'
  for scheme in v1 v2 v3; do
    echo "$verified" | grep -q "^Verified using $scheme scheme.*: true" ||
      { echo "the APK is not signed with the $scheme scheme" >&2; return 1; }
  done
  zipalign -c -p 4 "$apk"
  local listing
  listing=$(unzip -Z1 "$apk")
  for abi in "${abis[@]}"; do
    grep -qx "lib/$abi/libmain.so" <<<"$listing" || { echo "no libmain.so for $abi in the APK" >&2; return 1; }
  done
  local packed shipped
  packed=$(grep -c '^assets/' <<<"$listing")
  shipped=$(cd "$stage" && find assets -type f | wc -l)
  [ "$packed" -eq "$shipped" ] || { echo "the APK holds $packed of $shipped assets" >&2; return 1; }
  echo "  $packed assets, libmain.so for ${abis[*]}, $(stat -c %s "$apk") bytes"
  echo "  not in it: classes.dex (no dex compiler here; the Gradle build adds the activity's classes)"
  apk_path=$apk
}

main() {
  step "host packages"
  install_host_packages
  local abi arch
  for abi in "${abis[@]}"; do
    read -r arch _ < <(abi_info "$abi")
    step "stand-in sysroot $arch"
    make_sysroot "$arch"
  done
  for abi in "${abis[@]}"; do
    step "libmain.so for $abi"
    cross_build "$abi"
    check_symbols "$abi"
  done
  if [ $qemu -eq 1 ]; then
    step "the suite for 32-bit ARM with libc++, under qemu-user"
    make_sysroot armhf
    qemu_suite
  fi
  step "Java sources, against stand-ins of the Android classes"
  "$repo/android/check_java.sh"
  step "APK"
  pack_apk
  step
  echo "Not done here: the Java classes compiled to dex, Gradle with the Android plugin,"
  echo "bionic itself (glibc headers stood in for it), a run on a device."
  echo "$apk_path"
}

main; exit  # one line: bash reads nothing past it
