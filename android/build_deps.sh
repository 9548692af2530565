#!/usr/bin/env bash
# Builds the game's third-party native libraries for Android from their sources, one
# prefix per ABI under android/deps/prefix/<abi>, and gathers the fonts under deps/fonts.
# Needs the internet (the source archives), the Android NDK (ANDROID_NDK_ROOT), cmake,
# ninja, perl and make. The app's CMake (app/src/main/cpp) looks in these prefixes.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
deps="$here/deps"
api=21
abis=(arm64-v8a armeabi-v7a)
: "${ANDROID_NDK_ROOT:?set ANDROID_NDK_ROOT to the NDK folder}"
toolchain="$ANDROID_NDK_ROOT/build/cmake/android.toolchain.cmake"
# The shared libraries (SDL's) load on devices with 16 KB pages, as Android 15 requires.
page_alignment="-Wl,-z,max-page-size=16384"

sources=(
  "SDL2 https://github.com/libsdl-org/SDL/releases/download/release-2.30.9/SDL2-2.30.9.tar.gz"
  "SDL2_image https://github.com/libsdl-org/SDL_image/releases/download/release-2.8.2/SDL2_image-2.8.2.tar.gz"
  "SDL2_ttf https://github.com/libsdl-org/SDL_ttf/releases/download/release-2.22.0/SDL2_ttf-2.22.0.tar.gz"
  "sqlite https://www.sqlite.org/2024/sqlite-amalgamation-3460100.zip"
  "openssl https://github.com/openssl/openssl/releases/download/openssl-3.0.15/openssl-3.0.15.tar.gz"
  "curl https://curl.se/download/curl-8.10.1.tar.gz"
  "libzip https://libzip.org/download/libzip-1.11.1.tar.gz"
  "nlohmann_json https://github.com/nlohmann/json/releases/download/v3.11.3/json.tar.xz"
)

fetch() {
  local name=$1 url=$2
  [ -d "$deps/$name" ] && return
  mkdir -p "$deps/src" "$deps/$name"
  local archive="$deps/src/${url##*/}"
  [ -f "$archive" ] || curl -fL --retry 3 -o "$archive" "$url"
  case "$archive" in
    *.zip) unzip -q "$archive" -d "$deps/src/$name.tmp" ;;
    *) mkdir -p "$deps/src/$name.tmp" && tar -xf "$archive" -C "$deps/src/$name.tmp" ;;
  esac
  mv "$deps/src/$name.tmp"/*/* "$deps/$name"/
  rm -rf "$deps/src/$name.tmp"
}

cmake_lib() {  # source folder, ABI, prefix, extra cmake arguments...
  local src=$1 abi=$2 prefix=$3
  shift 3
  cmake -S "$src" -B "$deps/build/$abi/$(basename "$src")" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$api" \
    -DANDROID_STL=c++_shared -DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON \
    -DCMAKE_SHARED_LINKER_FLAGS="$page_alignment" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$deps/build/$abi/$(basename "$src")"
  cmake --install "$deps/build/$abi/$(basename "$src")"
}

openssl_lib() {  # ABI, prefix
  local abi=$1 prefix=$2 target
  case "$abi" in
    arm64-v8a) target=android-arm64 ;;
    armeabi-v7a) target=android-arm ;;
  esac
  local build="$deps/build/$abi/openssl"
  rm -rf "$build" && cp -r "$deps/openssl" "$build"
  (cd "$build" &&
    PATH="$ANDROID_NDK_ROOT/toolchains/llvm/prebuilt/linux-x86_64/bin:$PATH" \
      ./Configure "$target" -D__ANDROID_API__=$api no-shared no-tests --prefix="$prefix" \
      --libdir=lib &&
    PATH="$ANDROID_NDK_ROOT/toolchains/llvm/prebuilt/linux-x86_64/bin:$PATH" make -j"$(nproc)" &&
    make install_sw)
}

for entry in "${sources[@]}"; do fetch $entry; done

# SQLite comes as one C file: a small CMake project builds and installs it.
mkdir -p "$deps/sqlite-cmake"
cat > "$deps/sqlite-cmake/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(sqlite3 C)
add_library(sqlite3 STATIC $deps/sqlite/sqlite3.c)
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
install(TARGETS sqlite3 ARCHIVE DESTINATION lib)
install(FILES $deps/sqlite/sqlite3.h DESTINATION include)
CMAKE

for abi in "${abis[@]}"; do
  prefix="$deps/prefix/$abi"
  mkdir -p "$prefix"
  cmake_lib "$deps/nlohmann_json" "$abi" "$prefix" -DJSON_BuildTests=OFF
  cmake_lib "$deps/sqlite-cmake" "$abi" "$prefix"
  openssl_lib "$abi" "$prefix"
  # No built-in CA bundle or folder: the game hands libcurl the system's certificates.
  cmake_lib "$deps/curl" "$abi" "$prefix" -DCURL_USE_OPENSSL=ON -DBUILD_CURL_EXE=OFF \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
    -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DBUILD_TESTING=OFF
  cmake_lib "$deps/libzip" "$abi" "$prefix" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  # SDL and its libraries are shared: the activity loads them by name.
  cmake_lib "$deps/SDL2" "$abi" "$prefix" -DBUILD_SHARED_LIBS=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  cmake_lib "$deps/SDL2_image" "$abi" "$prefix" -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
  cmake_lib "$deps/SDL2_ttf" "$abi" "$prefix" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=ON \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
done

# The fonts the desktop takes from the system (Debian's fonts-dejavu-core and
# fonts-noto-color-emoji on the machine that builds).
mkdir -p "$deps/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$deps/fonts/"
cp /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf "$deps/fonts/"
echo "Libraries in $deps/prefix; fonts in $deps/fonts"
