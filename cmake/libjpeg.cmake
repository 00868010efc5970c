# libjpeg-turbo (IJG jpeglib.h API) from Debian's source package, cross-built once as a static
# library and kept in the build tree. tools/setup.sh fetches the pinned tarball.
include(ExternalProject)

set(QUORVEL_JPEG_VERSION 2.1.5)
set(QUORVEL_JPEG_SHA256 254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c)
set(QUORVEL_SOURCE_CACHE "$ENV{QUORVEL_SOURCE_CACHE}")
if(NOT QUORVEL_SOURCE_CACHE)
  set(QUORVEL_SOURCE_CACHE /var/cache/quorvel-timer)
endif()
set(QUORVEL_JPEG_TARBALL "${QUORVEL_SOURCE_CACHE}/libjpeg-turbo_${QUORVEL_JPEG_VERSION}.orig.tar.gz")
if(NOT EXISTS "${QUORVEL_JPEG_TARBALL}")
  message(FATAL_ERROR "Missing ${QUORVEL_JPEG_TARBALL}: run tools/setup.sh (as root) to fetch Debian's libjpeg-turbo source.")
endif()

set(QUORVEL_JPEG_PREFIX "${CMAKE_BINARY_DIR}/third_party/libjpeg")
ExternalProject_Add(libjpeg_turbo
  URL "${QUORVEL_JPEG_TARBALL}"
  URL_HASH SHA256=${QUORVEL_JPEG_SHA256}
  DOWNLOAD_EXTRACT_TIMESTAMP ON
  PATCH_COMMAND ${CMAKE_COMMAND} -DHEADER=<SOURCE_DIR>/jmorecfg.h -P ${CMAKE_CURRENT_LIST_DIR}/libjpeg_decoder_features.cmake
  PREFIX "${CMAKE_BINARY_DIR}/third_party/libjpeg-build"
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DCMAKE_INSTALL_PREFIX=${QUORVEL_JPEG_PREFIX}
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
    # The SIMD build links encoder code too; decoding one small picture does not need it.
    -DWITH_SIMD=OFF
    # Only the decoder side reaches the program, built for size: the pictures are baseline
    # Huffman-coded (no arithmetic coding), the program reads no environment (so no JPEGMEM and no
    # sscanf), nothing unwinds through C code, and the linker drops unused functions.
    -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF
    "-DCMAKE_C_FLAGS=-DNO_GETENV -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables"
    -DCMAKE_POLICY_DEFAULT_CMP0057=NEW
  BUILD_BYPRODUCTS "${QUORVEL_JPEG_PREFIX}/lib/libjpeg.a"
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)

file(MAKE_DIRECTORY "${QUORVEL_JPEG_PREFIX}/include")
add_library(quorvel_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(quorvel_jpeg PROPERTIES
  IMPORTED_LOCATION "${QUORVEL_JPEG_PREFIX}/lib/libjpeg.a"
  INTERFACE_INCLUDE_DIRECTORIES "${QUORVEL_JPEG_PREFIX}/include")
add_dependencies(quorvel_jpeg libjpeg_turbo)
